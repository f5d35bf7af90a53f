/*
 * Builds a small outdoor scene and keeps it moving by three routes. A frame listener walks the
 * sprite, turns a square and pulses the sun; a self-renewing chain of transitions hops the grey
 * statue; touch listeners turn the walker and place the marker. The walker's picture is painted
 * pixel by pixel in memory, and one sheet made from it serves both sprite and statue. Positions
 * are worked out once from the visible area, when the scene is built.
 */
#include "engine/support/DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/transition/Transitions.h"

namespace engine {

namespace {

constexpr int kFrame = 64;   // pixels of one walker frame
constexpr int kFrames = 4;

// Tests each pixel's centre (hence the 0.5) against the ellipse equation and overwrites the hits
// without blending, so later calls cover earlier ones. The loops stay inside the surface, so an
// ellipse reaching past an edge is simply cut off; one crossing a 64-pixel frame border would
// spill into the next frame.
void fillEllipse(SDL_Surface* s, double cx, double cy, double rx, double ry, Uint32 argb) {
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found by bytes
        // before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1) row[x] = argb;
        }
    }
}

// Four frames of a round walker that squashes and stretches as it hops, facing left.
SDL_Surface* walkerPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kFrame * kFrames, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("demo: cannot make the walker: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, 0);
    const double squash[kFrames] = {1.0, 0.88, 1.0, 1.1};
    for (int f = 0; f < kFrames; ++f) {
        // Dividing by the root of the squash keeps rx * rx * ry constant, so the body seems to
        // keep its volume: at 0.88, ry is 19.36 and rx about 23.45 instead of 22 and 22.
        const double ox = f * kFrame, ry = 22 * squash[f], rx = 22 / std::sqrt(squash[f]);
        // The centre moves with ry so that the body's lowest point stays at row 58 in every frame.
        const double cy = kFrame - 6 - ry;
        fillEllipse(s, ox + 32, kFrame - 4, 20, 3, 0x40000000);           // shadow
        fillEllipse(s, ox + 32, cy, rx, ry, 0xff7b3fc4);                  // body
        fillEllipse(s, ox + 26, cy - ry * 0.45, rx * 0.55, ry * 0.3, 0xff9a66dd);  // shine
        fillEllipse(s, ox + 22, cy - 4, 6, 7, 0xffffffff);                // eyes
        fillEllipse(s, ox + 36, cy - 4, 6, 7, 0xffffffff);
        fillEllipse(s, ox + 20, cy - 3, 3, 3.5, 0xff1a1030);
        fillEllipse(s, ox + 34, cy - 3, 3, 3.5, 0xff1a1030);
        fillEllipse(s, ox + 32 + (f % 2 ? 4 : -4), kFrame - 7, 7, 3, 0xff5a2a99);  // feet
    }
    return s;
}

// The statue hops forever on a chain of transitions, each started from the previous one's
// completion: up with an ease-out, down with an ease-in, and a pause on the ground.
void hop(Transitions& transitions, const ObjectRef& statue, double groundY, bool up) {
    // Each call sets up one leg and flips `up` for the next: 700 of delay and 260 of rise, then
    // 240 of fall, a cycle of 1200. groundY is handed on unchanged, so the height cannot drift.
    // The callback holds `transitions` by reference, which must outlive the chain.
    TransitionDef def;
    def.targets = {{"y", up ? groundY - 14 : groundY}};
    def.time = up ? 260 : 240;
    def.delay = up ? 700 : 0;
    def.easing = easingByName(up ? "outQuad" : "inQuad");
    def.onComplete = [&transitions, groundY, up](const ObjectRef& o) { hop(transitions, o, groundY, !up); };
    transitions.to(statue, std::move(def));
}

}  // namespace

