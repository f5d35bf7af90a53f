// The knight on the real framework, assets and physics: his view and body, standing on the grass,
// running and jumping from real touches on the controls and from keys, candy, double jump, the
// frame step's events, and his life cycle (init, reset, destroy).
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/KnightField.h"

using namespace gametest;
using engine::TouchPhase;

namespace {

// How far above `start` the knight rises within the given frames.
double riseOf(KnightField& f, const Value& knight, double start, int frames = 90) {
    double top = start;
    for (int i = 0; i < frames; ++i) {
        f.step();
        top = std::min(top, obj(knight)->y());
    }
    return start - top;
}

void pressJump(KnightField& f, int id = 2) {
    const double x = f.screen("screenRight") - 60, y = f.screen("screenBottom") - 80;
    f.finger(TouchPhase::Began, x, y, id);
    f.step();
    f.finger(TouchPhase::Ended, x, y, id);
    f.step();
}

}  // namespace

TEST(Player, TheViewHoldsTheSpritesAndStandsOnTheGrassWithHisBody) {
    for (bool crown : {false, true}) {
        SCOPED_TRACE(crown ? "crowned" : "plain");
        KnightField f;
        const Value k = f.knight(crown);
        const ObjectRef o = obj(k);
        EXPECT_EQ(orbo::getField(k, "sprite"), orbo::getField(k, "idleSprite"));
        EXPECT_EQ(orbo::getField(k, "name"), Value("player"));
        EXPECT_EQ(orbo::getField(k, "wearingCrown"), Value(crown));
        EXPECT_EQ(orbo::getField(k, "z"), Value(9));
        EXPECT_DOUBLE_EQ(o->x(), f.screen("centerX") + 30);
        EXPECT_DOUBLE_EQ(o->y(), f.screen("screenBottom") - 134);
        auto idle = sprite(orbo::getField(k, "idleSprite")), walk = sprite(orbo::getField(k, "walkSprite"));
        auto bubble = sprite(orbo::getField(k, "bubble"));
        ASSERT_TRUE(idle && walk && bubble);
        EXPECT_NEAR(idle->contentWidth(), 32, 1e-9);
        EXPECT_NEAR(walk->contentWidth(), 32, 1e-9);
        EXPECT_DOUBLE_EQ(idle->y(), walk->y() - 2);
        EXPECT_TRUE(idle->isVisible());
        EXPECT_FALSE(walk->isVisible());
        EXPECT_FALSE(bubble->isVisible());
        EXPECT_GT(bubble->numFrames(), 1u);
        EXPECT_GT(walk->numFrames(), 1u);
        auto b = f.body(k);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->type(), engine::BodyType::Dynamic);
        EXPECT_TRUE(b->isFixedRotation());
        EXPECT_TRUE(b->isBullet());
        EXPECT_DOUBLE_EQ(b->linearDamping(), 1.5);
        EXPECT_EQ(b->fixtureCount(), 2);
        // Rendered, not started: he drops onto the grass and stands there, his feet on its top.
        f.runFor(1000);
        EXPECT_NEAR(o->y(), KnightField::kGroundTop - (crown ? 17.5 : 12.5), 1);
        EXPECT_EQ(f.gameLoopEntries(), 0u);
    }
}

TEST(Player, HisBodyMeetsTheCloudCreatureButHisFeetDoNot) {
    KnightField f;
    const Value k = f.knight();
    f.runFor(300);
    // A cloud creature's sensor (category 16, mask 1) over the whole knight.
    engine::BodyDefinition d;
    d.type = engine::BodyType::Kinematic;
    d.isSensor = true;
    d.fixtures = {field::fixture(engine::FixtureDefinition::box(30, 30), 1, 0, 0, field::kCloud, field::kKnight)};
    const Value cloud = f.rect(obj(k)->x(), obj(k)->y(), 60, 60, d);
    std::vector<int> elements;
    f.engine.physics().addCollisionListener(obj(cloud), [&](const engine::CollisionEvent& e) {
        if (e.phase == engine::CollisionPhase::Began) elements.push_back(e.element2);
    });
    f.step(3);
    EXPECT_EQ(elements, std::vector<int>{1});
}

