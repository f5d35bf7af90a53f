// The automatic pause (vPause with cPause) on the real framework and physics: leaving the app
// mid-round sends `pause` of GAME; coming back shows "ready?" over the frozen field until a tap,
// then counts 3, 2, 1 before `resume` of GAME; outside rounds nothing is watched.
#include "engine/physics/BodyDefinition.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/menus/TitleScreenFixture.h"

using namespace gametest;

namespace {

struct Round : TitleScreen {
    Round() : TitleScreen({"nav", "pause"}) {
        engine.physics().start();
        engine.physics().setGravity(0, 50);
        record("GAME", {"deltaTime"});
        record("NAVIGATION");
    }
    ObjectRef overlay() { return object("pause"); }
    ObjectRef text() { return engine::toObject(overlay()->get("collection").asTable()->get("readyText")); }
    std::string shown() { return text()->get("text").toText(); }
    bool active() { return overlay()->get("active").truthy(); }
    void suspend() { engine.app().raise(engine::AppEventType::Suspended); }
    void resume() { engine.app().raise(engine::AppEventType::Resumed); }
    std::vector<std::string> phases() {
        std::vector<std::string> p;
        for (const auto& e : events) p.push_back(e.substr(0, e.find(' ')));
        return p;
    }
    // A falling box, to tell a running world from a frozen one.
    ObjectRef fallingBox() {
        const Value box = orbo::callField(fw.global("display"), "newRect", {160, 100, 20, 20});
        engine::BodyDefinition def;
        def.fixtures.push_back(engine::FixtureDefinition::box(10, 10));
        engine.physics().addBody(box.asObject(), def);
        return box.asObject();
    }
};

}  // namespace

TEST(PauseOverlay, TheOverlayIsATransparentSubSceneInFrontOfEverything) {
    for (const char* profile : {"phone", "android-large"}) {
        TitleScreen t({"nav", "pause"}, device(profile));
        const ObjectRef overlay = t.object("pause");
        ASSERT_TRUE(overlay) << profile;
        EXPECT_EQ(overlay->alpha(), 0);
        EXPECT_EQ(overlay->get("z"), Value(10000));
        EXPECT_EQ(overlay->get("active"), Value(false));
        EXPECT_EQ(overlay->parent(), std::dynamic_pointer_cast<engine::Group>(t.object("nav")->parent()));
        EXPECT_EQ(overlay->parent()->children().back(), overlay);
        const TableRef sub = overlay->get("collection").asTable();
        const ObjectRef dimmer = engine::toObject(sub->get("dimmer")), text = engine::toObject(sub->get("readyText"));
        ASSERT_TRUE(dimmer && text);
        EXPECT_NEAR(dimmer->contentWidth(), t.fw.global("screenWidth").asNumber(), 1e-9);
        EXPECT_NEAR(dimmer->contentHeight(), t.fw.global("screenHeight").asNumber(), 1e-9);
        EXPECT_NEAR(dimmer->alpha(), 0.7, 1e-9);
        EXPECT_EQ(text->get("text"), Value("ready?"));
        const bool large = t.fw.global("LARGE_SCREEN").truthy();
        EXPECT_NEAR(text->get("xScale").asNumber(), (large ? 25 : 30) / 12.0, 1e-9) << profile;
        EXPECT_NEAR(TitleScreen::centre(text).x, t.fw.global("centerX").asNumber(), 1) << profile;
        EXPECT_NEAR(TitleScreen::centre(text).y, t.fw.global("centerY").asNumber(), 1) << profile;
        // Transparent, it takes no touches: the menu beneath works.
        t.record("NAVIGATION");
        t.tapOn(TitleScreen::child(t.object("nav"), "play"));
        EXPECT_EQ(t.events, std::vector<std::string>{"play"}) << profile;
    }
}

