// The real scene script in the whole game started as the program starts it: the crown's
// re-render, a second `over`, the screen shake, the replay's track, the pause music, the title
// store's bookkeeping and both hand-overs to the ending and back.
#include "game/GameRun.h"

#include "com/orbo/AudioExtension.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/PixelSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

using namespace gametest;
using engine::ObjectRef;

namespace {

// The game in a round: the intro played, `init` of GAME sent, the knight started (his frame
// step runs from 100 ms on).
struct InRound : GameRun {
    explicit InRound(engine::EngineConfig config = device()) : GameRun(std::move(config)) {
        playToRound();
        runFor(120);
    }
    Value knight() { return scene().knight; }
    double knightField(const char* f) { return orbo::getField(knight(), f).asNumber(-1e9); }
    Value knightSprite() { return orbo::getField(knight(), "sprite"); }
};

}  // namespace

TEST(SceneScript, LosingTheCrownRerendersAnUncrownedKnightWhereHeStoodUnlessTheRoundEnded) {
    struct Case {
        const char* name;
        bool overBeforeRerender;
    };
    for (const Case c : {Case{"in play", false}, Case{"the round ended at once", true}}) {
        SCOPED_TRACE(c.name);
        InRound g;
        g.data().set("store.beat_the_game", true);
        ASSERT_FALSE(g.knight().isNil());
        g.send("PLAYER", "lostCrown", {{"x", 100}, {"y", 300}, {"xScale", -1}});
        EXPECT_TRUE(g.knight().isNil());  // the crowned knight is gone at once
        if (c.overBeforeRerender) g.send("GAME", "over");
        g.runFor(20);  // the re-render is due 10 ms after the loss
        if (c.overBeforeRerender) {
            // No knight comes back over the game-over screen, and none is left in the round's place.
            EXPECT_TRUE(g.knight().isNil());
            EXPECT_TRUE(g.scene().knightGroup.isNil());
            g.runFor(300);
            EXPECT_TRUE(g.knight().isNil());
            continue;
        }
        ASSERT_FALSE(g.knight().isNil());
        EXPECT_NEAR(g.knightField("x"), 100, 1);
        EXPECT_NEAR(g.knightField("y"), 300, 3);  // less a frame's fall: 300 is in mid-air
        EXPECT_EQ(orbo::getField(g.knightSprite(), "xScale").asNumber(), -1);
        EXPECT_FALSE(orbo::getField(g.knight(), "wearingCrown").truthy());
    }
}

namespace {

double musicLevel(InRound& g) {
    const int channel = orbo::audioExtension(g.fw).currentBackgroundChannel();
    return g.engine.audio().volume(channel);
}

}  // namespace

TEST(SceneScript, ThePauseOverlayCoversTheKnightAndKeysPressedWhilePausedDoNothing) {
    InRound g;
    g.data().set("volume", 0.5);
    g.runFor(300);  // he stands on the grass; the first ad is not thrown yet
    const ObjectRef knightGroup = engine::toObject(g.scene().knightGroup);
    const ObjectRef overlay = engine::toObject(g.entry("pause"));
    ASSERT_TRUE(knightGroup && overlay);
    const double standY = g.knightField("y");

    g.engine.app().raise(engine::AppEventType::Suspended);
    g.step();
    g.engine.app().raise(engine::AppEventType::Resumed);
    g.step();
    const auto stage = g.engine.display().stage();
    ASSERT_EQ(overlay->parent(), stage);
    EXPECT_GT(stage->indexOf(*overlay), stage->indexOf(*knightGroup));
    EXPECT_NEAR(overlay->contentBounds().width(), g.fw.global("screenWidth").asNumber(), 1);
    g.runFor(400);
    EXPECT_NEAR(musicLevel(g), 0.2 * 0.5, 1e-6);  // a fifth of the volume while paused

    // Jump and run keys during "ready?" and during the countdown.
    const auto press = [&g](const char* key) {
        g.engine.input().key(true, key);
        g.step();
        g.engine.input().key(false, key);
    };
    press("space");
    press("up");
    g.tap(g.fw.global("centerX").asNumber(), g.fw.global("centerY").asNumber());  // starts the countdown
    g.runFor(600);
    press("space");
    press("right");
    g.step();
    // The countdown ends and play resumes: he stays where he stood.
    double highest = standY, x = g.knightField("x");
    g.record("GAME");
    for (int frame = 0; frame < 150 && g.events.empty(); ++frame) g.step();
    ASSERT_EQ(g.events, std::vector<std::string>{"resume"});
    for (int frame = 0; frame < 45; ++frame) {  // a jump would have him at its top by now
        g.step();
        highest = std::min(highest, g.knightField("y"));
    }
    EXPECT_NEAR(highest, standY, 1);
    EXPECT_NEAR(g.knightField("x"), x, 1);
    g.runFor(300);
    EXPECT_NEAR(musicLevel(g), 0.5, 1e-6);  // back to the volume
    EXPECT_FALSE(orbo::getField(Value(overlay), "active").truthy());
}