TEST(Player, TwoFingersRunHimBothWaysAndSlidingOffKeepsTheLastDirection) {
    KnightField f;
    const Value k = f.startedKnight();
    f.send("GAME", "init");
    f.step();  // the controls take touches once they begin to fade in
    f.record("PLAYER", {"x"});
    const ObjectRef o = obj(k);
    auto b = f.body(k);
    const double cx = obj(f.area("arrowTouch"))->x(), y = f.screen("screenBottom") - 40;
    auto walk = sprite(orbo::getField(k, "walkSprite"));

    f.finger(TouchPhase::Began, cx + 40, y, 1);  // right half of the arrow area
    f.runFor(250);
    EXPECT_EQ(orbo::getField(k, "sprite"), orbo::getField(k, "walkSprite"));
    EXPECT_TRUE(walk->isVisible());
    EXPECT_LT(walk->xScale(), 0);  // facing right
    const double right = b->linearVelocity().x;
    EXPECT_GT(right, 0);
    // Every frame step of a live knight reports his x.
    ASSERT_FALSE(f.events.empty());
    EXPECT_EQ(f.events.back(), "move x=" + Value(o->x()).toText());

    f.finger(TouchPhase::Moved, cx - 40, y, 1);  // left half
    f.runFor(500);
    EXPECT_LT(b->linearVelocity().x, 0);
    EXPECT_GT(walk->xScale(), 0);  // facing left
    const double left = b->linearVelocity().x;

    // Out of the area sideways: nothing is sent, so he keeps running left, faster and faster.
    f.finger(TouchPhase::Moved, f.screen("screenRight") - 100, y, 1);
    f.runFor(100);
    EXPECT_LT(b->linearVelocity().x, left);
    EXPECT_GT(walk->xScale(), 0);

    // Lifting the finger (outside the area) stops him.
    f.finger(TouchPhase::Ended, f.screen("screenRight") - 100, y, 1);
    f.runFor(1500);
    EXPECT_NEAR(b->linearVelocity().x, 0, 1);
    EXPECT_EQ(orbo::getField(k, "sprite"), orbo::getField(k, "idleSprite"));
    EXPECT_FALSE(walk->isVisible());
    EXPECT_TRUE(orbo::getField(k, "isVisible").truthy());  // never flattened on the way
}

TEST(Player, JumpsAboutThreeGridSquaresAndCandyJumpsHigher) {
    struct Case {
        const char* name;
        bool candy, unlimited;
        double minRise, maxRise;  // grid squares
        bool candyAfter, trail;
    };
    for (const Case& c : {Case{"plain", false, false, 2.75, 3.25, false, false},
                          Case{"one candy", true, false, 4.0, 5.5, false, true},
                          Case{"unlimited candies", false, true, 4.0, 5.5, false, true}}) {
        SCOPED_TRACE(c.name);
        KnightField f;
        f.data().set("store.candy", c.candy);
        f.data().set("store.unlimited_candies", c.unlimited);
        const Value k = f.startedKnight();
        // A single candy is used up as soon as the round has begun.
        EXPECT_EQ(f.stored("store.candy"), Value(c.candyAfter));
        EXPECT_EQ(f.stored("store.unlimited_candies"), Value(c.unlimited));
        f.send("GAME", "init");
        f.runFor(300);
        const double standing = obj(k)->y();
        pressJump(f);
        EXPECT_TRUE(f.playing("jump"));
        const double rise = riseOf(f, k, standing) / 32;
        std::printf("%s: rises %.2f grid squares\n", c.name, rise);
        EXPECT_GT(rise, c.minRise);
        EXPECT_LT(rise, c.maxRise);
        f.runFor(500);
        EXPECT_NEAR(obj(k)->y(), KnightField::kGroundTop - 12.5, 0.5);  // back on the grass
        // The candy trail: purple 5 x 5 squares behind him that fade and go.
        const auto root = obj(k)->parent();
        ASSERT_EQ(root->numChildren(), c.trail ? 2u : 1u);
        if (c.trail) {
            const auto* trail = dynamic_cast<engine::Group*>(root->child(0).get());
            ASSERT_NE(trail, nullptr);
            ASSERT_GT(trail->numChildren(), 0u);
            const ObjectRef particle = trail->child(trail->numChildren() - 1);
            EXPECT_NEAR(particle->width(), 5, 1e-9);
            EXPECT_LT(particle->alpha(), 1);
            EXPECT_LE(std::abs(particle->x() - obj(k)->x()), 5 + 20 + 1);
        }
    }
}

