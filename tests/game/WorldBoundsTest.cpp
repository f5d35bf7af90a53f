// The fixed frame of the play field on the real physics: the grass strip with its body, the
// ground's addBody after the world was stopped, and the world bounds of a round (ceiling, side
// walls, ad sensor) found by ray casts on several device profiles.
#include "engine/physics/PhysicsWorld.h"
#include "game/GameRun.h"
#include "game/PlayFieldHarness.h"

using namespace gametest;

namespace {

// The kind of the closest body a ray meets, and where.
struct Hit {
    std::string kind;
    engine::PointVec point;
};
Hit cast(GameHarness& g, engine::PointVec from, engine::PointVec to, bool sensors = false) {
    const auto hit = g.engine.physics().rayCastClosest(from, to, sensors);
    if (!hit) return {"none", {}};
    return {hit->object->get("kind").toText(), hit->point};
}

}  // namespace

TEST(WorldBounds, GroundTilesCoverTheScreenWidthAndItsBodyTheStrip) {
    for (const char* profile : {"phone", "tablet", "android", "android-large", "kindle"}) {
        SCOPED_TRACE(profile);
        PlayFieldHarness g(device(profile));
        const ObjectRef ground = g.object("ground");
        const auto* group = static_cast<engine::Group*>(ground.get());
        const double left = g.metric("screenLeft"), right = g.metric("screenRight"), bottom = g.metric("screenBottom");
        EXPECT_EQ(group->numChildren(), static_cast<size_t>(std::ceil(g.metric("screenWidth") / 320)));
        EXPECT_EQ(ground->get("kind"), Value("ground"));
        EXPECT_EQ(ground->get("z"), Value(10));
        EXPECT_DOUBLE_EQ(ground->contentHeight(), 125);
        EXPECT_DOUBLE_EQ(ground->x(), g.metric("centerX"));
        EXPECT_DOUBLE_EQ(ground->y(), bottom - 62.5 + 5);
        const engine::Bounds b = ground->contentBounds();
        EXPECT_DOUBLE_EQ(b.xMin, left);  // the first tile starts at the screen's left edge
        EXPECT_GE(b.xMax, right);
        // The knight's ground top: the ground's y minus half its content height.
        const double groundTop = ground->y() - ground->contentHeight() / 2;
        for (double x : {left + 1, g.metric("centerX"), right - 1}) {
            const Hit down = cast(g, {x, groundTop - 50}, {x, bottom});
            EXPECT_EQ(down.kind, "ground") << x;
            EXPECT_NEAR(down.point.y, groundTop, 0.05) << x;
        }
    }
}

// The four bounds of the round the scene is running, from its render of the bounds' view.
std::vector<ObjectRef> roundBounds(GameRun& g) {
    std::vector<ObjectRef> found;
    const TableRef outer = orbo::getField(g.scene().boundsGroup, "collection").asTable();
    if (!outer) return found;
    const TableRef bounds = engine::toObject(outer->at(1))->get("collection").asTable();
    for (const char* name : {"ceiling", "adSensor", "leftWall", "rightWall"})
        if (const ObjectRef o = engine::toObject(bounds->get(name))) found.push_back(o);
    return found;
}

