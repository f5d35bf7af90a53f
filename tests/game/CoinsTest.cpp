// Coins on the real framework and physics: the kinds the store flags give and their odds, how
// many coins a crushed ad releases by the round's age and the treasure item, the burst's
// alternating directions, the pickup delay, collection (once), reset, and the errors.
#include <map>
#include <set>

#include "com/orbo/loop.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameRun.h"
#include "game/PlayFieldHarness.h"

using namespace gametest;

namespace {

// How many draws of r (1 to the top of the range) give each kind.
std::map<std::string, int> odds(PlayFieldHarness& g) {
    std::map<std::string, int> counts;
    const double top = 95 + 5 * static_cast<double>(g.coins().ownedKinds().size());
    for (int r = 1; r <= top; ++r) ++counts[std::string(g.coins().kindFor(r).name)];
    return counts;
}

// A stand-in for the knight, standing still: a body of two boxes (his body and his feet) in the
// knight's category that collects every collectable coin it starts touching, as the knight does.
ObjectRef collector(PlayFieldHarness& g, double x, double y) {
    const Value rect = orbo::callField(g.fw.global("display"), "newRect", {x, y, 22, 35});
    const ObjectRef o = rect.asObject();
    engine::BodyDefinition def;
    def.type = engine::BodyType::Static;
    for (auto [top, bottom] : {std::pair{-12.5, 9.5}, std::pair{10.5, 12.5}}) {
        auto f = engine::FixtureDefinition::rect(-11, top, 11, bottom);
        f.filter.categoryBits = 1;
        f.filter.maskBits = 30;
        def.fixtures.push_back(f);
    }
    g.engine.physics().addBody(o, def);
    g.engine.physics().addCollisionListener(o, [](const engine::CollisionEvent& e) {
        if (e.phase != engine::CollisionPhase::Began || e.object2->get("kind") != "coin") return;
        if (e.object2->get("canPickup").truthy()) orbo::callField(Value(e.object2), "pickup", {Value(e.object2)});
    });
    return o;
}

// A round with the knight's stand-in on the grass at x 160, and the COIN events recorded.
struct StandIn {
    PlayFieldHarness g;
    double groundTop = 0;
    StandIn() {
        g.record("COIN", {"coinValue"});
        g.startRound();
        groundTop = g.object("ground")->y() - 62.5;
        collector(g, 160, groundTop - 17.5);
    }
    // A coin released at (x, y) without the burst's push.
    ObjectRef coinAt(double x, double y) {
        g.coins().release(x, y, g.coins().roundStart());
        const ObjectRef coin = g.liveCoins().at(0);
        g.engine.physics().bodyOf(*coin)->setLinearVelocity(0, 0);
        return coin;
    }
};

}  // namespace

TEST(CoinKinds, TheOwnedKindsGiveTheOddsOfTheirRarities) {
    struct Row {
        std::vector<const char*> bought;
        std::map<std::string, int> expected;
    };
    const std::vector<Row> rows = {
        {{}, {{"gold", 100}}},
        {{"nickel"}, {{"gold", 70}, {"nickel", 35}}},
        {{"nickel", "dime"}, {{"gold", 70}, {"nickel", 20}, {"dime", 20}}},
        {{"nickel", "dime", "ruby"}, {{"gold", 70}, {"nickel", 20}, {"dime", 10}, {"ruby", 15}}},
        {{"nickel", "dime", "ruby", "diamond"}, {{"gold", 70}, {"nickel", 20}, {"dime", 10}, {"ruby", 10}, {"diamond", 10}}},
        // Diamonds need four owned kinds, rubies three.
        {{"diamond"}, {{"gold", 105}}},
        {{"ruby", "diamond"}, {{"gold", 100}, {"ruby", 10}}},
    };
    for (const Row& row : rows) {
        PlayFieldHarness g;
        for (const char* flag : row.bought) g.own({flag});
        g.startRound();
        EXPECT_EQ(g.coins().ownedKinds().size(), row.bought.size() + 1);
        double rarity = 1e9;
        for (const auto& k : g.coins().ownedKinds()) {  // rarest first
            EXPECT_LT(k->rarity, rarity);
            rarity = k->rarity;
        }
        EXPECT_EQ(odds(g), row.expected) << row.bought.size() << " bought";
    }
}

