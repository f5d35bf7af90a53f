// The start-up's preparation on the real framework and assets: what a first launch persists, the
// constants, the font, the plugins and the game's events.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/GameHarness.h"

using namespace gametest;

TEST(StartUp, AFirstLaunchWritesTheDefaultsAndOwnsOnlyGold) {
    GameHarness g;
    const auto file = g.data().pathOf("orbo_persistent");
    // The file has to be absent before prepare() runs, or a save left by an earlier run could pass
    // for the one written here.
    ASSERT_FALSE(std::filesystem::exists(file));
    g.prepare();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const auto saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["coins"], 0);
    EXPECT_EQ(saved["volume"], 1);
    EXPECT_EQ(saved["music"], true);
    EXPECT_EQ(saved["sfx"], true);
    EXPECT_EQ(saved["firstLaunch"], true);
    EXPECT_EQ(saved["nagIndex"], 1);
    // The clock may move on between the save and this check, hence the two seconds of tolerance.
    EXPECT_NEAR(saved["nagTime"].get<double>(), g.engine.epochSeconds(), 2);
    int owned = 0;
    // get<bool>() throws on a value that is not boolean, so the loop also checks the type of each
    // flag. A total of 1 together with gold being true means that every other item is unowned.
    for (const auto& [flag, on] : saved["store"].items()) owned += on.get<bool>() ? 1 : 0;
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(saved["store"]["gold"], true);
    EXPECT_EQ(g.stored("store.beat_the_game"), Value(false));
    // Eight of the keys are checked by name above and the other five only by this count, so a key
    // added to the save changes the number.
    EXPECT_EQ(saved.size(), 13u);  // the twelve declared keys and firstLaunch
}

TEST(StartUp, ConstantsFontPluginsAndEventsAreInPlace) {
    GameHarness g;
    g.prepare();
    orbo::Framework& fw = g.fw;
    EXPECT_EQ(fw.global("PACKAGE"), Value("com.zarbix."));
    EXPECT_EQ(fw.global("GRID_SQUARE"), Value(32));
    EXPECT_EQ(fw.global("VERBOSE"), Value(false));
    const Value sfx = fw.global("SFX");
    for (const char* key : {"jump", "crush", "select", "coin", "ad", "adLand", "adLaunch", "ohNo", "chaChing"})
        EXPECT_TRUE(orbo::getField(sfx, key).isTable()) << key;
    const Value sprites = fw.global("SPRITES");
    // sprites appears twice: first as the table that holds the function, then as the function's
    // own self argument.
    EXPECT_TRUE(orbo::callField(sprites, "still", {sprites, "princessTitle"}).isObject());
    EXPECT_TRUE(fw.global("pixel").isTable());
    for (const char* plugin : {"Stage", "Leaderboard", "Flurry", "Multitouch", "Text"})
        EXPECT_TRUE(fw.global(plugin).isTable()) << plugin;
    EXPECT_TRUE(g.engine.input().multitouch());
    // The vector's type is spelled out because a range-for cannot deduce pairs from nested braces.
    for (const auto& [ns, phase] : std::vector<std::pair<const char*, const char*>>{
             {"GAME", "init"}, {"GAME", "pause"}, {"PLAYER", "lostCrown"}, {"AD", "impact"}, {"POW", "boom"},
             {"COIN", "pickup"}, {"CONTROLS", "button"}, {"STORE", "freeCoins"}, {"NAVIGATION", "play_purchased_ending"}})
        EXPECT_NO_THROW(orbo::events(fw).record(ns, phase)) << ns << " " << phase;
}

TEST(StartUp, StoreItemsAreListedInStoreOrderAndOnlyUnlimitedCandiesIsFree) {
    GameHarness g;
    g.prepare();
    const Value items = g.fw.global("STORE_ITEMS");
    ASSERT_TRUE(items.isTable());
    const TableRef list = items.asTable();
    // This stops the test on a wrong length, before the fixed positions 1 and 11 are read.
    ASSERT_EQ(list->length(), 11u);
    EXPECT_EQ(list->at(1).asTable()->get("storeID"), Value("candy"));
    EXPECT_EQ(list->at(1).asTable()->get("description"), Value("run faster \n jump higher."));
    EXPECT_EQ(list->at(11).asTable()->get("storeID"), Value("beat_the_game"));
    EXPECT_EQ(list->at(11).asTable()->get("coinCost"), Value(1000000));
    // Positions count from 1, so the loop includes length() itself; otherwise the eleventh item
    // would be skipped.
    for (size_t i = 1; i <= list->length(); ++i) {
        const TableRef item = list->at(i).asTable();
        // Comparing the two conditions checks both directions: unlimited_candies must have no
        // cost, and an item such as candy must have one.
        EXPECT_EQ(item->get("coinCost").isNil(), item->get("storeID") == "unlimited_candies");
        EXPECT_TRUE(g.stored(("store." + item->get("storeID").toText()).c_str()).isBool()) << item->get("storeID").toText();
    }
}
