// com.zarbix.gameOver: the game-over screen, rendered by name ("gameOver") on top of the play
// field when a round ends. The module's value is the screen's description; its body listens to
// STAGE and builds the screen's behaviour on the first `render` after it was loaded: an input
// shield over the screen (live during fades and while an overlay opened from here is up), the
// "Coins" leaderboard report, the share button's blink, the fade-in, and the four buttons (retry,
// main menu, store, share) acting on the button controller's click rule. Stage forgets scene
// modules after rendering them, so every game over loads this module, and its state, afresh.
#include <memory>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/TimerExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/CoinOverlayView.h"
#include "com/zarbix/gameOver/Screens.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Reports.h"
#include "com/zarbix/kit/Save.h"

namespace zarbix {

using namespace gameover;
using namespace screens;
using engine::Table;

namespace {

constexpr double kFadeInMs = 500, kFadeOutMs = 100, kGroupFadeMs = 150, kBlinkMs = 300;

// The parts of a rendered game-over screen, taken from Stage's collection once.
struct GameOverView {
    Value root;                                // the scene root (faded and removed by name)
    ObjectRef gameOverGroup;                   // everything but the dimmer
    ObjectRef retryButton, menuButton, storeButton;
    ObjectRef shareButton;                     // blinks
    std::shared_ptr<CoinOverlayView> coinOverlay;
    std::shared_ptr<engine::Rect> shield;      // the input shield over the screen
};

// The state of one game-over screen (a fresh one per load of the module).
class GameOverScreen {
public:
    explicit GameOverScreen(orbo::Framework& fw) : fw_(fw) {}

    // Closed, faded out and no longer listening: nothing points to it any more.
    bool finished() const { return closed_ && !v_ && released_; }

    void listen() {
        stageSubscriber_ = ev::subscribe<ev::Stage>(fw_, [this](const ev::Received<ev::Stage>& e) {
            if (const auto render = e.as<ev::StageRender>()) build(render->collection.asTable());
        }, "game over: STAGE");
    }

private:
    void shield(bool blocking) { v_->shield->setHitTestable(blocking); }

    void build(const TableRef& collection) {
        if (v_ || closed_ || !collection) return;
        v_ = std::make_unique<GameOverView>();
        v_->root = collection->get("stage");
        v_->gameOverGroup = engine::toObject(collection->get("gameOverGroup"));
        v_->retryButton = engine::toObject(collection->get("retryButton"));
        v_->menuButton = engine::toObject(collection->get("menuButton"));
        v_->storeButton = engine::toObject(collection->get("storeButton"));
        v_->shareButton = engine::toObject(collection->get("shareButton"));
        v_->coinOverlay = kit::partsOf<CoinOverlayView>(collection->get("coinOverlay"), "the game-over screen");

        const orbo::ScreenMetrics& screen = orbo::screen(fw_).metrics;
        v_->shield = orbo::newRect(fw_, {.x = screen.centerX, .y = screen.centerY, .width = screen.screenWidth, .height = screen.screenHeight});
        v_->shield->setAlpha(0);
        shield(true);
        kit::addTouchListener(v_->shield, killTouch(fw_));

        // The leaderboard plugin is reached through its global, as the game's other reports are.
        orbo::callField(fw_.global("Leaderboard"), "score", {"Coins", save::get(fw_, save::totalCollectedCoins)});

        blink();
        blinkTimer_ = orbo::performWithDelay(fw_, {.delay = kBlinkMs, .iterations = 0, .onTimer = [this](const engine::TimerEvent&) { blink(); }});

        // The decorated fades of the scene root have no typed form.
        orbo::callField(v_->root, "fadeIn", {v_->root, kFadeInMs, orbo::op([this](Args) {
                                                  if (!closed_) shield(false);
                                                  return Value();
                                              }, "game over shown")});
        navigationSubscriber_ = ev::subscribe<ev::Navigation>(fw_, [this](const ev::Received<ev::Navigation>& e) {
            if (e.phase == ev::Navigation::play_purchased_ending) close();
        }, "game over: NAVIGATION");

        // The button controller calls a button's `delegate` with the button and its report.
        const auto onClick = [this](void (GameOverScreen::*act)(const Value& button)) {
            return orbo::op([this, act](Args a) {
                const Value& button = engine::arg(a, 0);
                const Value& report = engine::arg(a, 1);
                if (kit::isClick(engine::toObject(button), report)) (this->*act)(button);
                return Value();
            }, "game over button");
        };
        const Value leave = onClick(&GameOverScreen::leave);
        v_->retryButton->fields().set("delegate", leave);
        v_->menuButton->fields().set("delegate", leave);
        v_->menuButton->fields().set("keyRole", "back");  // what Escape presses (the menu focus reads it)
        v_->storeButton->fields().set("delegate", onClick(&GameOverScreen::openStore));
        v_->shareButton->fields().set("delegate", onClick(&GameOverScreen::openShare));
    }

    void blink() {
        blinking_ = !blinking_;
        const double level = blinking_ ? 0.7 : 1;
        kit::setFill(v_->shareButton, {level, level, level, 1});
    }

    // Retry and main menu.
    void leave(const Value& button) {
        shield(true);
        const bool toMenu = engine::toObject(button) == v_->menuButton;
        close();
        kit::playEffect(fw_, catalog::Sfx::select);
        if (toMenu)
            ev::send<ev::Navigation>(fw_, ev::Navigation::title);
        else
            ev::send<ev::Game>(fw_, ev::Game::replay);
    }

