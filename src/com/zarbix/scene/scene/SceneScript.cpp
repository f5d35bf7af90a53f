#include "com/zarbix/scene/scene/SceneScript.h"

#include <string>

#include "com/orbo/AudioExtension.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/zarbix/GameSettings.h"
#include "com/zarbix/scene/scene/SceneAccess.h"
#include "com/zarbix/scene/scene/ScreenShake.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/system/Urls.h"

namespace zarbix::scene {

namespace {

using orbo::getField;
using orbo::setField;

constexpr const char* kTitleElements[] = {"logo", "soundtrack", "gear", "scores", "nav"};

class Script {
public:
    explicit Script(orbo::Framework& fw) : fw_(fw), s_(*fw.find<SceneState>()) {}

    // --- helpers -----------------------------------------------------------------------------
    Value entry(const char* name) { return getField(s_.collection, name); }
    Value stored(const char* key) { return orbo::data(fw_).get(Value(key)); }
    double volume() { return stored("volume").asNumber(1); }
    Value sfx(const char* key) { return orbo::audioExtension(fw_).sfx(getField(fw_.global("SFX"), key)); }
    int randomInt(long lo, long hi) { return static_cast<int>(fw_.engine().random().range(lo, hi)); }

    void to(const Value& obj, TableRef params) { callGlobal(fw_, "transition", "to", {obj, Value(params)}); }

    // Renders a description above the scene; returns {group, collection}.
    std::pair<Value, Value> render(const Value& description) {
        const Value r = orbo::callField(fw_.global("Stage"), "render", {description});
        return {r.asTable()->at(1), r.asTable()->at(2)};
    }
    void remove(const Value& obj) {
        if (!obj.isNil()) callGlobal(fw_, "display", "remove", {obj});
    }
    void fadeMusic(double level) {
        const double channel = getField(fw_.global("audio"), "currentBackgroundChannel").asNumber(1);
        fw_.engine().audio().fade(static_cast<int>(channel), level, 300);
    }
    void crossfade(const std::string& path) { orbo::audioExtension(fw_).crossfadeBackground(Value(path)); }
    std::string randomTrack() { return std::string("music/") + kPlayTracks[randomInt(1, 8) - 1] + ".mp3"; }

    // --- physics and the field -----------------------------------------------------------------
    void restartPhysics() {
        engine::PhysicsWorld& physics = fw_.engine().physics();
        physics.start();
        physics.setGravity(0, 50);
        for (const char* name : {"ground", "cloudGuy"}) {
            const Value o = entry(name);
            method(o, "addBody");
        }
    }
    void resetManagers() {
        method(s_.coinManager, "reset");
        method(s_.adManager, "reset");
    }

    void removeKnight() {
        if (s_.knight.isNil()) return;
        method(s_.knight, "destroy");
        remove(s_.knightGroup);
        s_.knight = s_.knightGroup = Value();
    }
    void renderKnight(bool crown) {
        auto player = Table::make({{"class", "~vPlayer"}, {"crown", crown}});
        auto [group, collection] = render(Value(Table::make({{"player", player}})));
        s_.knightGroup = group;
        s_.knight = getField(collection, "player");
    }
    bool crowned() { return stored("store.beat_the_game").truthy(); }
    void mirrorKnight() {
        const Value sprite = getField(s_.knight, "sprite");
        setField(sprite, "xScale", -getField(sprite, "xScale").asNumber(1));
    }
    void renderBounds() {
        auto list = Table::make();
        list->append("~vPhysics");
        s_.boundsGroup = render(Value(list)).first;
    }

    // --- the soundtrack credit -------------------------------------------------------------------
    void creditTouchable(bool on) {
        const Value credit = entry("soundtrack");
        if (!on) {
            if (!s_.soundtrackTouch.isNil()) method(credit, "removeEventListener", {"touch", s_.soundtrackTouch});
            s_.soundtrackTouch = Value();
            return;
        }
        if (!s_.soundtrackTouch.isNil()) return;
        orbo::Framework* f = &fw_;
        s_.soundtrackTouch = orbo::op(
            [f](Args a) {
                if (getField(engine::arg(a, 0), "phase") != "ended") return Value(true);
                Script(*f).sfx("select");
                f->engine().urls().open(gameSettings(*f).soundtrackPage);
                return Value(true);
            },
            "soundtrack credit");
        method(credit, "addEventListener", {"touch", s_.soundtrackTouch});
    }

