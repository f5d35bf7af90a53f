// Pixel work on ARGB8888 surfaces for the renderer: desaturated copies, frames stored turned a
// quarter turn put upright (each a new surface the caller owns, null when SDL cannot allocate
// one), and what a region holds (all opaque, and where its visible pixels lie).
#pragma once

#include <SDL_pixels.h>
#include <SDL_surface.h>

namespace engine {

// The format of every surface the renderer draws on or keeps.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Row y of a surface's pixels (ARGB8888), for code that walks a surface row by row.
inline Uint32* pixelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}
inline const Uint32* pixelRow(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colours moved towards their luminance by `strength` (0...1), alpha kept.
SDL_Surface* desaturatedCopy(const SDL_Surface* s, double strength);
// A region stored turned clockwise (upright (x, y) of a W x H frame was stored at (H-1-y, x)).
SDL_Surface* uprightCopy(const SDL_Surface* s, const PixelRect& stored);
// What a region holds: whether every pixel is fully opaque, and the smallest box (inside the
// region, in surface pixels) outside which every pixel is fully transparent (empty: w = 0), and
// whether that box is all opaque (a trimmed sprite's body: copied without blending).
struct RegionInfo {
    bool opaque = false;
    PixelRect visible;
    bool visibleOpaque = false;  // every pixel inside `visible` is fully opaque
};
RegionInfo inspect(const SDL_Surface* s, const PixelRect& r);

}  // namespace engine
