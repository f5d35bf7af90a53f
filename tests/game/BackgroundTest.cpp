// The background on the real framework: the sky over the whole screen, the castle and the clouds
// where they belong on several devices, the clouds' drift (which never pauses), and the castle's
// payouts (only while the `game` loop runs), its upgrade and the progress reset.
#include <set>

#include "com/orbo/loop.h"
#include "game/PlayFieldHarness.h"

using namespace gametest;

namespace {

engine::Point centre(const engine::Bounds& b) { return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}; }

ObjectRef castleOf(PlayFieldHarness& g) { return engine::toObject(orbo::getField(g.entry("background"), "castle")); }
std::vector<ObjectRef> cloudsOf(PlayFieldHarness& g) {
    std::vector<ObjectRef> clouds;
    for (const Value& c : orbo::getField(g.entry("background"), "clouds").asTable()->items()) clouds.push_back(engine::toObject(c));
    return clouds;
}

// The frames (counted from 1 after the call) at which COIN pickups arrive within `frames`, with
// their values.
std::vector<std::pair<int, double>> payouts(PlayFieldHarness& g, int frames) {
    std::vector<std::pair<int, double>> seen;
    int frame = 0;
    const Value handler = orbo::handler([&](const TableRef& r) { seen.emplace_back(frame, r->get("coinValue").asNumber()); });
    orbo::dispatcher(g.fw).subscribe(Value(orbo::events(g.fw).ns("COIN")), handler);
    for (frame = 1; frame <= frames; ++frame) g.step();
    orbo::dispatcher(g.fw).unsubscribe(Value(orbo::events(g.fw).ns("COIN")), handler);
    return seen;
}

}  // namespace

TEST(Background, TheSkyOverhangsEveryEdgeAndTheCastleAndCloudsSitOnIt) {
    for (const char* profile : {"phone", "tablet", "android-large"}) {
        for (bool upgraded : {false, true}) {
            SCOPED_TRACE(std::string(profile) + (upgraded ? " upgraded" : ""));
            PlayFieldHarness g(device(profile), upgraded ? std::vector<std::string>{"castle_upgrade"} : std::vector<std::string>{});
            const double cx = g.metric("centerX"), cy = g.metric("centerY");
            const double w = g.metric("screenWidth") + 200, h = g.metric("screenHeight") + 200;
            const ObjectRef view = g.object("background");
            EXPECT_DOUBLE_EQ(view->x(), cx);
            EXPECT_DOUBLE_EQ(view->y(), cy);
            EXPECT_EQ(view->get("z"), Value(-1));
            EXPECT_EQ(static_cast<engine::Group&>(*g.root).children().front(), view);  // behind everything

            const ObjectRef sky = engine::toObject(orbo::getField(g.entry("background"), "sky"));
            const engine::Bounds s = sky->contentBounds();
            EXPECT_NEAR(s.xMin, g.metric("screenLeft") - 100, 1e-9);
            EXPECT_NEAR(s.xMax, g.metric("screenRight") + 100, 1e-9);
            EXPECT_NEAR(s.yMin, g.metric("screenTop") - 100, 1e-9);
            EXPECT_NEAR(s.yMax, g.metric("screenBottom") + 100, 1e-9);

            const ObjectRef castle = castleOf(g);
            const engine::Bounds c = castle->contentBounds();
            EXPECT_NEAR(c.width(), 106, 1e-9);
            EXPECT_NEAR(c.height(), upgraded ? 174 : 99, 1e-9);
            EXPECT_NEAR(centre(c).x, cx, 1e-9);
            EXPECT_NEAR(centre(c).y, cy - (upgraded ? 0.05 : 0.1) * h, 1e-9);
            EXPECT_DOUBLE_EQ(castle->alpha(), upgraded ? 0.6 : 0.4);

            const auto clouds = cloudsOf(g);
            ASSERT_EQ(clouds.size(), 3u);
            const engine::Point expected[] = {{cx - 0.2 * w, cy - 0.3 * h}, {cx + 0.2 * w, cy - 0.25 * h}, {cx, cy - 0.05 * h}};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(centre(clouds[i]->contentBounds()).x, expected[i].x, 1e-9) << i;
                EXPECT_NEAR(centre(clouds[i]->contentBounds()).y, expected[i].y, 1e-9) << i;
            }
            // Drawing order: sky, the earth below the grass, castle, clouds.
            const auto parent = sky->parent();
            EXPECT_EQ(parent->indexOf(*sky), 0);
            EXPECT_EQ(parent->indexOf(*castle), 2);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(parent->indexOf(*clouds[i]), 3 + i);
        }
    }
}