TEST(PauseOverlay, LeavingMidRoundPausesAndTheCountdownResumesAfterATap) {
    Round r;
    r.send("GAME", "init");
    const ObjectRef box = r.fallingBox();
    r.runFor(200);
    r.events.clear();

    const double yAtSuspend = box->y();
    r.suspend();
    EXPECT_EQ(r.phases(), std::vector<std::string>{"pause"});
    r.runFor(1000);  // the app is away: frozen
    EXPECT_EQ(box->y(), yAtSuspend);
    r.resume();
    EXPECT_TRUE(r.active());
    EXPECT_EQ(r.overlay()->alpha(), 1);
    EXPECT_EQ(r.shown(), "ready?");
    EXPECT_TRUE(r.engine.physics().isPaused());
    const double frozenAt = box->y();
    r.runFor(2000);
    EXPECT_EQ(box->y(), frozenAt);  // nothing moves until the countdown ends
    EXPECT_EQ(r.shown(), "ready?");

    // A second resume notice changes nothing.
    r.resume();
    EXPECT_EQ(r.shown(), "ready?");

    // The waiting overlay takes every touch: the tap on the menu beneath starts the countdown.
    r.tapOn(TitleScreen::child(r.object("nav"), "play"));
    EXPECT_TRUE(std::none_of(r.events.begin(), r.events.end(), [](const std::string& e) { return e == "play"; }));
    EXPECT_EQ(r.shown(), "3");
    const double full = r.text()->get("xScale").asNumber();
    r.runFor(250);
    EXPECT_EQ(r.shown(), "3");
    EXPECT_LT(r.text()->get("alpha").asNumber(), 1);
    EXPECT_LT(r.text()->get("xScale").asNumber(), full);
    EXPECT_GT(r.text()->get("xScale").asNumber(), 0.8 * full);
    r.runFor(300);
    EXPECT_EQ(r.shown(), "2");
    r.runFor(500);
    EXPECT_EQ(r.shown(), "1");
    EXPECT_EQ(r.phases(), std::vector<std::string>{"pause"});  // still paused while counting
    // A tap during the countdown is not the overlay's any more.
    r.tap(5, 5);
    EXPECT_EQ(r.shown(), "1");
    EXPECT_TRUE(r.engine.physics().isPaused());
    EXPECT_EQ(box->y(), frozenAt);
    r.runFor(500);
    ASSERT_EQ(r.phases(), (std::vector<std::string>{"pause", "resume"}));
    // The resume carries the time spent paused (from the suspend on) on the game's clock, which
    // stood still while the app was away: "ready?" and the countdown.
    double paused = 0;
    ASSERT_TRUE(Value(r.events[1].substr(r.events[1].find('=') + 1)).toNumber(paused));
    EXPECT_GT(paused, 3000);
    EXPECT_LT(paused, 4000);
    EXPECT_FALSE(r.engine.physics().isPaused());
    r.runFor(250);
    EXPECT_GT(r.overlay()->alpha(), 0);  // fading out
    EXPECT_LT(r.overlay()->alpha(), 1);
    EXPECT_GT(box->y(), frozenAt);
    r.runFor(300);
    EXPECT_EQ(r.overlay()->alpha(), 0);
    EXPECT_FALSE(r.active());
    EXPECT_EQ(r.shown(), "ready?");
    EXPECT_EQ(r.text()->get("alpha").asNumber(), 1);
    EXPECT_NEAR(r.text()->get("xScale").asNumber(), full, 1e-9);

    // The next time away starts the same way.
    r.suspend();
    r.resume();
    EXPECT_TRUE(r.active());
    EXPECT_EQ(r.overlay()->alpha(), 1);
}

TEST(PauseOverlay, OutsideARoundTheAppIsNotWatched) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // GAME phases sent before the app leaves
        bool pauses;
    };
    const Case cases[] = {{"title screen", {}, false},
                          {"game over", {"init", "over"}, false},
                          {"replay", {"init", "over", "replay"}, true},
                          {"twice started", {"init", "init", "over"}, false}};
    for (const Case& c : cases) {
        Round r;
        for (const char* phase : c.before) r.send("GAME", phase);
        r.events.clear();
        r.suspend();
        r.resume();
        EXPECT_EQ(r.phases().size(), c.pauses ? 1u : 0u) << c.name;
        EXPECT_EQ(r.active(), c.pauses) << c.name;
        EXPECT_EQ(r.overlay()->alpha(), c.pauses ? 1 : 0) << c.name;
        EXPECT_EQ(r.engine.physics().isPaused(), c.pauses) << c.name;
    }
}
