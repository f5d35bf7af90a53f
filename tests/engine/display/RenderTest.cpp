/*
 * Draws small scenes and compares single pixels with colours worked out by hand. Most tests build
 * display objects in content units, run one step to render them and read the frame back, so every
 * change to an object has to come before that step. The capture tests check the PNG files written
 * from a group or from the last frame, and the final test drives a bare Renderer without an
 * engine. Many scenes use one pixel per unit, so that positions and pixel coordinates agree.
 */
#include <gtest/gtest.h>

#include "PixelSupport.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"

using namespace engine;
using testsupport::pixel;
using testsupport::Rgba;

namespace {

// The content area is 320 x 480 units, so a device of that size has one pixel per unit.
EngineConfig device(int w, int h) {
    EngineConfig c;
    c.device.pixelWidth = w;
    c.device.pixelHeight = h;
    return c;
}

// The surface read back belongs to the caller; the returned pointer frees it.
testsupport::SurfacePtr frame(Engine& e) { return {e.display().renderer().readFrame(), SDL_FreeSurface}; }

// A white backdrop over the whole content area.
void backdrop(Display& d) { d.newRect(160, 240, 320, 480); }

}  // namespace

TEST(Rendering, DrawingOrderAlphaDownTheTreeAndHiddenObjects) {
    Engine e;  // 640 x 960: two pixels per unit
    Display& d = e.display();
    backdrop(d);
    auto g = d.newGroup();
    g->setAlpha(0.5);
    auto red = d.newRect(50, 50, 20, 20, g);
    red->setFillColor({1, 0, 0, 1});
    red->setAlpha(0.5);  // a quarter of red over white
    auto blue = d.newRect(60, 60, 20, 20);  // drawn later, on top, opaque
    blue->setFillColor({0, 0, 1, 1});
    auto hidden = d.newRect(200, 200, 40, 40);
    hidden->setFillColor({0, 0, 0, 1});
    hidden->setVisible(false);
    auto clear = d.newRect(250, 250, 40, 40);
    clear->setFillColor({0, 0, 0, 1});
    clear->setAlpha(0);
    e.step();
    auto f = frame(e);
    EXPECT_EQ(f->w, 640);
    EXPECT_EQ(f->h, 960);
    // The alphas multiply down the tree: 0.5 * 0.5 = 0.25. Red over white keeps red at 255 and
    // leaves 0.75 * 255 = 191 of green and blue. Unit 42 lies in the red box and clear of the blue
    // one, which starts at 50.
    EXPECT_TRUE(pixel(f.get(), 2 * 42, 2 * 42).near({255, 191, 191, 255})) << pixel(f.get(), 84, 84);
    EXPECT_TRUE(pixel(f.get(), 2 * 65, 2 * 65).near({0, 0, 255, 255}));  // overlap: blue wins
    // This probe and the next sit at the centres of two black boxes, so they turn black if
    // invisibility or an alpha of 0 is ignored.
    EXPECT_TRUE(pixel(f.get(), 2 * 200, 2 * 200).near({255, 255, 255, 255}));
    EXPECT_TRUE(pixel(f.get(), 2 * 250, 2 * 250).near({255, 255, 255, 255}));
    // Edges: the red box covers units 40...60, pixels 80...119.
    EXPECT_TRUE(pixel(f.get(), 80, 80).near({255, 191, 191, 255}));
    EXPECT_TRUE(pixel(f.get(), 79, 80).near({255, 255, 255, 255}));
}

