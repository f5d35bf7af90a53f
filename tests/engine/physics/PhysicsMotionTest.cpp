// Motion in points: the game's jump and fall, objects following bodies and bodies following
// objects, and the world's life cycle (start, stop, pause) as the engine steps it.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayField.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"

using namespace field;

namespace {

// The knight standing on the grass jumps with the given impulse; returns how far he rises.
double jumpRise(double impulse, bool crown) {
    PlayField f;
    f.ground();
    auto knight = f.knight(160, kKnightStartY, crown);
    auto b = f.bodyOf(knight);
    f.steps(30);
    const double start = knight->y();
    b->setLinearVelocity(b->linearVelocity().x, 0);
    b->applyLinearImpulseAtCentre(0, impulse);
    double top = start;
    for (int i = 0; i < 120; ++i) {
        f.world.step();
        top = std::min(top, knight->y());
    }
    EXPECT_NEAR(knight->y(), start, 0.5);  // back on the grass
    return start - top;
}

}  // namespace

TEST(PhysicsMotion, TheJumpImpulseLiftsTheKnightAboutThreeGridSquares) {
    const double rise = jumpRise(-0.16, false);
    EXPECT_GT(rise, 2.75 * 32);
    EXPECT_LT(rise, 3.25 * 32);
    EXPECT_NEAR(jumpRise(-0.16, true), rise, 0.5);  // the crowned knight weighs the same
    EXPECT_GT(jumpRise(-0.2, false), rise * 1.3);   // candy jumps higher
}

TEST(PhysicsMotion, ADroppedAdFallsAt500PointsPerSecondPlusGravity) {
    PlayField f;  // gravity (0, 50) m/s², that is 1500 points per second squared
    auto ad = f.droppedAd(160, 0, 2, 2);
    auto b = f.bodyOf(ad);
    EXPECT_NEAR(b->linearVelocity().y, 500, 0.01);
    f.steps(30);  // half a second
    EXPECT_NEAR(b->linearVelocity().y, 500 + 1500 * 0.5, 0.5);
    // Each step adds gravity to the speed, then moves by it: sum of (500 + 25 k) / 60, k = 1..30.
    EXPECT_NEAR(ad->y(), (30 * 500 + 25 * 465) / 60.0, 0.5);
    EXPECT_NEAR(ad->x(), 160, 1e-4);
}

TEST(PhysicsMotion, VelocitiesReadAndSetInPointsPerSecond) {
    PlayField f;
    f.world.setGravity(0, 0);
    auto o = f.coin(100, 100);
    auto b = f.bodyOf(o);
    b->setLinearVelocity(120, -60);
    EXPECT_NEAR(b->linearVelocity().x, 120, 1e-3);
    EXPECT_NEAR(b->linearVelocity().y, -60, 1e-3);
    f.steps(60);
    EXPECT_NEAR(o->x(), 220, 0.01);
    EXPECT_NEAR(o->y(), 40, 0.01);
    // An impulse changes the velocity by impulse / mass (mass in kg, 22 x 22 points at 0.1 kg/m²).
    const double mass = 0.1 * (22.0 / 30) * (22.0 / 30);
    EXPECT_NEAR(b->mass(), mass, 1e-6);
    b->applyLinearImpulseAtCentre(0.01, 0);
    EXPECT_NEAR(b->linearVelocity().x, 120 + 0.01 / mass * kPointsPerMetre, 1e-2);
}

TEST(PhysicsMotion, ObjectsFollowTheirBodiesAndBodiesFollowMovedObjects) {
    PlayField f;
    f.world.setGravity(0, 0);
    BodyDefinition spinning;
    spinning.fixtures = {FixtureDefinition::box(10, 10)};
    auto o = f.body(50, 50, spinning);
    auto b = f.bodyOf(o);
    b->setAngularVelocity(90);
    b->setLinearVelocity(30, 0);
    f.steps(60);
    EXPECT_NEAR(o->x(), 80, 0.01);
    EXPECT_NEAR(o->rotation(), 90, 0.1);

    o->setPosition(200, 300);  // game code moves the object: the body goes with it
    EXPECT_NEAR(b->position().x, 200, 1e-3);
    EXPECT_NEAR(b->position().y, 300, 1e-3);
    f.world.step();
    EXPECT_NEAR(o->x(), 200 + 0.5, 0.01);  // and carries on from there at its speed
    EXPECT_NEAR(o->y(), 300, 0.01);

    // A static shelf moved under a falling box catches it.
    auto shelf = f.body(0, 0, [] {
        BodyDefinition d;
        d.type = BodyType::Static;
        d.fixtures = {FixtureDefinition::box(40, 5)};
        return d;
    }());
    f.world.setGravity(0, 50);
    auto falling = f.coin(250, 100);
    shelf->setPosition(250, 200);
    f.steps(60);
    EXPECT_NEAR(falling->y(), 195 - 11, 1.0);
}

