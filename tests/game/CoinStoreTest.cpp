// The coin store on the real framework and assets: rendered through Stage as the game-over screen
// renders it, driven with real touches on its arrows, buy and close buttons and on the
// celebration, checking what it shows, the coins and flags it stores (and saves), the events it
// sends and the achievements it reports.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/Display.h"
#include "game/ScreenHelpers.h"

using namespace gametest;

namespace {

constexpr double kOpeningMs = 250;  // past the 200 ms opening fade

// Holds a prepared harness and one opened store. It is a plain struct so that the fixture below
// can inherit it, while table-driven tests build a new one per case and no balance, flag or
// recorded event carries over.
struct StoreRun {
    GameHarness g;
    ObjectRef root;
    Value store;

    // Only the harness is prepared here. The view waits for open(), so a test can first attach
    // recorders and counters or change the stored data.
    StoreRun() { g.prepare(); }

    // Sets the balance before rendering, since the store draws its opening total from it. With
    // settle false it returns while the opening fade still runs, when the controls do not react
    // yet.
    void open(double coins, bool settle = true) {
        g.data().set(Value("coins"), Value(coins));
        auto [r, collection] = g.render(Value(Table::list({"gameOver.vStore"})));
        root = r;
        // The view was passed in a list, so it is found by its position, counted from 1, and not
        // by a name.
        store = collection->get(Value(1));
        EXPECT_TRUE(engine::toObject(store)) << "the store view";
        if (settle) g.runFor(kOpeningMs);
    }
    Value part(const char* name) { return orbo::getField(store, name); }
    std::string title() { return textOf(part("itemTitle")); }
    // The stored balance, not the text on screen. The two can differ for a moment, as after free
    // coins.
    double coins() { return g.stored("coins").asNumber(); }