    // --- states ----------------------------------------------------------------------------------
    void enterTitle() {
        for (const char* name : kTitleElements) setField(entry(name), "alpha", 1);
        setField(entry("cloudGuy"), "x", metric(fw_, "screenLeft") - 100);
        restartPhysics();
        removeKnight();
        renderKnight(crowned());
        const Value princess = entry("princess");
        setField(princess, "x", metric(fw_, "centerX") - 30);
        setField(princess, "y", metric(fw_, "screenBottom") - 135);
        setField(princess, "isVisible", true);
        setField(princess, "alpha", 1);
        crossfade(kTitleTrack);
        creditTouchable(true);
        s_.roundOver = false;
        resetManagers();
    }

    void fadeTitleElements() {
        for (const char* name : kTitleElements) method(entry(name), "fadeOut", {250});
        creditTouchable(false);
    }

    void intro() {
        fadeTitleElements();
        auto group = Table::make({{"isGroup", true},
                                  {"anchorChildren", true},
                                  {"_orient", true},
                                  {"_x", 0.5},
                                  {"_y", 0.5},
                                  {"z", 100}});
        auto rect = Table::make({{"width", metric(fw_, "screenWidth")},
                                 {"height", metric(fw_, "screenHeight")},
                                 {"alpha", 0},
                                 {"group", "group"}});
        auto [overlay, overlayCollection] =
            render(Value(Table::make({{"group", group}, {"rect", rect}, {"text", "~vLevelText"}})));
        setField(overlay, "alpha", 0);
        crossfade(randomTrack());

        orbo::Framework* f = &fw_;
        const Value shown = overlay;
        to(shown, Table::make({{"alpha", 1}, {"time", 400}, {"delay", 1800},
                               {"onComplete", orbo::op([f, shown](Args) {
                                    Script(*f).to(shown, Table::make({{"alpha", 0}, {"time", 200}, {"delay", 1000},
                                                                      {"onComplete", orbo::op([f, shown](Args) {
                                                                           Script s(*f);
                                                                           s.remove(shown);
                                                                           s.startRound();
                                                                           return Value();
                                                                       })}}));
                                    return Value();
                                })}}));
        swoop();
    }

    // The cloud creature carries off the princess while the knight walks to the centre and hops.
    void swoop() {
        const Value cloud = entry("cloudGuy");
        const double xScale = getField(cloud, "xScale").asNumber(1);
        if (xScale < 0) setField(cloud, "xScale", -xScale);
        setField(cloud, "y", metric(fw_, "screenTop") - getField(cloud, "contentHeight").asNumber(0));
        sfx("ohNo");
        const Value princess = entry("princess");
        orbo::Framework* f = &fw_;
        to(cloud, Table::make({{"x", getField(princess, "x")},
                               {"y", getField(princess, "y").asNumber(0) + 10},
                               {"time", 900},
                               {"transition", easing("outQuad")},
                               {"onComplete", orbo::op([f](Args) {
                                    Script(*f).carryOff();
                                    return Value();
                                })}}));
    }

    void carryOff() {
        setField(entry("princess"), "isVisible", false);
        const Value knight = s_.knight;
        if (!knight.isNil()) {
            setField(getField(knight, "idleSprite"), "isVisible", false);
            const Value walk = getField(knight, "walkSprite");
            setField(walk, "isVisible", true);
            method(walk, "play");
            orbo::Framework* f = &fw_;
            to(knight, Table::make({{"x", metric(fw_, "centerX")}, {"time", 150}, {"transition", easing("linear")},
                                    {"onComplete", orbo::op([f, knight](Args) {
                                         Script(*f).hop(knight);
                                         return Value();
                                     })}}));
        }
        const Value cloud = entry("cloudGuy");
        to(cloud, Table::make({{"x", metric(fw_, "screenRight") + 100},
                               {"y", metric(fw_, "screenTop") + getField(cloud, "contentHeight").asNumber(0) / 2 + 20},
                               {"time", 600},
                               {"transition", easing("inQuad")}}));
    }