TEST(Rendering, RoundShapesTurnedBoxesStrokesAndLinesCoverThePixelsWhoseCentresTheyHold) {
    Engine e(device(320, 480));  // one pixel per unit: pixel (x, y) has its centre at (x + 0.5, y + 0.5)
    Display& d = e.display();
    backdrop(d);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The half in the position puts the centre on the middle of pixel (50, 50), so distances
    // between pixels are whole numbers along the axes.
    d.newCircle(50.5, 50.5, 10)->setFillColor(red);
    auto ring = d.newCircle(150.5, 50.5, 20);
    ring->setFillColor(red);
    ring->setStrokeColor(blue);
    ring->setStrokeWidth(4);  // 18 to 22 from the centre
    // The corner circle at the top left has its centre at (88, 98). Pixel (81, 91) is 9.2 away
    // from it, beyond the radius of 8, and pixel (85, 95) is 3.5 away, inside.
    d.newRoundedRect(100, 100, 40, 20, 8)->setFillColor(red);  // 80...120 x 90...110
    // A point is inside while its distances from the centre across and down add up to at most
    // 14.14. Pixel (213, 199) gives 13.5 + 0.5 = 14 and is red; pixel (214, 199) gives 15 and
    // stays white.
    auto diamond = d.newRect(200, 200, 20, 20);
    diamond->setFillColor(red);
    diamond->setRotation(45);  // corners 14.14 from the centre
    auto line = d.newLine(10, 300, 110, 300);
    line->setStrokeColor(blue);
    line->setStrokeWidth(4);  // y 298...302
    e.step();
    auto f = frame(e);
    const Rgba white{255, 255, 255, 255}, r{255, 0, 0, 255}, b{0, 0, 255, 255};
    struct Probe {
        int x, y;
        Rgba want;
    };
    for (const Probe& p : {Probe{50, 50, r}, Probe{59, 50, r}, Probe{61, 50, white}, Probe{57, 57, r},
                           Probe{58, 58, white},  // the disc: distance 9.9 in, 11.3 out
                           Probe{150 + 15, 50, r}, Probe{150 + 20, 50, b}, Probe{150, 50 - 21, b},
                           Probe{150 + 23, 50, white},  // fill, stroke band, outside
                           Probe{81, 91, white}, Probe{85, 95, r}, Probe{81, 100, r}, Probe{119, 109, white},
                           Probe{100, 100, r},  // rounded corners cut, straight edges full
                           Probe{199, 186, r}, Probe{199, 185, white}, Probe{213, 199, r}, Probe{214, 199, white},
                           Probe{60, 298, b}, Probe{60, 301, b}, Probe{60, 297, white}, Probe{60, 302, white}}) {
        EXPECT_TRUE(pixel(f.get(), p.x, p.y).near(p.want)) << "at " << p.x << ", " << p.y << ": " << pixel(f.get(), p.x, p.y);
    }
}