TEST(SceneScript, ASuspendedRoundIsFrozenAndGoesOnWhereItStoodAfterTheResume) {
    InRound g;
    g.runFor(300);
    g.data().set("coins", 40);
    const double x = g.knightField("x"), y = g.knightField("y"), now = g.engine.clock().nowMs();
    const Value cloud = g.entry("cloudGuy");
    const double cloudX = orbo::getField(cloud, "x").asNumber();
    int fired = 0;
    g.engine.timers().after(100, [&](const engine::TimerEvent&) { ++fired; });

    g.engine.app().raise(engine::AppEventType::Suspended);
    g.step(600);  // ten seconds away
    g.engine.app().raise(engine::AppEventType::Resumed);
    EXPECT_EQ(g.engine.clock().nowMs(), now);
    EXPECT_EQ(g.knightField("x"), x);
    EXPECT_EQ(g.knightField("y"), y);
    EXPECT_EQ(orbo::getField(cloud, "x").asNumber(), cloudX);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(g.stored("coins"), Value(40));  // the resume reloads what the suspend saved
    g.runFor(120);
    EXPECT_EQ(fired, 1);
}

TEST(SceneScript, OnAKindleTheGroundAndTheTitleStoresDimmerReachTheDisplaysBottomEdge) {
    for (const char* profile : {"kindle", "phone"}) {
        SCOPED_TRACE(profile);
        GameRun g(device(profile));
        g.start();
        g.runFor(300);
        const std::string title = std::string("edge-title-") + profile, store = std::string("edge-store-") + profile;
        ASSERT_TRUE(g.screenshot(title));
        g.send("NAVIGATION", "store");
        g.runFor(400);
        ASSERT_TRUE(g.screenshot(store));
        auto titleShot = testsupport::readPng(GameRun::screenshotPath(title));
        auto storeShot = testsupport::readPng(GameRun::screenshotPath(store));
        ASSERT_TRUE(titleShot && storeShot);
        const int bottom = titleShot->h - 1;
        for (int x : {2, titleShot->w / 2, titleShot->w - 3}) {
            // Earth, not sky, along the last row of the title screen...
            EXPECT_TRUE(testsupport::pixel(titleShot.get(), x, bottom).near({96, 59, 29, 255}, 12))
                << testsupport::pixel(titleShot.get(), x, bottom);
            // ...and the store's dimmer darkens it too.
            const auto dimmed = testsupport::pixel(storeShot.get(), x, bottom);
            EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 60) << dimmed;
        }
    }
}

namespace {

// The game-over screens on the display (roots Stage rendered from "gameOver").
size_t gameOverScreens(GameRun& g) {
    size_t n = 0;
    for (const auto& child : g.engine.display().stage()->children()) {
        const Value collection = child->get("collection");
        if (collection.isTable() && !collection.asTable()->get("retryButton").isNil()) ++n;
    }
    return n;
}

}  // namespace

TEST(SceneScript, ASecondOverInTheSameRoundChangesNothing) {
    InRound g;
    g.send("GAME", "over");
    g.send("GAME", "over");  // an ad touches the sensor while the knight is being flattened
    g.runFor(100);
    g.send("GAME", "over");
    g.runFor(300);
    EXPECT_EQ(gameOverScreens(g), 1u);
    EXPECT_TRUE(g.knight().isNil());
    EXPECT_FALSE(g.engine.physics().isStarted());
}

