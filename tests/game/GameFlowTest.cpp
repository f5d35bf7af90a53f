// The whole game started as the program starts it, on the real assets, physics and timers: the
// title screen, the intro into a round, a round played until an ad flattens the idle knight, the
// game-over screen and a replay.
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameRun.h"
#include "game/ShotPixels.h"

using namespace gametest;

namespace {

double metric(GameRun& g, const char* name) { return g.fw.global(name).asNumber(); }

bool isPlayTrack(const Value& path) {
    for (const char* name : zarbix::scene::kPlayTracks)
        if (path == Value(std::string("music/") + name + ".mp3")) return true;
    return false;
}

}  // namespace

TEST(GameFlow, TheTitleScreenComesUpOnceTheSavedStateIsLoaded) {
    GameRun g;
    g.start();
    ASSERT_FALSE(g.scene().collection.isNil());
    ASSERT_FALSE(g.scene().knight.isNil());
    EXPECT_TRUE(g.engine.physics().isStarted());
    EXPECT_EQ(g.stored("musicPath"), Value(zarbix::scene::kTitleTrack));
    const Value princess = g.entry("princess");
    EXPECT_NEAR(orbo::getField(princess, "x").asNumber(), g.fw.global("centerX").asNumber() - 30, 1e-9);
    EXPECT_TRUE(orbo::getField(princess, "isVisible").truthy());
    for (const char* name : {"nav", "logo", "soundtrack", "gear", "scores"})
        EXPECT_EQ(orbo::getField(g.entry(name), "alpha"), Value(1)) << name;
    g.runFor(500);
    const Shot shot = shoot(g, "game-title");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot.at(metric(g, "screenRight") - 3, metric(g, "centerY")).near(kSkyColour, 3));
    expectGround(g, shot);
    // The green play button, most of it green around its white caption.
    const ObjectRef nav = engine::toObject(g.entry("nav"));
    ASSERT_TRUE(nav);
    const ObjectRef play = std::static_pointer_cast<engine::Group>(nav)->children().front();
    ASSERT_EQ(play->get("name"), Value("play"));
    EXPECT_GT(shot.share(play->contentBounds(), grassGreen), 0.4);
}

TEST(GameFlow, PlayRunsTheIntroThenARoundUntilAnAdFlattensTheKnight) {
    GameRun g;
    g.start();
    g.record("GAME");
    g.send("NAVIGATION", "play");
    g.runFor(3300);
    EXPECT_TRUE(g.events.empty());  // still in the intro
    g.runFor(200);
    ASSERT_EQ(g.events, (std::vector<std::string>{"init"}));
    EXPECT_TRUE(isPlayTrack(g.stored("musicPath"))) << g.stored("musicPath").toText();
    EXPECT_FALSE(g.scene().boundsGroup.isNil());
    g.runFor(1500);
    {
        const Shot shot = shoot(g, "game-round");
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot.at(metric(g, "screenRight") - 3, metric(g, "centerY")).near(kSkyColour, 3));
        expectGround(g, shot);
        // The knight stands on the grass, drawn over the sky.
        const engine::Bounds k = engine::toObject(g.scene().knight)->contentBounds();
        EXPECT_GT(shot.share(k, [](const testsupport::Rgba& c) { return !c.near(kSkyColour, 10); }), 0.3);
    }

    // The knight stands still: sooner or later an ad lands on him.
    for (int s = 0; s < 1200 && g.events.size() < 2; ++s) g.runFor(100);
    ASSERT_GE(g.events.size(), 2u);
    EXPECT_EQ(g.events[1], "over");
    EXPECT_EQ(g.stored("deaths"), Value(1));
    g.runFor(1500);  // the game-over screen is up and its dimmer has faded in
    EXPECT_TRUE(g.scene().knight.isNil());
    EXPECT_FALSE(g.engine.physics().isStarted());
    {
        // The game-over screen dims the field beneath it.
        const Shot shot = shoot(g, "game-over");
        ASSERT_TRUE(shot);
        const auto sky = shot.at(metric(g, "screenRight") - 3, metric(g, "centerY"));
        EXPECT_LT(sky.r + sky.g + sky.b, (kSkyColour.r + kSkyColour.g + kSkyColour.b) / 3) << sky;
        EXPECT_GT(shot.colours(), 50u);
    }

    g.send("GAME", "replay");
    g.runFor(200);
    EXPECT_FALSE(g.scene().knight.isNil());
    EXPECT_TRUE(g.engine.physics().isStarted());
    EXPECT_FALSE(g.scene().roundOver);
}