void buildDemoScene(Engine& engine) {
    Display& d = engine.display();
    const ContentArea& c = engine.content();
    const double left = c.screenOriginX, top = c.screenOriginY;
    const double w = c.visibleWidth(), h = c.visibleHeight();
    const double groundY = top + h - 70;

    auto sky = d.newRect(left + w / 2, top + h / 2, w, h);
    sky->setFillColor({0.47, 0.74, 0.96, 1});
    // Band 0 touches the horizon with alpha 0.32; band 3, centred 105 units above it, has 0.08.
    for (int band = 0; band < 4; ++band)  // a haze that thickens towards the horizon
        d.newRect(left + w / 2, groundY - 15 - 30 * band, w, 30)->setFillColor({1, 1, 1, 0.08 * (4 - band)});

    auto sun = d.newCircle(c.contentCenterX + 95, top + 80, 30);
    sun->setFillColor({1, 0.86, 0.3, 1});
    sun->setStrokeColor({1, 0.6, 0.2, 1});
    sun->setStrokeWidth(4);

    auto ground = d.newRect(left + w / 2, groundY + 35, w, 70);
    ground->setFillColor({0.35, 0.7, 0.3, 1});
    auto grassEdge = d.newLine(left, groundY, left + w, groundY);
    grassEdge->setStrokeColor({0.2, 0.5, 0.2, 1});
    grassEdge->setStrokeWidth(3);

    auto panel = d.newRoundedRect(c.contentCenterX, top + 170, 250, 90, 14);
    panel->setFillColor({1, 1, 1, 0.85});
    panel->setStrokeColor({0.2, 0.25, 0.45, 1});
    panel->setStrokeWidth(2);
    auto label = [&](const std::string& text, double y, double size, Color color) {
        TextDef def;
        def.text = text;
        def.x = c.contentCenterX;
        def.y = y;
        def.fontSize = size;
        d.newText(def)->setFillColor(color);
    };
    label(engine.title(), top + 155, 26, {0.15, 0.2, 0.45, 1});
    label("shapes, text, sprites, touches", top + 188, 13, {0.3, 0.3, 0.35, 1});

    auto spinner = d.newRect(left + 50, top + 80, 36, 36);
    spinner->setFillColor({0.95, 0.35, 0.35, 0.9});
    spinner->setStrokeColor({0.5, 0.1, 0.1, 1});
    spinner->setStrokeWidth(2);

    // The walker's sheet: 64-pixel frames shown 32 units large, so they stay sharp at 2x.
    std::vector<SheetFrame> frames;
    for (int f = 0; f < kFrames; ++f) frames.push_back({{f * kFrame, 0, kFrame, kFrame}});
    // The 256 x 64 pixel surface is declared as 128 x 32 units.
    ImageSheetRef sheet = d.newImageSheet(walkerPixels(), frames, kFrame * kFrames / 2.0, kFrame / 2.0);
    SpriteSequence walk;
    walk.name = "walk";
    walk.count = kFrames;
    walk.time = 480;
    auto walker = d.newSprite(sheet, {walk});
    // Anchored at the bottom, the sprite grows upwards when scaled and its feet keep their place.
    walker->setAnchorY(1);
    walker->setPosition(c.contentCenterX, groundY + 2);
    walker->setXScale(1.5);
    walker->setYScale(1.5);
    walker->play();

    auto statue = d.newFrameImage(sheet, 1);
    statue->setAnchorY(1);
    statue->setPosition(left + w - 40, groundY + 2);
    statue->setDesaturate(1);
    hop(engine.transitions(), statue, statue->y(), true);

    auto marker = d.newCircle(-100, -100, 6);
    marker->setFillColor({1, 1, 1, 0.9});
    marker->setStrokeColor({0.1, 0.1, 0.1, 1});
    marker->setStrokeWidth(1.5);

    // The touch listener and the frame listener both outlive this function and must see the same
    // direction, so it lives on the heap and each holds a share. Its value is 1 (right) or -1
    // (left).
    auto dir = std::make_shared<double>(1.0);
    walker->addTouchListener([dir](const TouchEvent& ev) {
        // Reacting to Began alone makes one tap turn the walker once.
        if (ev.phase == TouchPhase::Began) *dir = -*dir;
        return true;
    });
    engine.input().addRuntimeTouchListener([marker](const TouchEvent& ev) {
        if (ev.phase == TouchPhase::Began || ev.phase == TouchPhase::Moved) marker->setPosition(ev.x, ev.y);
        return true;
    });
    // The right limit keeps the walker 50 units short of the statue, which stands at left + w -
    // 40.
    const double minX = left + 30, maxX = left + w - 90;
    // Captures by value, because the locals are gone by the time frames arrive.
    engine.frames().add([=](const FrameEvent& f) {
        // Taken from absolute time, not accumulated, so uneven frames add no error; 360 is reached
        // after 4000 time units.
        spinner->setRotation(f.time * 0.09);
        double x = walker->x() + *dir * 1.2;
        if (x > maxX || x < minX) {
            *dir = -*dir;
            // Puts the walker back on the limit it overstepped, so the next step of 1.2 leads
            // inside and does not flip the direction again.
            x = std::clamp(x, minX, maxX);
        }
        walker->setX(x);
        walker->setXScale(-*dir * 1.5);  // the art faces left
        sun->setRadius(30 + 2 * std::sin(f.time / 400));
    });
}

}  // namespace engine