TEST(SceneScript, TheScreenShakeStaysWithinTheAdsSizeAndComesBackToRest) {
    struct Case {
        double spaces, maxAcross, maxUpDown;
    };
    for (const Case c : {Case{1, 2, 5}, Case{2, 5, 10}, Case{4, 10, 20}}) {
        SCOPED_TRACE(c.spaces);
        InRound g;
        g.send("GAME", "over");  // no ad of the round lands and shakes the screen by its own size
        g.runFor(300);
        const ObjectRef root = engine::toObject(g.scene().root);
        ASSERT_TRUE(root);
        double across = 0, upDown = 0;
        bool moved = false;
        for (int shake = 0; shake < 20; ++shake) {
            g.send("AD", "impact", {{"spaces", c.spaces}});
            for (int frame = 0; frame < 12; ++frame) {  // four steps of up to 20 ms, a frame at least each
                g.step();
                across = std::max(across, std::abs(root->x()));
                upDown = std::max(upDown, std::abs(root->y()));
                moved = moved || root->x() != 0 || root->y() != 0;
            }
            EXPECT_EQ(root->x(), 0);
            EXPECT_EQ(root->y(), 0);
        }
        EXPECT_TRUE(moved);
        EXPECT_LE(across, c.maxAcross);
        EXPECT_LE(upDown, c.maxUpDown);
    }
}

TEST(SceneScript, AReplayNeverPlaysTheTrackThatWasPlaying) {
    InRound g;
    for (int replay = 0; replay < 12; ++replay) {
        g.send("GAME", "over");
        g.runFor(300);
        const Value playing = g.stored("musicPath");
        g.send("GAME", "replay");
        g.runFor(200);
        EXPECT_NE(g.stored("musicPath"), playing) << replay;
        EXPECT_FALSE(g.knight().isNil());
    }
}

TEST(SceneScript, TheTitleStoreKeepsItsBookkeepingUntilItCloses) {
    GameRun g;
    g.start();
    g.send("NAVIGATION", "store");
    EXPECT_EQ(g.stored("storeActive"), Value(true));
    EXPECT_FALSE(orbo::getField(g.scene().root, "allowTouch").truthy());
    ASSERT_FALSE(g.scene().storeOverlay.isNil());
    orbo::dispatcher(g.fw).send(Table::make({{"name", "closing_store_menu"}}));
    EXPECT_EQ(g.stored("storeActive"), Value(false));
    EXPECT_TRUE(orbo::getField(g.scene().root, "allowTouch").truthy());
    EXPECT_TRUE(g.scene().storeOverlay.isNil());
    // Unsubscribed: a later closing (of the game-over screen's store) changes nothing here.
    g.data().set("storeActive", true);
    orbo::dispatcher(g.fw).send(Table::make({{"name", "closing_store_menu"}}));
    EXPECT_EQ(g.stored("storeActive"), Value(true));
}

TEST(SceneScript, BothHandOversToTheEndingHideTheTitleAndTheEndingHandsBackToIt) {
    for (const char* way : {"ending", "play_purchased_ending"}) {
        SCOPED_TRACE(way);
        GameRun g;
        g.start();
        g.data().set("store.beat_the_game", true);
        g.record("NAVIGATION");
        g.send("NAVIGATION", way);
        g.runFor(700);  // the purchased ending starts 400 ms after its event
        for (const char* name : {"nav", "logo", "soundtrack", "gear", "scores"})
            EXPECT_EQ(orbo::getField(g.entry(name), "alpha").asNumber(), 0) << name;
        EXPECT_EQ(g.stored("musicPath"), Value("music/sunday_im_in_love.mp3"));
        g.runFor(28000);
        ASSERT_EQ(g.events.back(), "title");
        g.runFor(300);
        for (const char* name : {"nav", "logo", "soundtrack", "gear", "scores"})
            EXPECT_EQ(orbo::getField(g.entry(name), "alpha").asNumber(), 1) << name;
        EXPECT_TRUE(orbo::getField(g.scene().knight, "wearingCrown").truthy());
        EXPECT_EQ(g.stored("musicPath"), Value(zarbix::scene::kTitleTrack));
    }
}
