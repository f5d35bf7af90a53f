// The knight among the play field's objects on real physics: crushing ads and pow blocks by
// landing on them, ads landing on him (flattened, or saved by the bubble or the crown), the crush
// and sink tests, coins and falling pow blocks he walks through, and what flattening counts.
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/system/SystemServices.h"
#include "game/KnightField.h"

using namespace gametest;

namespace {

using Calls = KnightField::Calls;

// Puts the knight at rest at a point.
void place(KnightField& f, const Value& knight, double x, double y) {
    // Moves the display object and clears the velocity of its body, so a speed left from earlier
    // play does not carry into the drop that follows.
    obj(knight)->setPosition(x, y);
    f.body(knight)->setLinearVelocity(0, 0);
}

// What protects the knight in a case. The tests loop over all three values, so one hit is checked
// against each outcome.
enum class Guard { None, Bubble, Crown };
const char* name(Guard g) { return g == Guard::None ? "unguarded" : g == Guard::Bubble ? "bubble" : "crown"; }

// A started knight standing still on the grass, with the bubble owned when asked for.
Value guardedKnight(KnightField& f, Guard g) {
    // Ownership is stored before the knight is started, so he begins the run with the bubble
    // already his.
    if (g == Guard::Bubble) f.data().set("store.bubble", true);
    const Value k = f.startedKnight(g == Guard::Crown);
    // Gives him time to settle on the grass. The callers aim ads from his resting position, so
    // they need him still.
    f.runFor(300);
    return k;
}

// The height of his centre at rest. The crown raises it by 5 points, from 12.5 to 17.5 above the
// grass.
double standingY(Guard g) { return KnightField::kGroundTop - (g == Guard::Crown ? 17.5 : 12.5); }

}  // namespace

TEST(PlayerThreats, LandingOnAnAdOrALandedPowBlockWithinReachClosesIt) {
    // The offsets bracket the reach of a landing: a one-square ad still closes at 20 points but
    // not at 25, while a two-square one closes at 40.
    struct Case {
        const char* name;
        const char* kind;
        int xSpaces;
        double offset;  // of the object from the knight's x
        bool landed;
        int closes;
    };
    for (const Case& c : {Case{"one-square ad, 20 points off", "ad", 1, 20, false, 1},
                          Case{"one-square ad, 25 points off", "ad", 1, 25, false, 0},
                          Case{"two-square ad, 40 points off", "ad", 2, 40, false, 1},
                          Case{"landed pow block", "pow", 1, 0, true, 1},
                          Case{"pow block not landed", "pow", 1, 0, false, 0}}) {
        SCOPED_TRACE(c.name);
        KnightField f;
        const Value k = f.startedKnight();
        // A counter shared with the target, which is how the test learns of a close after the
        // drop.
        auto closes = std::make_shared<Calls>();
        const double x = f.screen("centerX");
        place(f, k, x - 100, KnightField::kGroundTop - 12.5);  // out of the way while the target settles
        const Value target = std::string(c.kind) == "ad" ? f.ad(x + c.offset, KnightField::kGroundTop - 16, c.xSpaces, 1, false, closes)
                                                         : f.pow(x + c.offset, KnightField::kGroundTop - 16, c.landed, closes);
        f.runFor(200);
        // Released 100 points above the grass at the target's column, so he comes down on it under
        // real physics.
        place(f, k, x, KnightField::kGroundTop - 100);
        f.runFor(600);
        EXPECT_EQ(closes->n, c.closes);
        // Landing on something must never hurt him, whether or not the target closes.
        EXPECT_TRUE(obj(k)->isVisible());
        EXPECT_EQ(f.stored("deaths"), Value(0));
    }
}