namespace {

// Whether the effect started on some channel within the last frame or two.
bool startedJustNow(KnightField& f, const char* effect) {
    const engine::SoundHandle sound = engine::soundOf(orbo::getField(orbo::getField(f.fw.global("SFX"), effect), "handle"));
    for (int c = 1; c <= engine::Audio::kChannels; ++c)
        if (f.engine.audio().isPlaying(c) && f.engine.audio().soundOn(c) == sound && f.engine.audio().positionMs(c) < 40)
            return true;
    return false;
}

// A press of the jump area with a finger of its own; returns the vertical speed one frame later.
double jumpPress(KnightField& f, const Value& knight, int id) {
    const double x = f.screen("screenRight") - 60, y = f.screen("screenBottom") - 80;
    f.finger(TouchPhase::Began, x, y, id);
    f.step();
    const double vy = f.body(knight)->linearVelocity().y;
    f.finger(TouchPhase::Ended, x, y, id);
    return vy;
}

}  // namespace

TEST(Player, DoubleJumpGivesOneJumpInTheAirUntilHeLandsAgain) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "double jump owned" : "no double jump");
        KnightField f;
        f.data().set("store.double_jump", owned);
        const Value k = f.startedKnight();
        auto b = f.body(k);
        f.send("GAME", "init");
        f.runFor(300);
        const double takeOff = jumpPress(f, k, 2);
        EXPECT_LT(takeOff, -500);
        EXPECT_TRUE(startedJustNow(f, "jump"));
        // The jump pose: the idle sprite held at its third frame until he lands.
        auto idle = sprite(orbo::getField(k, "idleSprite"));
        EXPECT_EQ(orbo::getField(k, "sprite"), orbo::getField(k, "idleSprite"));
        EXPECT_EQ(idle->frame(), 3u);
        EXPECT_FALSE(idle->isPlaying());
        f.runFor(200);
        ASSERT_LT(obj(k)->y(), KnightField::kGroundTop - 40);  // in the air, still rising
        const double rising = b->linearVelocity().y;
        ASSERT_LT(rising, 0);

        // In the air: only a double jump owner jumps again, from a vertical speed of 0.
        const double air = jumpPress(f, k, 2);
        if (owned) {
            EXPECT_NEAR(air, takeOff, 1);
            EXPECT_TRUE(startedJustNow(f, "jump"));
        } else {
            EXPECT_GT(air, rising);  // gravity only
            EXPECT_FALSE(startedJustNow(f, "jump"));
        }
        f.runFor(100);
        // The one air jump is spent: a further press does nothing.
        const double before = b->linearVelocity().y;
        EXPECT_GT(jumpPress(f, k, 2), before);
        EXPECT_FALSE(startedJustNow(f, "jump"));

        // Landing re-arms it, and his sprite plays again.
        f.runFor(2500);
        EXPECT_NEAR(obj(k)->y(), KnightField::kGroundTop - 12.5, 1);
        EXPECT_TRUE(idle->isPlaying());
        EXPECT_NEAR(jumpPress(f, k, 2), takeOff, 1);
        f.runFor(200);
        const double again = jumpPress(f, k, 2);
        if (owned)
            EXPECT_NEAR(again, takeOff, 1);
        else
            EXPECT_GT(again, takeOff + 100);
    }
}