    void hop(const Value& knight) {
        const Value walk = getField(knight, "walkSprite");
        method(walk, "pause");
        setField(walk, "isVisible", false);
        setField(getField(knight, "idleSprite"), "isVisible", true);
        mirrorKnight();
        if (auto o = engine::toObject(knight))
            if (auto body = fw_.engine().physics().bodyOf(*o)) body->applyLinearImpulseAtCentre(0, -0.16);
    }

    Value easing(const char* name) { return getField(fw_.global("easing"), name); }

    void startRound() {
        s_.roundOver = false;
        hearRoundEvents();
        orbo::dispatcher(fw_).send(orbo::events(fw_).record("GAME", "init"));
        method(s_.coinManager, "init");
    }

    void hearRoundEvents() {
        if (s_.roundEventsHeard) return;
        s_.roundEventsHeard = true;
        orbo::dispatcher(fw_).subscribe(Value(orbo::events(fw_).ns("GAME")), s_.gameHandler);
        orbo::dispatcher(fw_).subscribe(Value(orbo::events(fw_).ns("AD")), s_.adHandler);
    }

    // --- round events ----------------------------------------------------------------------------
    void onGame(const std::string& phase) {
        orbo::Loops& loops = orbo::loop(fw_);
        if (phase == "init") {
            loops.resume("game");
            if (!s_.knight.isNil()) method(s_.knight, "init");
            renderBounds();
        } else if (phase == "replay") {
            s_.roundOver = false;
            restartPhysics();
            orbo::Framework* f = &fw_;
            after(fw_, 100, [f] { Script(*f).replay(); });
        } else if (phase == "pause") {
            fadeMusic(0.2 * volume());
            loops.pause("game");
        } else if (phase == "resume") {
            fadeMusic(volume());
            loops.resume("game");
        } else if (phase == "over") {
            over();
        }
    }

    void replay() {
        resetManagers();
        fadeMusic(volume());
        orbo::loop(fw_).resume("game");
        removeKnight();
        renderKnight(crowned());
        mirrorKnight();
        method(s_.knight, "init");
        renderBounds();
        const std::string playing = stored("musicPath").toText();
        std::string next = randomTrack();
        while (next == playing) next = randomTrack();
        crossfade(next);
    }

    void over() {
        if (s_.roundOver) return;
        s_.roundOver = true;
        removeKnight();
        remove(s_.boundsGroup);
        s_.boundsGroup = Value();
        fadeMusic(0.2 * volume());
        orbo::Framework* f = &fw_;
        after(fw_, 200, [f] {
            orbo::loop(*f).pause("game");
            Script(*f).render("gameOver");
            f->engine().physics().stop();
        });
    }

    // The screen shakes by the landed ad's size; only the scene's root moves.
    void shake(double spaces) { scene::shake(fw_, s_.root, 5 * spaces); }

    void lostCrown(double x, double y, double xScale) {
        removeKnight();
        orbo::Framework* f = &fw_;
        after(fw_, 10, [f, x, y, xScale] {
            if (f->find<SceneState>()->roundOver) return;  // the blow that took the crown ended the round
            Script s(*f);
            s.renderKnight(false);
            const Value knight = f->find<SceneState>()->knight;
            method(knight, "init");
            setField(knight, "x", x);
            setField(knight, "y", y);
            setField(getField(knight, "sprite"), "xScale", xScale);
        });
    }

    // --- overlays and the ending -------------------------------------------------------------
    void openStore() {
        setField(s_.root, "allowTouch", false);
        sfx("select");
        // Oversized like the game-over screen's, so it also covers the strip a Kindle's screen
        // metrics leave at the display's bottom edge.
        auto dimmer = Table::make({{"width", metric(fw_, "screenWidth") + 200},
                                   {"height", metric(fw_, "screenHeight") + 200},
                                   {"color", Value(Table::list({0, 0, 0, 0.9}))},
                                   {"alpha", 0},
                                   {"z", 0},
                                   {"_x", 0.5},
                                   {"_y", 0.5},
                                   {"_orient", true}});
        auto [overlay, collection] = render(Value(Table::make({{"dimmer", dimmer}, {"store", "gameOver.vStore"}})));
        s_.storeOverlay = overlay;
        to(getField(collection, "dimmer"), Table::make({{"alpha", 1}, {"time", 250}}));
        orbo::data(fw_).set("storeActive", true);
        orbo::dispatcher(fw_).subscribe("closing_store_menu", s_.storeClosedHandler);
    }

