// Pow blocks on the real field: their picture and body, landing on the ground or an ad, passing
// through the knight until then, and going off once.
#include "engine/display/Display.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

namespace {

// The block's anchor is at its bottom centre, so y is where its lower edge goes, not its middle.
ObjectRef newBlock(AdsField& g, double x, double y) {
    const ObjectRef block = engine::toObject(orbo::callField(g.powModule(), "new", {}));
    block->setPosition(x, y);
    return block;
}

}  // namespace

TEST(PowBlock, StandsOnTheStageAboveTheSceneOneSquareWideWithABodyUnderItsPicture) {
    AdsField g;
    const ObjectRef block = newBlock(g, g.cx(), 200);
    const auto stage = g.engine.display().stage();
    ASSERT_EQ(block->parent(), stage);
    // A higher index on the stage is drawn later, hence in front of the scene.
    EXPECT_GT(stage->indexOf(*block), stage->indexOf(*g.root()));
    EXPECT_NEAR(block->contentWidth(), 32, 1e-9);
    EXPECT_EQ(block->anchorX(), 0.5);
    EXPECT_EQ(block->anchorY(), 1);
    const double h = block->contentHeight();
    for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
             {"kind", "pow"}, {"xSpaces", 1}, {"ySpaces", 1}, {"hasLanded", false}, {"z", 4}})
        EXPECT_EQ(block->get(field), value) << field;
    const auto body = g.body(block);
    ASSERT_TRUE(body);
    // Kinematic until dropped, so gravity does not move a block that is only being held in place.
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    EXPECT_TRUE(body->isBullet());
    EXPECT_TRUE(body->isFixedRotation());
    // The body spans the picture less a point at each side and two at the top.
    g.step();
    // Cast downwards, so it meets the body's top edge: the picture's top is at 200 - h, and the
    // body starts 2 points lower.
    auto down = g.engine.physics().rayCastClosest({g.cx(), 50}, {g.cx(), 300});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object, block);
    EXPECT_NEAR(down->point.y, 200 - h + 2, 0.05);
    auto up = g.engine.physics().rayCastClosest({g.cx(), 250}, {g.cx(), 100});
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->point.y, 200, 0.05);
    // Cast from the left, 10 points above the bottom. The 32-point picture less one point a side
    // leaves a half width of 15.
    auto across = g.engine.physics().rayCastClosest({g.cx() - 40, 190}, {g.cx(), 190});
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->point.x, g.cx() - 15, 0.05);
    g.call(block, "drop");
    g.step();
    // Density 500 times the body's area, with both sides divided by 30. The 30-point width counts
    // as 1, so a body 30 points high would have mass 500.
    EXPECT_NEAR(body->mass(), 500 * (30.0 / 30) * ((h - 2) / 30), 1e-3);
}

TEST(PowBlock, LandsOnTheGroundAnAdOrAnotherPowBlock) {
    for (const char* under : {"ground", "ad", "pow"}) {
        SCOPED_TRACE(std::string("on ") + under);
        AdsField g;
        // The expected height of the block's lower edge, raised below by whatever it is to land
        // on.
        double floor = g.groundTop();
        if (under == std::string("ad")) {
            const ObjectRef ad = g.ad("largeGreen", g.cx(), 250);
            g.call(ad, "drop");
            g.runFor(800);
            floor -= 64;
        } else if (under == std::string("pow")) {
            const ObjectRef lower = newBlock(g, g.cx(), 250);
            g.call(lower, "drop");
            // Landing is only flagged here; the half second after it lets the lower block come to
            // rest before its top is measured.
            ASSERT_TRUE(g.runUntil([&] { return lower->get("hasLanded").truthy(); }, 1500));
            g.runFor(500);
            floor = lower->y() - lower->contentHeight() + 2;  // its body's top
        }
        const ObjectRef block = newBlock(g, g.cx(), 120);
        g.call(block, "drop");
        EXPECT_EQ(block->get("dropped"), Value(true));
        ASSERT_TRUE(g.runUntil([&] { return block->get("hasLanded").truthy(); }, 1500));
        g.runFor(500);
        EXPECT_NEAR(block->y(), floor, 1);
        EXPECT_NEAR(block->x(), g.cx(), 0.01);
    }
}

TEST(PowBlock, AFallingBlockPassesThroughTheKnightAndALandedOneBearsHim) {
    AdsField g;
    const double x = g.cx() + 80;
    const ObjectRef knight = g.dummy(x, g.groundTop() - 17.5);
    g.runFor(300);
    const double standY = knight->y();
    EXPECT_NEAR(standY, g.groundTop() - 17.5, 1);

    const ObjectRef block = newBlock(g, x, 150);
    g.call(block, "drop");
    // The clock bounds the loop, so a block that never lands ends in the failed assertion below
    // and not in an endless run. The knight is checked after every step, since a brief push could
    // be gone by the end.
    while (!block->get("hasLanded").truthy() && g.engine.clock().nowMs() < 3000) {
        g.step();
        EXPECT_NEAR(knight->x(), x, 0.05);
        EXPECT_NEAR(knight->y(), standY, 0.05);
    }
    ASSERT_TRUE(block->get("hasLanded").truthy());
    g.runFor(200);
    EXPECT_NEAR(block->y(), g.groundTop(), 1);

    // Landed, it is solid to him: dropped from above, he stands on it.
    knight->setPosition(x, 120);
    // Moving him does not by itself promise a standstill, so the speed is cleared for a plain
    // drop.
    g.body(knight)->setLinearVelocity(0, 0);
    g.runFor(1500);
    // The block's body is 2 points lower than its picture, and he rests with his centre 17.5
    // points above that body's top.
    EXPECT_NEAR(knight->y(), g.groundTop() - block->contentHeight() + 2 - 17.5, 1.5);
}

TEST(PowBlock, GoingOffSendsOneBoomAndShrinksTheBlockAway) {
    AdsField g;
    std::vector<ObjectRef> targets;
    // Collects the target of each boom, so both the number of explosions and the block they name
    // can be checked.
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("POW")), orbo::handler([&](const TableRef& r) {
        if (r->get("phase") == "boom") targets.push_back(engine::toObject(r->get("target")));
    }));
    const ObjectRef block = newBlock(g, g.cx(), 200);
    g.call(block, "drop");
    g.runFor(800);
    // Taken once the block has landed, as the baseline for seeing its body removed.
    const size_t bodies = g.engine.physics().bodyCount();
    g.call(block, "close");
    // A second close before the first has taken effect must not add another boom.
    g.call(block, "close");
    EXPECT_TRUE(targets.empty()) << "it goes off a millisecond later";
    g.step();
    EXPECT_EQ(targets, std::vector<ObjectRef>{block});
    EXPECT_FALSE(g.body(block)->isActive());
    g.runFor(30);
    EXPECT_TRUE(block->isLive());
    // Height shrinks faster than width, so partway through, the block is squashed flat while still
    // on the stage.
    EXPECT_LT(block->yScale(), 0.6 * block->xScale());
    g.runFor(40);
    EXPECT_FALSE(block->isLive());
    // The body count is read one step after the block is gone, giving the world a chance to drop
    // the body.
    g.step();
    EXPECT_EQ(g.engine.physics().bodyCount(), bodies - 1);
    // Closing a block that has already been removed must stay without effect, so the total remains
    // one.
    g.call(block, "close");
    g.step(2);
    EXPECT_EQ(targets.size(), 1u);
}
