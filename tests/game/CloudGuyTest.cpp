// The cloud creature on the real field: its make-up, its sensor body, following the knight,
// throwing into columns at a quickening pace, being stunned into dropping a pow block, and the
// round's events (over, replay, pause, resume). Rounds run headless frame by frame.
#include <algorithm>
#include <cmath>
#include <set>

#include "com/orbo/TransitionExtension.h"
#include "com/orbo/loop.h"
#include "engine/display/Display.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Starts a round with the creature held at x: the knight's last report is x too.
void startAt(AdsField& g, double x) {
    g.cloudObject()->setX(x);
    g.send("GAME", "init");
    g.send("PLAYER", "move", {{"x", x}});
}

// The same, with the creature's sensor body, so the knight can touch it.
void startWithBodyAt(AdsField& g, double x) {
    g.call(g.cloud(), "addBody");
    startAt(g, x);
}

// Runs until the creature throws its next ad (at most `ms`); the ad, or null.
ObjectRef nextThrow(AdsField& g, double ms = 2100) {
    const size_t before = g.live().size();
    if (!g.runUntil([&] { return g.live().size() > before; }, ms)) return nullptr;
    return g.live().back();
}

std::vector<ObjectRef> powBlocks(AdsField& g) {
    std::vector<ObjectRef> found;
    for (const ObjectRef& o : g.engine.display().stage()->children())
        if (o->get("kind") == "pow") found.push_back(o);
    return found;
}

double width(const ObjectRef& ad) { return ad->get("xSpaces").asNumber(); }

}  // namespace

TEST(CloudGuy, IsBuiltOffScreenWithTheOgreStandingInItsCloud) {
    for (const char* profile : {"phone", "tablet", "android"}) {
        SCOPED_TRACE(profile);
        AdsField g(device(profile));
        const ObjectRef cloud = g.cloudObject();
        const auto group = std::dynamic_pointer_cast<engine::Group>(cloud);
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->anchorChildren());
        EXPECT_EQ(cloud->anchorX(), 0.5);
        EXPECT_EQ(cloud->anchorY(), 0.9);
        EXPECT_EQ(cloud->get("z"), Value(4));
        EXPECT_EQ(cloud->x(), g.metric("screenLeft").asNumber() - 100);
        EXPECT_EQ(cloud->y(), g.metric("screenTop").asNumber() + cloud->contentHeight() / 2 + 50);
        ASSERT_EQ(group->numChildren(), 3u);
        EXPECT_EQ(group->child(0), g.cloudPart("baddie"));
        EXPECT_EQ(group->child(1), g.cloudPart("happyCloud"));
        EXPECT_EQ(group->child(2), g.cloudPart("sadCloud"));
        const ObjectRef baddie = g.cloudPart("baddie");
        EXPECT_EQ(baddie->anchorY(), 1);
        EXPECT_EQ(baddie->x(), -3);
        EXPECT_EQ(baddie->y(), 14);
        EXPECT_EQ(baddie->get("upPosition"), Value(-12));
        EXPECT_EQ(baddie->get("downPosition"), Value(0));
        for (const char* name : {"happyCloud", "sadCloud"}) {
            EXPECT_EQ(g.cloudPart(name)->anchorY(), 0) << name;
            EXPECT_EQ(g.cloudPart(name)->x(), 0) << name;
        }
        EXPECT_TRUE(g.cloudPart("happyCloud")->isVisible());
        EXPECT_FALSE(g.cloudPart("sadCloud")->isVisible());
        // The controller by the view convention, and its following step in the game loop.
        EXPECT_TRUE(cloud->get("addBody").isFunction());
        EXPECT_TRUE(cloud->get("init").isFunction());
        const auto* game = orbo::loop(g.fw).find("game");
        ASSERT_TRUE(game);
        EXPECT_EQ(game->entries.size(), 1u);
        EXPECT_FALSE(g.body(cloud)) << "the scene gives it its body";
        // Its columns are laid out about the screen's centre on every screen.
        startAt(g, g.cx() + 100);
        const ObjectRef ad = nextThrow(g);
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->x(), g.cx() + (width(ad) == 2 ? 96 : 112));
    }
}