    void storeClosed() {
        orbo::data(fw_).set("storeActive", false);
        orbo::dispatcher(fw_).unsubscribe("closing_store_menu", s_.storeClosedHandler);
        s_.storeOverlay = Value();
        setField(s_.root, "allowTouch", true);
    }

    void fadeToEnding() {
        if (!s_.knight.isNil()) to(s_.knight, Table::make({{"alpha", 0}, {"time", 150}}));
        to(entry("princess"), Table::make({{"alpha", 0}, {"time", 150}}));
        callGlobal(fw_, "Stage", "render", {"ending"});
    }

    // The title store closed just before this: its closing switched the title menu back on, so the
    // title elements go as they do before the menu's ending, and nothing beneath reacts until the
    // ending hands back with `title`.
    void purchasedEnding() {
        fadeTitleElements();
        setField(entry("cloudGuy"), "x", metric(fw_, "screenLeft") - 100);
        restartPhysics();
        s_.roundOver = false;
        resetManagers();
        orbo::Framework* f = &fw_;
        after(fw_, 400, [f] { Script(*f).fadeToEnding(); });
    }

    void onNavigation(const std::string& phase) {
        if (phase == "title") {
            enterTitle();
        } else if (phase == "play") {
            intro();
        } else if (phase == "store") {
            openStore();
        } else if (phase == "ending") {
            fadeTitleElements();
            fadeToEnding();
        } else if (phase == "play_purchased_ending") {
            purchasedEnding();
        }
    }

    void onStage(const TableRef& record) {
        if (record->get("phase") != "ready" || !s_.collection.isNil()) return;
        s_.collection = record->get("collection");
        s_.root = getField(s_.collection, "stage");
        orbo::dispatcher(fw_).unsubscribe(Value(orbo::events(fw_).ns("STAGE")), s_.stageHandler);
        enterTitle();
    }

private:
    orbo::Framework& fw_;
    SceneState& s_;
};

Value scriptHandler(orbo::Framework& fw, const char* label, std::function<void(Script&, const TableRef&)> react) {
    orbo::Framework* f = &fw;
    return orbo::handler(
        [f, react](const TableRef& record) {
            Script s(*f);
            react(s, record);
        },
        label);
}

}  // namespace

SceneState* sceneState(orbo::Framework& fw) { return fw.find<SceneState>(); }

void startSceneScript(orbo::Framework& fw) {
    SceneState& s = fw.emplace<SceneState>();
    s.coinManager = fw.require("com.zarbix.controller.CoinManager");
    s.adManager = fw.require("com.zarbix.controller.AdManager");
    s.stageHandler = scriptHandler(fw, "scene: STAGE", [](Script& sc, const TableRef& r) { sc.onStage(r); });
    s.navigationHandler = scriptHandler(fw, "scene: NAVIGATION",
                                        [](Script& sc, const TableRef& r) { sc.onNavigation(r->get("phase").toText()); });
    s.playerHandler = scriptHandler(fw, "scene: PLAYER", [](Script& sc, const TableRef& r) {
        if (r->get("phase") == "lostCrown")
            sc.lostCrown(r->get("x").asNumber(0), r->get("y").asNumber(0), r->get("xScale").asNumber(1));
    });
    s.gameHandler =
        scriptHandler(fw, "scene: GAME", [](Script& sc, const TableRef& r) { sc.onGame(r->get("phase").toText()); });
    s.adHandler = scriptHandler(fw, "scene: AD", [](Script& sc, const TableRef& r) {
        if (r->get("phase") == "impact") sc.shake(r->get("spaces").asNumber(1));
    });
    s.storeClosedHandler = scriptHandler(fw, "scene: closing_store_menu", [](Script& sc, const TableRef&) { sc.storeClosed(); });
    orbo::Dispatcher& bus = orbo::dispatcher(fw);
    orbo::EventRegistry& events = orbo::events(fw);
    bus.subscribe(Value(events.ns("STAGE")), s.stageHandler);
    bus.subscribe(Value(events.ns("NAVIGATION")), s.navigationHandler);
    bus.subscribe(Value(events.ns("PLAYER")), s.playerHandler);
}

}  // namespace zarbix::scene
