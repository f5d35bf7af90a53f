// A picture of what the atlas and the font modules draw, headless, on three devices: a bitmap
// paragraph and a shadowed bitmap text in the pixel font, clips and stills from the global sheet.
// The pictures are kept in the build folder (screenshots/atlas-fonts-DEVICE.png) for looking at.
#include <gtest/gtest.h>

#include "SheetHarness.h"
#include "com/orbo/BitmapParagraph.h"
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"

using namespace test;
namespace fs = std::filesystem;

namespace {

// The pictures go into a folder next to the asset folder, not into a temporary one, so they
// outlast the test.
const fs::path kShots = fs::path(ZARBIX_TEST_ASSET_DIR).parent_path() / "screenshots";

// The two objects whose pixels are counted later; the others are there for the picture alone.
struct Scene {
    engine::ObjectRef paragraph, cloud;
};

// Puts the whole scene on the display and returns the two objects to be measured. Positions are in
// content units, taken from the horizontal centre, so the layout suits each device's width.
Scene build(SheetHarness& h) {
    // Nearest filtering does not blend neighbouring texels, so glyph pixels keep the exact text
    // colour that the test counts.
    h.engine.display().setTextureFilter("nearest");
    h.engine.display().setBackground({0.47, 0.74, 0.96, 1});
    Value fonts = h.fw.global("fonts");
    Value pixel = h.call(fonts, "bitmap", {"img/spritesFont", "pixel", 1.5,
                                           Value(Table::make({{"heights", Value(Table::make({{"-", 1}, {"(", 2}, {")", 2}}))}}))});
    auto display = h.fw.engineNamespace("display");
    const double cx = h.engine.content().contentCenterX;

    Value paragraph = display->get("newBitmapParagraph").asFunction()->call(
        {"share your highscore and receive +2000 free coins", 20,
         Value(Table::make({{"font", pixel}, {"fontSize", 12}, {"color", "ed582e"}, {"align", "center"}}))});
    paragraph.asObject()->setPosition(cx, 90);

    Value title = display->get("newBitmapText").asFunction()->call(
        {Value(Table::make({{"text", "Level 1-1 (2 use)!"}, {"font", pixel}, {"fontSize", 19}, {"shadowColor", "000"}}))});
    h.method(title, "setFillColor", {"fff"});
    title.asObject()->set("x", Value(cx));
    title.asObject()->set("y", Value(170));
    // Puts the title's middle, not its edge, on the centre line.
    title.asObject()->set("anchorX", Value(0.5));

    Value sprites = h.atlas({"img/spritesGlobal"});
    Value bubble = h.method(sprites, "clip", {"bubble", Value(Table::make({{"time", 1000}}))});
    bubble.asObject()->setPosition(cx - 90, 260);
    Value walk = h.method(sprites, "clip", {"playerWalk", Value(Table::make({{"time", 400}}))});
    walk.asObject()->setPosition(cx - 90, 380);
    // Clips come back stopped, so without this both would stay on their first frame. The cast is
    // unchecked and relies on clip() having made sprites.
    for (const Value& clip : {bubble, walk}) static_cast<engine::Sprite&>(*clip.asObject()).play();
    Value cloud = h.method(sprites, "still", {"happycloud"});
    cloud.asObject()->setPosition(cx + 60, 260);
    h.method(sprites, "still", {"pow"}).asObject()->setPosition(cx + 60, 380);
    // With anchors 0, 0 the position is the coin's top left corner, unlike the stills around it,
    // which are centred.
    h.method(sprites, "still", {"coin_gold", 0, 0}).asObject()->setPosition(cx - 20, 360);
    return {paragraph.asObject(), cloud.asObject()};
}

}  // namespace

TEST(AtlasFontScreenshots, TheParagraphClipsAndStillsOnThreeDevices) {
    for (const char* device : {"phone", "tablet", "android"}) {
        SheetHarness h(device);
        const Scene scene = build(h);
        h.engine.runFrames(25);  // 0.4 s: the bubble shows its third frame
        const fs::path file = kShots / (std::string("atlas-fonts-") + device + ".png");
        // The folder has to exist before the screenshot is written into it.
        fs::create_directories(kShots);
        ASSERT_TRUE(h.engine.display().screenshot(file)) << h.engine.display().lastError();

        auto shot = testsupport::readPng(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, h.engine.content().pixelWidth) << device;
        EXPECT_EQ(shot->h, h.engine.content().pixelHeight) << device;
        // Inside the paragraph's bounds, the glyphs show in the paragraph's colour.
        const auto toPixels = h.engine.display().contentToPixels();
        // Counts the pixels inside an object's bounds that satisfy the given test. The bounds are
        // mapped from content units to screenshot pixels first, then cut to whole numbers, with
        // the far edges left out.
        auto countIn = [&](const engine::DisplayObject& o, auto&& wanted) {
            const auto b = toPixels.map(o.contentBounds());
            int n = 0;
            for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); ++y)
                for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); ++x)
                    n += wanted(testsupport::pixel(shot.get(), x, y)) ? 1 : 0;
            return n;
        };
        // The orange is the paragraph's "ed582e". The sky is the background in bytes: 0.47, 0.74
        // and 0.96 times 255 give about 120, 189 and 245.
        const testsupport::Rgba orange{0xed, 0x58, 0x2e, 255}, sky{120, 189, 245, 255};
        EXPECT_GT(countIn(*scene.paragraph, [&](const testsupport::Rgba& c) { return c.near(orange, 3); }), 300) << device;
        // The cloud has no single colour to look for, so whatever differs from the background by
        // more than the tolerance counts as cloud.
        EXPECT_GT(countIn(*scene.cloud, [&](const testsupport::Rgba& c) { return !c.near(sky, 3); }), 300) << device;
    }
}
