// The HUD on the real framework: where its picture and counter sit, how it shows only during
// rounds, the count of COIN pickups with their rising labels, and the banking of a round into the
// best round, the coin balance and the lifetime total at the round's first GAME `over`.
#include <fstream>

#include <nlohmann/json.hpp>

#include "com/orbo/BitmapText.h"
#include "engine/display/Group.h"
#include "game/GameRun.h"

using namespace gametest;

namespace {

std::string countText(GameRun& g) {
    return orbo::getField(orbo::getField(g.entry("hud"), "coinCount"), "text").toText();
}

// Leaderboard.score calls, as "name=value".
std::shared_ptr<std::vector<std::string>> recordScores(GameRun& g) {
    auto scores = std::make_shared<std::vector<std::string>>();
    g.fw.global("Leaderboard").asTable()->set("score", orbo::op([scores](engine::Args a) {
        scores->push_back(engine::arg(a, 0).toText() + "=" + engine::arg(a, 1).toText());
        return Value();
    }));
    return scores;
}

// The labels the HUD floats: its children other than its picture and counter.
std::vector<std::shared_ptr<orbo::BitmapText>> labels(GameRun& g) {
    const auto hud = engine::toGroup(g.entry("hud"));
    const ObjectRef ui = engine::toObject(orbo::getField(g.entry("hud"), "coinUI"));
    const ObjectRef count = engine::toObject(orbo::getField(g.entry("hud"), "coinCount"));
    std::vector<std::shared_ptr<orbo::BitmapText>> out;
    for (const auto& c : hud->children())
        if (c != ui && c != count)
            if (auto t = std::dynamic_pointer_cast<orbo::BitmapText>(c)) out.push_back(t);
    return out;
}

}  // namespace

TEST(Hud, TheCounterSitsInTheTopLeftCornerAndShowsOnlyDuringRounds) {
    for (const char* profile : {"phone", "tablet"}) {
        SCOPED_TRACE(profile);
        GameRun g(device(profile));
        g.start();
        const double left = g.metric("screenLeft"), top = g.metric("screenTop");
        const ObjectRef hud = g.object("hud");
        EXPECT_EQ(hud->get("z"), Value(100));
        // In front of the field.
        const auto& root = static_cast<engine::Group&>(*engine::toObject(g.scene().root));
        ASSERT_EQ(hud->parent().get(), &root);
        for (const char* below : {"background", "ground", "cloudGuy"})
            EXPECT_GT(root.indexOf(*hud), root.indexOf(*g.object(below))) << below;
        EXPECT_DOUBLE_EQ(hud->alpha(), 0);
        const Value ui = orbo::getField(g.entry("hud"), "coinUI");
        const Value count = orbo::getField(g.entry("hud"), "coinCount");
        // The same handles are in the HUD render's collection.
        EXPECT_EQ(engine::toObject(ui), engine::toObject(orbo::getField(orbo::getField(g.entry("hud"), "collection"), "coinUI")));
        EXPECT_EQ(countText(g), "0");
        // Left middle anchors: the picture's left edge at left + 8, centred on top + 16; the text's
        // left edge at left + 26, centred on top + 15.
        const engine::Bounds b = engine::toObject(ui)->contentBounds();
        EXPECT_NEAR(b.xMin, left + 8, 0.01);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, top + 16, 0.01);
        const auto text = std::dynamic_pointer_cast<orbo::BitmapText>(engine::toObject(count));
        ASSERT_TRUE(text);
        const engine::Bounds t = text->row()->contentBounds();
        EXPECT_NEAR(t.xMin, left + 26, 0.6);
        EXPECT_NEAR((t.yMin + t.yMax) / 2, top + 15, 0.6);
        EXPECT_NEAR(text->row()->xScale(), 11.0 / 12.0, 1e-9);

        g.playToRound();
        g.runFor(150);
        EXPECT_GT(hud->alpha(), 0.2);
        EXPECT_LT(hud->alpha(), 0.8);
        g.runFor(200);
        EXPECT_DOUBLE_EQ(hud->alpha(), 1);
        g.overRound();
        EXPECT_DOUBLE_EQ(hud->alpha(), 0);
    }
}

TEST(Hud, PickupsAddUpWithThousandsSeparatorsAndFloatALabelEach) {
    GameRun g;
    g.playToRound();
    g.send("COIN", "pickup", {{"x", 100}, {"y", 200}, {"coinValue", 5}});
    EXPECT_EQ(countText(g), "5");
    auto floating = labels(g);
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_EQ(floating[0]->text(), "+5");
    ASSERT_FALSE(floating[0]->row()->children().empty());
    const std::weak_ptr<engine::DisplayObject> glyph = floating[0]->row()->children().front();
    EXPECT_DOUBLE_EQ(floating[0]->row()->x(), 100);
    EXPECT_DOUBLE_EQ(floating[0]->row()->y(), 190);
    const engine::Bounds b = floating[0]->row()->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 100, 0.01);  // centred on the coin
    g.runFor(375);
    EXPECT_LT(floating[0]->row()->y(), 180);  // eased out: most of the 20 points in the first half
    EXPECT_GT(floating[0]->row()->alpha(), 0);
    g.runFor(400);
    EXPECT_FALSE(floating[0]->isLive());
    EXPECT_TRUE(labels(g).empty());
    // Gone from the screen, it is gone from memory too, glyphs and all: long play must not pile
    // up the labels of every pickup.
    const std::weak_ptr<orbo::BitmapText> faded = floating[0];
    floating.clear();
    EXPECT_TRUE(faded.expired());
    EXPECT_TRUE(glyph.expired());

    for (double v : {1000.0, 50.0, 10.0, 1.0}) g.send("COIN", "pickup", {{"x", 100}, {"y", 200}, {"coinValue", v}});
    EXPECT_EQ(countText(g), "1,066");
    EXPECT_EQ(labels(g).size(), 4u);
    for (int i = 0; i < 200; ++i) g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", 5000}});
    EXPECT_EQ(countText(g), "1,001,066");
    // The game-over screen shows the round's count; the next round starts from nothing.
    g.overRound();
    EXPECT_EQ(countText(g), "1,001,066");
    g.replayRound();
    EXPECT_EQ(countText(g), "0");
}

