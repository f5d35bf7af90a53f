// Ads on the real field: their make-up by kind, the drop, the landing with its dust and impact,
// stacking in their columns, crushing, and the ad sensor that ends the round.
#include <cmath>

#include "engine/display/Sprite.h"
#include "game/AdsField.h"

using namespace gametest;
using engine::ObjectRef;

namespace {

ObjectRef part(const ObjectRef& ad, const char* name) { return engine::toObject(ad->get(name)); }

// The cast yields null for a plain image as well as for a missing object, so both count as not
// playing.
bool playing(const ObjectRef& o) {
    auto s = std::dynamic_pointer_cast<engine::Sprite>(o);
    return s && s->isPlaying();
}

}  // namespace

TEST(Ad, EveryKindIsSizedByItsGridSquaresWithAKinematicBody) {
    AdsField g;
    const TableRef kinds = orbo::getField(g.manager(), "kinds").asTable();
    const std::vector<std::string> order = {"greenAd",    "mediumOrange", "largeOrange",    "purpleAd",
                                            "mediumPurple", "mediumRed",  "mediumBlue",     "verticalOrange",
                                            "verticalPurple", "largeBlue", "largeGreen",    "largeRed"};
    ASSERT_EQ(kinds->length(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // Framework tables count from 1 while the vector counts from 0, hence the shift by one.
        const TableRef kind = kinds->at(i + 1).asTable();
        const std::string variant = kind->get("adVariant").asString();
        EXPECT_EQ(variant, order[i]);
        const double xs = kind->get("xSpaces").asNumber(), ys = kind->get("ySpaces").asNumber();
        const ObjectRef ad = g.ad(variant, g.cx(), 200, false);
        SCOPED_TRACE(variant);

        const ObjectRef sprite = part(ad, "sprite");
        ASSERT_TRUE(sprite);
        EXPECT_NEAR(sprite->contentWidth(), 32 * xs, 1e-9);
        EXPECT_NEAR(sprite->contentHeight(), 32 * ys, 1e-9);
        EXPECT_TRUE(playing(sprite));
        EXPECT_EQ(ad->parent(), g.root());
        for (const char* dust : {"rightDust", "leftDust"}) {
            ASSERT_TRUE(part(ad, dust)) << dust;
            EXPECT_FALSE(part(ad, dust)->isVisible()) << dust;
        }
        // The left dust is the mirrored counterpart of the right one, hence the negative scale.
        // Both sit at 0.4 of the ad's width from its centre: for an ad two squares wide that is
        // 25.6 points to either side.
        EXPECT_LT(part(ad, "leftDust")->xScale(), 0);
        EXPECT_NEAR(part(ad, "rightDust")->x(), 0.4 * 32 * xs, 1e-9);
        EXPECT_NEAR(part(ad, "leftDust")->x(), -0.4 * 32 * xs, 1e-9);
        for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
                 {"kind", "ad"}, {"xSpaces", xs}, {"ySpaces", ys}, {"dropped", false}, {"dustPlayed", false},
                 {"closed", false}, {"z", 5}})
            EXPECT_EQ(ad->get(field), value) << field;
        // The column is unknown until drop records it, and an ad without one is not pulled back to
        // any place.
        EXPECT_TRUE(ad->get("dropX").isNil());

        const auto body = g.body(ad);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
        EXPECT_TRUE(body->isFixedRotation());
        EXPECT_TRUE(body->isBullet());
        // The mass tells the box and the density: 200 per grid square, a point off each side, and
        // 0.49 (two squares high) or 0.48 of the height above and below the centre.
        g.call(ad, "drop");
        // The mass is read after the drop and one step, when the body is no longer kinematic.
        g.step();
        // For a 1 x 1 ad hw is 15 and hh is 15.36, so at 30 points a metre the box measures 1 by
        // 1.024 m and, at density 200, weighs 204.8. The density grows with the number of squares
        // too, so larger ads are heavier by more than their area.
        const double hw = 16 * xs - 1, hh = (ys == 2 ? 0.49 : 0.48) * 32 * ys;
        EXPECT_NEAR(body->mass(), 200 * xs * ys * (2 * hw / 30) * (2 * hh / 30), 1e-3);
        g.call(ad, "clean");
    }
}

TEST(Ad, AKindWithoutAnimationTimeShowsTheStillAtItsNaturalSize) {
    AdsField g;
    // The kind has no animTime. The ad then keeps a plain image in its sprite field, which is why
    // the cast to Sprite below must fail while the size and the kinematic body stay the same.
    const Value kind(Table::make({{"adVariant", "greenAd"}, {"xSpaces", 1}, {"ySpaces", 1}}));
    const ObjectRef ad = engine::toObject(orbo::callField(g.adModule(), "new", {kind}));
    const ObjectRef sprite = part(ad, "sprite");
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Sprite>(sprite));
    EXPECT_NEAR(sprite->contentWidth(), 32, 1e-9);
    EXPECT_EQ(g.body(ad)->type(), engine::BodyType::Kinematic);
}