TEST(CoinKinds, EveryCoinOfAGoldOnlyPlayerIsWorthOneAndTheRarestKindsAppearWhenOwned) {
    PlayFieldHarness g;
    g.startRound();
    for (int i = 0; i < 30; ++i) g.crushAd(100, 200);
    ASSERT_EQ(g.liveCoins().size(), 30u);
    for (const auto& c : g.liveCoins()) EXPECT_EQ(c->get("value"), Value(1));

    orbo::callField(g.coinManagerApi, "reset", {});
    g.own({"nickel", "dime", "ruby", "diamond"});
    g.send("GAME", "replay");  // owned kinds are read at every round start
    std::set<double> values;
    for (int i = 0; i < 60; ++i) {
        g.crushAd(100, 200);
        for (const auto& c : g.liveCoins()) values.insert(c->get("value").asNumber());
    }
    EXPECT_EQ(values, (std::set<double>{1, 5, 10, 25, 50}));
}

TEST(CoinRelease, TheCountGrowsWithTheRoundsAgeAndTreasureMultipliesIt) {
    struct Row {
        double ageMs;
        bool treasure;
        std::set<size_t> counts;
    };
    const std::vector<Row> rows = {
        {0, false, {1}},           {4999, false, {1}},        {5000, false, {1}},   {5001, false, {1, 2}},
        {12000, false, {1, 2, 3}}, {12000, true, {5, 10, 15}}, {2000, true, {5}},
    };
    for (const Row& row : rows) {
        PlayFieldHarness g;
        if (row.treasure) g.own({"treasure"});
        g.startRound();
        std::set<size_t> seen;
        for (int i = 0; i < 40; ++i) {
            g.coins().release(160, 200, g.coins().roundStart() + row.ageMs);
            seen.insert(g.liveCoins().size());
            g.coins().reset();
        }
        EXPECT_EQ(seen, row.counts) << row.ageMs << " ms, treasure " << row.treasure;
    }
}

TEST(CoinRelease, ACrushedAdTwelveSecondsIntoARoundReleasesUpToThreeCoins) {
    PlayFieldHarness g;
    g.startRound();
    g.step();
    g.engine.clock().advance(12000);  // the round's age as the dispatcher stamps it
    std::set<size_t> seen;
    for (int i = 0; i < 30; ++i) {
        g.crushAd(160, 200);
        seen.insert(g.liveCoins().size());
        orbo::callField(g.coinManagerApi, "reset", {});
    }
    EXPECT_EQ(seen, (std::set<size_t>{1, 2, 3}));
}

TEST(CoinRelease, ABurstAlternatesSidewaysAndRises) {
    PlayFieldHarness g;
    g.own({"treasure"});
    g.startRound();
    // A coin of 22 x 22 points at density 0.1: 0.1 to 0.5 sideways and 0.5 up, in points per second.
    const double mass = 22.0 * 22.0 / (30.0 * 30.0) * 0.1;
    std::set<double> firstDirections;
    for (int burst = 0; burst < 12; ++burst) {
        g.crushAd(160, 200);
        const auto coins = g.liveCoins();
        ASSERT_EQ(coins.size(), 5u);
        double previous = 0;
        for (size_t i = 0; i < coins.size(); ++i) {
            EXPECT_DOUBLE_EQ(coins[i]->x(), 160);
            EXPECT_DOUBLE_EQ(coins[i]->y(), 200);
            const auto v = g.engine.physics().bodyOf(*coins[i])->linearVelocity();
            EXPECT_NEAR(v.y, -0.5 / mass * 30, 0.5);
            EXPECT_GE(std::abs(v.x), 0.1 / mass * 30 - 0.5);
            EXPECT_LE(std::abs(v.x), 0.5 / mass * 30 + 0.5);
            if (i > 0) {
                EXPECT_LT(v.x * previous, 0) << "coin " << i;
            }
            previous = v.x;
        }
        firstDirections.insert(g.engine.physics().bodyOf(*coins[0])->linearVelocity().x > 0 ? 1 : -1);
        g.coins().reset();
    }
    EXPECT_EQ(firstDirections, (std::set<double>{-1, 1}));  // the first coin goes either way
}