TEST(Player, AJumpKeepsTheRunningSpeedAndTwoPressesOnTheGroundAreOneJump) {
    KnightField f;
    f.data().set("store.double_jump", true);
    const Value k = f.startedKnight();
    auto b = f.body(k);
    f.send("GAME", "init");
    f.step();
    const ObjectRef arrows = obj(f.area("arrowTouch"));
    f.finger(TouchPhase::Began, arrows->x() + 40, arrows->y() - 40, 1);
    f.runFor(150);
    const double vx = b->linearVelocity().x;
    ASSERT_GT(vx, 100);
    // Two fingers press jump in the same frame, before his feet have left the ground.
    const double x = f.screen("screenRight") - 60, y = f.screen("screenBottom") - 80;
    f.finger(TouchPhase::Began, x, y, 2);
    f.finger(TouchPhase::Began, x - 10, y, 3);
    f.step();
    EXPECT_GE(b->linearVelocity().x, vx);  // still running, nothing of his speed lost
    const double both = b->linearVelocity().y;
    EXPECT_LT(both, -500);
    f.finger(TouchPhase::Ended, x, y, 2);
    f.finger(TouchPhase::Ended, x - 10, y, 3);
    f.finger(TouchPhase::Ended, arrows->x() + 40, arrows->y() - 40, 1);
    // Neither press was the air jump: it is still there, and starts from 0 like a jump from the grass.
    f.runFor(250);
    ASSERT_LT(obj(k)->y(), KnightField::kGroundTop - 40);
    EXPECT_NEAR(jumpPress(f, k, 2), both, 1);
    // The second press jumped from 0 again: its speed is that of a single jump.
    f.runFor(2500);
    ASSERT_NEAR(obj(k)->y(), KnightField::kGroundTop - 12.5, 1);
    EXPECT_NEAR(jumpPress(f, k, 2), both, 1);
}

TEST(Player, KeysOnTheDesktopSimulatorSteerAndJump) {
    KnightField f;
    ASSERT_TRUE(orbo::getField(f.fw.global("platform"), "simulator").truthy());
    const Value k = f.startedKnight();
    auto walk = sprite(orbo::getField(k, "walkSprite"));
    // The direction the knight shows: 0 idle, else the way the walk sprite faces.
    auto shown = [&] {
        if (orbo::getField(k, "sprite") != orbo::getField(k, "walkSprite")) return 0;
        return walk->xScale() < 0 ? 1 : -1;
    };
    struct Step {
        bool down;
        const char* key;
        int direction;
    };
    // Run keys roll over: releasing the key pressed last hands back to one still held.
    for (const Step& s : {Step{true, "right", 1}, Step{false, "right", 0}, Step{true, "a", -1}, Step{true, "s", 1},
                          Step{false, "a", 1}, Step{false, "s", 0}, Step{true, "right", 1}, Step{true, "left", -1},
                          Step{false, "right", -1}, Step{true, "s", 1}, Step{false, "s", -1}, Step{false, "left", 0},
                          Step{true, "left", -1}, Step{true, "x", 0}, Step{true, "s", 1}, Step{false, "x", 0},
                          Step{true, "space", 0}, Step{false, "space", 0}}) {
        SCOPED_TRACE(std::string(s.down ? "down " : "up ") + s.key);
        f.engine.input().key(s.down, s.key);
        f.step(3);
        EXPECT_EQ(shown(), s.direction);
    }
    f.runFor(1000);
    for (const char* key : {"space", "up"}) {
        SCOPED_TRACE(key);
        const double standing = obj(k)->y();
        f.engine.input().key(true, key);
        f.step();
        EXPECT_LT(f.body(k)->linearVelocity().y, -500);
        f.engine.input().key(false, key);
        f.runFor(1500);
        EXPECT_NEAR(obj(k)->y(), standing, 1);
    }
}

TEST(Player, CandyRunsFaster) {
    double speeds[2] = {};
    for (bool candy : {false, true}) {
        KnightField f;
        f.data().set("store.candy", candy);
        const Value k = f.startedKnight();
        f.runFor(300);
        f.engine.input().key(true, "right");
        f.runFor(250);
        speeds[candy] = f.body(k)->linearVelocity().x;
        std::printf("%s: %.0f points per second after a quarter second\n", candy ? "candy" : "plain", speeds[candy]);
    }
    EXPECT_GT(speeds[0], 100);
    // Net of the grass's friction the stronger push gains about half as much again.
    EXPECT_GT(speeds[1], speeds[0] * 1.3);
}

