// A picture of a round in play, headless on the real art: ads stacked in their columns on the
// grass and the cloud creature throwing the next one. Kept in the build folder
// (screenshots/ads-field.png and ads-field-stunned.png) for looking at.
#include <filesystem>

#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "game/AdsField.h"

using namespace gametest;
namespace fs = std::filesystem;

TEST(AdsScreenshot, StackedAdsAndTheCloudCreatureThrowing) {
    AdsField g;
    g.engine.display().setTextureFilter("nearest");
    g.engine.display().setBackground({153 / 255.0, 231 / 255.0, 232 / 255.0, 1});  // the sky's colour behind the field
    g.send("GAME", "init");
    // The knight runs about: the creature follows him and throws into several columns.
    const double cx = g.cx();
    for (const double x : {cx - 120, cx + 60, cx - 30, cx + 130, cx - 80}) {
        g.send("PLAYER", "move", {{"x", x}});
        g.runFor(2500);
    }
    // Just after a throw, with the ogre's arms up and the ad growing out of the cloud.
    const size_t before = g.live().size();
    ASSERT_TRUE(g.runUntil([&] { return g.live().size() > before; }, 2500));
    g.step(4);
    ASSERT_GE(g.live().size(), 6u);

    const fs::path shots = fs::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    const fs::path file = shots / "ads-field.png";
    ASSERT_TRUE(g.engine.display().screenshot(file)) << g.engine.display().lastError();
    auto shot = testsupport::readPng(file);
    ASSERT_TRUE(shot);
    // The sky shows between the pile and the cloud; the cloud and every ad cover it.
    const auto toPixels = g.engine.display().contentToPixels();
    const testsupport::Rgba sky{153, 231, 232, 255};
    const auto at = [&](double x, double y) {
        const auto p = toPixels.apply(x, y);
        return testsupport::pixel(shot.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(at(g.metric("screenLeft").asNumber() + 4, 200).near(sky)) << at(g.metric("screenLeft").asNumber() + 4, 200);
    for (const char* part : {"happyCloud", "baddie"}) {
        const auto box = g.cloudPart(part)->contentBounds();
        EXPECT_FALSE(at((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2).near(sky)) << part;
    }
    for (const engine::ObjectRef& ad : g.live()) {
        if (!ad->get("dustPlayed").truthy()) continue;
        EXPECT_FALSE(at(ad->x(), ad->y()).near(sky, 10)) << ad->x() << "," << ad->y();
    }

    // The knight touches the creature: the sad cloud, and the pow block on its way down.
    g.call(g.cloud(), "addBody");
    g.touchCloud();
    g.step(12);
    ASSERT_EQ(g.cloudObject()->get("stunned"), Value(true));
    ASSERT_TRUE(g.engine.display().screenshot(shots / "ads-field-stunned.png")) << g.engine.display().lastError();
}