TEST(Rendering, TheContentAreaIsLetterboxedOntoTheDevice) {
    EngineConfig c;
    c.device = *findDeviceProfile("tablet");  // 768 x 1024: 2.133 px a unit, 20 units of margin each side
    Engine e(c);
    Display& d = e.display();
    // The smaller of 768 / 320 = 2.4 and 1024 / 480 = 2.133 is used, so the whole content fits. It
    // is then 682.7 pixels wide, which leaves 42.7 pixels on each side.
    EXPECT_NEAR(d.pixelsPerUnit(), 1024.0 / 480, 1e-12);
    // Covers units -20...0, which are pixels 0 to 42.7. Both green probes lie there, so drawing is
    // not cut off at the edge of the content area.
    auto left = d.newRect(-10, 240, 20, 480);  // in the margin, outside 0...320
    left->setFillColor({0, 1, 0, 1});
    auto inside = d.newRect(1, 1, 2, 2);
    inside->setFillColor({1, 0, 0, 1});
    e.step();
    auto f = frame(e);
    EXPECT_EQ(f->w, 768);
    EXPECT_TRUE(pixel(f.get(), 5, 500).near({0, 255, 0, 255}));
    EXPECT_TRUE(pixel(f.get(), 38, 500).near({0, 255, 0, 255}));
    EXPECT_TRUE(pixel(f.get(), 46, 2).near({255, 0, 0, 255}));  // content (1, 1) is pixel (44.8, 2.1)
    // Pixel 60 is about unit 8, right of the green strip and below the red box, and this scene has
    // no backdrop.
    EXPECT_TRUE(pixel(f.get(), 60, 500).near({0, 0, 0, 255}));  // the background
    // The device's corner is 42.7 / 2.133 = 20 units left of the content. The height fits exactly,
    // so y is 0.
    const Point p = d.pixelToContent(0, 0);
    EXPECT_NEAR(p.x, -20, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(Rendering, TrimmedRotatedAndMirroredFramesLandWhereTheirPixelsBelong) {
    Engine e(device(320, 480));  // one pixel per unit
    Display& d = e.display();
    backdrop(d);
    auto px = testsupport::surface(16, 8, 0);
    testsupport::fill(px.get(), 0, 0, 2, 2, 0xffff0000);  // frame 1: 2 x 2 red, trimmed out of 8 x 8
    // Frame 2, stored turned clockwise in the 2 x 3 block at (4, 0): upright it is 3 x 2 with a
    // top row red, green, blue over a black row.
    testsupport::setPixel(px.get(), 5, 0, 0xffff0000);
    // Turning clockwise sends the upright top row down the right-hand column, so its colours go
    // into x = 5 from top to bottom; the black bottom row becomes column 4.
    testsupport::setPixel(px.get(), 5, 1, 0xff00ff00);
    testsupport::setPixel(px.get(), 5, 2, 0xff0000ff);
    testsupport::fill(px.get(), 4, 0, 1, 3, 0xff000000);
    testsupport::fill(px.get(), 8, 0, 4, 2, 0xffff0000);  // frame 3: left half red ...
    testsupport::fill(px.get(), 12, 0, 4, 2, 0xff0000ff);  // ... right half blue
    // release gives up the surface, so px does not free it afterwards. The first frame's extra
    // numbers are its offset (3, 1) in the untrimmed box and that box's size of 8 x 8; the last
    // value of the second marks it as stored turned. Images ask for frames counting from 1.
    auto sheet = d.newImageSheet(px.release(), {SheetFrame{{0, 0, 2, 2}, 3, 1, 8, 8},
                                                SheetFrame{{4, 0, 2, 3}, 0, 0, 0, 0, true}, SheetFrame{{8, 0, 8, 2}}});
    auto trimmed = d.newFrameImage(sheet, 1);
    EXPECT_DOUBLE_EQ(trimmed->width(), 8);  // the untrimmed size
    trimmed->setAnchorX(0);
    trimmed->setAnchorY(0);
    // With the anchor at the top left, the offset (3, 1) puts the red block on pixels 13...14 by
    // 11...12. The white probes are its direct neighbours, so a shift of one pixel shows.
    trimmed->setPosition(10, 10);
    auto turned = d.newFrameImage(sheet, 2);
    // The size is that of the upright frame, not of the 2 x 3 block in the sheet.
    EXPECT_DOUBLE_EQ(turned->width(), 3);
    EXPECT_DOUBLE_EQ(turned->height(), 2);
    turned->setAnchorX(0);
    turned->setAnchorY(0);
    turned->setPosition(30, 10);
    auto mirrored = d.newFrameImage(sheet, 3);
    mirrored->setAnchorX(0);
    mirrored->setAnchorY(0);
    // The anchor is the frame's left edge and stays at 58, so the negative scale makes the 8 units
    // run left to 50.
    mirrored->setPosition(58, 10);
    mirrored->setXScale(-1);  // covers 50...58, blue half first
    e.step();
    auto f = frame(e);
    const Rgba white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(pixel(f.get(), 13, 11).near(red));
    EXPECT_TRUE(pixel(f.get(), 14, 12).near(red));
    EXPECT_TRUE(pixel(f.get(), 12, 11).near(white));
    EXPECT_TRUE(pixel(f.get(), 15, 11).near(white));
    EXPECT_TRUE(pixel(f.get(), 13, 10).near(white));
    EXPECT_TRUE(pixel(f.get(), 30, 10).near(red)) << pixel(f.get(), 30, 10);
    EXPECT_TRUE(pixel(f.get(), 31, 10).near(green)) << pixel(f.get(), 31, 10);
    EXPECT_TRUE(pixel(f.get(), 32, 10).near(blue)) << pixel(f.get(), 32, 10);
    EXPECT_TRUE(pixel(f.get(), 31, 11).near({0, 0, 0, 255})) << pixel(f.get(), 31, 11);
    EXPECT_TRUE(pixel(f.get(), 51, 10).near(blue)) << pixel(f.get(), 51, 10);
    EXPECT_TRUE(pixel(f.get(), 56, 11).near(red)) << pixel(f.get(), 56, 11);
}

TEST(Rendering, ScaledTurnedAndShearedImagesCoverTheirBoxes) {
    Engine e(device(320, 480));
    Display& d = e.display();
    backdrop(d);
    auto px = testsupport::surface(4, 2, 0xffff0000);
    testsupport::fill(px.get(), 2, 0, 2, 2, 0xff0000ff);  // left half red, right half blue
    auto sheet = d.newImageSheet(px.release(), {SheetFrame{{0, 0, 4, 2}}});
    auto big = d.newFrameImage(sheet, 1);  // 12 x 6 at (34...46, 17...23), mirrored
    // Mirroring puts the source's red left half on the right, so pixel 45 is red and 35 is blue.
    // Pixels 33 and 46 are the first ones outside the box.
    big->setPosition(40, 20);
    big->setXScale(-3);
    big->setYScale(3);
    auto turned = d.newFrameImage(sheet, 1);  // 8 x 4, turned: (78...82, 16...24), red on top
    turned->setPosition(80, 20);
    turned->setXScale(2);
    turned->setYScale(2);
    // A quarter turn clockwise lifts the left end to the top: red fills y 16...20 and blue
    // 20...24.
    turned->setRotation(90);
    auto g = d.newGroup();  // a turned child of an unevenly scaled group is sheared
    g->setPosition(120, 20);
    g->setXScale(2);
    auto sheared = d.newFrameImage(sheet, 1, g);
    sheared->setXScale(3);
    sheared->setYScale(3);
    sheared->setRotation(45);
    e.step();
    auto f = frame(e);
    const Rgba white{255, 255, 255, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(pixel(f.get(), 35, 18).near(blue)) << pixel(f.get(), 35, 18);
    EXPECT_TRUE(pixel(f.get(), 45, 22).near(red)) << pixel(f.get(), 45, 22);
    EXPECT_TRUE(pixel(f.get(), 33, 20).near(white));
    EXPECT_TRUE(pixel(f.get(), 46, 20).near(white));
    EXPECT_TRUE(pixel(f.get(), 79, 17).near(red)) << pixel(f.get(), 79, 17);
    EXPECT_TRUE(pixel(f.get(), 80, 23).near(blue)) << pixel(f.get(), 80, 23);
    EXPECT_TRUE(pixel(f.get(), 84, 20).near(white)) << pixel(f.get(), 84, 20);
    // Undoing the group's scale and the turn puts this pixel about (-1.6, -0.5) from the centre,
    // inside the 12 x 6 box. The next probe comes to about -8 along the length, past the end at
    // -6. Only white or not is tested, as the colour is not the point here.
    EXPECT_FALSE(pixel(f.get(), 118, 18).near(white)) << pixel(f.get(), 118, 18);
    EXPECT_TRUE(pixel(f.get(), 120, 8).near(white)) << pixel(f.get(), 120, 8);
}

TEST(Rendering, TintAndTheDesaturateEffect) {
    Engine e(device(320, 480));
    Display& d = e.display();
    auto px = testsupport::surface(8, 4, 0xffffffff);
    testsupport::fill(px.get(), 4, 0, 4, 4, 0xffff0000);
    auto sheet = d.newImageSheet(px.release(), {SheetFrame{{0, 0, 4, 4}}, SheetFrame{{4, 0, 4, 4}}});
    auto tinted = d.newFrameImage(sheet, 1);
    tinted->setPosition(10, 10);
    // The fill colour multiplies the image: white times 0.5 gives 128 of red and leaves the other
    // channels alone.
    tinted->setFillColor({0.5, 1, 1, 1});
    auto grey = d.newFrameImage(sheet, 2);
    grey->setPosition(20, 10);
    // Pure red turns into its brightness, 0.299 * 255 = 76, in all three channels.
    grey->setDesaturate(1);
    auto half = d.newFrameImage(sheet, 2);
    half->setPosition(30, 10);
    // Halfway between the red and that grey: (255 + 76) / 2 = 166 for red and 76 / 2 = 38 for the
    // others.
    half->setDesaturate(0.5);
    // Uses the same frame as the two images before it, so it would show an effect that had been
    // written into the shared pixels.
    auto plain = d.newFrameImage(sheet, 2);
    plain->setPosition(40, 10);
    e.step();
    auto f = frame(e);
    EXPECT_TRUE(pixel(f.get(), 10, 10).near({128, 255, 255, 255})) << pixel(f.get(), 10, 10);
    EXPECT_TRUE(pixel(f.get(), 20, 10).near({76, 76, 76, 255})) << pixel(f.get(), 20, 10);
    EXPECT_TRUE(pixel(f.get(), 30, 10).near({166, 38, 38, 255})) << pixel(f.get(), 30, 10);
    EXPECT_TRUE(pixel(f.get(), 40, 10).near({255, 0, 0, 255}));  // the sheet itself is unchanged
}

TEST(Rendering, TextIsDrawnInItsFillColourInsideItsBox) {
    Engine e;
    Display& d = e.display();
    backdrop(d);
    TextDef def;
    def.text = "HHHH";
    def.x = 160;
    def.y = 240;
    def.fontSize = 30;
    auto t = d.newText(def);
    t->setFillColor({0.2, 0.4, 0.8, 1});
    e.step();
    auto f = frame(e);
    // The text's box in device pixels, so that it can be compared with the coordinates of the
    // probes.
    const Bounds b = d.contentToPixels().map(t->contentBounds());
    int inked = 0, outside = 0;
    // Every second pixel each way is enough, and reads only a quarter of the frame.
    for (int y = 0; y < f->h; y += 2)
        for (int x = 0; x < f->w; x += 2) {
            const Rgba p = pixel(f.get(), x, y);
            if (p.near({255, 255, 255, 255})) continue;
            // Inside the box only pixels of nearly the full fill colour count, (0.2, 0.4, 0.8) *
            // 255 = (51, 102, 204). The blended edges of the letters add 0. Outside the box any
            // pixel that is not white counts as a fault.
            if (b.contains(x, y)) inked += p.near({51, 102, 204, 255}, 3);
            else ++outside;
        }
    EXPECT_GT(inked, 100);  // the stems of four H's at 60 pixels tall
    EXPECT_EQ(outside, 0);
}

TEST(Capture, AGroupIsWrittenAtFullResolutionWithStraightAlpha) {
    Engine e;  // two pixels per unit
    Display& d = e.display();
    backdrop(d);  // not part of the capture
    auto g = d.newGroup();
    auto red = d.newRect(100, 100, 20, 10, g);
    red->setFillColor({1, 0, 0, 1});
    auto blue = d.newRect(130, 105, 20, 10, g);
    // Captured without the white backdrop, so the PNG must keep blue at 255 with alpha 128. Blue
    // darkened by its alpha, or mixed with white, would fail below.
    blue->setFillColor({0, 0, 1, 0.5});
    g->setPosition(10, 0);
    const auto file = e.dirs().temporary / "capture.png";
    ASSERT_TRUE(d.capture(*g, file)) << d.lastError();
    auto png = testsupport::readPng(file);
    ASSERT_TRUE(png);
    // After the move red covers 100...120 and blue 130...150 across, and together they span
    // 95...110 down. The image starts at that corner, so its pixel (80, 25) is unit (140, 107.5),
    // in the blue box.
    EXPECT_EQ(png->w, 2 * 50);  // units 100...150 (after the group's move)
    EXPECT_EQ(png->h, 2 * 15);  // units 95...110
    EXPECT_TRUE(pixel(png.get(), 5, 5).near({255, 0, 0, 255})) << pixel(png.get(), 5, 5);
    EXPECT_TRUE(pixel(png.get(), 80, 25).near({0, 0, 255, 128})) << pixel(png.get(), 80, 25);
    EXPECT_EQ(pixel(png.get(), 5, 25).a, 0);  // nothing drawn there

    // A failed write answers false and leaves the path in lastError; it does not throw.
    EXPECT_FALSE(d.capture(*g, e.dirs().temporary / "no-such-folder" / "x.png"));
    EXPECT_NE(d.lastError().find("no-such-folder"), std::string::npos) << d.lastError();
}

TEST(Capture, TheScreenshotIsTheLastFrameAtTheDevicesSize) {
    EngineConfig c;
    // The scale is 480 / 320 = 1.5, so the content takes 720 of the 800 rows and leaves bars of 40
    // at the top and bottom. Row 5 is in the upper one.
    c.device = *findDeviceProfile("android");  // 480 x 800
    Engine e(c);
    Display& d = e.display();
    auto r = d.newRect(160, 240, 320, 480);
    r->setFillColor({0, 0.5, 0, 1});
    e.step();
    const auto file = e.dirs().temporary / "shot.png";
    ASSERT_TRUE(d.screenshot(file)) << d.lastError();
    auto png = testsupport::readPng(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);
    EXPECT_TRUE(pixel(png.get(), 240, 400).near({0, 128, 0, 255}));
    EXPECT_TRUE(pixel(png.get(), 240, 5).near({0, 0, 0, 255}));  // above the content: the letterbox
}

// Headless, a frame's clear is left out when its first drawing covers the frame with opaque
// pixels; every other first drawing (a part of the frame, a translucent cover, a turned one, none)
// still lands on the cleared frame and not on the last one.
TEST(Rendering, TheClearIsLeftOutOnlyUnderAnOpaqueDrawingOfTheWholeFrame) {
    // Three distinct colours show what a pixel went through: yellow is left from the last frame,
    // green was cleared, red was drawn.
    const Color previous{1, 1, 0, 1}, background{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        const char* what;
        Bounds box;
        Color colour;
        double degrees;
        Rgba atCorner, atCentre;  // pixels (0, 0) and (16, 16) of the 32 x 32 frame
    };
    // The translucent case is the telling one: half red over the cleared green is (128, 127, 0),
    // while over the old yellow it would be (255, 127, 0). The turned square's corners reach 11.3
    // from the centre, so pixel (0, 0) shows only the background.
    const Case cases[] = {
        {"opaque, the whole frame", {0, 0, 32, 32}, red, 0, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"opaque, larger than the frame", {-5, -5, 40, 40}, red, 0, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"opaque, all but the first column", {1, 0, 32, 32}, red, 0, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"translucent, the whole frame", {0, 0, 32, 32}, {1, 0, 0, 0.5}, 0, {128, 127, 0, 255}, {128, 127, 0, 255}},
        {"opaque, turned, in the middle", {-8, -8, 8, 8}, red, 30, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"opaque, the top left quarter", {0, 0, 16, 16}, red, 0, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"nothing drawn", Bounds::none(), red, 0, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        // A new renderer for each case, so no case starts from another's pixels.
        auto r = Renderer::createOffscreen(32, 32);
        r->beginFrame(previous);
        // Fills the frame with yellow, so a clear that is wrongly left out shows up in the next
        // frame.
        r->fillBox(Affine{}, {0, 0, 32, 32}, previous);
        r->endFrame();
        r->beginFrame(background);
        // With no box nothing is drawn between begin and end, and the frame must still come out
        // green.
        if (!c.box.isNone()) {
            if (c.degrees == 0) {
                r->fillBox(Affine{}, c.box, c.colour);
            } else {  // a turned image of opaque pixels
                auto s = testsupport::surface(8, 8, 0xffff0000u);
                TextureRef t = r->createTexture(s.release());
                // The box is centred on the origin, so it turns about its own middle and is then
                // moved to (16, 16).
                r->drawTexture(*t, {0, 0, 8, 8}, Affine::translate(16, 16) * Affine::rotate(c.degrees), c.box, {1, 1, 1, 1});
            }
        }
        r->endFrame();
        testsupport::SurfacePtr f(r->readFrame(), SDL_FreeSurface);
        // A tolerance of 1 allows for the rounding of 127.5 in the translucent case.
        EXPECT_TRUE(pixel(f.get(), 0, 0).near(c.atCorner, 1)) << c.what << ": " << pixel(f.get(), 0, 0);
        EXPECT_TRUE(pixel(f.get(), 16, 16).near(c.atCentre, 1)) << c.what << ": " << pixel(f.get(), 16, 16);
    }
}