TEST(PhysicsMotion, ChangingTheTypeAndTheFlags) {
    PlayField f;
    auto ad = f.body(100, 100, PlayField::adDefinition(1, 1));  // kinematic: gravity leaves it
    auto b = f.bodyOf(ad);
    f.steps(10);
    EXPECT_EQ(ad->y(), 100);
    b->setType(BodyType::Dynamic);
    EXPECT_EQ(b->type(), BodyType::Dynamic);
    f.steps(10);
    EXPECT_GT(ad->y(), 100);

    // A sensor reports contacts and lets bodies through.
    auto shelf = f.body(300, 200, [] {
        BodyDefinition d;
        d.type = BodyType::Static;
        d.fixtures = {FixtureDefinition::box(15, 5)};
        return d;
    }());
    auto coin = f.coin(300, 150);
    f.bodyOf(shelf)->setSensor(true);
    EXPECT_TRUE(f.bodyOf(shelf)->isSensor());
    int began = 0;
    f.world.addCollisionListener(coin, [&](const CollisionEvent& e) { began += e.phase == CollisionPhase::Began; });
    f.steps(40);
    EXPECT_EQ(began, 1);
    EXPECT_GT(coin->y(), 220);

    // An inactive body stays where it is.
    auto still = f.coin(200, 50);
    f.bodyOf(still)->setActive(false);
    f.steps(20);
    EXPECT_EQ(still->y(), 50);
    f.bodyOf(still)->setActive(true);
    f.steps(20);
    EXPECT_GT(still->y(), 50);
}

TEST(PhysicsMotion, StopDiscardsEveryBodyAndStartBeginsAfresh) {
    PlayField f;
    f.ground();
    auto knight = f.knight();
    auto handle = f.bodyOf(knight);
    int events = 0;
    f.world.addCollisionListener(knight, [&](const CollisionEvent&) { ++events; });
    f.steps(20);
    ASSERT_EQ(events, 1);

    f.world.stop();
    EXPECT_FALSE(f.world.isStarted());
    EXPECT_EQ(f.world.bodyCount(), 0u);
    EXPECT_FALSE(handle->inWorld());
    EXPECT_EQ(handle->object(), nullptr);
    EXPECT_EQ(f.world.bodyOf(*knight), nullptr);
    EXPECT_FALSE(knight->movedHook);
    handle->applyLinearImpulseAtCentre(0, -1);  // does nothing on a body that left
    EXPECT_EQ(handle->linearVelocity(), PointVec{});
    const double y = knight->y();
    f.steps(10);
    EXPECT_EQ(knight->y(), y);
    EXPECT_THROW(f.world.addBody(knight, PlayField::knightDefinition()), std::logic_error);

    f.world.start();
    EXPECT_EQ(f.world.gravity(), (PointVec{0, 50}));  // kept across the stop
    f.ground();
    f.world.addBody(knight, PlayField::knightDefinition());
    f.steps(20);
    EXPECT_EQ(events, 2);  // the object's listener hears its new body
    EXPECT_FALSE(handle->inWorld());
}

TEST(PhysicsMotion, PausedWorldHoldsStill) {
    PlayField f;
    auto coin = f.coin(100, 100);
    f.steps(5);
    f.world.pause();
    const double y = coin->y();
    f.steps(10);
    EXPECT_EQ(coin->y(), y);
    f.world.resume();
    f.steps(1);
    EXPECT_GT(coin->y(), y);
}

TEST(PhysicsMotion, TheEngineStepsItsWorldEveryFrame) {
    Engine e;
    e.physics().start();
    e.physics().setGravity(0, 50);
    auto coin = std::make_shared<DisplayObject>();
    coin->setPosition(100, 0);
    e.physics().addBody(coin, PlayField::coinDefinition());
    double seenByFrame = -1;
    e.frames().add([&](const FrameEvent&) { seenByFrame = coin->y(); });
    e.runFrames(60);
    // One step of 1/60 s a frame: after one second at 1500 points/s² (sum of 25 k over 60 steps).
    EXPECT_NEAR(coin->y(), 25.0 * 60 * 61 / 2 / 60, 0.5);
    EXPECT_EQ(seenByFrame, coin->y());  // the frame event sees the step's result
}

TEST(PhysicsMotion, HandlesAndObjectsMayOutliveTheWorld) {
    std::shared_ptr<Body> handle;
    ObjectRef object;
    {
        PlayField f;
        object = f.coin(10, 10);
        handle = f.bodyOf(object);
        f.steps(2);
    }
    EXPECT_FALSE(handle->inWorld());
    handle->setLinearVelocity(1, 1);
    handle->remove();
    object->setX(50);  // no hook left behind
    EXPECT_EQ(object->x(), 50);
}