TEST(PlayerThreats, AFastAdOntoHimFlattensHimUnlessTheBubbleOrTheCrownSavesHim) {
    for (Guard g : {Guard::None, Guard::Bubble, Guard::Crown}) {
        SCOPED_TRACE(name(g));
        KnightField f;
        f.record("GAME");
        f.record("PLAYER", {"x", "y", "xScale"});
        const Value k = guardedKnight(f, g);
        // Drops whatever was sent while starting and settling, so that the counts below cover the
        // hit alone.
        f.events.clear();
        auto closes = std::make_shared<Calls>();
        const ObjectRef o = obj(k);
        f.ad(o->x(), o->y() - 120, 1, 1, true, closes);
        double xAtHit = 0, yAtHit = 0, scaleAtHit = 0;
        // Stops at the first sign of either outcome, a close or the knight vanishing. Position and
        // facing are stored after each step, so they end up holding the values of the frame of the
        // hit; 30 steps bound the wait if the ad misses.
        for (int i = 0; i < 30 && closes->n == 0 && o->isVisible(); ++i) {
            f.step();
            xAtHit = o->x();
            yAtHit = o->y();
            scaleAtHit = obj(orbo::getField(k, "sprite"))->xScale();
        }
        // The messages follow the hit with a delay, so time must pass before they are counted.
        f.runFor(500);
        const auto b = f.body(k);
        switch (g) {
            case Guard::None:
                EXPECT_FALSE(o->isVisible());
                EXPECT_EQ(closes->n, 0);
                EXPECT_EQ(f.stored("deaths"), Value(1));
                EXPECT_EQ(f.count("over"), 1);
                // Once flattened, his body takes no further part in collisions: it is switched off
                // and is a sensor as well.
                EXPECT_FALSE(b->isActive());
                EXPECT_TRUE(b->isSensor());
                break;
            case Guard::Bubble:
                EXPECT_TRUE(o->isVisible());
                EXPECT_EQ(closes->n, 1);
                // One hit costs a third of the bubble's opacity, 1 to 0.67, and leaves it owned in
                // the store.
                EXPECT_NEAR(obj(orbo::getField(k, "bubble"))->alpha(), 0.67, 1e-9);
                EXPECT_EQ(f.stored("store.bubble"), Value(true));
                EXPECT_EQ(f.stored("deaths"), Value(0));
                EXPECT_EQ(f.count("over"), 0);
                break;
            case Guard::Crown:
                EXPECT_TRUE(o->isVisible());
                EXPECT_EQ(closes->n, 1);
                EXPECT_EQ(f.stored("deaths"), Value(0));
                EXPECT_EQ(f.count("over"), 0);
                // Keeps only the lostCrown messages, since GAME and other PLAYER messages are
                // recorded in the same list.
                std::erase_if(f.events, [](const std::string& e) { return e.rfind("lostCrown", 0) != 0; });
                // Must stop the test on failure, because the lines below read the first element.
                ASSERT_EQ(f.events.size(), 1u);
                // Sent 10 ms after the hit: where he stood then, facing the way he faced.
                EXPECT_EQ(f.events[0].rfind("lostCrown x=", 0), 0u) << f.events[0];
                // The expected scale goes through the same Value text form as the recorded
                // message, so the two strings can be compared directly.
                EXPECT_NE(f.events[0].find("xScale=" + Value(scaleAtHit).toText()), std::string::npos);
                // "lostCrown x=" is 12 characters long, so the number starts at index 12, and stod
                // stops at the first character that is not part of it.
                EXPECT_NEAR(std::stod(f.events[0].substr(12)), xAtHit, 1);
                EXPECT_NEAR(std::stod(f.events[0].substr(f.events[0].find("y=") + 2)), yAtHit, 1);
                EXPECT_EQ(f.stored("store.beat_the_game"), Value(false));  // the store is not touched
                break;
        }
        EXPECT_TRUE(b->isActive() == (g != Guard::None));
    }
}

TEST(PlayerThreats, TheBubbleTakesExactlyThreeHits) {
    KnightField f;
    f.record("GAME");
    const Value k = guardedKnight(f, Guard::Bubble);
    const ObjectRef o = obj(k);
    auto bubble = sprite(orbo::getField(k, "bubble"));
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    EXPECT_TRUE(bubble->isPlaying());
    auto closes = std::make_shared<Calls>();
    // The opacity left after the first and second hits; ownership stays true through both, and
    // only the third hit clears it.
    for (double expected : {0.67, 0.34}) {
        // Aimed from where he stands now, as an earlier hit may have shifted him slightly.
        f.ad(o->x(), o->y() - 120, 1, 1, true, closes);
        f.runFor(600);
        EXPECT_NEAR(bubble->alpha(), expected, 1e-9);
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(f.stored("store.bubble"), Value(true));
    }
    f.ad(o->x(), o->y() - 120, 1, 1, true, closes);
    f.runFor(600);
    EXPECT_EQ(closes->n, 3);  // every ad that hit the bubble was crushed
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->isPlaying());
    EXPECT_EQ(f.stored("store.bubble"), Value(false));
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(f.count("over"), 0);
    // Unguarded now: the fourth ad flattens him.
    f.ad(o->x(), o->y() - 120, 1, 1, true, closes);
    f.runFor(600);
    // The count stays at 3: an ad that flattens him is not closed by doing so.
    EXPECT_EQ(closes->n, 3);
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(f.count("over"), 1);
}