    // Pages right until the item of that title is shown (at most once round the list).
    void pageTo(const std::string& itemTitle) {
        // The title is checked before each tap, so an item already shown costs none. The bound
        // stops a misspelt title from paging for ever; the check after the loop then fails.
        for (int i = 0; i < 11 && title() != itemTitle; ++i) tapOn(g, part("rightArrow"));
        EXPECT_EQ(title(), itemTitle);
    }
    // Needs a celebration on screen. The wait outlasts its 100 ms fade-in, during which a tap
    // would be swallowed and the celebration would stay.
    void dismissCelebration() {
        g.runFor(150);
        g.tap(160, 240);
    }
    // Returns the raw text of the save, to tell what reached the disk from what is only in memory.
    // A file that cannot be opened gives an empty string.
    std::string savedFile() {
        std::ifstream in(g.data().pathOf("orbo_persistent"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

struct CoinStore : ::testing::Test, StoreRun {};

TEST_F(CoinStore, OpensOnTheFirstItemAndPagesRoundTheListBothWays) {
    open(0);
    EXPECT_EQ(title(), "candy");
    EXPECT_EQ(textOf(part("itemCoinCost")), "100");
    EXPECT_TRUE(visible(part("buyButton")));
    EXPECT_FALSE(visible(part("soldButton")));
    EXPECT_EQ(textOf(part("totalCoins")), "0");

    struct Step {
        const char* arrow;
        const char* title;
        const char* cost;  // nullptr: no cost shown
    };
    // The rows are one continuous walk from "candy", so each depends on the row before it. Two
    // steps left and two right cross the end of the list in both directions, and the last two go
    // on into it.
    const Step steps[] = {
        {"leftArrow", "beat the game", "1,000,000"},  // before the first comes the last
        {"leftArrow", "castle upgrade", "100,000"},
        {"rightArrow", "beat the game", "1,000,000"},
        {"rightArrow", "candy", "100"},  // past the last comes the first
        {"rightArrow", "unlimited candies", nullptr},
        {"rightArrow", "bubble (1 use)", "2,000"},
    };
    for (const Step& s : steps) {
        tapOn(g, part(s.arrow));
        EXPECT_EQ(title(), s.title) << s.arrow;
        EXPECT_EQ(visible(part("itemCoinCost")), s.cost != nullptr) << s.title;
        EXPECT_EQ(visible(part("coinIcon")), s.cost != nullptr) << s.title;
        // A null cost means the text is hidden, and a string must not be compared with a null
        // pointer.
        if (s.cost) {
            EXPECT_EQ(textOf(part("itemCoinCost")), s.cost) << s.title;
        }
    }
    // The walk ended on the bubble, so this is the bubble's description.
    EXPECT_EQ(orbo::getField(part("itemDescription"), "text"), Value("take 3 hits without being flattened"));
}

TEST(CoinStoreBuying, BuysOnlyWhatTheBalanceCoversAndSavesTheFlag) {
    struct Case {
        const char* title;
        const char* id;
        double coins;
        bool bought;
        double left;
        const char* balanceShown;
        const char* extraAchievement;  // besides "You Figured It Out" on every purchase
    };
    // Each row gives the balance before and after. For the dime, 1,234,567 - 1,228,567 means a
    // cost of 6,000; the shown balance also checks the thousands separators.
    const Case cases[] = {
        {"candy", "candy", 100, true, 0, "0", nullptr},      // exactly the cost
        {"candy", "candy", 99, false, 99, "99", nullptr},    // one coin short: nothing happens
        {"dime", "dime", 1234567, true, 1228567, "1,228,567", nullptr},
        {"castle upgrade", "castle_upgrade", 99999, false, 99999, "99,999", nullptr},
        {"castle upgrade", "castle_upgrade", 100000, true, 0, "0", "com.zarbix.achievement.livinglarge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" with ") + std::to_string(static_cast<long>(c.coins)));
        StoreRun s;
        s.g.record("STORE", {"target"});
        s.open(c.coins);
        s.pageTo(c.title);
        tapOn(s.g, s.part("buyButton"));
        const std::string flag = std::string("store.") + c.id;
        // A refused purchase must leave the flag at false, not nil: known items have a flag from
        // the start.
        EXPECT_EQ(s.g.stored(flag.c_str()), Value(c.bought));
        EXPECT_EQ(s.coins(), c.left);
        EXPECT_EQ(textOf(s.part("totalCoins")), c.balanceShown);
        EXPECT_EQ(s.g.events, c.bought ? std::vector<std::string>{std::string("purchase target=") + c.id} : std::vector<std::string>{});
        EXPECT_EQ(visible(s.part("soldButton")), c.bought);
        EXPECT_EQ(visible(s.part("buyButton")), !c.bought);
        // Searches the raw JSON, so it relies on there being no space after the colon. The opening
        // quote keeps a longer id with the same ending from matching.
        const bool saved = s.savedFile().find(std::string("\"") + c.id + "\":true") != std::string::npos;
        EXPECT_EQ(saved, c.bought);
        EXPECT_EQ(requestsFor(s.g, "unlockAchievement", "com.zarbix.achievement.youfigureditout"), c.bought ? 1 : 0);
        if (c.extraAchievement) {
            EXPECT_EQ(requestsFor(s.g, "unlockAchievement", c.extraAchievement), 1);
        }
        // The bare word matches every achievement id used here, so this is the total: 2 for the
        // bought castle upgrade, 1 for another purchase, 0 for a refusal. An unexpected extra one
        // would show up.
        EXPECT_EQ(requestsFor(s.g, "unlockAchievement", "achievement"), (c.bought ? 1 : 0) + (c.extraAchievement ? 1 : 0));
        if (c.bought) s.dismissCelebration();
    }
}

TEST_F(CoinStore, UnlimitedCandiesAreFreeAndMakeBothCandyItemsSold) {
    g.record("STORE", {"target"});
    open(50);
    pageTo("unlimited candies");
    tapOn(g, part("buyButton"));
    EXPECT_EQ(g.events, (std::vector<std::string>{"purchase target=unlimited_candies"}));
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(g.stored("store.unlimited_candies"), Value(true));
    EXPECT_NE(savedFile().find("\"unlimited_candies\":true"), std::string::npos);
    EXPECT_TRUE(visible(part("buyButton"))) << "not redrawn until shown again";
    dismissCelebration();
    // Paging away and back redraws each item. Candy now counts as sold although the only purchase
    // was of the unlimited candies.
    tapOn(g, part("leftArrow"));
    EXPECT_EQ(title(), "candy");
    EXPECT_TRUE(visible(part("soldButton")));
    EXPECT_FALSE(visible(part("buyButton")));
    tapOn(g, part("rightArrow"));
    EXPECT_TRUE(visible(part("soldButton")));
    EXPECT_EQ(requestsFor(g, "unlockAchievement", "com.zarbix.achievement.sugarhigh"), 1);
    EXPECT_EQ(requestsFor(g, "unlockAchievement", "com.zarbix.achievement.youfigureditout"), 1);
}

TEST_F(CoinStore, TheCelebrationSwallowsTouchesUntilItHasFadedInAndThenGoesOnTheFirstTouch) {
    open(100);
    const size_t before = g.engine.display().stage()->children().size();
    tapOn(g, part("buyButton"));
    const size_t during = g.engine.display().stage()->children().size();
    EXPECT_EQ(during, before + 5) << "layer, scroll, paragraph, item name and catcher";
    g.tap(160, 240);  // inside the 100 ms fade-in: swallowed
    EXPECT_EQ(g.engine.display().stage()->children().size(), during);
    // The celebration covers the store: its arrows take nothing meanwhile.
    g.runFor(120);
    // New objects are appended to the stage in the order named above, so the item name, fourth of
    // the five, is at before + 3.
    const Value name = g.engine.display().stage()->children()[before + 3];
    EXPECT_EQ(textOf(Value(name)), "candy");
    // Began and ended are sent apart to show which one dismisses. The point is far from the
    // centre, since a touch anywhere should do.
    g.touch(engine::TouchPhase::Began, 300, 50);
    EXPECT_EQ(g.engine.display().stage()->children().size(), during) << "waits for the touch to end";
    g.touch(engine::TouchPhase::Ended, 300, 50);
    EXPECT_EQ(g.engine.display().stage()->children().size(), before + 1) << "only the fading layer is left";
    g.runFor(120);
    EXPECT_EQ(g.engine.display().stage()->children().size(), before);
    EXPECT_TRUE(live(store)) << "the store stays open for every item but the last";
    EXPECT_EQ(title(), "candy");
    EXPECT_TRUE(visible(part("soldButton")));
}

TEST_F(CoinStore, BuyingTheLastItemClosesTheStoreAfterTheCelebrationAndAsksForTheEnding) {
    AdHocCounter closing(g, "closing_store_menu");
    g.record("NAVIGATION");
    open(1000000);
    // One step left of the first item wraps round to the last.
    tapOn(g, part("leftArrow"));
    ASSERT_EQ(title(), "beat the game");
    tapOn(g, part("buyButton"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(g.stored("store.beat_the_game"), Value(true));
    // Neither the closing nor the request for the ending may come while the celebration is still
    // up; both follow its dismissal.
    EXPECT_EQ(closing.count, 0);
    EXPECT_TRUE(g.events.empty());
    dismissCelebration();
    EXPECT_EQ(closing.count, 1);
    EXPECT_EQ(g.events, (std::vector<std::string>{"play_purchased_ending"}));
    EXPECT_TRUE(root->isLive()) << "fading out";
    g.runFor(120);
    EXPECT_FALSE(root->isLive());
    EXPECT_EQ(requestsFor(g, "unlockAchievement", "com.zarbix.achievement.ransomtheprincess"), 1);
}

TEST_F(CoinStore, APurchaseOfAnUnknownItemCelebratesAnItemAndSetsNoFlag) {
    open(0);
    const auto flagsBefore = g.stored("store").asTable()->pairs();
    const size_t before = g.engine.display().stage()->children().size();
    // Sends the event directly, as no button offers this item. The celebration must then fall back
    // to a general name, and the flags must stay as they were.
    g.send("STORE", "purchase", {{"target", "golden_goose"}});
    ASSERT_EQ(g.engine.display().stage()->children().size(), before + 5);
    EXPECT_EQ(textOf(Value(g.engine.display().stage()->children()[before + 3])), "an item");
    EXPECT_EQ(g.stored("store").asTable()->pairs(), flagsBefore);
    EXPECT_TRUE(g.stored("store.golden_goose").isNil());
    EXPECT_EQ(requestsFor(g, "unlockAchievement", "com.zarbix.achievement.youfigureditout"), 1);
}

TEST_F(CoinStore, FreeCoinsAddAtOnceAndShowAQuarterSecondLater) {
    open(40);
    pageTo("candy");
    EXPECT_TRUE(visible(part("buyButton")));
    // Free coins raise the balance, 40 + 250 = 290, but must not count as collected, so this total
    // has to stay at 500.
    g.data().set(Value("totalCollectedCoins"), Value(500));
    g.send("STORE", "freeCoins", {{"amount", 250}});
    EXPECT_EQ(coins(), 290);
    EXPECT_EQ(g.stored("totalCollectedCoins"), Value(500));
    EXPECT_EQ(textOf(part("totalCoins")), "40");
    g.runFor(200);
    EXPECT_EQ(textOf(part("totalCoins")), "40");
    g.runFor(100);
    EXPECT_EQ(textOf(part("totalCoins")), "290");
    const double groupX = orbo::getField(part("totalCoinsGroup"), "x").asNumber();
    // The wider number changes the group's width, so its x must be worked out again, to minus half
    // the new width, to keep it centred.
    EXPECT_NEAR(groupX, -orbo::getField(part("totalCoinsGroup"), "width").asNumber() / 2, 1e-9);
    tapOn(g, part("buyButton"));  // the free coins pay for it
    EXPECT_EQ(coins(), 190);
}

TEST_F(CoinStore, ControlsLiveOnlyBetweenTheOpeningFadeAndClosing) {
    AdHocCounter closing(g, "closing_store_menu");
    // 5,000 coins easily cover the candy, so an unchanged balance shows that the button was dead
    // and not that the money was short.
    open(5000, false);
    tapOn(g, part("rightArrow"));  // during the opening fade
    g.runFor(100);
    tapOn(g, part("buyButton"));
    EXPECT_EQ(title(), "candy");
    EXPECT_EQ(coins(), 5000);
    g.runFor(kOpeningMs);
    tapOn(g, part("closeButton"));
    EXPECT_EQ(closing.count, 1);
    // The closing event must be sent once only, however often the button is tapped while the store
    // fades out.
    tapOn(g, part("closeButton"));  // during the closing fade
    tapOn(g, part("buyButton"));
    EXPECT_EQ(closing.count, 1);
    EXPECT_EQ(coins(), 5000);
    g.runFor(150);
    EXPECT_FALSE(root->isLive());
}

TEST_F(CoinStore, TheDimmerSwallowsTouchesAroundTheStoreWhileItIsLive) {
    open(0);
    // Something that would take touches beneath the store.
    Value below = orbo::callField(Value(g.fw.engineNamespace("display")), "newRect", {160, 460, 320, 40});
    // The rectangle is made after the store and would lie above it, so it is moved to the back for
    // the dimmer to cover it.
    engine::toObject(below)->toBack();
    int touched = 0;
    orbo::callField(below, "addEventListener", {below, "touch", orbo::op([&touched](Args) {
                                                     ++touched;
                                                     return Value(true);
                                                 })});
    g.tap(160, 470);
    EXPECT_EQ(touched, 0);
    tapOn(g, part("closeButton"));
    g.runFor(150);
    g.tap(160, 470);
    EXPECT_EQ(touched, 2) << "began and ended reach it once the store is gone";
}

TEST(CoinStoreFromTheTitle, ClosingRemovesTheWholeOverlayWithTheTitleDimmer) {
    GameHarness g;
    g.prepare();
    AdHocCounter closing(g, "closing_store_menu");
    auto dimmer = Table::make({{"width", 320}, {"height", 480}, {"color", Value(Table::list({0, 0, 0, 0.9}))}, {"alpha", 0},
                               {"z", 0}, {"_orient", true}, {"_x", 0.5}, {"_y", 0.5}});
    // The dimmer and the store are rendered together under one root and found by name. Closing the
    // store must therefore take the dimmer away too.
    auto [root, collection] = g.render(Value(Table::make({{"dimmer", Value(dimmer)}, {"store", "gameOver.vStore"}})));
    const Value store = collection->get("store");
    g.runFor(kOpeningMs);
    EXPECT_EQ(textOf(orbo::getField(store, "itemTitle")), "candy");
    tapOn(g, orbo::getField(store, "closeButton"));
    EXPECT_EQ(closing.count, 1);
    g.runFor(120);
    EXPECT_FALSE(root->isLive());
    EXPECT_FALSE(live(collection->get("dimmer")));
}

// A save whose purchases are not a table (a hand-edited `store`) cannot record an item: the player
// is then not charged either, in what the store holds and in what it saved.
TEST(CoinStoreBuying, APurchaseThatCannotBeRecordedChargesNothing) {
    // A string and a number stand for the ways the value can fail to be a table.
    for (const Value& broken : {Value("candy"), Value(5)}) {
        SCOPED_TRACE(broken.toText());
        StoreRun s;
        s.g.record("STORE", {"target"});
        s.g.data().set(Value("store"), broken);
        s.open(100);
        // Puts the 100 coins on disk before the attempt, so the file read afterwards has a balance
        // to compare even if the refused purchase saves nothing.
        s.g.data().save();
        s.pageTo("candy");
        tapOn(s.g, s.part("buyButton"));
        EXPECT_EQ(s.coins(), 100);
        EXPECT_EQ(textOf(s.part("totalCoins")), "100");
        EXPECT_EQ(s.g.stored("store"), broken);
        EXPECT_EQ(nlohmann::json::parse(s.savedFile())["coins"], 100);
        EXPECT_TRUE(s.g.events.empty());
        EXPECT_TRUE(visible(s.part("buyButton")));
        bool said = false;
        // The refusal must also leave a message in the log; any line containing the phrase will
        // do.
        for (const auto& line : s.g.engine.log().lines()) said |= line.find("cannot be recorded") != std::string::npos;
        EXPECT_TRUE(said);
    }
}
