// A frame a game test saved, read back and looked at by content point: what the screenshot shows
// rather than that a file was written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/PixelSupport.h"
#include "game/GameHarness.h"

namespace gametest {

inline const testsupport::Rgba kSkyColour{153, 231, 232, 255};
inline const testsupport::Rgba kBlack{0, 0, 0, 255};

struct Shot {
    testsupport::SurfacePtr png{nullptr, SDL_FreeSurface};
    engine::Affine toPixels;

    explicit operator bool() const { return png != nullptr; }
    // The pixel under a content point.
    testsupport::Rgba at(double x, double y) const {
        const engine::Point p = toPixels.apply(x, y);
        return testsupport::pixel(png.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The share of the pixels of the content box (within the picture) that satisfy `wanted`.
    template <class Wanted>
    double share(const engine::Bounds& box, Wanted wanted) const {
        const engine::Point a = toPixels.apply(box.xMin, box.yMin), b = toPixels.apply(box.xMax, box.yMax);
        int n = 0, seen = 0;
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(png->h, static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(png->w, static_cast<int>(b.x)); ++x, ++seen)
                n += wanted(testsupport::pixel(png.get(), x, y)) ? 1 : 0;
        EXPECT_GT(seen, 0) << "the box lies outside the picture";
        return seen ? static_cast<double>(n) / seen : 0;
    }
    // The number of different colours in the picture.
    size_t colours() const {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < png->h; ++y)
            for (int x = 0; x < png->w; ++x) {
                const auto p = testsupport::pixel(png.get(), x, y);
                seen.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        return seen.size();
    }
};

// Saves the last frame as build/screenshots/NAME.png and reads it back.
inline Shot shoot(GameHarness& g, const std::string& name) {
    Shot s;
    EXPECT_TRUE(g.screenshot(name)) << g.engine.display().lastError();
    s.png = testsupport::readPng(GameHarness::screenshotPath(name));
    s.toPixels = g.engine.display().contentToPixels();
    if (s.png) {
        EXPECT_EQ(s.png->w, g.engine.content().pixelWidth) << name;
        EXPECT_EQ(s.png->h, g.engine.content().pixelHeight) << name;
    }
    return s;
}

// Whether a colour is grass green (more green than red and blue by a margin) or earth brown.
inline bool grassGreen(const testsupport::Rgba& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
inline bool earthBrown(const testsupport::Rgba& c) { return c.r > c.b + 40 && c.r >= c.g && c.g > c.b; }

// The grass along the bottom of the screen: green along its top, mostly earth below.
inline void expectGround(GameHarness& g, const Shot& shot) {
    const double left = g.fw.global("screenLeft").asNumber(), right = g.fw.global("screenRight").asNumber();
    const double bottom = g.fw.global("screenBottom").asNumber();
    EXPECT_GT(shot.share({left, bottom - 117, right, bottom - 107}, grassGreen), 0.6) << "grass";
    EXPECT_GT(shot.share({left, bottom - 80, right, bottom - 5}, earthBrown), 0.6) << "earth";
}

// The share of a display object's box on screen that is not the colour given.
inline double notColoured(const Shot& shot, const engine::DisplayObject& o, const testsupport::Rgba& colour) {
    return shot.share(o.contentBounds(), [&](const testsupport::Rgba& c) { return !c.near(colour, 10); });
}

}  // namespace gametest