TEST(CloudGuy, AddBodyGivesItASensorOnlyTheKnightMeetsAndKeepsABodyItHas) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    cloud->setX(g.cx());
    g.call(g.cloud(), "addBody");
    const auto body = g.body(cloud);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    EXPECT_TRUE(body->isSensor());
    g.call(g.cloud(), "addBody");
    EXPECT_EQ(g.body(cloud), body);
    // Its box: 0.35 of its width each side, from 0.3 of its height (and 8 more) above its anchor
    // point to 0.3 below.
    g.step();
    const double w = cloud->contentWidth(), h = cloud->contentHeight(), x = cloud->x(), y = cloud->y();
    auto across = g.engine.physics().rayCastClosest({x - 200, y}, {x, y}, true);
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->point.x, x - 0.35 * w, 0.05);
    auto down = g.engine.physics().rayCastClosest({x, y - 45}, {x, y}, true);  // below the ad sensor
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, y - 0.3 * h - 8, 0.05);
    // An ad passing through it is not a touch.
    startAt(g, g.cx());
    const ObjectRef ad = g.ad("greenAd", x, y);
    g.call(ad, "drop");
    g.step(3);
    EXPECT_FALSE(cloud->get("stunned").truthy());
}

TEST(CloudGuy, ThrowsIntoTheNearestColumnAndTwoWideAdsStraddleTowardTheCentre) {
    AdsField g;
    const double cx = g.cx();
    struct Case {
        double at, oneWide, twoWide;
    };
    for (const Case& c : std::vector<Case>{{cx - 144, cx - 144, cx - 128},
                                           {cx - 128, cx - 144, cx - 128},  // halfway: the left column
                                           {cx - 300, cx - 144, cx - 128},
                                           {cx - 20, cx - 16, cx},
                                           {cx, cx - 16, cx},  // halfway between columns 5 and 6
                                           {cx + 16, cx + 16, cx},
                                           {cx + 100, cx + 112, cx + 96},
                                           {cx + 144, cx + 144, cx + 128}}) {
        SCOPED_TRACE("creature at centerX + " + std::to_string(c.at - cx));
        orbo::callField(g.manager(), "reset", {g.manager()});
        startAt(g, c.at);
        g.cloudObject()->set("intervalFactor", Value(50));
        std::set<double> widths;
        for (int i = 0; i < 30 && widths.size() < 2; ++i) {
            const ObjectRef ad = nextThrow(g);
            ASSERT_TRUE(ad);
            widths.insert(width(ad));
            EXPECT_EQ(ad->x(), width(ad) == 2 ? c.twoWide : c.oneWide);
            orbo::callField(g.manager(), "reset", {g.manager()});
        }
        EXPECT_EQ(widths.size(), 2u);
    }
}

TEST(CloudGuy, AThrownAdGrowsOutOfTheCloudAndThenDrops) {
    AdsField g;
    startAt(g, g.cx() - 48);
    const ObjectRef cloud = g.cloudObject();
    const ObjectRef ad = nextThrow(g);
    ASSERT_TRUE(ad);
    const double x = ad->x();
    EXPECT_EQ(ad->y(), cloud->y());
    EXPECT_EQ(ad->xScale(), 0.2);
    EXPECT_EQ(ad->yScale(), 0.2);
    EXPECT_EQ(g.cloudPart("baddie")->y(), -12);
    EXPECT_EQ(g.body(ad)->type(), engine::BodyType::Kinematic);
    g.step(8);
    EXPECT_FALSE(ad->get("dropped").truthy());
    g.step(2);
    EXPECT_EQ(ad->get("dropped"), Value(true));
    EXPECT_EQ(ad->get("dropX"), Value(x));
    EXPECT_EQ(ad->xScale(), 1);
    EXPECT_EQ(g.body(ad)->type(), engine::BodyType::Dynamic);
    EXPECT_GT(ad->y(), cloud->y() - 10);
    // The ogre sinks back over 300 ms.
    g.runFor(150);
    EXPECT_LT(g.cloudPart("baddie")->y(), -3);
    EXPECT_GT(g.cloudPart("baddie")->y(), -9);
    g.runFor(170);
    EXPECT_EQ(g.cloudPart("baddie")->y(), 0);
}

