// Collision filters of the play field against real Box2D: who rests on whom, and who passes.
#include <gtest/gtest.h>

#include "PlayField.h"

using namespace field;

TEST(PhysicsFilters, CoinsPassThroughAdsAndRestOnTheGround) {
    PlayField f;
    f.ground();
    auto ad = f.droppedAd(160, kGroundTop - 100);
    f.steps(90);  // the ad lands and settles
    const double adTop = ad->y() - 0.48 * 32;
    EXPECT_NEAR(ad->y(), kGroundTop - 0.48 * 32, 1.0);

    auto coin = f.coin(160, adTop - 40);
    f.steps(180);
    // Through the ad, onto the grass (a coin is 22 points tall).
    EXPECT_NEAR(coin->y(), kGroundTop - 11, 1.0);
    EXPECT_NEAR(ad->y(), kGroundTop - 0.48 * 32, 1.0);  // the ad was not pushed either
}

TEST(PhysicsFilters, AdsStackOnAdsAndTheKnightStandsOnThem) {
    PlayField f;
    f.ground();
    auto low = f.droppedAd(160, 250);
    f.steps(60);
    auto high = f.droppedAd(160, 150);
    f.steps(90);
    const double h = 0.48 * 32;
    EXPECT_NEAR(low->y(), kGroundTop - h, 1.0);
    EXPECT_NEAR(high->y(), kGroundTop - 3 * h, 1.5);

    auto knight = f.knight(160, 200);
    f.steps(90);
    // Feet bottom (12.5 below his centre) on the top ad.
    EXPECT_NEAR(knight->y() + 12.5, high->y() - h, 1.0);
}

TEST(PhysicsFilters, KnightFeetSkipTheCloudCreatureButHisBodyMeetsIt) {
    PlayField f;
    f.world.setGravity(0, 0);
    auto knight = f.knight(160, 200);
    // The cloud's sensor spans y from -20 to +12 around its position (64 x 40 content).
    auto cloud = f.cloud(160, 200 + 11.5 + 20);  // its top edge cuts through the feet only
    std::vector<int> knightElements;
    f.world.addCollisionListener(cloud, [&](const CollisionEvent& e) {
        if (e.phase == CollisionPhase::Began) knightElements.push_back(e.element2);
    });
    f.steps(3);
    EXPECT_TRUE(knightElements.empty()) << "the feet (mask 14) must not meet category 16";

    cloud->setY(200);  // now over his body as well
    f.steps(3);
    ASSERT_EQ(knightElements.size(), 1u);
    EXPECT_EQ(knightElements[0], 1);
}

TEST(PhysicsFilters, WallsHoldTheKnightAndFrictionBelowZeroActsAsNone) {
    PlayField f;
    f.world.setGravity(0, 0);
    f.walls();
    // A box sliding along a wall with friction -10 keeps its speed, as on a frictionless wall.
    BodyDefinition d = PlayField::coinDefinition();
    d.fixtures[0].friction = 1;
    auto slider = f.body(11, 300, d);
    auto b = f.bodyOf(slider);
    b->setLinearVelocity(0, -300);
    for (int i = 0; i < 30; ++i) {
        b->applyForceAtCentre(-0.5, 0);  // pressed against the left wall
        f.world.step();
    }
    EXPECT_NEAR(b->linearVelocity().y, -300, 0.5);
    EXPECT_GE(slider->x(), 10.0);  // not through the wall

    auto knight = f.knight(300, 200);
    auto kb = f.bodyOf(knight);
    for (int i = 0; i < 120; ++i) {
        kb->applyForceAtCentre(0.7, 0);
        f.world.step();
    }
    EXPECT_NEAR(knight->x(), 320 - 11, 1.0);
}
