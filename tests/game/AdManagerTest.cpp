// The ad manager on the real field: ads drawn from every kind in creation order, taken off the
// field without counting, and the whole field crushed when a pow block goes off.
#include <map>

#include "engine/physics/PhysicsWorld.h"
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

TEST(AdManager, CreateAdDrawsEveryKindAndListsAdsInCreationOrder) {
    AdsField g;
    const Value manager = g.manager();
    std::map<std::string, int> drawn;
    std::vector<ObjectRef> made;
    const TableRef kinds = orbo::getField(manager, "kinds").asTable();
    for (int i = 0; i < 240; ++i) {
        const ObjectRef ad = engine::toObject(orbo::callField(manager, "createAd", {manager}));
        ASSERT_TRUE(ad);
        made.push_back(ad);
        EXPECT_EQ(g.body(ad)->type(), engine::BodyType::Kinematic);
        EXPECT_FALSE(ad->get("dropped").truthy());
        // The kind shows in the sprite's width and height in grid squares.
        const ObjectRef sprite = engine::toObject(ad->get("sprite"));
        drawn[std::to_string(static_cast<int>(sprite->contentWidth())) + "x" +
              std::to_string(static_cast<int>(sprite->contentHeight()))]++;
    }
    EXPECT_EQ(g.live(), made);
    // 240 draws of 12 kinds: two of 1 x 1, four of 2 x 1, two of 1 x 2 and four of 2 x 2.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_NEAR(drawn["32x32"], 40, 20);
    EXPECT_NEAR(drawn["64x32"], 80, 25);
    EXPECT_NEAR(drawn["32x64"], 40, 20);
    EXPECT_NEAR(drawn["64x64"], 80, 25);
    EXPECT_EQ(kinds->length(), 12u);
}

TEST(AdManager, ResetAndRemoveAdTakeAdsOffTheFieldWithoutCounting) {
    AdsField g;
    g.record("AD");
    const Value manager = g.manager();
    std::vector<ObjectRef> ads;
    for (int i = 0; i < 4; ++i) {
        ads.push_back(engine::toObject(orbo::callField(manager, "createAd", {manager})));
        ads.back()->setPosition(g.cx() - 144 + 96 * i, 150);
        g.call(ads.back(), "drop");
    }
    g.runFor(1000);
    const size_t bodies = g.engine.physics().bodyCount();

    orbo::callField(manager, "removeAd", {manager, Value(ads[1])});
    EXPECT_FALSE(ads[1]->isLive());
    EXPECT_EQ(g.live(), (std::vector<ObjectRef>{ads[0], ads[2], ads[3]}));
    orbo::callField(manager, "removeAd", {Value(ads[1])});  // called without the manager, and again
    orbo::callField(manager, "reset", {manager});
    EXPECT_TRUE(g.live().empty());
    for (const ObjectRef& ad : ads) EXPECT_FALSE(ad->isLive());
    g.step();
    EXPECT_EQ(g.engine.physics().bodyCount(), bodies - 4);
    EXPECT_EQ(g.stored("adsCrushed"), Value(0));
    EXPECT_EQ(g.count("close"), 0u);
    // The root's collection lets go of them too.
    for (const Value& v : g.collection->items()) EXPECT_TRUE(engine::toObject(v)->isLive());
    EXPECT_THROW(orbo::callField(manager, "removeAd", {manager}), std::exception);
}

TEST(AdManager, APowBlockGoingOffCrushesEveryLiveAdOnceOldestFirst) {
    AdsField g;
    std::vector<double> closedAt;
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("AD")), orbo::handler([&](const TableRef& r) {
        if (r->get("phase") == "close") closedAt.push_back(r->get("x").asNumber());
    }));
    // Ten ads lie on the field, one in each column; two of them were crushed before.
    const Value manager = g.manager();
    std::vector<ObjectRef> ads;
    for (int i = 0; i < 10; ++i) {
        ads.push_back(g.ad(i % 2 ? "greenAd" : "verticalPurple", g.cx() - 144 + 32 * i, 250));
        g.call(ads.back(), "drop");
    }
    g.runFor(800);
    g.call(ads[3], "close");
    g.call(ads[6], "close");
    g.step();
    ASSERT_EQ(closedAt.size(), 2u);
    EXPECT_EQ(g.stored("adsCrushed"), Value(2));

    // A pending ad, not yet dropped, is crushed and counted too, but releases nothing.
    const ObjectRef pending = g.ad("largeBlue", g.cx(), 120);
    const ObjectRef block = engine::toObject(orbo::callField(g.powModule(), "new", {}));
    block->setPosition(g.cx(), 100);
    g.call(block, "close");
    g.step();
    EXPECT_TRUE(g.live().empty());
    EXPECT_EQ(g.stored("adsCrushed"), Value(11));
    g.step();
    ASSERT_EQ(closedAt.size(), 10u);
    std::vector<double> expected;
    for (int i = 0; i < 10; ++i)
        if (i != 3 && i != 6) expected.push_back(g.cx() - 144 + 32 * i);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(closedAt[i + 2], expected[i], 1e-3) << i;
    g.runFor(200);
    for (const ObjectRef& ad : ads) EXPECT_FALSE(ad->isLive());
    EXPECT_FALSE(pending->isLive());
}