TEST(Coin, ACoinCarriesItsKindsValueAndDepthAndASmallBodyInTheSceneRoot) {
    PlayFieldHarness g;
    const Value coinModule = g.fw.require("com.zarbix.controller.Coin");
    const TableRef kinds = orbo::getField(g.coinManagerApi, "kinds").asTable();
    for (const char* name : {"gold", "nickel", "dime", "ruby", "diamond"}) {
        SCOPED_TRACE(name);
        const TableRef kind = kinds->get(name).asTable();
        const Value coin = orbo::callField(coinModule, "new", {Value(kind), 100, 150});
        const ObjectRef c = coin.asObject();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->get("kind"), Value("coin"));
        EXPECT_EQ(c->get("value"), kind->get("value"));
        EXPECT_EQ(c->get("canPickup"), Value(false));
        EXPECT_EQ(c->get("ticks"), Value(0));
        EXPECT_EQ(c->get("z").asNumber(), 6 + kind->get("rarity").asNumber());
        EXPECT_EQ(c->parent(), g.root);
        EXPECT_DOUBLE_EQ(c->x(), 100);
        const auto body = g.engine.physics().bodyOf(*c);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
        EXPECT_TRUE(body->isFixedRotation());
        // A 22-point square centred on the coin.
        const auto hit = g.engine.physics().rayCastClosest({100, 100}, {100, 150});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, c);
        EXPECT_NEAR(hit->point.y, 139, 0.05);
        orbo::callField(coin, "clean", {coin});
        EXPECT_FALSE(c->isLive());
        g.step();
        EXPECT_FALSE(g.engine.physics().bodyOf(*c));
    }
    // Rarer coins are drawn above commoner ones.
    const Value gold = orbo::callField(coinModule, "new", {kinds->get("gold"), 100, 150});
    const Value diamond = orbo::callField(coinModule, "new", {kinds->get("diamond"), 100, 150});
    const Value nickel = orbo::callField(coinModule, "new", {kinds->get("nickel"), 100, 150});
    const auto& order = static_cast<engine::Group&>(*g.root);
    EXPECT_LT(order.indexOf(*gold.asObject()), order.indexOf(*nickel.asObject()));
    EXPECT_LT(order.indexOf(*nickel.asObject()), order.indexOf(*diamond.asObject()));
}

TEST(Coin, ACoinMayBePickedUpFromItsSixthTickOnAndIsCollectedOnce) {
    PlayFieldHarness g;
    g.record("COIN", {"x", "y", "coinValue"});
    g.own({"nickel"});
    g.startRound();
    g.crushAd(150, 100);
    ASSERT_EQ(g.liveCoins().size(), 1u);
    const ObjectRef coin = g.liveCoins()[0];
    for (int frame = 1; frame <= 8; ++frame) {
        g.step();
        EXPECT_EQ(coin->get("ticks").asNumber(), std::min(frame, 6)) << frame;
        EXPECT_EQ(coin->get("canPickup").truthy(), frame >= 6) << frame;
    }
    // While the `game` loop is paused nothing ticks.
    g.crushAd(150, 100);
    const ObjectRef second = g.liveCoins()[1];
    orbo::loop(g.fw).pause("game");
    g.step(10);
    EXPECT_EQ(second->get("ticks"), Value(0));
    orbo::loop(g.fw).resume("game");

    const double x = coin->x(), y = coin->y();
    const Value c(coin);
    orbo::callField(c, "pickup", {c});
    orbo::callField(c, "pickup", {c});
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_EQ(g.events[0], "pickup x=" + Value(x).toText() + " y=" + Value(y).toText() + " coinValue=" + coin->get("value").toText());
    EXPECT_TRUE(coin->isLive());  // it goes a millisecond later, with its sound
    EXPECT_FALSE(g.soundPlaying("sfx/coin.wav"));
    g.step();
    EXPECT_FALSE(coin->isLive());
    EXPECT_TRUE(g.soundPlaying("sfx/coin.wav"));
    g.step();
    EXPECT_FALSE(g.engine.physics().bodyOf(*coin));
    orbo::callField(c, "pickup", {c});
    EXPECT_EQ(g.events.size(), 1u);
}