TEST(Player, DestroyTakesBackEverythingInitRegistered) {
    struct Case {
        const char* name;
        double destroyAfterMs;  // from init
        bool crownGivenUp;      // the crown was given up just before
    };
    for (const Case& c : {Case{"before his first frame step", 50, false}, Case{"while running", 500, false},
                          Case{"with a lost crown not yet reported", 500, true}}) {
        SCOPED_TRACE(c.name);
        KnightField f;
        const Value k = f.knight(c.crownGivenUp);
        orbo::callField(k, "init", {k});
        f.runFor(c.destroyAfterMs);
        f.engine.input().key(true, "right");
        f.step();
        if (c.crownGivenUp) {
            auto closes = std::make_shared<KnightField::Calls>();
            f.ad(obj(k)->x(), obj(k)->y() - 40, 1, 1, true, closes);
            for (int i = 0; i < 20 && closes->n == 0; ++i) f.step();
            ASSERT_EQ(closes->n, 1);  // the crown took the hit; the news is 10 ms away
        }
        f.record("PLAYER");
        orbo::callField(k, "destroy", {k});
        EXPECT_FALSE(obj(k)->isLive());
        f.runFor(300);
        EXPECT_FALSE(f.body(k));  // gone with his display object
        EXPECT_EQ(f.gameLoopEntries(), 0u);
        EXPECT_TRUE(f.events.empty());  // no more moves, and no lost crown
        EXPECT_EQ(orbo::dispatcher(f.fw).subscriberCount(orbo::events(f.fw).ns("CONTROLS")->get("name").toText()), 0u);
        f.engine.input().key(true, "space");
        f.send("CONTROLS", "button", {{"buttonName", "jumpTouch"}, {"buttonPhase", "began"}});
        f.step();
    }
}

TEST(Player, ResetPutsHimBackAtTheStart) {
    KnightField f;
    f.data().set("store.double_jump", true);
    const Value k = f.startedKnight();
    f.engine.input().key(true, "right");
    f.runFor(200);
    f.engine.input().key(true, "space");
    f.runFor(100);
    ASSERT_GT(obj(k)->x(), f.screen("centerX") + 20);
    orbo::callField(k, "reset", {k});
    EXPECT_DOUBLE_EQ(obj(k)->x(), f.screen("centerX"));
    EXPECT_DOUBLE_EQ(obj(k)->y(), f.screen("screenBottom") - 135);
    EXPECT_TRUE(obj(k)->isVisible());
    EXPECT_EQ(f.body(k)->linearVelocity(), (engine::PointVec{0, 0}));
    EXPECT_TRUE(f.body(k)->isActive());
    EXPECT_FALSE(f.body(k)->isSensor());
    // Direction 0: he stands; grounded: he may jump at once.
    f.step(2);
    EXPECT_EQ(orbo::getField(k, "sprite"), orbo::getField(k, "idleSprite"));
    f.engine.input().key(true, "space");
    f.step();
    EXPECT_LT(f.body(k)->linearVelocity().y, -500);
    // A second start, even within the first one's 100 ms, runs one frame step a frame.
    orbo::callField(k, "init", {k});
    f.runFor(50);
    orbo::callField(k, "init", {k});
    f.record("PLAYER");
    f.runFor(500);
    EXPECT_EQ(f.gameLoopEntries(), 1u);
    EXPECT_EQ(f.count("move"), static_cast<int>(f.events.size()));
    EXPECT_LE(f.events.size(), 30u);
}

TEST(Player, AKnightWithoutAGroundOrPhysicsCannotBeRendered) {
    KnightField f;
    f.scene->set("ground", Value());  // the scene's own collection
    try {
        f.knight();
        FAIL() << "rendered without a ground";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ground"), std::string::npos) << e.what();
    }
    f.scene->set("ground", f.field->bound("leftWall"));
    f.engine.physics().stop();
    EXPECT_THROW(f.knight(), std::logic_error);
}

TEST(Player, HeStandsOnTheGrassOnEveryScreenShape) {
    for (const char* profile : {"tablet", "android", "android-large"}) {
        SCOPED_TRACE(profile);
        KnightField f(device(profile));
        const Value k = f.startedKnight();
        const ObjectRef ground = obj(f.scene->get("ground"));
        const double groundTop = ground->y() - ground->contentHeight() / 2;
        EXPECT_NEAR(groundTop, f.screen("screenBottom") - 120, 1e-9);
        f.runFor(1000);
        EXPECT_NEAR(obj(k)->y(), groundTop - 12.5, 1);
        EXPECT_TRUE(obj(k)->isVisible());  // not taken for sunk into the grass
        EXPECT_NEAR(obj(k)->x(), f.screen("centerX"), 1e-4);
    }
}
