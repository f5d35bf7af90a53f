// com.zarbix.gameOver: the game-over screen, rendered by name ("gameOver") on top of the play
// field when a round ends. The module's value is the screen's description; its body listens to
// STAGE and builds the screen's behaviour on the first `render` after it was loaded: an input
// shield over the screen (live during fades and while an overlay opened from here is up), the
// "Coins" leaderboard report, the share button's blink, the fade-in, and the four buttons (retry,
// main menu, store, share) acting on the button controller's click rule. Stage forgets scene
// modules after rendering them, so every game over loads this module, and its state, afresh.
#include <memory>
#include <vector>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/gameOver/ScreenKit.h"

namespace zarbix {

using namespace gameover;
using engine::Table;

namespace {

constexpr double kFadeInMs = 500, kFadeOutMs = 100, kGroupFadeMs = 150, kBlinkMs = 300;

// The state of one game-over screen (a fresh one per load of the module).
class GameOverScreen {
public:
    explicit GameOverScreen(orbo::Framework& fw) : fw_(fw) {}

    // Closed, faded out and no longer listening: nothing points to it any more.
    bool finished() const { return closed_ && root_.isNil() && released_; }

    void listen() {
        stageSubscriber_ = orbo::handler([this](const TableRef& r) {
            if (r->get("phase") == "render") build(r->get("collection").asTable());
        }, "game over: STAGE");
        navigationSubscriber_ = orbo::handler([this](const TableRef& r) {
            if (r->get("phase") == "play_purchased_ending") close();
        }, "game over: NAVIGATION");
        orbo::dispatcher(fw_).subscribe(stageEvents(), stageSubscriber_);
    }

private:
    Value stageEvents() { return Value(orbo::events(fw_).ns("STAGE")); }
    Value navigationEvents() { return Value(orbo::events(fw_).ns("NAVIGATION")); }
    Value entry(const char* name) const { return collection_ ? collection_->get(name) : Value(); }
    void shield(bool blocking) { orbo::setField(shield_, "isHitTestable", blocking); }

    void build(const TableRef& collection) {
        if (collection_ || closed_ || !collection) return;
        collection_ = collection;
        root_ = collection->get("stage");

        const double w = fw_.global("screenWidth").asNumber(), h = fw_.global("screenHeight").asNumber();
        shield_ = newRect(fw_, {}, fw_.global("centerX").asNumber(), fw_.global("centerY").asNumber(), w, h);
        orbo::setField(shield_, "alpha", 0);
        shield(true);
        listenToTouches(shield_, killTouch(fw_));

        orbo::callField(fw_.global("Leaderboard"), "score", {"Coins", orbo::data(fw_).get(Value("totalCollectedCoins"))});

        blink();
        blinkTimer_ = after(fw_, kBlinkMs, [this] { blink(); }, 0);

        orbo::callField(root_, "fadeIn", {root_, kFadeInMs, orbo::op([this](Args) {
                                              if (!closed_) shield(false);
                                              return Value();
                                          }, "game over shown")});
        orbo::dispatcher(fw_).subscribe(navigationEvents(), navigationSubscriber_);

        const auto onClick = [this](void (GameOverScreen::*act)(const Value& button)) {
            return orbo::op([this, act](Args a) {
                const Value& button = engine::arg(a, 0);
                const Value& report = engine::arg(a, 1);
                if (orbo::getField(report, "phase") == "exit" && orbo::getField(button, "state") == "down") (this->*act)(button);
                return Value();
            }, "game over button");
        };
        const Value leave = onClick(&GameOverScreen::leave);
        orbo::setField(entry("retryButton"), "delegate", leave);
        orbo::setField(entry("menuButton"), "delegate", leave);
        orbo::setField(entry("menuButton"), "keyRole", "back");  // what Escape presses
        orbo::setField(entry("storeButton"), "delegate", onClick(&GameOverScreen::openStore));
        orbo::setField(entry("shareButton"), "delegate", onClick(&GameOverScreen::openShare));
    }

    void blink() {
        const Value button = entry("shareButton");
        const bool grey = !orbo::getField(button, "blinking").truthy();
        orbo::setField(button, "blinking", grey);
        const double level = grey ? 0.7 : 1;
        orbo::callField(button, "setFillColor", {button, level, level, level, 1});
    }

    // Retry and main menu.
    void leave(const Value& button) {
        shield(true);
        close();
        playEffect(fw_, "select");
        if (orbo::getField(button, "name") == "menuButton")
            sendEvent(fw_, "NAVIGATION", "title");
        else
            sendEvent(fw_, "GAME", "replay");
    }

    void openStore(const Value&) {
        shield(true);
        playEffect(fw_, "select");
        orbo::callField(fw_.global("Stage"), "render", {Value(Table::list({"gameOver.vStore"}))});
        fadeTo(fw_, entry("gameOverGroup"), 0, kGroupFadeMs);
        orbo::data(fw_).set(Value("storeActive"), true);
        storeClosed_ = orbo::handler([this](const TableRef&) {
            orbo::data(fw_).set(Value("storeActive"), false);
            orbo::dispatcher(fw_).unsubscribe(Value("closing_store_menu"), storeClosed_);
            if (closed_) return;
            fadeTo(fw_, entry("gameOverGroup"), 1, kGroupFadeMs);
            shield(false);
        }, "game over: store closed");
        orbo::dispatcher(fw_).subscribe(Value("closing_store_menu"), storeClosed_);
    }

    void openShare(const Value&) {
        shield(true);
        playEffect(fw_, "select");
        // Listening first: an overlay that finishes at once still gives the screen back.
        shareClosed_ = orbo::handler([this](const TableRef&) {
            orbo::dispatcher(fw_).unsubscribe(Value("closing_share_menu"), shareClosed_);
            if (!closed_) shield(false);
        }, "game over: share closed");
        orbo::dispatcher(fw_).subscribe(Value("closing_share_menu"), shareClosed_);
        orbo::callField(fw_.global("Stage"), "render", {Value(Table::list({"gameOver.vShare"}))});
    }

    void close() {
        if (closed_ || !collection_) return;
        closed_ = true;
        cancelTimer(fw_, blinkTimer_);
        blinkTimer_ = Value();
        // Closing can happen inside a NAVIGATION delivery; leaving the lists a moment later lets
        // the subscribers behind this one hear it too.
        after(fw_, 1, [this] {
            orbo::dispatcher(fw_).unsubscribe(stageEvents(), stageSubscriber_);
            orbo::dispatcher(fw_).unsubscribe(navigationEvents(), navigationSubscriber_);
            released_ = true;
        });
        shield(true);
        const Value overlay = entry("coinOverlay");
        orbo::callField(overlay, "exit", {overlay});
        orbo::callField(root_, "fadeOut", {root_, kFadeOutMs, orbo::op([this](Args) {
                                               remove(fw_, root_);
                                               remove(fw_, shield_);
                                               collection_.reset();
                                               root_ = shield_ = Value();
                                               return Value();
                                           }, "game over closed")});
    }

    orbo::Framework& fw_;
    TableRef collection_;
    Value root_, shield_, blinkTimer_;
    bool closed_ = false, released_ = false;
    Value stageSubscriber_, navigationSubscriber_, storeClosed_, shareClosed_;
};

TableRef description(orbo::Framework& fw) {
    const double w = fw.global("screenWidth").asNumber(), h = fw.global("screenHeight").asNumber();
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
        {"title", inGroup(placed({{"path", "img/gameOver" + fw.global("suffix").toText() + ".png"}, {"width", 264},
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