TEST(PlayerThreats, TheCrownIsGivenUpOnceWhenTwoAdsHitTogether) {
    KnightField f;
    f.record("PLAYER");
    const Value k = guardedKnight(f, Guard::Crown);
    f.events.clear();
    auto closes = std::make_shared<Calls>();
    const ObjectRef o = obj(k);
    // The ads are centred 16 points to either side of him, so they come down side by side and both
    // strike him.
    f.ad(o->x() - 16, o->y() - 120, 1, 1, true, closes);
    f.ad(o->x() + 16, o->y() - 120, 1, 1, true, closes);
    f.runFor(600);
    // Both ads are crushed although the crown is lost once, so the second hit neither flattens him
    // nor sends the message again.
    EXPECT_EQ(closes->n, 2);
    EXPECT_EQ(f.count("lostCrown"), 1);
    EXPECT_EQ(f.stored("deaths"), Value(0));
}

TEST(PlayerThreats, AnAirborneKnightIsNotFlattenedByAnAdButIsCrushedOntoTheGrass) {
    KnightField f;
    f.record("GAME");
    const Value k = guardedKnight(f, Guard::None);
    const ObjectRef o = obj(k);
    // Lifted off the grass and held at no speed, with the ad starting 90 points above him.
    place(f, k, o->x(), 150);
    auto closes = std::make_shared<Calls>();
    f.ad(o->x(), 60, 1, 1, true, closes);
    // The ad catches him in the air and drives him down: not flattened on the way.
    int contactFrame = -1;
    for (int i = 0; i < 60 && o->isVisible(); ++i) {
        f.step();
        // Contact is inferred rather than reported: he must be below his starting height and
        // falling faster than 500. Only the first such frame is kept.
        if (contactFrame < 0 && o->y() > 160 && f.body(k)->linearVelocity().y > 500) contactFrame = i;
        // While his centre is more than 40 points above the grass he must still be visible; nearer
        // than that, the crush may rightly happen.
        if (o->y() < KnightField::kGroundTop - 40) {
            EXPECT_TRUE(o->isVisible()) << "frame " << i;
        }
    }
    // Without this the test could pass with an ad that never drove him down.
    EXPECT_GE(contactFrame, 0);
    f.runFor(300);
    // Pressed between the ad and the grass, the crush test flattens him once.
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(closes->n, 0);
    EXPECT_EQ(f.stored("deaths"), Value(1));
    EXPECT_EQ(f.count("over"), 1);
}

TEST(PlayerThreats, AnAdRightAboveHisHeadOnTheGrassCrushesHimUnlessGuarded) {
    for (Guard g : {Guard::None, Guard::Bubble, Guard::Crown}) {
        SCOPED_TRACE(name(g));
        KnightField f;
        f.record("GAME");
        const Value k = guardedKnight(f, g);
        const ObjectRef o = obj(k);
        ASSERT_NEAR(o->y(), standingY(g), 1);
        // A resting ad whose bottom touches the top of his body (15.36 is the ad's half height).
        const double bodyTop = o->y() - (g == Guard::Crown ? 7.5 : 12.5);
        auto closes = std::make_shared<Calls>();
        // The extra 0.5 is a small gap, so the ad starts just clear of his body. Its centre is
        // then 40.86 points above the grass in every case.
        f.ad(o->x(), bodyTop - 15.36 - 0.5, 1, 1, false, closes);
        f.runFor(300);
        EXPECT_EQ(o->isVisible(), g != Guard::None);
        EXPECT_EQ(f.stored("deaths"), Value(g == Guard::None ? 1 : 0));
        EXPECT_EQ(f.count("over"), g == Guard::None ? 1 : 0);
        // A guard spares him here without closing the ad, unlike the hit by a fast one.
        EXPECT_EQ(closes->n, 0);
    }
}

TEST(PlayerThreats, PressedIntoTheGrassHeIsFlattenedOrPushedBackOut) {
    for (Guard g : {Guard::None, Guard::Bubble, Guard::Crown}) {
        SCOPED_TRACE(name(g));
        KnightField f;
        const Value k = guardedKnight(f, g);
        const ObjectRef o = obj(k);
        // His bottom (y + 17.5) 60 points below the grass's top: deeper than a step of the world
        // pushes him out.
        place(f, k, o->x(), KnightField::kGroundTop - 17.5 + 60);
        // A single step is enough for the sink test to act, and a longer run would hide where he
        // was first put back.
        f.step();
        if (g == Guard::None) {
            EXPECT_FALSE(o->isVisible());
            EXPECT_EQ(f.stored("deaths"), Value(1));
        } else {
            EXPECT_TRUE(o->isVisible());
            // Compared exactly, because he is set back with his bottom right on the grass's top.
            // From there a knight with the bubble settles 5 points lower, while one with the crown
            // is already at his resting height.
            EXPECT_DOUBLE_EQ(o->y(), KnightField::kGroundTop - 17.5);
            f.runFor(500);
            EXPECT_NEAR(o->y(), standingY(g), 1);
            EXPECT_EQ(f.stored("deaths"), Value(0));
        }
    }
}