TEST(CloudGuy, ThrowsQuickenByOneFactorAThrowDownToHalfASecond) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startAt(g, g.cx());
    EXPECT_EQ(cloud->get("intervalFactor"), Value(100));
    double last = g.engine.clock().nowMs();
    const auto interval = [&] {
        const ObjectRef ad = nextThrow(g, 2500);
        EXPECT_TRUE(ad);
        orbo::callField(g.manager(), "reset", {g.manager()});
        const double now = g.engine.clock().nowMs();
        return now - std::exchange(last, now);
    };
    // Timers fire on frame boundaries, so a measured interval is up to a frame longer.
    for (double factor = 100; factor > 95; --factor) {
        const double ms = interval();
        EXPECT_GE(ms, 10 * factor) << factor;
        EXPECT_LE(ms, 20 * factor + kFrameMs) << factor;
        EXPECT_EQ(cloud->get("intervalFactor"), Value(factor - 1));
    }
    cloud->set("intervalFactor", Value(51));
    interval();  // the last one drawn with 96
    std::set<double> seen;
    for (int i = 0; i < 10; ++i) {
        const double ms = interval();
        seen.insert(ms);
        EXPECT_GE(ms, 500);
        EXPECT_LE(ms, 1000 + kFrameMs);
        EXPECT_EQ(cloud->get("intervalFactor"), Value(50));
    }
    EXPECT_GE(seen.size(), 3u) << "intervals are drawn at random";
}

TEST(CloudGuy, FollowsTheKnightAFortiethOfTheRemainingWayEachFrame) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startAt(g, g.cx());
    const double y = cloud->y();
    g.send("PLAYER", "move", {{"x", g.cx() + 100}});
    g.step();
    EXPECT_NEAR(cloud->x(), g.cx() + 2.5, 1e-9);
    g.step(59);
    EXPECT_NEAR(cloud->x(), g.cx() + 100 * (1 - std::pow(39.0 / 40, 60)), 1e-6);
    EXPECT_EQ(cloud->y(), y);
    // Before a round and after its end it keeps still.
    g.send("GAME", "over");
    const double x = cloud->x();
    g.step(10);
    EXPECT_EQ(cloud->x(), x);
}

TEST(CloudGuy, TheKnightsTouchStunsItForFourSecondsAndItDropsAPowBlock) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startWithBodyAt(g, g.cx());
    const ObjectRef pending = nextThrow(g);
    ASSERT_TRUE(pending);
    const double factor = cloud->get("intervalFactor").asNumber();

    // He touches it while the ad grows out of the cloud: the ad vanishes without counting.
    const ObjectRef knight = g.dummy(cloud->x(), cloud->y(), 0);
    g.step();
    EXPECT_EQ(cloud->get("stunned"), Value(true));
    EXPECT_TRUE(g.cloudPart("sadCloud")->isVisible());
    EXPECT_FALSE(g.cloudPart("happyCloud")->isVisible());
    EXPECT_FALSE(g.cloudPart("baddie")->isVisible());
    EXPECT_FALSE(pending->isLive());
    EXPECT_TRUE(g.live().empty());
    EXPECT_EQ(g.stored("adsCrushed"), Value(0));
    const double stunnedAt = g.engine.clock().nowMs();

    g.step();
    auto pows = powBlocks(g);
    ASSERT_EQ(pows.size(), 1u);
    const ObjectRef block = pows[0];
    EXPECT_EQ(block->x(), cloud->x());
    EXPECT_EQ(block->y(), cloud->y());
    EXPECT_LT(block->xScale(), 0.5 * 32 / block->width());
    EXPECT_FALSE(block->get("dropped").truthy());
    g.runFor(110);
    EXPECT_EQ(block->get("dropped"), Value(true));
    EXPECT_NEAR(block->contentWidth(), 32, 1e-9);

    // Touching it again while stunned does nothing; it neither follows nor throws.
    knight->setX(g.cx() + 150);
    g.step(2);
    knight->setX(cloud->x());
    g.step(2);
    g.send("PLAYER", "move", {{"x", g.cx() + 120}});
    const double x = cloud->x();
    g.runFor(3000);
    EXPECT_EQ(powBlocks(g).size(), 1u);
    EXPECT_EQ(cloud->x(), x);
    EXPECT_TRUE(g.live().empty());
    orbo::removeOnComplete(g.fw, Value(knight));

    // Four seconds after the touch it recovers, and throws after the usual interval.
    ASSERT_TRUE(g.runUntil([&] { return !cloud->get("stunned").truthy(); }, 1200));
    const double recovered = g.engine.clock().nowMs();
    EXPECT_NEAR(recovered - stunnedAt, 4000, kFrameMs);
    EXPECT_TRUE(g.cloudPart("happyCloud")->isVisible());
    EXPECT_TRUE(g.cloudPart("baddie")->isVisible());
    EXPECT_FALSE(g.cloudPart("sadCloud")->isVisible());
    EXPECT_GT(cloud->x(), x) << "following again";
    ASSERT_TRUE(nextThrow(g));
    const double ms = g.engine.clock().nowMs() - recovered;
    EXPECT_GE(ms, 10 * factor);
    EXPECT_LE(ms, 20 * factor + kFrameMs);
}