TEST(Coin, ACoinTouchedTooEarlyStaysAndIsCollectedWhenItNextStartsTouching) {
    StandIn field;
    PlayFieldHarness& g = field.g;
    const double head = field.groundTop - 17.5 - 12.5;  // the top of his body's box
    // A coin released on his head touches him at once, before it may be picked up.
    const ObjectRef coin = field.coinAt(160, head - 11 + 1);
    g.runFor(500);
    EXPECT_TRUE(coin->get("canPickup").truthy());
    EXPECT_TRUE(g.events.empty());  // still resting on him: the touch began too early
    EXPECT_TRUE(coin->isLive());
    EXPECT_NEAR(coin->y(), head - 11, 1);
    // Lifted off and dropped again, it starts touching anew and is collected.
    coin->setPosition(160, field.groundTop - 80);
    g.runFor(500);
    EXPECT_EQ(g.events, std::vector<std::string>{"pickup coinValue=1"});
    EXPECT_FALSE(coin->isLive());
}

TEST(Coin, ACoinTouchingBothOfTheKnightsShapesAtOnceIsCountedOnce) {
    StandIn field;
    PlayFieldHarness& g = field.g;
    const ObjectRef coin = field.coinAt(190, field.groundTop - 11);
    g.runFor(300);
    ASSERT_TRUE(coin->get("canPickup").truthy());
    ASSERT_TRUE(g.events.empty());
    // Slid into his side, the coin spans his body and his feet: two contacts begin in one step.
    int began = 0;
    g.engine.physics().addCollisionListener(coin, [&began](const engine::CollisionEvent& e) {
        began += e.phase == engine::CollisionPhase::Began && e.object2->get("kind").isNil() ? 1 : 0;
    });
    g.engine.physics().bodyOf(*coin)->setLinearVelocity(-300, 0);
    g.runFor(300);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(g.events, std::vector<std::string>{"pickup coinValue=1"});
}

TEST(Coin, CoinsPassThroughAdsAndRestOnTheGround) {
    PlayFieldHarness g;
    g.startRound();
    const double groundTop = g.object("ground")->y() - 62.5;
    // A static body in the ads' category with the ads' mask across the coin's way down.
    const Value ad = orbo::callField(g.fw.global("display"), "newRect", {160, groundTop - 40, 64, 32});
    engine::BodyDefinition def;
    def.type = engine::BodyType::Static;
    auto f = engine::FixtureDefinition::box(32, 16);
    f.filter.categoryBits = 2;
    f.filter.maskBits = 7;
    def.fixtures.push_back(f);
    g.engine.physics().addBody(ad.asObject(), def);
    g.coins().release(160, groundTop - 120, g.coins().roundStart());
    g.engine.physics().bodyOf(*g.liveCoins().at(0))->setLinearVelocity(0, 0);  // straight down onto the ad
    g.runFor(2000);
    ASSERT_EQ(g.liveCoins().size(), 1u);
    EXPECT_NEAR(g.liveCoins()[0]->x(), 160, 0.01);
    EXPECT_NEAR(g.liveCoins()[0]->y(), groundTop - 11, 1);
}

