// Ray casts against real Box2D: hits nearest first with entry points and outward normals.
#include <gtest/gtest.h>

#include "PlayField.h"

using namespace field;

namespace {

// Three static boxes, each 40 by 20 points and centred on x = 50. They are created in the order y
// 300, 100, 200, so a result that merely kept creation order would fail the nearest-first checks.
// Use the index order of boxes, not the height order, when picking one: boxes[1] is the topmost.
struct Column : PlayField {
    Column() {
        world.setGravity(0, 0);
        for (double y : {300.0, 100.0, 200.0}) boxes.push_back(box(y));
    }
    ObjectRef box(double y) {
        BodyDefinition d;
        d.type = BodyType::Static;
        d.fixtures = {FixtureDefinition::box(20, 10)};
        return body(50, y, d);
    }
    std::vector<ObjectRef> boxes;  // at y 300, 100, 200
};

}  // namespace

TEST(PhysicsRayCast, AllHitsComeNearestFirstWithTheirNormals) {
    Column c;
    struct Case {
        const char* name;
        PointVec from, to;
        std::vector<double> hitY;
        double normalY;
    };
    // hitY lists the edge where the ray enters each box. Going down, the box at 100 is met at 100
    // - 10 = 90; going up, at 110. A ray that starts inside a box gets no hit from that box, so
    // only 290 remains, and x = 80 misses because the boxes end at x = 70.
    const Case cases[] = {
        {"downward", {50, 0}, {50, 400}, {90, 190, 290}, -1},
        {"upward", {50, 400}, {50, 0}, {310, 210, 110}, 1},
        {"short of the last box", {50, 0}, {50, 250}, {90, 190}, -1},
        {"from inside the middle box", {50, 200}, {50, 400}, {290}, -1},
        {"beside the column", {80, 0}, {80, 400}, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto hits = c.world.rayCastAll(k.from, k.to);
        ASSERT_EQ(hits.size(), k.hitY.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_NEAR(hits[i].point.x, 50, 1e-3);
            EXPECT_NEAR(hits[i].point.y, k.hitY[i], 1e-2);
            EXPECT_NEAR(hits[i].normal.x, 0, 1e-6);
            EXPECT_NEAR(hits[i].normal.y, k.normalY, 1e-6);
            EXPECT_EQ(hits[i].element, 1);
            if (i > 0) {
                EXPECT_GT(hits[i].fraction, hits[i - 1].fraction);
            }
        }
        // The closest cast must agree with the front of the full list, including when both find
        // nothing.
        const auto closest = c.world.rayCastClosest(k.from, k.to);
        ASSERT_EQ(closest.has_value(), !hits.empty());
        if (closest) {
            EXPECT_EQ(closest->object, hits.front().object);
            EXPECT_NEAR(closest->point.y, hits.front().point.y, 1e-3);
        }
    }
    EXPECT_EQ(c.world.rayCastAll({50, 0}, {50, 400})[0].object, c.boxes[1]);
}

TEST(PhysicsRayCast, SensorsOnlyWhenAskedRemovedObjectsNever) {
    Column c;
    c.bodyOf(c.boxes[1])->setSensor(true);
    EXPECT_EQ(c.world.rayCastAll({50, 0}, {50, 400}).size(), 2u);
    EXPECT_EQ(c.world.rayCastAll({50, 0}, {50, 400}, true).size(), 3u);
    EXPECT_EQ(c.world.rayCastClosest({50, 0}, {50, 400}, true)->object, c.boxes[1]);
    // With the sensor at y 100 skipped, the nearest solid box is the one at y 200.
    EXPECT_EQ(c.world.rayCastClosest({50, 0}, {50, 400})->object, c.boxes[2]);

    c.boxes[2]->markRemoved();  // its body goes at the next step; rays already miss it
    EXPECT_EQ(c.world.rayCastClosest({50, 0}, {50, 400})->object, c.boxes[0]);
    EXPECT_FALSE(c.world.rayCastClosest({50, 0}, {50, 0}).has_value());  // a ray of no length
}

TEST(PhysicsRayCast, TheKnightsCrushTestSeesAnAdAboveAndTheGroundBelow) {
    PlayField f;
    f.ground();
    auto knight = f.knight();
    f.steps(30);
    // A kinematic ad a point above his head (his body fixture ends 12.5 above his centre).
    auto ad = f.body(160, knight->y() - 12.5 - 1 - 0.48 * 32, PlayField::adDefinition(1, 1));
    // This is also the ray's start, inside his body fixture, which is why neither cast reports
    // element 1. Upwards the ad's lower edge is 12.5 + 1 = 13.5 points away, below the limit of
    // 16.
    const PointVec centre{knight->x(), knight->y()};
    const auto above = f.world.rayCastClosest(centre, {centre.x, 0});
    ASSERT_TRUE(above);
    EXPECT_EQ(above->object, ad);
    EXPECT_LT(centre.y - above->point.y, 16);
    // The feet start 17.5 - 7 = 10.5 below his centre and end at 12.5, where the grass begins, so
    // a ray of 14 points reaches both. The ground is objects[0] because it was created first.
    const auto below = f.world.rayCastAll(centre, {centre.x, centre.y + 14});
    ASSERT_EQ(below.size(), 2u);  // his own feet, then the grass
    EXPECT_EQ(below[0].object, knight);
    EXPECT_EQ(below[0].element, 2);
    EXPECT_EQ(below[1].object, f.objects[0]);
    EXPECT_LT(below[1].point.y - centre.y, 16);
}