TEST(Background, CloudsDriftEveryFrameAlsoWhileTheGameLoopIsPausedAndWrapAtTheirBounds) {
    PlayFieldHarness g;
    ASSERT_TRUE(orbo::loop(g.fw).find("game")->paused);  // attaching the background paused it
    const ObjectRef view = g.object("background");
    const double leftBound = view->x() - view->contentWidth(), rightBound = view->x() + view->contentWidth();
    std::set<double> speeds;
    for (const auto& cloud : cloudsOf(g)) {
        const double dir = cloud->get("dir").asNumber(), speed = cloud->get("speed").asNumber();
        EXPECT_TRUE(dir == 1 || dir == -1);
        EXPECT_TRUE(std::set<double>({0.02, 0.04, 0.06, 0.08, 0.1}).count(std::round(speed * 100) / 100)) << speed;
        EXPECT_DOUBLE_EQ(cloud->get("halfWidth").asNumber(), cloud->contentWidth() / 2);
        const double x = cloud->x();
        g.step(30);
        EXPECT_NEAR(cloud->x(), x + 30 * dir * speed, 1e-9);
    }
    // A cloud past its bound turns up at the bound its new direction leads away from.
    std::set<std::string> outcomes;
    const ObjectRef cloud = cloudsOf(g)[0];
    const double half = cloud->get("halfWidth").asNumber();
    for (int i = 0; i < 40; ++i) {
        const bool left = i % 2 == 0;
        cloud->set("dir", left ? -1 : 1);
        cloud->set("speed", 0.1);
        cloud->setX(left ? leftBound + half + 0.05 : rightBound + half - 0.05);
        g.step();
        const double dir = cloud->get("dir").asNumber();
        EXPECT_DOUBLE_EQ(cloud->x(), dir > 0 ? leftBound : rightBound);
        speeds.insert(cloud->get("speed").asNumber());
        outcomes.insert(std::string(left ? "left" : "right") + (dir > 0 ? "->right" : "->left"));
    }
    EXPECT_EQ(outcomes.size(), 4u);
    EXPECT_GT(speeds.size(), 2u);
    // Short of the bound it keeps going.
    cloud->set("dir", -1);
    cloud->set("speed", 0.1);
    cloud->setX(leftBound + half + 0.15);
    g.step();
    EXPECT_NEAR(cloud->x(), leftBound + half + 0.05, 1e-9);
}

TEST(Background, TheCastlePaysTenCoinsEvery302FramesOfTheGameLoop) {
    PlayFieldHarness g;
    EXPECT_TRUE(payouts(g, 305).empty());  // the title screen: the game loop is paused
    g.startRound();
    const auto seen = payouts(g, 302 * 3);
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{302, 10}, {604, 10}, {906, 10}}));
    // Paused mid-way, the counter carries over.
    g.step(200);
    orbo::loop(g.fw).pause("game");
    EXPECT_TRUE(payouts(g, 305).empty());
    orbo::loop(g.fw).resume("game");
    EXPECT_EQ(payouts(g, 150), (std::vector<std::pair<int, double>>{{102, 10}}));
    // The HUD counted every payout.
    EXPECT_EQ(orbo::getField(orbo::getField(g.entry("hud"), "coinCount"), "text"), Value("40"));
}

TEST(Background, APayoutRisesFiftyPointsRightOfTheCastlesCentre) {
    PlayFieldHarness g;
    g.record("COIN", {"x", "y", "coinValue"});
    g.startRound();
    g.step(302);
    const engine::Point at = centre(castleOf(g)->contentBounds());
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_EQ(g.events[0], "pickup x=" + Value(at.x + 50).toText() + " y=" + Value(at.y).toText() + " coinValue=10");
}

TEST(Background, BoughtAfterARoundTheUpgradePaysFromTheNextRoundsFirstFrames) {
    PlayFieldHarness g;
    g.startRound();
    g.step(200);
    g.endRound();
    g.send("STORE", "purchase", {{"target", "castle_upgrade"}});  // the store on the game-over screen
    EXPECT_TRUE(payouts(g, 100).empty());                         // nothing between rounds
    g.startRound("replay");
    // The counter stood at 200, past the upgraded interval: the first payout comes at once.
    EXPECT_EQ(payouts(g, 130), (std::vector<std::pair<int, double>>{{1, 50}, {63, 50}, {125, 50}}));
}

TEST(Background, TheUpgradePays50Every62FramesAndAResetBringsTheSmallCastleBack) {
    PlayFieldHarness g;
    g.startRound();
    const ObjectRef small = castleOf(g);
    g.send("STORE", "purchase", {{"target", "double_jump"}});
    EXPECT_EQ(castleOf(g), small);
    g.send("STORE", "purchase", {{"target", "castle_upgrade"}});
    EXPECT_EQ(g.stored("store.castle_upgrade"), Value(true));
    EXPECT_FALSE(small->isLive());
    const ObjectRef big = castleOf(g);
    ASSERT_TRUE(big && big->isLive());
    EXPECT_NEAR(big->contentHeight(), 174, 1e-9);
    EXPECT_DOUBLE_EQ(big->alpha(), 0.6);
    EXPECT_EQ(big->parent()->children().back(), big);  // on top of the background, clouds included
    // The counter carries on: from 0 it pays after 62 frames, then every 62.
    const auto seen = payouts(g, 62 * 3);
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{62, 50}, {124, 50}, {186, 50}}));

    g.data().reset();  // the options screen's game reset
    const ObjectRef again = castleOf(g);
    EXPECT_FALSE(big->isLive());
    EXPECT_NEAR(again->contentHeight(), 99, 1e-9);
    EXPECT_DOUBLE_EQ(again->alpha(), 0.4);
    EXPECT_EQ(again->parent()->children().back(), again);
    EXPECT_EQ(payouts(g, 302), (std::vector<std::pair<int, double>>{{302, 10}}));
}
