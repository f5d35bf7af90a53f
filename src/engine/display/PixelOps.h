// Pixel work on ARGB8888 surfaces that the renderer caches as textures: desaturated copies,
// frames stored turned a quarter turn put upright, nearest-neighbour scaled (and mirrored)
// copies of a region, and what a region holds (opaque, or where its visible pixels lie). Each returns a new
// surface the caller owns (null when SDL cannot allocate one).
#pragma once

struct SDL_Surface;

namespace engine {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colours moved towards their luminance by `strength` (0...1), alpha kept.
SDL_Surface* desaturatedCopy(const SDL_Surface* s, double strength);
// A region stored turned clockwise (upright (x, y) of a W x H frame was stored at (H-1-y, x)).
SDL_Surface* uprightCopy(const SDL_Surface* s, const PixelRect& stored);
// The region scaled to w x h by nearest neighbour (each target pixel takes the source pixel
// under its centre), mirrored horizontally and/or vertically.
SDL_Surface* scaledCopy(const SDL_Surface* s, const PixelRect& src, int w, int h, bool flipH, bool flipV);
// What a region holds: whether every pixel is fully opaque, and the smallest box (inside the
// region, in surface pixels) outside which every pixel is fully transparent (empty: w = 0).
struct RegionInfo {
    bool opaque = false;
    PixelRect visible;
};
RegionInfo inspect(const SDL_Surface* s, const PixelRect& r);

}  // namespace engine
