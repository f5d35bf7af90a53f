// The frame's innermost loops: optimised in every build, so that debug and sanitizer builds can
// still run long headless sessions (the sanitizers' checks stay in).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "engine/display/SoftwareCanvas.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255, rounded, for x in 0...255 x 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}
inline const std::uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}

// Source over destination for two 8-bit lanes at a time (bits 0-7 and 16-23): each lane becomes
// round((s x a + d x (255 - a)) / 255). Branch-free, so the loops below vectorise.
inline std::uint32_t lanes(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t t = s * a + d * (255 - a) + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// An ARGB pixel of colour `src` (its own alpha ignored) at alpha a over d; the alpha lane blends
// 255 over the destination's alpha, giving a + da x (1 - a).
inline std::uint32_t over(std::uint32_t src, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t rb = lanes(src & 0x00ff00ffu, d & 0x00ff00ffu, a);
    const std::uint32_t ag = lanes(((src >> 8) & 0xffu) | 0x00ff0000u, (d >> 8) & 0x00ff00ffu, a);
    return ag << 8 | rb;
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: src at alpha a (per lane) over dst, with the rounding of lanes().
inline __m128i over16(__m128i src, __m128i dst, __m128i a) {
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    src = _mm_or_si128(src, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));  // alpha lanes blend 255
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i alphaOf(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff); }
#endif

// A row of source pixels over destination pixels, each at its own alpha.
inline void overRow(const std::uint32_t* s, std::uint32_t* d, int w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Pixel art is mostly fully opaque or fully clear: four such pixels need no arithmetic.
        const __m128i alpha = _mm_and_si128(sp, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        const __m128i lo = over16(slo, _mm_unpacklo_epi8(dp, zero), alphaOf(slo));
        const __m128i hi = over16(shi, _mm_unpackhi_epi8(dp, zero), alphaOf(shi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < w; ++i) d[i] = over(s[i], d[i], s[i] >> 24);
}

// One colour at alpha a over a row.
inline void overRow(std::uint32_t p, std::uint32_t a, std::uint32_t* d, int w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(p)), zero);
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= w; i += 4) {
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = over16(src, _mm_unpacklo_epi8(dp, zero), alpha);
        const __m128i hi = over16(src, _mm_unpackhi_epi8(dp, zero), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < w; ++i) d[i] = over(p, d[i], a);
}

inline std::uint32_t tint(std::uint32_t p, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb) {
    return div255(((p >> 16) & 0xff) * mr) << 16 | div255(((p >> 8) & 0xff) * mg) << 8 | div255((p & 0xff) * mb);
}

}  // namespace

void SoftwareCanvas::clear(SDL_Color c) {
    const std::uint32_t p = std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    SDL_FillRect(target_, nullptr, p);  // one large fill: SDL's is as fast as any
}

void SoftwareCanvas::fill(const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect r;
    const SDL_Rect all{0, 0, target_->w, target_->h};
    if (c.a == 0 || !SDL_IntersectRect(&rect, &all, &r)) return;
    const std::uint32_t p = 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* d = row(target_, y) + r.x;
        if (c.a == 255) {
            std::fill_n(d, r.w, p);
        } else {
            overRow(p, c.a, d, r.w);
        }
    }
}

void SoftwareCanvas::blendRow(const std::uint32_t* s, std::uint32_t* d, int w, SDL_Color mod, bool blended) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    if (!blended && !tinted) {
        std::copy_n(s, w, d);
    } else if (!blended) {
        for (int i = 0; i < w; ++i) d[i] = 0xff000000u | tint(s[i], mr, mg, mb);
    } else if (!tinted && ma == 255) {
        overRow(s, d, w);
    } else {
        for (int i = 0; i < w; ++i) d[i] = over(tint(s[i], mr, mg, mb), d[i], div255((s[i] >> 24) * ma));
    }
}

void SoftwareCanvas::copy(const SDL_Surface* from, const SDL_Rect& src, int x, int y, SDL_Color mod, bool blended) {
    // Clip the destination box, moving the source along.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (x < 0) sx -= x, w += x, x = 0;
    if (y < 0) sy -= y, h += y, y = 0;
    w = std::min(w, target_->w - x);
    h = std::min(h, target_->h - y);
    if (w <= 0 || h <= 0) return;
    for (int j = 0; j < h; ++j) blendRow(row(from, sy + j) + sx, row(target_, y + j) + x, w, mod, blended);
}

void SoftwareCanvas::copyScaled(const SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& visible,
                                const SDL_Rect& dst, bool flipH, bool flipV, SDL_Color mod, bool blended) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    // The source column and row under the centre of target column i and row j.
    auto column = [&](int i) {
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
    if (i0 >= i1) return;
    columns_.resize(static_cast<size_t>(i1 - i0));
    gathered_.resize(columns_.size());
    for (int i = i0; i < i1; ++i) columns_[static_cast<size_t>(i - i0)] = column(i);
    const int j0 = std::max(0, -dst.y), j1 = std::min(dst.h, target_->h - dst.y);
    const int n = i1 - i0;
    for (int j = j0; j < j1; ++j) {
        const int sy = sourceRow(j);
        if (sy < visible.y || sy >= visible.y + visible.h) continue;
        const std::uint32_t* in = row(from, sy);
        for (int i = 0; i < n; ++i) gathered_[static_cast<size_t>(i)] = in[columns_[static_cast<size_t>(i)]];
        blendRow(gathered_.data(), row(target_, dst.y + j) + dst.x + i0, n, mod, blended);
    }
}

}  // namespace engine
