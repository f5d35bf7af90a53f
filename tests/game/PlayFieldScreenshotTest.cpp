// Pictures of the play field during a round, headless, on the phone and the tablet (and the
// upgraded castle on an Android phone): the sky, the castle and the clouds, the grass, the HUD
// with its count and a rising label, and a few coins on the grass. Kept in the build folder
// (screenshots/play-field-DEVICE.png) for looking at.
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "game/PlayFieldHarness.h"

using namespace gametest;
namespace fs = std::filesystem;

TEST(PlayFieldScreenshots, TheFieldDuringARoundOnThreeDevices) {
    const fs::path shots = fs::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    for (const std::string profile : {"phone", "tablet", "android"}) {
        SCOPED_TRACE(profile);
        std::vector<std::string> owned = {"nickel", "dime", "ruby", "diamond"};
        if (profile == "android") owned.push_back("castle_upgrade");
        PlayFieldHarness g(device(profile), owned);
        g.startRound();
        g.step(20);
        const double groundTop = g.object("ground")->y() - 62.5;
        // Two ads crushed late in a round: bigger bursts.
        for (double x : {g.metric("centerX") - 80, g.metric("centerX") + 40})
            g.coins().release(x, groundTop - 40, g.coins().roundStart() + 30000);
        g.step(90);
        g.send("COIN", "pickup", {{"x", g.metric("centerX")}, {"y", g.metric("centerY")}, {"coinValue", 1250}});
        g.step(10);

        const fs::path file = shots / ("play-field-" + profile + ".png");
        ASSERT_TRUE(g.engine.display().screenshot(file)) << g.engine.display().lastError();
        auto shot = testsupport::readPng(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, g.engine.content().pixelWidth);
        const auto toPixels = g.engine.display().contentToPixels();
        auto at = [&](double x, double y) {
            const engine::Point p = toPixels.apply(x, y);
            return testsupport::pixel(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const testsupport::Rgba sky{153, 231, 232, 255};
        // The sky reaches every corner above the grass.
        EXPECT_TRUE(at(g.metric("screenLeft") + 1, g.metric("screenTop") + 60).near(sky)) << at(g.metric("screenLeft") + 1, g.metric("screenTop") + 60);
        EXPECT_TRUE(at(g.metric("screenRight") - 2, groundTop - 30).near(sky)) << at(g.metric("screenRight") - 2, groundTop - 30);
        // The grass strip down to the bottom edge, on both sides.
        for (double x : {g.metric("screenLeft") + 2, g.metric("screenRight") - 2})
            EXPECT_FALSE(at(x, g.metric("screenBottom") - 2).near(sky, 30)) << x;
        // The HUD's picture and the coins are drawn.
        EXPECT_FALSE(at(g.metric("screenLeft") + 15, g.metric("screenTop") + 16).near(sky, 30));
        ASSERT_FALSE(g.liveCoins().empty());
        for (const auto& coin : g.liveCoins()) EXPECT_FALSE(at(coin->x(), coin->y()).near(sky, 30)) << coin->x();
        // 120 frames into the round the upgraded castle has paid 50 once, the small one nothing yet.
        EXPECT_EQ(orbo::getField(orbo::getField(g.entry("hud"), "coinCount"), "text"), Value(profile == "android" ? "1,300" : "1,250"));
    }
}