TEST(Hud, TheFirstOverOfARoundBanksItsCoins) {
    struct Row {
        double bestBefore, coinsBefore, totalBefore, roundCoins, bestAfter;
    };
    const std::vector<Row> rows = {
        {0, 0, 0, 0, 0},
        {0, 100, 500, 37, 37},
        {50, 1000, 5000, 37, 50},  // fewer than the best: unchanged, but still reported
        {37, 0, 0, 37, 37},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roundCoins);
        GameRun g;
        g.start();
        const auto scores = recordScores(g);
        g.data().set(Value("bestRound"), row.bestBefore);
        g.data().set(Value("coins"), row.coinsBefore);
        g.data().set(Value("totalCollectedCoins"), row.totalBefore);
        g.playToRound();
        if (row.roundCoins > 0) g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", row.roundCoins}});
        g.overRound();
        g.send("GAME", "over");  // a second over in the same round changes nothing
        // Nor does a payout that comes before the round has stopped: the banked count is final.
        g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", 50}});
        EXPECT_EQ(g.stored("bestRound"), Value(row.bestAfter));
        EXPECT_EQ(g.stored("coins"), Value(row.coinsBefore + row.roundCoins));
        EXPECT_EQ(g.stored("totalCollectedCoins"), Value(row.totalBefore + row.roundCoins));
        // Reported once: the best round, and the lifetime total (by the game-over screen).
        EXPECT_EQ(*scores, (std::vector<std::string>{"BestRound=" + Value(row.bestAfter).toText(),
                                                     "Coins=" + Value(row.totalBefore + row.roundCoins).toText()}));
        // The counter keeps the round for the game-over screen, which reads it from the current
        // scene's `hud` entry, directly or through the HUD render's collection.
        EXPECT_EQ(countText(g), Value(row.roundCoins).toText());
        const Value hud = orbo::getField(orbo::getField(orbo::callField(g.fw.global("Stage"), "getCurrentScene", {}), "collection"), "hud");
        EXPECT_EQ(orbo::getField(orbo::getField(orbo::getField(hud, "collection"), "coinCount"), "text"), Value(Value(row.roundCoins).toText()));
        // The round is on disk at once.
        std::ifstream in(g.data().pathOf("orbo_persistent"));
        const auto saved = nlohmann::json::parse(in);
        EXPECT_EQ(saved["bestRound"].get<double>(), row.bestAfter);
        EXPECT_EQ(saved["coins"].get<double>(), row.coinsBefore + row.roundCoins);
        EXPECT_EQ(saved["totalCollectedCoins"].get<double>(), row.totalBefore + row.roundCoins);
    }
}

TEST(Hud, EachRoundBanksOnceAndABestRoundStoredAsTextCountsAsANumber) {
    GameRun g;
    g.start();
    const auto scores = recordScores(g);
    g.data().set(Value("bestRound"), "12");
    g.playToRound();
    g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", 9}});
    g.overRound();
    EXPECT_EQ(g.stored("bestRound"), Value("12"));
    g.replayRound();
    g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", 25}});
    g.overRound();
    g.overRound();
    EXPECT_EQ(g.stored("bestRound"), Value(25));
    EXPECT_EQ(g.stored("coins"), Value(34));
    EXPECT_EQ(g.stored("totalCollectedCoins"), Value(34));
    EXPECT_EQ(*scores, (std::vector<std::string>{"BestRound=12", "Coins=9", "BestRound=25", "Coins=34"}));
}

TEST(Hud, AFailingLeaderboardDoesNotCostTheRound) {
    GameRun g;
    g.start();
    g.fw.global("Leaderboard").asTable()->set("score", orbo::op([](engine::Args) -> Value {
        throw std::runtime_error("the game network is unreachable");
    }));
    g.playToRound();
    g.send("COIN", "pickup", {{"x", 10}, {"y", 10}, {"coinValue", 40}});
    g.overRound();
    EXPECT_TRUE(g.printedContains("the game network is unreachable"));
    EXPECT_EQ(g.stored("bestRound"), Value(40));
    EXPECT_EQ(g.stored("coins"), Value(40));
    EXPECT_EQ(g.stored("totalCollectedCoins"), Value(40));
    std::ifstream in(g.data().pathOf("orbo_persistent"));
    EXPECT_EQ(nlohmann::json::parse(in)["coins"].get<double>(), 40);
    EXPECT_DOUBLE_EQ(g.object("hud")->alpha(), 0);
}