TEST(WorldBounds, TheRoundsBoundsAreJustOutsideTheScreenAndTheSensorAlongItsTop) {
    for (const char* profile : {"phone", "tablet", "android"}) {
        SCOPED_TRACE(profile);
        GameRun g(device(profile));
        g.start();
        const double cx = g.metric("centerX"), cy = g.metric("centerY");
        const double top = g.metric("screenTop"), left = g.metric("screenLeft"), right = g.metric("screenRight");
        EXPECT_EQ(cast(g, {cx, cy}, {cx, top - 500}).kind, "none");  // the title screen: open sky
        g.playToRound();
        const std::vector<ObjectRef> bounds = roundBounds(g);
        ASSERT_EQ(bounds.size(), 4u);
        for (const ObjectRef& b : bounds) EXPECT_TRUE(g.engine.physics().bodyOf(*b)) << b->get("kind").toText();

        const Hit up = cast(g, {cx, cy}, {cx, top - 500});
        EXPECT_EQ(up.kind, "wall");
        EXPECT_NEAR(up.point.y, top - 100, 0.05);
        const Hit sensor = cast(g, {cx, cy}, {cx, top - 500}, true);
        EXPECT_EQ(sensor.kind, "adSensor");
        EXPECT_NEAR(sensor.point.y, top + 10, 0.05);
        // The ceiling and the sensor span three screen widths.
        for (double x : {cx - 1.4 * (right - left), cx + 1.4 * (right - left)})
            EXPECT_EQ(cast(g, {x, top + 5 + 20}, {x, top - 500}, true).kind, "adSensor") << x;
        const Hit toLeft = cast(g, {cx, cy}, {left - 500, cy});
        EXPECT_EQ(toLeft.kind, "wall");
        EXPECT_NEAR(toLeft.point.x, left, 0.05);
        const Hit toRight = cast(g, {cx, cy}, {right + 500, cy});
        EXPECT_EQ(toRight.kind, "wall");
        EXPECT_NEAR(toRight.point.x, right, 0.05);
        // The walls reach well above and below the screen.
        EXPECT_EQ(cast(g, {cx, top - 200}, {left - 500, top - 200}).kind, "wall");

        // The round's end takes the four bodies out of the world at once, while it still runs.
        g.send("GAME", "over");
        g.step();
        ASSERT_TRUE(g.engine.physics().isStarted());
        for (const ObjectRef& b : bounds) EXPECT_FALSE(g.engine.physics().bodyOf(*b)) << b->get("kind").toText();
        EXPECT_EQ(cast(g, {cx, cy}, {cx, top - 500}, true).kind, "none");
        EXPECT_EQ(cast(g, {left + 1, cy}, {left + 1, g.metric("screenBottom")}).kind, "ground");
    }
}

TEST(WorldBounds, TheSensorIsInvisibleAndTheWallsMeetKnightAdsAndCoinsOnly) {
    PlayFieldHarness g;
    g.startRound();
    // The scene's render holds the view (the group of the bounds' own render) as its one entry.
    const TableRef outer = orbo::getField(Value(g.bounds), "collection").asTable();
    ASSERT_TRUE(outer);
    const TableRef bounds = engine::toObject(outer->at(1))->get("collection").asTable();
    ASSERT_TRUE(bounds);
    for (const char* name : {"ceiling", "adSensor", "leftWall", "rightWall"}) {
        const ObjectRef o = engine::toObject(bounds->get(name));
        ASSERT_TRUE(o) << name;
        EXPECT_EQ(o->isVisible(), std::string(name) != "adSensor") << name;
        const auto body = g.engine.physics().bodyOf(*o);
        ASSERT_TRUE(body) << name;
        EXPECT_EQ(body->type(), engine::BodyType::Static) << name;
        EXPECT_EQ(body->isSensor(), std::string(name) == "adSensor") << name;
    }
    // A coin dropped onto the ground lands on it and stays; one thrown at a wall stays on screen.
    const double groundTop = g.object("ground")->y() - 62.5;
    g.crushAd(g.metric("screenRight") - 20, groundTop - 40);
    g.runFor(2000);
    const auto coins = g.liveCoins();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(coins[0]->y(), groundTop - 11, 1);  // within the physics world's contact skin
    EXPECT_LE(coins[0]->x(), g.metric("screenRight") - 11 + 0.5);
}

TEST(WorldBounds, TheGroundGetsItsBodyBackAfterTheWorldStopsAndKeepsASecond) {
    PlayFieldHarness g;
    const Value ground = g.entry("ground");
    engine::PhysicsWorld& physics = g.engine.physics();
    ASSERT_TRUE(physics.bodyOf(*g.object("ground")));
    physics.stop();
    EXPECT_FALSE(physics.bodyOf(*g.object("ground")));
    // addBody needs a running world, as the scene's physics restart provides.
    EXPECT_THROW(orbo::callField(ground, "addBody", {ground}), std::logic_error);
    physics.start();
    orbo::callField(ground, "addBody", {ground});
    const auto body = physics.bodyOf(*g.object("ground"));
    ASSERT_TRUE(body);
    orbo::callField(ground, "addBody", {ground});
    EXPECT_EQ(physics.bodyOf(*g.object("ground")), body);
    EXPECT_EQ(physics.bodyCount(), 1u);
    const double x = g.metric("centerX");
    const auto hit = physics.rayCastClosest({x, 0}, {x, g.metric("screenBottom")});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, g.metric("screenBottom") - 120, 0.05);
}