TEST(PlayerThreats, HeWalksThroughCoinsAndCollectsThemOnlyOnceTheyMayBePickedUp) {
    KnightField f;
    const Value k = f.startedKnight();
    const ObjectRef o = obj(k);
    auto pickups = std::make_shared<Calls>();
    const double coinX = o->x() + 60;
    // The false makes the coin one that may not be picked up yet; the field is changed on the same
    // coin later.
    const Value coin = f.coin(coinX, KnightField::kGroundTop - 11, false, pickups);
    f.runFor(300);
    f.engine.input().key(true, "right");
    f.runFor(400);  // runs through it to the right wall
    EXPECT_GT(o->x(), coinX + 40);
    EXPECT_EQ(pickups->n, 0);
    EXPECT_NEAR(obj(coin)->x(), coinX, 1);  // never pushed
    orbo::setField(coin, "canPickup", true);
    // Right is released before the left key "a" goes down, so the two directions are not held
    // together.
    f.engine.input().key(false, "right");
    f.engine.input().key(true, "a");
    f.runFor(700);
    EXPECT_LT(o->x(), coinX - 40);
    EXPECT_GE(pickups->n, 1);  // a call for each of his shapes that starts touching it
    EXPECT_LE(pickups->n, 2);
    EXPECT_NEAR(obj(coin)->x(), coinX, 1);
}

TEST(PlayerThreats, AFallingPowBlockPassesThroughHim) {
    KnightField f;
    const Value k = guardedKnight(f, Guard::None);
    const ObjectRef o = obj(k);
    const double x = o->x(), y = o->y();
    auto closes = std::make_shared<Calls>();
    const Value pow = f.pow(x, y - 150, false, closes);
    f.runFor(1000);
    EXPECT_NEAR(obj(pow)->y(), KnightField::kGroundTop - 15, 1);  // on the grass, where he stands
    // He must not be nudged by the passing block, so the tolerance is half a point.
    EXPECT_NEAR(o->x(), x, 0.5);
    EXPECT_NEAR(o->y(), y, 0.5);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(closes->n, 0);
}

TEST(PlayerThreats, FlatteningCountsADeathAndReportsItToTheDeathsLeaderboard) {
    engine::EngineConfig android = device("android");
    // With this environment the platform does not report a simulator, which the assertion below
    // confirms before anything depends on it.
    android.device.environment = "device";
    KnightField f(android);
    // A start of 41 makes the reported score 42, which shows that the stored total is sent and not
    // a count for this run.
    f.data().set("deaths", 41);
    ASSERT_FALSE(orbo::getField(f.fw.global("platform"), "simulator").truthy());
    f.record("GAME");
    const Value k = f.startedKnight();
    f.runFor(300);
    const ObjectRef o = obj(k);
    const double standing = o->y();
    // No keys off the simulator.
    f.engine.input().key(true, "right");
    f.runFor(200);
    EXPECT_NEAR(f.body(k)->linearVelocity().x, 0, 1);
    auto closes = std::make_shared<Calls>();
    f.ad(o->x(), standing - 12.5 - 15.36 - 0.5, 1, 1, false, closes);
    f.step();
    EXPECT_FALSE(o->isVisible());
    EXPECT_TRUE(f.playing("crush"));
    EXPECT_EQ(f.stored("deaths"), Value(42));
    EXPECT_EQ(f.count("over"), 0);  // a millisecond later
    f.runFor(500);
    EXPECT_EQ(f.count("over"), 1);
    // Counted again after the delay: the ad still lies on him, yet the death is not added twice.
    EXPECT_EQ(f.stored("deaths"), Value(42));
    std::ifstream log(f.engine.system().networkLog.path());
    std::string line, scores;
    // Gathers every logged line that names the deaths leaderboard, so the order and number of
    // other requests do not matter.
    while (std::getline(log, line))
        if (line.find("zarbix_leaderboard_deaths") != std::string::npos) scores += line;
    EXPECT_NE(scores.find("42"), std::string::npos) << scores;
}
