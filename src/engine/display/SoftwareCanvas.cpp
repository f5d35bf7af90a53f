// The frame's innermost loops: optimised in every build, so that debug and sanitizer builds can
// still run long headless sessions (the sanitizers' checks stay in).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "engine/display/SoftwareCanvas.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>

#include "engine/display/PixelOps.h"

namespace engine {


void SoftwareCanvas::clear(SDL_Color c) {
    // Packs the colour in ARGB8888 order with its own alpha, so a transparent clear leaves
    // transparent pixels.
    const std::uint32_t p = std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    SDL_FillRect(target_, nullptr, p);  // one large fill: SDL's is as fast as any
}

void SoftwareCanvas::fill(const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect r;
    const SDL_Rect all{0, 0, target_->w, target_->h};
    // SDL_IntersectRect is also false for an empty box, so past this point r has at least one
    // pixel and lies wholly on the surface.
    if (c.a == 0 || !SDL_IntersectRect(&rect, &all, &r)) return;
    // The packed colour is opaque whatever c.a is; a partial alpha reaches fillOver as a separate
    // argument.
    const std::uint32_t p = 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* d = pixelRow(target_, y) + r.x;
        if (c.a == 255) {
            kernels_.fill(p, d, r.w);
        } else {
            kernels_.fillOver(p, c.a, d, r.w);
        }
    }
}

// Picks the cheapest kernel that still gives the right pixels for one row. With `blended` false
// and no tint, mod.a is ignored, so callers must pass false only at full alpha.
void SoftwareCanvas::blendRow(const std::uint32_t* s, std::uint32_t* d, int w, SDL_Color mod, bool blended) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const pixelrows::Modulation m{mod.r, mod.g, mod.b, mod.a};
    if (!blended && !tinted) {
        std::copy_n(s, w, d);
    } else if (!blended) {
        kernels_.tintedCopy(s, d, w, m);
    } else if (!tinted && mod.a == 255) {
        kernels_.over(s, d, w);
    } else {
        kernels_.modulatedOver(s, d, w, m);
    }
}

void SoftwareCanvas::copy(const SDL_Surface* from, const SDL_Rect& src, int x, int y, SDL_Color mod, bool blended) {
    // Clip the destination box, moving the source along.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    // The source offset and width have to change before x is reset: x = -3 with w = 10 gives sx +
    // 3, w = 7, x = 0. Only the target is clipped, so src itself must lie inside `from`.
    if (x < 0) sx -= x, w += x, x = 0;
    if (y < 0) sy -= y, h += y, y = 0;
    w = std::min(w, target_->w - x);
    h = std::min(h, target_->h - y);
    if (w <= 0 || h <= 0) return;
    for (int j = 0; j < h; ++j) blendRow(pixelRow(from, sy + j) + sx, pixelRow(target_, y + j) + x, w, mod, blended);
}

void SoftwareCanvas::copyScaled(const SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& visible,
                                const SDL_Rect& dst, bool flipH, bool flipV, SDL_Color mod, bool blended) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    // The source column and row under the centre of target column i and row j.
    auto column = [&](int i) {
        // Doubling both sides samples at the centre (i + 0.5) in whole numbers: 2 source pixels
        // over 4 columns give 0, 0, 1, 1. With i below dst.w, k stays below src.w; the 64-bit
        // product avoids overflow.
        const int k = static_cast<int>((2LL * i + 1) * src.w / (2LL * dst.w));
        return src.x + (flipH ? src.w - 1 - k : k);
    };
    auto sourceRow = [&](int j) {
        const int k = static_cast<int>((2LL * j + 1) * src.h / (2LL * dst.h));
        return src.y + (flipV ? src.h - 1 - k : k);
    };
    // Target columns on the surface whose source column holds visible pixels.
    int i0 = std::max(0, -dst.x), i1 = std::min(dst.w, target_->w - dst.x);
    while (i0 < i1 && (column(i0) < visible.x || column(i0) >= visible.x + visible.w)) ++i0;
    while (i1 > i0 && (column(i1 - 1) < visible.x || column(i1 - 1) >= visible.x + visible.w)) --i1;
    // Columns only rise with i, or only fall when mirrored, so trimming both ends leaves one
    // unbroken visible run.
    if (i0 >= i1) return;
    // The column map is worked out once for all rows; both buffers are members, so their capacity
    // is reused between calls.
    columns_.resize(static_cast<size_t>(i1 - i0));
    gathered_.resize(columns_.size());
    for (int i = i0; i < i1; ++i) columns_[static_cast<size_t>(i - i0)] = column(i);
    // j counts from the top of dst even when that is off the surface, so clipping doesn't shift
    // the sampling.
    const int j0 = std::max(0, -dst.y), j1 = std::min(dst.h, target_->h - dst.y);
    const int n = i1 - i0;
    for (int j = j0; j < j1; ++j) {
        const int sy = sourceRow(j);
        if (sy < visible.y || sy >= visible.y + visible.h) continue;
        const std::uint32_t* in = pixelRow(from, sy);
        // Gathering makes the scattered source pixels contiguous, as blendRow needs.
        for (int i = 0; i < n; ++i) gathered_[static_cast<size_t>(i)] = in[columns_[static_cast<size_t>(i)]];
        blendRow(gathered_.data(), pixelRow(target_, dst.y + j) + dst.x + i0, n, mod, blended);
    }
}

}  // namespace engine
