/*
 * Checks how a device's pixel size becomes a scale and the edges of the visible area in content
 * points. A Screen keeps two sets of these values, one for the framework and one for the display
 * namespace; they start out equal except that Amazon devices lose a strip at the bottom of the
 * framework's set. Showing a status bar or swapping the orientation goes through Screen, which
 * brings both sets up to date. The first tests use Screen directly, and the last ones start a
 * framework and read the same values as global names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "com/orbo/Framework.h"
#include "com/orbo/content.h"
#include "com/orbo/platform.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Engine.h"

using namespace orbo;

namespace {

// The fields not set here keep their defaults, among them the content size; the expected values
// below rest on 320 x 480 points.
engine::DeviceProfile screen(int w, int h, const char* model = "iPhone") {
    engine::DeviceProfile p;
    p.name = "custom";
    p.pixelWidth = w;
    p.pixelHeight = h;
    p.model = model;
    return p;
}

// The content area ends with this function, so the Screen it returns has to carry its values
// itself.
Screen computeFor(const engine::DeviceProfile& device) {
    engine::ContentArea area(device);
    return Screen::compute(area, Platform::detect(device).model == "amazon");
}

// Compares with the framework's metrics only values that the Amazon strip leaves alone. Height and
// bottom edge are checked just against the other display values, because for such a device they
// differ from the framework's.
void expectDisplayMatchesUnreduced(const Screen& s) {
    const DisplayValues& d = s.display;
    EXPECT_DOUBLE_EQ(d.centerX, s.metrics.centerX);
    EXPECT_DOUBLE_EQ(d.screenX, s.metrics.screenX);
    EXPECT_DOUBLE_EQ(d.screenY, s.metrics.screenY);
    EXPECT_DOUBLE_EQ(d.screenWidth, s.metrics.screenWidth);
    EXPECT_DOUBLE_EQ(d.contentWidth, d.screenWidth);
    EXPECT_DOUBLE_EQ(d.contentHeight, d.screenHeight);
    EXPECT_DOUBLE_EQ(d.screenLeft, d.screenX);
    EXPECT_DOUBLE_EQ(d.screenRight, d.screenX + d.screenWidth);
    EXPECT_DOUBLE_EQ(d.screenTop, d.screenY);
    EXPECT_DOUBLE_EQ(d.screenBottom, d.screenY + d.screenHeight);
}

}  // namespace

TEST(ScreenMetrics, EveryScreenOfTheEdgeCaseList) {
    struct Case {
        const char* what;
        engine::DeviceProfile device;
        double scale;
        const char* suffix;
        double left, top, width, height;
        bool large;
    };
    // The scale is the larger of 320 / width and 480 / height, so the whole content fits. For 768
    // x 1024 that is 480 / 1024 = 0.46875 and not 320 / 768 = 0.4167. The visible width is then
    // 768 x 0.46875 = 360, and the 40 points beyond the content are split evenly, which puts the
    // left edge at -20. The 480 x 800 screen has its spare room in the height instead: 800 x 2/3 =
    // 533.3, so the top is at -26.7.
    const Case cases[] = {
        {"640 x 960 phone", *engine::findDeviceProfile("phone"), 0.5, "@2x", 0, 0, 320, 480, false},
        {"768 x 1024 tablet", *engine::findDeviceProfile("tablet"), 0.46875, "@2x", -20, 0, 360, 480, true},
        {"480 x 800 Android", *engine::findDeviceProfile("android"), 2.0 / 3, "@1_5x", 0, -80.0 / 3, 320, 1600.0 / 3,
         false},
        // Twice the Android screen on each axis scales by a third, which the thresholds put at "@2x";
        // a scale of about 0.234 (the "@4x" case) is twice the tablet's pixels.
        {"960 x 1600 large Android", *engine::findDeviceProfile("android-large"), 1.0 / 3, "@2x", 0, -80.0 / 3, 320,
         1600.0 / 3, true},
        {"1536 x 2048 tablet", screen(1536, 2048, "iPad"), 0.234375, "@4x", -20, 0, 360, 480, true},
        {"320 x 480 phone", screen(320, 480), 1, "", 0, 0, 320, 480, false},
        {"600 x 1024 Nook", *engine::findDeviceProfile("nook"), 320.0 / 600, "@1_5x", 0, -(1024 * 320.0 / 600 - 480) / 2,
         320, 1024 * 320.0 / 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Screen s = computeFor(c.device);
        const ScreenMetrics& m = s.metrics;
        EXPECT_NEAR(m.scale, c.scale, 1e-12);
        EXPECT_EQ(m.suffix, c.suffix);
        EXPECT_NEAR(m.screenLeft, c.left, 1e-9);
        EXPECT_NEAR(m.screenTop, c.top, 1e-9);
        EXPECT_NEAR(m.screenWidth, c.width, 1e-9);
        EXPECT_NEAR(m.screenHeight, c.height, 1e-9);
        EXPECT_NEAR(m.screenRight, c.left + c.width, 1e-9);
        EXPECT_NEAR(m.screenBottom, c.top + c.height, 1e-9);
        EXPECT_DOUBLE_EQ(m.contentWidth, m.screenWidth);
        EXPECT_DOUBLE_EQ(m.contentHeight, m.screenHeight);
        // Spare room is split evenly between the two sides, so the centre stays that of the 320 x
        // 480 content on all these screens.
        EXPECT_DOUBLE_EQ(m.centerX, 160);
        EXPECT_DOUBLE_EQ(m.centerY, 240);
        EXPECT_EQ(m.largeScreen, c.large);
        // These two sizes do not depend on the screen, unlike the visible size.
        EXPECT_EQ(m.magicWidth, 380);
        EXPECT_EQ(m.magicHeight, 570);
        // The adjusted scale is rounded up to four decimals, so it may exceed the scale by less
        // than 0.0001 but is not below it.
        EXPECT_GE(m.adjustedScale, m.scale);
        EXPECT_LT(m.adjustedScale - m.scale, 0.0001 + 1e-12);
        expectDisplayMatchesUnreduced(s);
    }
}

TEST(ScreenMetrics, TabletVisibleWidthIsExactly768Pixels) {
    const Screen s = computeFor(*engine::findDeviceProfile("tablet"));
    // 360 / 0.46875 is 768. The small amount taken off first keeps a quotient slightly above 768
    // from being rounded up to 769.
    EXPECT_EQ(std::ceil(s.metrics.screenWidth / s.metrics.scale - 1e-9), 768);
    // 640 visible pixels are not a large screen, whatever rounding the scale carries.
    EXPECT_FALSE(computeFor(screen(640, 1136)).metrics.largeScreen);
    // The height decides the scale here, 480 / 903, and multiplying and dividing by it again does
    // not return exactly 640. The test for a large screen must tolerate that, yet still accept 642
    // in the next line.
    EXPECT_FALSE(computeFor(screen(640, 903)).metrics.largeScreen);  // 640.0000000000001 by division
    EXPECT_TRUE(computeFor(screen(642, 963)).metrics.largeScreen);
}

TEST(ScreenMetrics, SuffixThresholdsAndAdjustedScale) {
    // The rows sit on both sides of each threshold. The limits 1, 0.5 and 0.3 themselves belong to
    // "", "@2x" and "@2x", so 0.5000001 already takes "@1_5x" and 0.2999 takes "@4x".
    const std::pair<double, const char*> suffixes[] = {
        {2, ""},         {1, ""},          {0.9999, "@1_5x"}, {0.5000001, "@1_5x"}, {0.5, "@2x"},
        {0.4, "@2x"},    {0.3, "@2x"},     {0.2999, "@4x"},   {0.234375, "@4x"},
    };
    for (const auto& [scale, want] : suffixes) EXPECT_EQ(suffixForScale(scale), want) << scale;
    // Rounding goes up and not to the nearest: 1/3 becomes 0.3334. A scale with no more than four
    // decimals, such as 0.5, is unchanged.
    const std::pair<double, double> adjusted[] = {
        {0.5, 0.5}, {0.46875, 0.4688}, {2.0 / 3, 0.6667}, {1.0 / 3, 0.3334}, {0.234375, 0.2344}, {1, 1}};
    for (const auto& [scale, want] : adjusted) EXPECT_NEAR(adjustedScaleOf(scale), want, 1e-12) << scale;
}

TEST(ScreenMetrics, AmazonDevicesLoseTheBottomStripOnlyInTheFrameworkMetrics) {
    const Screen kindle = computeFor(*engine::findDeviceProfile("kindle"));
    // The two devices have the same scale and visible width, so the nook serves as the reference
    // without the strip.
    const Screen nook = computeFor(*engine::findDeviceProfile("nook"));
    ASSERT_TRUE(kindle.amazon);
    ASSERT_FALSE(nook.amazon);
    EXPECT_DOUBLE_EQ(kindle.metrics.screenHeight, nook.metrics.screenHeight - 10);
    EXPECT_DOUBLE_EQ(kindle.metrics.contentHeight, nook.metrics.contentHeight - 10);
    EXPECT_DOUBLE_EQ(kindle.metrics.screenBottom, nook.metrics.screenBottom - 10);
    // Taking 10 points off the bottom moves the centre up by half of that.
    EXPECT_DOUBLE_EQ(kindle.metrics.centerY, nook.metrics.centerY - 5);
    // Everything else is the same, and the display namespace is not reduced at all.
    EXPECT_DOUBLE_EQ(kindle.metrics.screenTop, nook.metrics.screenTop);
    EXPECT_DOUBLE_EQ(kindle.metrics.screenWidth, nook.metrics.screenWidth);
    EXPECT_DOUBLE_EQ(kindle.metrics.scale, nook.metrics.scale);
    EXPECT_DOUBLE_EQ(kindle.display.screenHeight, nook.display.screenHeight);
    EXPECT_DOUBLE_EQ(kindle.display.centerY, nook.display.centerY);
    EXPECT_DOUBLE_EQ(kindle.display.screenBottom, nook.display.screenBottom);
    EXPECT_DOUBLE_EQ(kindle.display.contentHeight, nook.display.contentHeight);
}

TEST(ScreenMetrics, StatusBarMovesTheTopDownForDefaultAndDarkOnly) {
    struct Case {
        engine::StatusBar style;
        bool moves;
    };
    const Case cases[] = {{engine::StatusBar::Default, true},
                          {engine::StatusBar::Dark, true},
                          {engine::StatusBar::Hidden, false},
                          {engine::StatusBar::Translucent, false}};
    for (const auto& c : cases) {
        engine::ContentArea area(*engine::findDeviceProfile("phone"));  // 40-pixel bar: 20 points
        Screen s = Screen::compute(area, false);
        // Starts the area with a style other than the one about to be set, so the check after the
        // call proves that setStatusBar stored it.
        area.statusBar = c.style == engine::StatusBar::Hidden ? engine::StatusBar::Default : engine::StatusBar::Hidden;
        s.setStatusBar(area, c.style);
        EXPECT_EQ(area.statusBar, c.style);
        // With h at 20 the top goes from 0 to 20, the height from 480 to 460, the centre from 240
        // to 250 and magicHeight from 570 to 550. The bottom edge stays at 480 because the bar
        // takes its room from the top.
        const double h = c.moves ? 20 : 0;
        const ScreenMetrics& m = s.metrics;
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_DOUBLE_EQ(m.screenY, h);
        EXPECT_DOUBLE_EQ(m.screenTop, h);
        EXPECT_DOUBLE_EQ(m.centerY, 240 + h / 2);
        EXPECT_DOUBLE_EQ(m.screenHeight, 480 - h);
        EXPECT_DOUBLE_EQ(m.contentHeight, 480 - h);
        EXPECT_DOUBLE_EQ(m.screenBottom, 480);
        EXPECT_DOUBLE_EQ(m.magicHeight, 570 - h);
        EXPECT_DOUBLE_EQ(s.display.screenOriginY, h);
        EXPECT_DOUBLE_EQ(s.display.contentCenterY, 240 + h / 2);
        EXPECT_DOUBLE_EQ(s.display.screenBottom, 480);
        EXPECT_DOUBLE_EQ(m.centerX, 160);
        EXPECT_DOUBLE_EQ(m.screenWidth, 320);
    }
}

TEST(ScreenMetrics, EachShownBarMovesTheTopAgainAndDropsTheAmazonStrip) {
    engine::ContentArea area(*engine::findDeviceProfile("kindle"));
    Screen s = Screen::compute(area, true);
    const ScreenMetrics before = s.metrics;
    const DisplayValues shown = s.display;
    const double h = area.statusBarHeight;
    ASSERT_GT(h, 0);
    // Two visible styles follow each other with no hidden one between. Each call takes the bar's
    // height off what is left, so the top ends up two bar heights lower.
    s.setStatusBar(area, engine::StatusBar::Default);
    s.setStatusBar(area, engine::StatusBar::Dark);
    EXPECT_DOUBLE_EQ(s.metrics.screenTop, before.screenTop + 2 * h);
    EXPECT_DOUBLE_EQ(s.display.screenHeight, shown.screenHeight - 2 * h);
    // The framework's copies come from the display namespace as they are.
    EXPECT_DOUBLE_EQ(s.metrics.screenHeight, s.display.screenHeight);
    EXPECT_DOUBLE_EQ(s.metrics.screenBottom, shown.screenBottom);
    // Reduced by one bar height after two calls: the value is worked out from 570 each time and
    // does not add up as the edges do.
    EXPECT_DOUBLE_EQ(s.metrics.magicHeight, 570 - h);
}

TEST(ScreenMetrics, OrientationSwapExchangesAxesAndKeepsTheScale) {
    // A landscape screen for a portrait app: 1024 x 768 pixels shows 640 x 480 points.
    engine::ContentArea area(screen(1024, 768, "Kindle Fire"));
    // The scale is 480 / 768 = 0.625, larger than 320 / 1024. That shows 1024 x 0.625 = 640 points
    // across, 320 more than the content, so the left edge is at -160.
    Screen s = Screen::compute(area, true);
    ASSERT_DOUBLE_EQ(s.metrics.screenWidth, 640);
    ASSERT_DOUBLE_EQ(s.metrics.screenX, -160);
    // The visible area is wider than high, which contradicts portrait and agrees with landscape.
    EXPECT_TRUE(s.needsOrientationSwap("portrait"));
    EXPECT_FALSE(s.needsOrientationSwap("landscape"));
    // A copy, because the swap changes the metrics in place.
    const ScreenMetrics before = s.metrics;

    s.swapOrientation();
    auto display = engine::Table::make();
    s.writeDisplayTo(*display);
    // Each horizontal value trades places with its vertical partner. 640 x 480 becomes 480 x 640,
    // the origin (-160, 0) becomes (0, -160) and the centre (160, 240) becomes (240, 160). The far
    // edges follow from these: the bottom is -160 + 640 = 480.
    const std::pair<const char*, double> displayWants[] = {
        {"contentWidth", 480}, {"contentHeight", 640}, {"contentCenterX", 240}, {"contentCenterY", 160},
        {"screenOriginX", 0},  {"screenOriginY", -160}, {"centerX", 240},       {"centerY", 160},
        {"screenX", 0},        {"screenY", -160},       {"screenWidth", 480},   {"screenHeight", 640},
        {"screenLeft", 0},     {"screenRight", 480},    {"screenTop", -160},    {"screenBottom", 480},
    };
    for (const auto& [name, want] : displayWants) EXPECT_EQ(display->get(name), engine::Value(want)) << name;

    auto framework = engine::Table::make();
    // The framework's heights come from the swapped display values less the strip: 640 - 10 = 630
    // for the height, 480 - 10 = 470 for the bottom and 160 - 5 = 155 for the centre.
    s.writeTo(*framework);
    // The "amazon" strip is applied again to the swapped height.
    const std::pair<const char*, double> frameworkWants[] = {
        {"centerX", 240},       {"screenX", 0},      {"screenY", -160},      {"screenWidth", 480},
        {"contentWidth", 480},  {"screenLeft", 0},   {"screenRight", 480},   {"screenTop", -160},
        {"centerY", 155},       {"screenHeight", 630}, {"contentHeight", 630}, {"screenBottom", 470},
    };
    for (const auto& [name, want] : frameworkWants) EXPECT_EQ(framework->get(name), engine::Value(want)) << name;
    const ScreenMetrics& m = s.metrics;
    // The scale and what derives from it describe the pixels of the device, so exchanging the axes
    // leaves them alone.
    EXPECT_EQ(m.scale, before.scale);
    EXPECT_EQ(m.suffix, before.suffix);
    EXPECT_EQ(m.adjustedScale, before.adjustedScale);
    EXPECT_EQ(m.largeScreen, before.largeScreen);
    EXPECT_EQ(m.magicWidth, 380);
    // The shape now agrees with portrait, so asking again does not swap it back.
    EXPECT_FALSE(s.needsOrientationSwap("portrait"));
    // The engine's own content area is not touched: it drives the letterbox of rendering.
    EXPECT_DOUBLE_EQ(area.contentWidth, 320);
    EXPECT_DOUBLE_EQ(area.screenOriginX, -160);
}

TEST(ScreenMetrics, WritesTheFrameworkMetricsIntoATable) {
    const Screen s = computeFor(*engine::findDeviceProfile("kindle"));
    auto t = engine::Table::make();
    s.writeTo(*t);
    // The table was empty, so the count is the number of fields written, and adding a field to
    // writeTo changes it. Whether the screen is large is published separately, as the constant
    // LARGE_SCREEN.
    EXPECT_EQ(t->hashSize(), 17u);
    EXPECT_EQ(t->get("screenHeight"), engine::Value(s.metrics.screenHeight));
    EXPECT_EQ(t->get("centerY"), engine::Value(s.metrics.centerY));
    // The scale is 320 / 600, about 0.533, just above the limit of 0.5 for "@2x".
    EXPECT_EQ(t->get("suffix"), engine::Value("@1_5x"));
    EXPECT_EQ(t->get("adjustedScale"), engine::Value(s.metrics.adjustedScale));
    EXPECT_EQ(t->get("magicHeight"), engine::Value(570));
}

namespace {

// A started framework on a named device. The engine is declared before the framework that uses it,
// because members are built in that order and destroyed in reverse.
struct Started {
    engine::Engine engine;
    orbo::Framework fw;
    engine::TableRef orbo;
    explicit Started(const char* device)
        : engine([&] {
              engine::EngineConfig c;
              c.device = *engine::findDeviceProfile(device);
              return c;
          }()),
          fw(engine) {
        // Set before start() so that start-up output is dropped as well.
        fw.output = [](const std::string&) {};
        orbo = fw.start();
    }
    engine::Value global(const char* name) { return fw.global(name); }
    engine::Value display(const char* name) { return fw.global("display")[engine::Value(name)]; }
};

}  // namespace

TEST(ContentModule, PublishesTheMetricsAsGlobalNamesAndLargeScreenAsAConstant) {
    Started kindle("kindle");
    // This screen() takes a framework and returns its current Screen; it is not the helper above
    // that builds a device profile.
    const ScreenMetrics& m = screen(kindle.fw).metrics;
    for (const char* name : {"centerX", "centerY", "screenX", "screenY", "screenWidth", "screenHeight", "screenLeft",
                             "screenRight", "screenTop", "screenBottom", "contentWidth", "contentHeight", "scale",
                             "adjustedScale", "suffix", "magicWidth", "magicHeight"}) {
        EXPECT_FALSE(kindle.orbo->get(name).isNil()) << name;
        // The names are not set as globals one by one: they are fields of orbo, and the lookup of
        // global names finds them there.
        EXPECT_EQ(kindle.global(name), kindle.orbo->get(name)) << name;
    }
    EXPECT_EQ(kindle.global("screenHeight"), engine::Value(m.screenHeight));
    EXPECT_EQ(kindle.global("suffix"), engine::Value("@1_5x"));
    EXPECT_EQ(kindle.global("LARGE_SCREEN"), engine::Value(false));
    EXPECT_EQ(kindle.global("platform").toText(), "android");
    EXPECT_EQ(kindle.global("platform")[engine::Value("model")], engine::Value("amazon"));
    // The display namespace holds the unreduced values and the visible size as its content size.
    EXPECT_EQ(kindle.display("screenHeight"), engine::Value(m.screenHeight + 10));
    EXPECT_EQ(kindle.display("centerY"), engine::Value(m.centerY + 5));
    EXPECT_EQ(kindle.display("contentHeight"), kindle.display("screenHeight"));
    EXPECT_EQ(kindle.display("contentWidth"), engine::Value(320));

    Started tablet("tablet");
    EXPECT_EQ(tablet.global("LARGE_SCREEN"), engine::Value(true));
    EXPECT_EQ(tablet.global("screenLeft"), engine::Value(-20));
}

TEST(ContentModule, TheWrappedStatusBarOperationUpdatesEveryCopy) {
    Started phone("phone");
    // Scripts get this operation from the display namespace. Calling it changes the engine's
    // content area, the global names and the display fields together.
    const engine::Value setStatusBar = phone.display("setStatusBar");
    ASSERT_TRUE(setStatusBar.isFunction());
    setStatusBar.asFunction()->call({phone.display("HiddenStatusBar")});
    EXPECT_EQ(phone.engine.content().statusBar, engine::StatusBar::Hidden);
    EXPECT_EQ(phone.global("screenTop"), engine::Value(0));
    // The bar is 40 pixels high, 20 points at a scale of 0.5. That leaves 480 - 20 = 460 points of
    // height and 570 - 20 = 550 for magicHeight.
    setStatusBar.asFunction()->call({phone.display("DarkStatusBar")});
    EXPECT_EQ(phone.engine.content().statusBar, engine::StatusBar::Dark);
    EXPECT_EQ(phone.global("screenTop"), engine::Value(20));
    EXPECT_EQ(phone.global("magicHeight"), engine::Value(550));
    EXPECT_EQ(phone.display("screenOriginY"), engine::Value(20));
    EXPECT_EQ(phone.display("screenHeight"), engine::Value(460));
    // A value that is not a known style is refused with an error.
    EXPECT_THROW(setStatusBar.asFunction()->call({engine::Value("purple")}), orbo::Error);

    // The dark bar is still shown, so the visible area being swapped is 320 x 460 and not 320 x
    // 480, which makes the new width 460.
    orbo::swapOrientation(phone.fw);
    EXPECT_EQ(phone.global("screenWidth"), engine::Value(460));
    EXPECT_EQ(phone.display("contentWidth"), engine::Value(460));
    EXPECT_EQ(phone.display("contentHeight"), engine::Value(320));
}
