#include <gtest/gtest.h>

#include "PixelSupport.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "support/TestFolders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An engine for a screen of w x h pixels whose resources are a fresh folder.
struct Fixture {
    Directories dirs = testsupport::testFolders();
    fs::path res = dirs.temporary / "res";
    std::unique_ptr<Engine> engine;

    void start(int w, int h) {
        EngineConfig c;
        c.device.pixelWidth = w;
        c.device.pixelHeight = h;
        dirs.resources = res;
        c.dirs = dirs;
        engine = std::make_unique<Engine>(c);
    }
    // Writes img/<name> with a width that tells the variants apart.
    void png(const std::string& name, int width) { testsupport::writePng(res / "img" / name, width, 4, 0xff204060); }
};

}  // namespace

TEST(SizedImages, TheVariantFollowsTheScreensPixelsPerUnit) {
    struct Case {
        int w, h;               // device pixels
        bool with15, with2, with4;  // which variant files exist
        int expectedWidth;      // 10 base, 15 "@1_5x", 20 "@2x", 40 "@4x"
    };
    const Case cases[] = {
        {320, 480, true, true, true, 10},     // 1 px a unit: the base file
        {440, 660, true, true, true, 10},     // 1.375: still below 1.4
        {448, 672, true, true, true, 15},     // 1.4 exactly
        {480, 800, true, true, true, 15},     // 1.5
        {576, 864, true, true, true, 20},     // 1.8 exactly
        {640, 960, true, true, true, 20},     // 2
        {960, 1600, true, true, true, 20},    // 3
        {1152, 1728, true, true, true, 40},   // 3.6 exactly
        {1280, 1920, true, true, true, 40},   // 4
        {1280, 1920, true, true, false, 10},  // "@4x" missing: the base file, not a smaller variant
        {640, 960, true, false, true, 10},    // "@2x" missing
    };
    for (const Case& c : cases) {
        Fixture f;
        f.png("ball.png", 10);
        if (c.with15) f.png("ball@1_5x.png", 15);
        if (c.with2) f.png("ball@2x.png", 20);
        if (c.with4) f.png("ball@4x.png", 40);
        f.start(c.w, c.h);
        auto img = f.engine->display().newImageRect("img/ball.png", BaseDir::Resource, 32, 16);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(img->texture()->width(), c.expectedWidth);
        EXPECT_DOUBLE_EQ(img->width(), 32);  // shown at the size asked for, whichever file
        EXPECT_DOUBLE_EQ(img->height(), 16);
    }
}

TEST(SizedImages, PlainImagesUseTheirOwnFileAtOnePixelPerUnitAndMissingFilesAreNamed) {
    Fixture f;
    f.png("logo.png", 12);
    f.png("logo@2x.png", 24);
    f.start(640, 960);
    Display& d = f.engine->display();
    auto img = d.newImage("img/logo.png");
    EXPECT_EQ(img->texture()->width(), 12);
    EXPECT_DOUBLE_EQ(img->width(), 12);
    EXPECT_DOUBLE_EQ(img->height(), 4);
    // Two images of one file share one texture.
    EXPECT_EQ(d.newImage("img/logo.png")->texture(), img->texture());

    testsupport::writePng(f.dirs.documents / "saved.png", 7, 3, 0xffffffff);
    EXPECT_DOUBLE_EQ(d.newImage("saved.png", BaseDir::Documents)->width(), 7);

    try {
        d.newImageRect("img/missing.png", BaseDir::Resource, 10, 10);
        FAIL() << "a missing image was accepted";
    } catch (const std::runtime_error& err) {
        EXPECT_NE(std::string(err.what()).find("img/missing.png"), std::string::npos) << err.what();
    }
    EXPECT_EQ(d.stage()->numChildren(), 3u);  // nothing half-made was left on the stage
}
