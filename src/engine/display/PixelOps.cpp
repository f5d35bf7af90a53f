/*
 * Makes changed copies of ARGB8888 surfaces and scans regions of them for opaque and visible
 * pixels. Rows are reached through pixelRow, which steps by the surface's pitch. Nothing here
 * checks that a region lies inside its surface, so the caller must pass one that does.
 */
#include "engine/display/PixelOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {


}  // namespace

SDL_Surface* desaturatedCopy(const SDL_Surface* s, double strength) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, kPixelFormat);
    if (!out) return nullptr;
    const int k = static_cast<int>(std::lround(std::clamp(strength, 0.0, 1.0) * 256));
    for (int y = 0; y < s->h; ++y) {
        const Uint32* in = pixelRow(s, y);
        Uint32* o = pixelRow(out, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = in[x];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights add up to 1000 and the 500 rounds, so white stays 255 and pure red gives
            // (299 * 255 + 500) / 1000 = 76.
            const int l = (299 * r + 587 * g + 114 * b + 500) / 1000;
            auto mix = [&](int c) { return static_cast<Uint32>(c + ((l - c) * k + 128) / 256); };
            o[x] = (p & 0xff000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
        }
    }
    return out;
}

SDL_Surface* uprightCopy(const SDL_Surface* s, const PixelRect& stored) {
    const int w = stored.h, h = stored.w;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        Uint32* o = pixelRow(out, y);
        // A stored region 3 wide and 2 high gives a result 2 wide and 3 high, whose pixel (0, 0)
        // comes from column stored.x + 2 of the top row.
        for (int x = 0; x < w; ++x) o[x] = pixelRow(s, stored.y + x)[stored.x + h - 1 - y];
    }
    return out;
}

RegionInfo inspect(const SDL_Surface* s, const PixelRect& r) {
    RegionInfo info;
    info.opaque = true;
    // The box starts inside out, so a region with no visible pixel leaves x1 < x0 and returns with
    // visible.w = 0.
    int x0 = r.x + r.w, y0 = r.y + r.h, x1 = r.x - 1, y1 = r.y - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Uint32* in = pixelRow(s, y);
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Uint32 a = in[x] >> 24;
            if (a != 0xff) info.opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < x0) return info;
    info.visible = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    info.visibleOpaque = true;
    for (int y = y0; y <= y1 && info.visibleOpaque; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((pixelRow(s, y)[x] >> 24) != 0xff) {
                info.visibleOpaque = false;
                break;
            }
    return info;
}

}  // namespace engine