TEST(Ad, AMalformedKindIsRefusedByName) {
    AdsField g;
    const Value ad = g.adModule();
    const auto kind = [](Value variant, Value xs) {
        return Value(Table::make({{"adVariant", variant}, {"animTime", 800}, {"xSpaces", xs}, {"ySpaces", 1}}));
    };
    struct Case {
        Value kind;
        std::string message;
    };
    // The first three cases each break one thing about the kind: it is missing, its variant is
    // empty, or its width is not a number. The last is well formed but names an unknown variant,
    // and the error must repeat that name.
    for (const Case& c : std::vector<Case>{{Value(), "expects an ad kind"},
                                           {kind("", 1), "adVariant"},
                                           {kind("greenAd", "wide"), "xSpaces"},
                                           {kind("noSuchAd", 1), "noSuchAd"}}) {
        try {
            orbo::callField(ad, "new", {c.kind});
            // Reached only when new did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << c.kind.toText();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Ad, ADroppedAdFallsStraightDownAtFiveHundredPointsPerSecondPlusGravity) {
    AdsField g;
    const ObjectRef ad = g.ad("greenAd", g.cx() - 16, 150);
    g.call(ad, "drop");
    EXPECT_EQ(ad->get("dropped"), Value(true));
    EXPECT_EQ(ad->get("dropX"), Value(g.cx() - 16));
    EXPECT_EQ(g.body(ad)->type(), engine::BodyType::Dynamic);
    g.step();
    // 50 m/s² at 30 points a metre adds 25 points per second in a step of 1/60 s.
    EXPECT_NEAR(g.body(ad)->linearVelocity().y, 525, 1);
    EXPECT_NEAR(g.body(ad)->linearVelocity().x, 0, 1e-9);
    // At about 525 points per second one step of 1/60 s covers 8.75 points, a little more than the
    // 8 asked for.
    EXPECT_GT(ad->y(), 150 + 8);
    EXPECT_NEAR(ad->x(), g.cx() - 16, 1e-4);
}

TEST(Ad, OnlyTheFirstLandingRaisesDustAndSendsImpactWithItsSpaces) {
    AdsField g;
    // Adds the spaces field to each recorded line. It is the number of grid squares covered, width
    // times height: 4 for the 2 x 2 ad and 1 for the small one.
    g.record("AD", {"spaces"});
    const ObjectRef big = g.ad("largeRed", g.cx(), 200);
    g.call(big, "drop");
    // Stops on the frame in which the impact arrives, while the dust is still visible and playing;
    // by 250 ms later it has hidden itself again.
    ASSERT_TRUE(g.runUntil([&] { return !g.events.empty(); }, 1000));
    EXPECT_EQ(g.events, std::vector<std::string>{"impact spaces=4"});
    EXPECT_EQ(big->get("dustPlayed"), Value(true));
    for (const char* dust : {"rightDust", "leftDust"}) {
        EXPECT_TRUE(part(big, dust)->isVisible()) << dust;
        EXPECT_TRUE(playing(part(big, dust))) << dust;
    }
    g.runFor(250);
    for (const char* dust : {"rightDust", "leftDust"}) EXPECT_FALSE(part(big, dust)->isVisible()) << dust << " played once";
    // A second ad lands on the first: one impact, the new ad's own; the one beneath stays quiet.
    const ObjectRef small = g.ad("greenAd", g.cx() - 16, 150);
    g.call(small, "drop");
    g.runFor(1500);
    EXPECT_EQ(g.events, (std::vector<std::string>{"impact spaces=4", "impact spaces=1"}));
    // Positions are centres. The big ad is 64 points high and rests 32 above the ground; the small
    // one lies on top of it, at 64 plus its own half height of 16.
    EXPECT_NEAR(big->y(), g.groundTop() - 32, 1);
    EXPECT_NEAR(small->y(), g.groundTop() - 64 - 16, 1.5);
}

TEST(Ad, PushedAdsGoBackToTheColumnTheyWereDroppedIn) {
    AdsField g;
    // A pile of three in one column: two-wide, one-wide, two-tall.
    const double x = g.cx() - 16;
    std::vector<ObjectRef> pile;
    for (const char* variant : {"mediumRed", "purpleAd", "verticalOrange"}) {
        pile.push_back(g.ad(variant, x, 120));
        g.call(pile.back(), "drop");
        // Each ad gets time to land and settle before the next one falls, so the pile is built in
        // a known order.
        g.runFor(1200);
    }
    for (const ObjectRef& ad : pile) EXPECT_NEAR(ad->x(), x, 1e-4);
    EXPECT_NEAR(pile[1]->y(), g.groundTop() - 32 - 16, 1.5);
    EXPECT_NEAR(pile[2]->y(), g.groundTop() - 64 - 32, 2);
    // A heavy body rams the top ad from the side: every contact event puts the ad back in its
    // column a millisecond later, the last one when the rammer leaves.
    const ObjectRef rammer = g.dummy(x - 60, pile[2]->y(), 0, 1000);
    // 600 points per second are 10 points a step, so the six steps below cover the 60 points
    // between the two centres.
    g.body(rammer)->setLinearVelocity(600, 0);
    double furthest = 0;
    for (int i = 0; i < 6; ++i) {
        g.step();
        // The ad is put back between pushes, so its final position alone could not tell whether it
        // ever moved. The largest distance is kept to prove that the ram really displaced it.
        furthest = std::max(furthest, std::abs(pile[2]->x() - x));
    }
    // Switching the rammer's body off ends the contact. The two steps after it give the delayed
    // return to the column time to run.
    g.body(rammer)->setActive(false);
    g.step(2);
    EXPECT_GT(furthest, 3);
    EXPECT_NEAR(pile[2]->x(), x, 0.1) << "pushed up to " << furthest << " points away";
    g.step(30);
    EXPECT_NEAR(pile[2]->x(), x, 0.1) << "and it stays there";
    // An ad that was never dropped has no column to go back to and stays where it is put.
    const ObjectRef held = g.ad("greenAd", x + 3, g.groundTop() - 150);
    g.step(5);
    // Exact equality is fine here: the ad is still kinematic, and nothing has moved it from where
    // it was put, three points off the column.
    EXPECT_EQ(held->x(), x + 3);
}

TEST(Ad, CrushingCountsOnceAndReleasesCoinsOnlyForADroppedAd) {
    struct Case {
        bool dropped;
        std::vector<std::string> events;
    };
    for (const Case& c : std::vector<Case>{{true, {"close"}}, {false, {}}}) {
        SCOPED_TRACE(c.dropped ? "dropped" : "pending");
        AdsField g;
        const ObjectRef ad = g.ad("mediumBlue", g.cx(), 200);
        if (c.dropped) {
            g.call(ad, "drop");
            g.runFor(800);
        }
        // The position is taken before the crush, because the close event arrives later and must
        // still report where the ad was when it was closed.
        const double x = ad->x(), y = ad->y();
        orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("AD")), orbo::handler([&](const TableRef& r) {
            if (r->get("phase") != "close") return;
            g.events.push_back("close");
            EXPECT_EQ(r->get("x"), Value(x));
            EXPECT_EQ(r->get("y"), Value(y));
        }));
        const double before = g.stored("adsCrushed").asNumber();
        g.call(ad, "close");
        // The second call must change nothing: the counter below rises by one in total, and at
        // most one close event follows.
        g.call(ad, "close");
        EXPECT_EQ(ad->get("closed"), Value(true));
        // The ad leaves the live list at once, although the object itself stays on the display
        // until it has shrunk away.
        EXPECT_TRUE(g.live().empty());
        EXPECT_EQ(g.stored("adsCrushed").asNumber(), before + 1);
        EXPECT_TRUE(g.events.empty()) << "the close event waits a millisecond";
        // One step is longer than the millisecond's delay, so the body is switched off by now and,
        // for a dropped ad, the close event has been sent.
        g.step();
        EXPECT_FALSE(g.body(ad)->isActive());
        EXPECT_EQ(g.events, c.events);
        // With the step before it this makes about 67 ms, well inside the 100 ms of shrinking; the
        // further 70 ms lead past its end.
        g.runFor(50);
        EXPECT_TRUE(ad->isLive());
        EXPECT_LT(ad->yScale(), 0.6);
        g.runFor(70);
        EXPECT_FALSE(ad->isLive()) << "shrunk away in 100 ms";
        // A crushed pending ad is not dropped afterwards.
        g.call(ad, "drop");
        // The flag keeps the value it had when the ad was crushed: still true for the dropped ad,
        // and still false for the pending one despite the late drop.
        EXPECT_EQ(ad->get("dropped"), Value(c.dropped));
        EXPECT_EQ(g.stored("adsCrushed").asNumber(), before + 1);
    }
}

TEST(Ad, AnAdTouchingTheAdSensorEndsTheRoundAtOnce) {
    AdsField g;
    g.record("GAME");
    // Its top edge reaches into the ten-point strip along the screen's top edge.
    const ObjectRef ad = g.ad("greenAd", g.cx() - 16, g.metric("screenTop").asNumber() + 20);
    g.call(ad, "drop");
    g.step();
    EXPECT_EQ(g.events, std::vector<std::string>{"over"});
    // Touching the sensor is no landing, so it raises no dust.
    EXPECT_FALSE(ad->get("dustPlayed").truthy());
    // The ad goes on falling for another second, and the round must not be ended a second time.
    g.runFor(1000);
    EXPECT_EQ(g.count("over"), 1u);
}
