// The game's knight on the ads' field: he crushes an ad by landing on it, a fast ad flattens him,
// and his touch stuns the cloud creature, whose pow block he then sets off by landing on it.
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

TEST(KnightAndAds, HeCrushesAnAdByLandingOnItAndAFallingAdFlattensHim) {
    AdsField g;
    g.record("GAME");
    std::vector<std::pair<double, double>> closes;
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("AD")), orbo::handler([&](const TableRef& r) {
        if (r->get("phase") == "close") closes.push_back({r->get("x").asNumber(), r->get("y").asNumber()});
    }));
    const ObjectRef ad = g.ad("mediumRed", g.cx() + 80, 300);
    g.call(ad, "drop");
    g.runFor(600);
    const double adX = ad->x(), adY = ad->y();
    const ObjectRef knight = engine::toObject(g.knight());
    g.runFor(300);
    knight->setPosition(g.cx() + 80, 250);
    ASSERT_TRUE(g.runUntil([&] { return !closes.empty(); }, 1500));
    EXPECT_EQ(g.stored("adsCrushed"), Value(1));
    EXPECT_NEAR(closes[0].first, adX, 1e-3);
    EXPECT_NEAR(closes[0].second, adY, 1e-3);
    EXPECT_TRUE(g.live().empty());
    g.runFor(500);
    EXPECT_FALSE(ad->isLive());
    EXPECT_TRUE(g.events.empty());

    // He stands on the grass; an ad dropped over him falls onto his body at more than 500 points
    // per second.
    const ObjectRef falling = g.ad("greenAd", knight->x(), 150);
    g.call(falling, "drop");
    ASSERT_TRUE(g.runUntil([&] { return !g.events.empty(); }, 1500));
    EXPECT_EQ(g.events, std::vector<std::string>{"over"});
    EXPECT_EQ(g.stored("deaths"), Value(1));
    EXPECT_EQ(g.stored("adsCrushed"), Value(1));
}

TEST(KnightAndAds, HisTouchStunsTheCloudAndHeSetsOffThePowBlockItDrops) {
    AdsField g;
    std::vector<ObjectRef> booms;
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("POW")), orbo::handler([&](const TableRef& r) {
        if (r->get("phase") == "boom") booms.push_back(engine::toObject(r->get("target")));
    }));
    const ObjectRef cloud = g.cloudObject();
    g.call(g.cloud(), "addBody");
    cloud->setX(g.cx());
    for (int i = 0; i < 3; ++i) g.call(g.ad("greenAd", g.cx() - 144 + 64 * i, 300), "drop");
    g.runFor(700);
    const Value knight = g.knight();
    g.runFor(300);
    // The round starts (its first throw is a second away); he jumps into the creature; it drops
    // its pow block, which lands before him; he lands on it.
    g.send("GAME", "init");
    engine::toObject(knight)->setPosition(cloud->x(), cloud->y());
    g.step(2);
    EXPECT_EQ(cloud->get("stunned"), Value(true));
    ASSERT_TRUE(g.runUntil([&] { return !booms.empty(); }, 3000));
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->get("kind"), Value("pow"));
    EXPECT_EQ(booms[0]->get("hasLanded"), Value(true));
    g.step();
    EXPECT_EQ(g.stored("adsCrushed"), Value(3));
    EXPECT_TRUE(g.live().empty());
    g.runFor(200);
    EXPECT_FALSE(booms[0]->isLive());
    EXPECT_EQ(g.stored("deaths"), Value(0));
}
