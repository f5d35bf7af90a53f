// SoftwareCanvas: direct drawing into the headless frame (an ARGB8888 surface the renderer owns)
// for the operations that dominate a frame: filling boxes and rows and copying texture pixels,
// one to one or scaled and mirrored, with colour and alpha modulation. It blends as SDL's renderer does
// (dst = src x a + dst x (1 - a), alpha likewise) with vector row kernels (engine/display/PixelRows),
// several times faster than SDL's software blitters. Everything is clipped to the surface.
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "engine/display/PixelRows.h"

struct SDL_Surface;

namespace engine {

class SoftwareCanvas {
public:
    // Draws with the processor's fastest row kernels, or with the ones given (all give the same pixels).
    explicit SoftwareCanvas(SDL_Surface* target, const pixelrows::Kernels& kernels = pixelrows::best())
        : target_(target), kernels_(kernels) {}

    // Sets every pixel to exactly that colour.
    void clear(SDL_Color c);
    // Blends (or, at full alpha, sets) the colour over the box.
    void fill(const SDL_Rect& r, SDL_Color c);
    // Copies `src` (a region of an ARGB8888 surface) to the same-sized box at (x, y), colours
    // multiplied by the modulation; `blend` false copies (for opaque pixels at full alpha).
    void copy(const SDL_Surface* from, const SDL_Rect& src, int x, int y, SDL_Color mod, bool blend);
    // Copies `src` stretched over `dst` by nearest neighbour (each target pixel takes the source
    // pixel under its centre), mirrored as asked; `visible` (inside src) bounds the source pixels
    // that are not fully transparent, so the rest of the box is skipped.
    void copyScaled(const SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& visible, const SDL_Rect& dst,
                    bool flipH, bool flipV, SDL_Color mod, bool blend);

private:
    void blendRow(const std::uint32_t* s, std::uint32_t* d, int w, SDL_Color mod, bool blend);

    SDL_Surface* target_;
    const pixelrows::Kernels& kernels_;
    std::vector<int> columns_;                  // source column of each target column
    std::vector<std::uint32_t> gathered_;       // one target row's source pixels
};

}  // namespace engine