TEST(CloudGuy, ThePowBlockItDropsCrushesEveryAdOnTheField) {
    AdsField g;
    g.record("AD", {"spaces"});
    const ObjectRef cloud = g.cloudObject();
    startWithBodyAt(g, g.cx() + 90);
    // Four ads land (in columns 8 and 9), then the knight touches the creature; an ad it was
    // throwing just then vanishes, the rest stay on the field.
    ASSERT_TRUE(g.runUntil([&] { return g.events.size() == 4; }, 10000));
    g.touchCloud();
    const std::vector<ObjectRef> field = g.live();
    ASSERT_GE(field.size(), 4u);
    for (const ObjectRef& ad : field) EXPECT_TRUE(ad->get("dropped").truthy());
    auto pows = powBlocks(g);
    ASSERT_EQ(pows.size(), 1u);
    const ObjectRef block = pows[0];
    ASSERT_TRUE(g.runUntil([&] { return block->get("hasLanded").truthy(); }, 3000));
    // The knight lands on it.
    g.call(block, "close");
    g.step(2);
    EXPECT_EQ(g.stored("adsCrushed"), Value(field.size()));
    EXPECT_EQ(g.count("close spaces=nil"), field.size());
    EXPECT_TRUE(g.live().empty());
    g.runFor(150);
    for (const ObjectRef& ad : field) EXPECT_FALSE(ad->isLive());
    EXPECT_FALSE(block->isLive());
}

TEST(CloudGuy, AfterOverNothingIsThrownAndReplayStartsAgainFromTheCentreWithoutPowBlocks) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startWithBodyAt(g, g.cx() - 100);
    // A pow block lies on the field from an earlier touch.
    g.touchCloud();
    ASSERT_EQ(powBlocks(g).size(), 1u);
    const ObjectRef block = powBlocks(g)[0];
    ASSERT_TRUE(g.runUntil([&] { return !cloud->get("stunned").truthy(); }, 4100));

    // The round ends while an ad grows out of the cloud: it stays there, small and undropped.
    const ObjectRef pending = nextThrow(g);
    ASSERT_TRUE(pending);
    g.step(3);
    g.send("GAME", "over");
    const size_t thrown = g.live().size();
    g.runFor(5000);
    EXPECT_EQ(g.live().size(), thrown);
    EXPECT_FALSE(pending->get("dropped").truthy());
    EXPECT_LT(pending->xScale(), 1);
    EXPECT_TRUE(pending->isLive());
    // Touches are no longer felt.
    g.touchCloud();
    EXPECT_FALSE(cloud->get("stunned").truthy());

    cloud->set("intervalFactor", Value(60));
    g.send("GAME", "replay");
    EXPECT_EQ(cloud->x(), g.cx());
    EXPECT_EQ(cloud->get("intervalFactor"), Value(100));
    EXPECT_FALSE(block->isLive());
    EXPECT_TRUE(powBlocks(g).empty());
    const double start = g.engine.clock().nowMs();
    const ObjectRef next = nextThrow(g);
    ASSERT_TRUE(next);
    EXPECT_GE(g.engine.clock().nowMs() - start, 1000);
    EXPECT_EQ(next->x(), next->get("xSpaces") == Value(2) ? g.cx() : g.cx() - 16);
}

