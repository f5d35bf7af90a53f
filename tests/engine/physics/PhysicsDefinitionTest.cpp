// Body definitions: what a body is made of, and the errors for what cannot be made.
#include <gtest/gtest.h>

#include <string>

#include "PlayField.h"

using namespace field;

// Each case must throw std::invalid_argument with the expected words somewhere in its message, and
// must leave the object without a body. One world serves all cases, so the count of 0 at the end
// shows that no refused definition left anything behind.
TEST(PhysicsDefinitions, BadDefinitionsAreRefusedWithAMessageNamingTheFault) {
    auto withFixture = [](FixtureDefinition fx) {
        BodyDefinition d;
        // A valid box goes first so that the faulty fixture is the second one. The messages count
        // from 1 and must therefore say "fixture 2", which a check that always blamed the first
        // fixture would fail.
        d.fixtures = {FixtureDefinition::box(5, 5), fx};
        return d;
    };
    auto polygon = [](std::vector<PointVec> pts) {
        FixtureDefinition fx;
        fx.shape = PolygonShape{std::move(pts)};
        return fx;
    };
    FixtureDefinition negativeDensity = FixtureDefinition::box(5, 5);
    negativeDensity.density = -1;
    FixtureDefinition negativeBounce = FixtureDefinition::box(5, 5);
    negativeBounce.bounce = -0.5;
    BodyDefinition negativeDamping;
    negativeDamping.fixtures = {FixtureDefinition::box(5, 5)};
    negativeDamping.linearDamping = -1;
    const struct {
        const char* name;
        BodyDefinition def;
        std::string message;
    } cases[] = {
        {"no fixture", BodyDefinition{}, "at least one fixture"},
        {"flat box", withFixture(FixtureDefinition::box(5, 0)), "fixture 2: a box needs a width and a height"},
        {"negative density", withFixture(negativeDensity), "fixture 2: density"},
        {"negative bounce", withFixture(negativeBounce), "fixture 2: bounce"},
        {"two points", withFixture(polygon({{0, 0}, {1, 0}})), "fixture 2: a polygon needs 3 to 8 points"},
        {"nine points", withFixture(polygon(std::vector<PointVec>(9))), "got 9"},
        {"collinear", withFixture(polygon({{0, 0}, {5, 0}, {10, 0}})), "no area"},
        {"repeated point", withFixture(polygon({{0, 0}, {0, 0}, {10, 0}, {0, 10}})), "points 1 and 2 coincide"},
        {"concave", withFixture(polygon({{0, 0}, {10, 0}, {3, 3}, {0, 10}})), "not convex"},
        {"negative damping", negativeDamping, "linear damping"},
    };
    PlayField f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = f.object(0, 0);
        try {
            f.world.addBody(o, c.def);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Only a part of the text is compared, so the wording around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(f.world.bodyOf(*o), nullptr);
    }
    EXPECT_EQ(f.world.bodyCount(), 0u);
}

// A null object and a removed one are refused as bad arguments, while a second body for the same
// object is refused as a misuse of the world's state. The final count shows that the refused
// second call left the first body in place.
TEST(PhysicsDefinitions, ObjectsThatCannotTakeABody) {
    PlayField f;
    const BodyDefinition d = PlayField::coinDefinition();
    EXPECT_THROW(f.world.addBody(nullptr, d), std::invalid_argument);
    auto removed = f.object(0, 0);
    removed->markRemoved();
    EXPECT_THROW(f.world.addBody(removed, d), std::invalid_argument);
    auto twice = f.object(0, 0);
    f.world.addBody(twice, d);
    // std::invalid_argument derives from std::logic_error, so this check would accept that type as
    // well.
    EXPECT_THROW(f.world.addBody(twice, d), std::logic_error);
    EXPECT_EQ(f.world.bodyCount(), 1u);
}

TEST(PhysicsDefinitions, PolygonsInTheObjectsCoordinatesInEitherWinding) {
    // The pow block: origin at its bottom centre, a rectangle from y = 2 to y = H (32 x 30 block).
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        PlayField f;
        f.ground();
        // The corners are given relative to the object's origin, with y growing downwards.
        // Reversing the list keeps the shape and changes only the winding, so both runs must come
        // to rest alike and have the same mass.
        std::vector<PointVec> pts{{-15, 2}, {15, 2}, {15, 30}, {-15, 30}};
        if (!clockwise) std::reverse(pts.begin(), pts.end());
        BodyDefinition d;
        d.fixedRotation = true;
        FixtureDefinition fx;
        fx.shape = PolygonShape{pts};
        fx.density = 500;
        d.fixtures = {fx};
        auto pow = f.body(160, 200, d);
        f.steps(90);
        EXPECT_NEAR(pow->y() + 30, kGroundTop, 1.0);  // its lowest point rests on the grass
        // The block is 30 wide and 30 - 2 = 28 high; 840 / 900 times the density of 500 gives a
        // mass of about 466.7.
        EXPECT_NEAR(f.bodyOf(pow)->mass(), 500 * (30.0 * 28) / (30 * 30), 1e-3);
    }
}

TEST(PhysicsDefinitions, TurnedAndOffsetBoxes) {
    PlayField f;
    f.world.setGravity(0, 0);
    BodyDefinition d;
    d.type = BodyType::Static;
    FixtureDefinition turned = FixtureDefinition::box(20, 2);
    // The sizes are halves, so the turned bar is 4 wide and 40 high. Around the body at 100, 100
    // it covers x 128 to 132 and y 80 to 120.
    turned.shape = BoxShape{20, 2, 30, 0, 90};  // a vertical bar 30 points right of the origin
    d.fixtures = {turned};
    f.body(100, 100, d);
    // The ray comes from the left at a height within the bar and so meets its left face, at 100 +
    // 30 - 2 = 128.
    const auto hit = f.world.rayCastClosest({0, 115}, {200, 115});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 128, 1e-2);
    EXPECT_FALSE(f.world.rayCastClosest({0, 125}, {200, 125}));  // past the bar's end (100 + 20)
}
