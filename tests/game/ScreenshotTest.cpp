// Headless pictures of the game's menus on the real art, kept in the build folder
// (screenshots/*.png) for looking at; each also checks that a text it shows is drawn in its colour.
#include <filesystem>

#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "game/ScreenHelpers.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

// parent_path() drops the last component, so the folder sits beside the asset folder; the macro
// must not end in a slash, or it would land inside that folder.
const fs::path kShots = fs::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";

// Writes the frame and counts the pixels of that colour inside the object's bounds.
int shootAndCount(GameHarness& g, const std::string& name, const Value& object, testsupport::Rgba colour) {
    // Runs a frame first so that the picture includes what the test has just changed.
    g.step();
    fs::create_directories(kShots);
    const fs::path file = kShots / (name + ".png");
    EXPECT_TRUE(g.engine.display().screenshot(file)) << g.engine.display().lastError();
    auto shot = testsupport::readPng(file);
    EXPECT_TRUE(shot);
    // EXPECT_TRUE does not stop the function, so this return keeps a null picture from being read;
    // the 0 also fails the caller's threshold.
    if (!shot) return 0;
    EXPECT_EQ(shot->w, g.engine.content().pixelWidth);
    // Bounds are in content units and the picture is in pixels, hence the mapping. The casts
    // truncate and the ends are exclusive: 10.6 to 20.9 covers pixels 10 to 19.
    const auto b = g.engine.display().contentToPixels().map(boundsOf(object));
    int n = 0;
    for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); ++y)
        for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); ++x) n += testsupport::pixel(shot.get(), x, y).near(colour);
    return n;
}

}  // namespace

TEST(Screenshots, ACoinStorePage) {
    GameHarness g;
    g.prepare();
    g.data().set(Value("coins"), Value(12345));
    // Marked as owned before the render, so that the nickel page has a sold button to photograph.
    g.data().set(Value("store.nickel"), Value(true));
    // A view rendered through a one-entry list is found in the collection under index 1, not under
    // its name.
    auto [root, collection] = g.render(Value(Table::list({"gameOver.vStore"})));
    const Value store = collection->get(Value(1));
    g.runFor(250);
    for (int i = 0; i < 5; ++i) tapOn(g, orbo::getField(store, "rightArrow"));
    ASSERT_EQ(textOf(orbo::getField(store, "itemTitle")), "ruby");
    EXPECT_GT(shootAndCount(g, "coin-store-ruby", orbo::getField(store, "itemTitle"), {0xed, 0x58, 0x2e, 255}), 20);
    // Dime lies between nickel and ruby: two taps left reach nickel, and one tap right then
    // reaches dime.
    tapOn(g, orbo::getField(store, "leftArrow"));
    tapOn(g, orbo::getField(store, "leftArrow"));
    ASSERT_EQ(textOf(orbo::getField(store, "itemTitle")), "nickel");
    EXPECT_GT(shootAndCount(g, "coin-store-nickel-sold", orbo::getField(store, "soldButton"), {255, 255, 255, 255}), 20);
    tapOn(g, orbo::getField(store, "rightArrow"));
    tapOn(g, orbo::getField(store, "buyButton"));  // 6,000 for the dime
    g.runFor(150);
    // The celebration's item name is found by position, second from the end of the stage's
    // children. The text check below stops the test if another object takes that place.
    const Value itemName(g.engine.display().stage()->children()[g.engine.display().stage()->children().size() - 2]);
    ASSERT_EQ(textOf(itemName), "dime");
    EXPECT_GT(shootAndCount(g, "coin-store-celebration", itemName, {0xed, 0x58, 0x2e, 255}), 10);
}

TEST(Screenshots, TheGameOverScreen) {
    GameHarness g;
    g.prepare();
    g.data().set(Value("bestRound"), Value(5678));
    g.data().set(Value("coins"), Value(123456));
    auto [root, collection] = g.render(Value("gameOver"));
    g.runFor(520);
    const Value freeCoins = collection->get("freeCoins");
    EXPECT_GT(shootAndCount(g, "game-over", freeCoins, {245, 235, 92, 255}), 20);
    // The same name means one more frame is run and game-over.png is written again, so a single
    // file serves both checks.
    EXPECT_GT(shootAndCount(g, "game-over", orbo::getField(collection->get("coinOverlay"), "totalValue"), {255, 255, 255, 255}), 20);
}

TEST(Screenshots, TheSharePanel) {
    GameHarness g;
    g.prepare();
    g.data().set(Value("bestRound"), Value(321));
    auto [root, collection] = g.render(Value(Table::list({"gameOver.vShare"})));
    // Lets the panel's fade-in end, since half-transparent text would not match plain white.
    g.runFor(150);
    const Value twitterRow = orbo::getField(collection->get(Value(1)), "choices").asTable()->at(1);
    EXPECT_GT(shootAndCount(g, "share-panel", twitterRow, {255, 255, 255, 255}), 20);
}