    void openStore(const Value&) {
        shield(true);
        kit::playEffect(fw_, catalog::Sfx::select);
        kit::render(fw_, Value(Table::list({"gameOver.vStore"})));
        fadeTo(fw_, v_->gameOverGroup, 0, kGroupFadeMs);
        save::set(fw_, save::storeActive, true);
        storeClosed_ = ev::subscribeClosing(fw_, ev::Closing::storeMenu, [this] {
            save::set(fw_, save::storeActive, false);
            ev::unsubscribeClosing(fw_, ev::Closing::storeMenu, storeClosed_);
            if (closed_) return;
            fadeTo(fw_, v_->gameOverGroup, 1, kGroupFadeMs);
            shield(false);
        }, "game over: store closed");
    }

    void openShare(const Value&) {
        shield(true);
        kit::playEffect(fw_, catalog::Sfx::select);
        // Listening first: an overlay that finishes at once still gives the screen back.
        shareClosed_ = ev::subscribeClosing(fw_, ev::Closing::shareMenu, [this] {
            ev::unsubscribeClosing(fw_, ev::Closing::shareMenu, shareClosed_);
            if (!closed_) shield(false);
        }, "game over: share closed");
        // Not kit::render: on Android the overlay may be gone again before the render returns.
        orbo::callField(fw_.global("Stage"), "render", {Value(Table::list({"gameOver.vShare"}))});
    }

    void close() {
        if (closed_ || !v_) return;
        closed_ = true;
        kit::cancel(fw_, blinkTimer_);
        blinkTimer_ = nullptr;
        // Closing can happen inside a NAVIGATION delivery; leaving the lists a moment later lets
        // the subscribers behind this one hear it too.
        kit::after(fw_, 1, [this] {
            ev::unsubscribe<ev::Stage>(fw_, stageSubscriber_);
            ev::unsubscribe<ev::Navigation>(fw_, navigationSubscriber_);
            released_ = true;
        });
        shield(true);
        if (v_->coinOverlay->exit) v_->coinOverlay->exit();
        orbo::callField(v_->root, "fadeOut", {v_->root, kFadeOutMs, orbo::op([this](Args) {
                                                   kit::remove(fw_, v_->root);
                                                   kit::remove(fw_, Value(ObjectRef(v_->shield)));
                                                   v_.reset();
                                                   return Value();
                                               }, "game over closed")});
    }

    orbo::Framework& fw_;
    std::unique_ptr<GameOverView> v_;  // from the render until the screen has faded out
    engine::TimerHandle blinkTimer_;
    bool blinking_ = false;  // the share button shows grey
    bool closed_ = false, released_ = false;
    Value stageSubscriber_, navigationSubscriber_, storeClosed_, shareClosed_;
};

TableRef description(orbo::Framework& fw) {
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    const double w = screen.screenWidth, h = screen.screenHeight;
    const Value pixel = fw.global("pixel");
    const auto placed = [](std::initializer_list<std::pair<Value, Value>> fields, double fx, double fy) {
        TableRef t = Table::make(fields);
        t->set("_orient", true);
        t->set("_x", fx);
        t->set("_y", fy);
        return t;
    };
    const auto inGroup = [](TableRef t) {
        t->set("group", "gameOverGroup");
        return Value(t);
    };
    const auto view = [&](const char* className, bool autoDim = false) {
        TableRef t = Table::make({{"class", className}});
        if (autoDim) t->set("autoDim", true);
        return inGroup(t);
    };
    return Table::make({
        {"dimmer", Value(placed({{"width", w + 200}, {"height", h + 200}, {"color", Value(Table::list({0, 0, 0}))},
                                 {"alpha", 0.9}, {"z", 0}}, 0.5, 0.5))},
        {"gameOverGroup", Value(placed({{"isGroup", true}, {"z", 100}, {"anchorX", 0.5}, {"anchorY", 0.5}}, 0.5, 0.5))},
        {"rect", inGroup(placed({{"width", w}, {"height", h}, {"color", Value(Table::list({0, 0, 0, 0}))}, {"z", 0}}, 0.5, 0.5))},
        {"title", inGroup(placed({{"path", "img/gameOver" + screen.suffix + ".png"}, {"width", 264},
                                  {"height", 26}, {"z", 1}}, 0.5, 0.25))},
        {"coinOverlay", view("~vCoinOverlay")},
        {"retryButton", view("~vRetryButton", true)},
        {"freeCoins", inGroup(placed({{"text", "free coins"}, {"font", pixel}, {"fontSize", 14},
                                      {"color", Value(Table::list({0.96, 0.92, 0.36}))}, {"anchorX", 0.5}, {"anchorY", 0.5},
                                      {"z", 1}}, 0.5, 0.76))},
        {"hint", inGroup(placed({{"text", "+2000 for sharing"}, {"font", pixel}, {"fontSize", 12},
                                 {"color", Value(Table::list({1, 1, 1}))}, {"anchorX", 0.5}, {"anchorY", 0.5}, {"z", 1}},
                                0.5, 0.80))},
        {"storeButton", view("~vStoreButton", true)},
        {"shareButton", view("~vShareButton", true)},
        {"menuButton", view("~vMenuButton")},
    });
}

// Every game over loads the module afresh. The screens are kept here rather than as the
// framework's module state, which would keep every replaced one until the framework ends: a
// screen goes once it has finished, when the next one comes.
struct GameOverScreens {
    std::vector<std::shared_ptr<GameOverScreen>> screens;
};

}  // namespace

engine::Value modules::zarbix_gameOver(orbo::Framework& fw) {
    GameOverScreens* kept = fw.find<GameOverScreens>();
    if (!kept) kept = &fw.emplace<GameOverScreens>();
    std::erase_if(kept->screens, [](const auto& screen) { return screen->finished(); });
    kept->screens.push_back(std::make_shared<GameOverScreen>(fw));
    kept->screens.back()->listen();
    return Value(description(fw));
}

}  // namespace zarbix
