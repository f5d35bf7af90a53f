// A small scene made through the framework's constructors, drawn headless on two devices: the
// shapes, the coloured text and the paragraph land where their content positions say, at the
// device's resolution.
#include <SDL_image.h>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "framework/DisplayHarness.h"

using namespace displaytest;
using testsupport::Rgba;

namespace {

// The title and the paragraph are looked up again through these values to get their bounds; the
// shapes are checked at fixed content positions instead.
struct Scene {
    Value background, panel, badge, title, paragraph;
};

Scene build(DisplayHarness& h) {
    Scene s;
    // The visible area can start away from content zero, so the background takes its corner and
    // size from the engine rather than from fixed numbers. It is made first, and the checks expect
    // the later shapes to be drawn over it.
    const double left = h.engine.content().screenOriginX, top = h.engine.content().screenOriginY;
    s.background = h.call("newRect", {left, top, h.engine.content().visibleWidth(), h.engine.content().visibleHeight(), 0, 0});
    h.method(s.background, "setFillColor", {"1e2433"});
    // Centred on (160, 300) and 260 by 200 in size, the panel covers x 30 to 290 and y 200 to 400.
    // The sample points in the test depend on these edges.
    s.panel = h.call("newRoundedRect", {160, 300, 260, 200, 12});
    h.method(s.panel, "setFillColor", {"f4e9c9"});
    h.method(s.panel, "setStrokeColor", {"5b3a1e"});
    orbo::setField(s.panel, "strokeWidth", 3);
    s.badge = h.call("newCircle", {60, 80, 30});
    h.method(s.badge, "setFillColor", {28, 172, 237, 255});
    const Value rule = h.call("newLine", {20, 140, 300, 140});
    h.method(rule, "setStrokeColor", {"fff"});
    orbo::setField(rule, "strokeWidth", 2);
    s.title = h.call("newText", {"orbo display", 190, 80, "native.systemFont", 24});
    h.method(s.title, "setFillColor", {"ed582e"});
    // A width of 20 characters breaks this text into three lines, which the test counts as the
    // children of the paragraph's group.
    s.paragraph = h.call("newParagraph", {"share your highscore and receive +2000 free coins", 20,
                                          Value(Table::make({{"fontSize", 16}, {"align", "center"}, {"color", "5b3a1e"}}))});
    h.object(s.paragraph)->setPosition(160, 230);
    // Runs one frame before the scene is handed back, so a screenshot is taken after the engine
    // has stepped with all objects in place.
    h.engine.step();
    return s;
}

// The device pixel of a content point.
std::pair<int, int> devicePixel(DisplayHarness& h, double x, double y) {
    // The origin is subtracted before scaling: with an origin of -20 and 2 pixels per unit, x = 60
    // lands on pixel 160. The cast cuts off any fraction.
    const auto& a = h.engine.content();
    return {static_cast<int>((x - a.screenOriginX) * a.pixelsPerUnit), static_cast<int>((y - a.screenOriginY) * a.pixelsPerUnit)};
}

// Whether a pixel near the colour lies inside an object's bounds on the screenshot.
bool showsColour(DisplayHarness& h, const SDL_Surface* shot, const Value& object, Rgba want) {
    // Where the strokes of a glyph fall is not known in advance, so the whole box is searched and
    // one matching pixel is enough. The ranges are clamped to the surface, which keeps reads
    // inside the image when an object reaches past it; an empty box gives false.
    const engine::Bounds b = h.object(object)->contentBounds();
    const auto [x0, y0] = devicePixel(h, b.xMin, b.yMin);
    const auto [x1, y1] = devicePixel(h, b.xMax, b.yMax);
    for (int y = std::max(0, y0); y < std::min(shot->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot->w, x1); ++x)
            if (testsupport::pixel(shot, x, y).near(want, 40)) return true;
    return false;
}

}  // namespace

TEST(DisplayScene, DrawnAtTheDevicesResolutionWhereTheContentSays) {
    for (const char* device : {"phone", "tablet"}) {
        engine::EngineConfig config;
        config.device = *engine::findDeviceProfile(device);
        DisplayHarness h(config);
        const Scene s = build(h);
        // The device name is part of the file name, so the second run does not overwrite the
        // picture of the first.
        const auto file = h.engine.dirs().temporary / (std::string("scene-") + device + ".png");
        ASSERT_TRUE(h.engine.display().screenshot(file)) << h.engine.display().lastError();
        // Puts the path of the picture into the test report, so a failed run can be looked at.
        RecordProperty(std::string("screenshot-") + device, file.string());
        const auto shot = testsupport::readPng(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, config.device.pixelWidth);
        EXPECT_EQ(shot->h, config.device.pixelHeight);

        // Samples are given in content units and converted per device, which lets the same points
        // serve both resolutions.
        auto at = [&](double x, double y) {
            const auto [px, py] = devicePixel(h, x, y);
            return testsupport::pixel(shot.get(), px, py);
        };
        EXPECT_TRUE(at(60, 80).near({28, 172, 237, 255})) << device << " badge " << at(60, 80);
        // Ten units inside the panel's left edge at x = 30, and well below the paragraph placed at
        // y = 230, so plain fill is expected here.
        EXPECT_TRUE(at(40, 360).near({0xf4, 0xe9, 0xc9, 255})) << device << " panel " << at(40, 360);
        // The middle of the panel's top edge, since 300 - 200 / 2 = 200; the 3 unit stroke runs
        // along it.
        EXPECT_TRUE(at(160, 200).near({0x5b, 0x3a, 0x1e, 255})) << device << " panel outline " << at(160, 200);
        EXPECT_TRUE(at(160, 140).near({255, 255, 255, 255})) << device << " rule " << at(160, 140);
        // The visible area's corner is the background, also where it reaches past the content.
        EXPECT_TRUE(testsupport::pixel(shot.get(), 1, 1).near({0x1e, 0x24, 0x33, 255})) << device;
        EXPECT_TRUE(showsColour(h, shot.get(), s.title, {0xed, 0x58, 0x2e, 255})) << device << " title";
        EXPECT_TRUE(showsColour(h, shot.get(), s.paragraph, {0x5b, 0x3a, 0x1e, 255})) << device << " paragraph";
        EXPECT_EQ(engine::toGroup(s.paragraph)->numChildren(), 3u);
    }
}
