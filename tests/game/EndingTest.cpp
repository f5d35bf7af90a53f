// The ending played over a scene on the real sheets, music and timers: its sequence, its sounds,
// its hand-back to the title and its indifference to other renders while it runs.
#include "com/orbo/Atlas.h"
#include "game/GameHarness.h"
#include "game/ShotPixels.h"

using namespace gametest;

namespace {

struct Ending : GameHarness {
    Ending() {
        prepare();
        // A plain scene underneath, standing for the title screen.
        fw.loader().add("com.zarbix.scene.underneath", [](orbo::Framework&) { return Value(Table::make()); });
        orbo::callField(fw.global("Stage"), "renderScene", {"underneath"});
        record("NAVIGATION");
        collection = render(Value("ending")).second;
        started = engine.clock().nowMs();
    }
    void until(double ms) { runFor(started + ms - engine.clock().nowMs()); }
    Value entry(const char* name) { return collection->get(name); }
    Value cloudPart(const char* name) { return orbo::getField(entry("cloud"), name); }
    bool visible(const Value& o) { return orbo::getField(o, "isVisible").truthy(); }
    double num(const Value& o, const char* f) { return orbo::getField(o, f).asNumber(-1e9); }

    TableRef collection;
    double started = 0;
};

}  // namespace

TEST(Ending, ThePrincessJoinsTheKnightTheAdLandsAndTheHeartHandsBackToTheTitle) {
    Ending e;
    EXPECT_EQ(e.stored("musicPath"), Value("music/sunday_im_in_love.mp3"));
    EXPECT_TRUE(e.visible(e.cloudPart("sadCloud")));
    EXPECT_FALSE(e.visible(e.cloudPart("happyCloud")));

    e.until(2450);  // the princess has arrived and the pair kiss under hearts
    EXPECT_FALSE(e.visible(e.entry("princess")));
    for (const char* shown : {"playerKissing", "princess", "hearts", "happyCloud"}) EXPECT_TRUE(e.visible(e.cloudPart(shown))) << shown;
    EXPECT_FALSE(e.visible(e.cloudPart("playerIdle")));
    EXPECT_FALSE(e.visible(e.cloudPart("sadCloud")));
    {
        const Shot shot = shoot(e, "ending-kiss");
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot.at(e.fw.global("screenLeft").asNumber() + 3, e.fw.global("screenTop").asNumber() + 3).near(kBlack));
        const auto white = [](const testsupport::Rgba& c) { return c.r > 220 && c.g > 220 && c.b > 220; };
        const auto pink = [](const testsupport::Rgba& c) { return c.r > 200 && c.g < 170 && c.b > 120; };
        EXPECT_GT(shot.share(engine::toObject(e.cloudPart("happyCloud"))->contentBounds(), white), 0.3) << "the cloud";
        EXPECT_GT(shot.share(engine::toObject(e.cloudPart("hearts"))->contentBounds(), pink), 0.015) << "the hearts";
    }

    e.until(8800);  // the cloud is gone upwards; the last ad has landed on the cloud creature
    const Value ad = e.entry("ad");
    EXPECT_NEAR(e.num(ad, "x"), e.num(e.entry("cloudGuy"), "x"), 1e-9);
    EXPECT_NEAR(e.num(ad, "y"), e.fw.global("screenBottom").asNumber() - 120, 1e-9);
    EXPECT_TRUE(e.visible(orbo::getField(ad, "leftDust")));
    EXPECT_TRUE(e.visible(orbo::getField(ad, "rightDust")));
    EXPECT_LT(e.num(e.entry("cloud"), "y"), e.fw.global("screenTop").asNumber());
    {
        const Shot shot = shoot(e, "ending-ad");
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot.at(e.fw.global("screenLeft").asNumber() + 3, e.fw.global("screenTop").asNumber() + 3).near(kBlack));
        const auto orange = [](const testsupport::Rgba& c) { return c.r > 200 && c.g > 120 && c.b < 100; };
        EXPECT_GT(shot.share(engine::toObject(ad)->contentBounds(), orange), 0.3) << "the ad";
    }
    EXPECT_TRUE(e.events.empty());

    e.until(27200);  // the heart wipe is full: back to the title, the ending fades away
    EXPECT_EQ(e.events, (std::vector<std::string>{"title"}));
    EXPECT_FALSE(e.fw.loaded<orbo::Atlas>("com.orbo.atlas").isOpen(
        e.fw.loaded<orbo::Atlas>("com.orbo.atlas").resolve("img/spritesEnding")));
    const auto root = engine::toObject(e.collection->get("stage"));
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->isLive());
}

TEST(Ending, OtherRendersWhileItRunsDoNotRestartIt) {
    Ending e;
    e.until(1500);
    e.render(Value(Table::make()));
    e.until(2450);
    EXPECT_TRUE(e.visible(e.cloudPart("playerKissing")));
    e.until(27200);
    EXPECT_EQ(e.events, (std::vector<std::string>{"title"}));
}

TEST(Ending, EachRenderPlaysItAfresh) {
    Ending e;
    e.until(27200);
    e.collection = e.render(Value("ending")).second;
    e.started = e.engine.clock().nowMs();
    e.until(2450);
    EXPECT_TRUE(e.visible(e.cloudPart("happyCloud")));
    e.until(27200);
    EXPECT_EQ(e.events, (std::vector<std::string>{"title", "title"}));
}

TEST(Ending, ASecondEndingWhileOneRunsStopsAndRemovesTheFirst) {
    Ending e;
    e.until(9000);  // the first is well under way: the ad has landed, the credits roll
    const TableRef first = e.collection;
    const auto firstRoot = engine::toObject(first->get("stage"));
    ASSERT_TRUE(firstRoot && firstRoot->isLive());
    e.collection = e.render(Value("ending")).second;
    e.started = e.engine.clock().nowMs();
    // The first run's objects are gone at once, its cloud creature among them.
    EXPECT_FALSE(firstRoot->isLive());
    for (const char* name : {"cloudGuy", "cloud", "ad", "credits", "princess"}) {
        const auto o = engine::toObject(first->get(name));
        ASSERT_TRUE(o) << name;
        EXPECT_FALSE(o->isLive()) << name;
    }
    e.until(2450);
    EXPECT_TRUE(e.visible(e.cloudPart("playerKissing")));
    e.until(27200);  // only the second hands back, once, and leaves nothing behind
    EXPECT_EQ(e.events, (std::vector<std::string>{"title"}));
    EXPECT_FALSE(engine::toObject(e.collection->get("stage"))->isLive());
    EXPECT_FALSE(engine::toObject(e.collection->get("cloudGuy"))->isLive());
}