TEST(CoinManager, ResetClearsTheFieldAndInitJoinsTheGameLoopOnce) {
    PlayFieldHarness g;
    g.startRound();
    orbo::callField(g.coinManagerApi, "init", {});
    const auto* game = orbo::loop(g.fw).find("game");
    ASSERT_TRUE(game);
    EXPECT_EQ(std::count(game->entries.begin(), game->entries.end(), g.coins().tickEntry()), 1);
    for (int i = 0; i < 4; ++i) g.crushAd(100 + 20 * i, 200);
    const auto coins = g.liveCoins();
    ASSERT_EQ(coins.size(), 4u);
    g.step(10);
    orbo::callField(g.coinManagerApi, "reset", {});
    EXPECT_TRUE(g.coins().spawned().empty());
    for (const auto& c : coins) EXPECT_FALSE(c->isLive());
    g.step();
    EXPECT_EQ(g.engine.physics().bodyCount(), 5u);  // the ground and the bounds
    // A second subscription to AD has no effect: one crushed ad, one burst.
    g.crushAd(100, 200);
    EXPECT_EQ(g.liveCoins().size(), 1u);
}

TEST(CoinErrors, BadKindsAndAStoppedWorldAreReportedByName) {
    GameRun g;
    g.playToRound();
    const Value coinModule = g.fw.require("com.zarbix.controller.Coin");
    try {
        orbo::callField(coinModule, "new", {"gold"});
        FAIL() << "a text is no coin kind";
    } catch (const orbo::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Coin.new: expected a coin kind with an img, got gold"), std::string::npos) << e.what();
    }
    const TableRef noSuchStill = Table::make({{"img", "coin_platinum"}, {"value", 100}, {"rarity", 200}});
    EXPECT_THROW(orbo::callField(coinModule, "new", {Value(noSuchStill)}), orbo::Error);

    // After the round's end the scene has stopped the world; an ad crushed then (a late delivery)
    // fails with a message, and nothing is half made.
    g.overRound();
    ASSERT_FALSE(g.engine.physics().isStarted());
    const auto& root = static_cast<engine::Group&>(*engine::toObject(g.scene().root));
    const size_t children = root.numChildren(), spawned = zarbix::coinManager(g.fw).spawned().size();
    g.send("AD", "close", {{"x", 100}, {"y", 100}});
    EXPECT_TRUE(g.printedContains("Coin.new: the physics world is not running")) << testing::PrintToString(g.printed);
    EXPECT_EQ(zarbix::coinManager(g.fw).spawned().size(), spawned);
    EXPECT_EQ(root.numChildren(), children);
}

TEST(Coin, TheKnightRunningOverCollectableCoinsTakesEachOnceAndTheHudCountsThem) {
    PlayFieldHarness g;
    g.record("COIN", {"coinValue"});
    g.own({"nickel"});
    g.startRound();
    const Value knight = g.render(Value(Table::make({{"player", Table::make({{"class", "~vPlayer"}, {"crown", false}})}}))).second->get("player");
    orbo::callField(knight, "init", {knight});
    g.runFor(150);
    const double groundTop = g.object("ground")->y() - 62.5;
    const double x = engine::toObject(knight)->x();
    // Two coins at rest on the grass ahead of him, and one released right on him: that one
    // touches him before it may be picked up, and he walks on without taking it.
    std::vector<ObjectRef> ahead;
    for (double dx : {50.0, 90.0}) {
        g.coins().release(x + dx, groundTop - 11, g.coins().roundStart());
        ahead.push_back(g.liveCoins().back());
        g.engine.physics().bodyOf(*ahead.back())->setLinearVelocity(0, 0);
    }
    g.coins().release(x, groundTop - 17.5, g.coins().roundStart());
    const ObjectRef early = g.liveCoins().back();
    g.engine.physics().bodyOf(*early)->setLinearVelocity(0, 0);
    g.runFor(300);
    EXPECT_TRUE(g.events.empty());
    EXPECT_TRUE(early->isLive());

    g.send("CONTROLS", "button", {{"buttonName", "arrowTouch"}, {"direction", 1}, {"buttonPhase", "began"}});
    g.runFor(1200);
    EXPECT_EQ(g.events.size(), 2u) << testing::PrintToString(g.events);
    for (const auto& c : ahead) EXPECT_FALSE(c->isLive());
    EXPECT_TRUE(early->isLive());
    double sum = 0;
    for (const auto& c : ahead) sum += c->get("value").asNumber();
    EXPECT_EQ(orbo::getField(orbo::getField(g.entry("hud"), "coinCount"), "text"), Value(Value(sum).toText()));
}