TEST(CloudGuy, PauseHoldsTheNextThrowAndTheStunUntilResume) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startWithBodyAt(g, g.cx());
    const ObjectRef first = nextThrow(g);
    ASSERT_TRUE(first);
    const double thrownAt = g.engine.clock().nowMs();
    g.send("GAME", "pause");
    g.runFor(3000);
    EXPECT_EQ(g.live().size(), 1u);
    g.send("GAME", "resume");
    ASSERT_TRUE(nextThrow(g, 2000));
    const double waited = g.engine.clock().nowMs() - thrownAt - 3000;
    EXPECT_GE(waited, 990 - kFrameMs);
    EXPECT_LE(waited, 1980 + 2 * kFrameMs);

    // Stunned, then paused for a while: it stays stunned until four seconds of play have passed.
    g.touchCloud(1);
    ASSERT_EQ(cloud->get("stunned"), Value(true));
    g.runFor(1000);
    g.send("GAME", "pause");
    g.runFor(3500);
    EXPECT_EQ(cloud->get("stunned"), Value(true));
    g.send("GAME", "resume");
    g.runFor(2900);
    EXPECT_EQ(cloud->get("stunned"), Value(true));
    g.runFor(150);
    EXPECT_EQ(cloud->get("stunned"), Value(false));
}

TEST(CloudGuy, ARoundEndsWhenThePileReachesTheAdSensorEvenWithoutTheKnight) {
    AdsField g;
    g.record("GAME");
    g.record("AD", {"spaces"});
    startAt(g, g.cx());
    ASSERT_TRUE(g.runUntil([&] { return g.count("over") > 0; }, 60000));
    const double top = g.metric("screenTop").asNumber();
    double highest = 1e9;
    for (const ObjectRef& ad : g.live()) {
        const auto b = ad->contentBounds();
        highest = std::min(highest, b.yMin);
        // Every ad stands in the column it was thrown into.
        if (ad->get("dropped").truthy()) {
            EXPECT_NEAR(ad->x(), ad->get("xSpaces") == Value(2) ? g.cx() : g.cx() - 16, 0.5);
        }
    }
    EXPECT_LE(highest, top + 10);
    EXPECT_EQ(g.count("over"), 1u);
    size_t impacts = 0;
    for (const auto& e : g.events) impacts += e.rfind("impact", 0) == 0 ? 1 : 0;
    EXPECT_GE(impacts, 5u);
    EXPECT_LT(impacts, g.live().size() + 1);
    // The creature is frozen: the thrown ads are all there are.
    g.send("GAME", "over");
    const size_t thrown = g.live().size();
    g.runFor(4000);
    EXPECT_EQ(g.live().size(), thrown);
}

TEST(CloudGuy, ARoundStartedFromTheTitleScreenLeavesNoOldPowBlockBehind) {
    AdsField g;
    const ObjectRef cloud = g.cloudObject();
    startWithBodyAt(g, g.cx() + 40);
    g.touchCloud();
    ASSERT_EQ(powBlocks(g).size(), 1u);
    g.send("GAME", "over");
    g.engine.physics().stop();
    g.engine.physics().start();
    g.call(g.cloud(), "addBody");
    // The intro brings the creature in; init keeps it where the intro left it.
    cloud->setX(g.cx() - 60);
    g.send("GAME", "init");
    EXPECT_TRUE(powBlocks(g).empty());
    EXPECT_EQ(cloud->x(), g.cx() - 60);
    EXPECT_FALSE(cloud->get("stunned").truthy());
    EXPECT_TRUE(g.cloudPart("happyCloud")->isVisible());
    // Its new body feels the knight again.
    g.touchCloud();
    EXPECT_EQ(cloud->get("stunned"), Value(true));
}
