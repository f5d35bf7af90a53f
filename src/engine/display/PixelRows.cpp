// The frame's innermost loops: optimised in every build, so that debug and sanitizer builds can
// still run long headless sessions (the sanitizers' checks stay in).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "engine/display/PixelRows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine::pixelrows {

namespace {

// ----- plain C++: the definition the vector builds must match

// x / 255, rounded, for x in 0...255 x 255.
inline std::uint32_t div255(std::uint32_t x) {
    // For 255 x 255 = 65025 this gives 65153, then (65153 + 254) >> 8 = 255. A bare x >> 8 would
    // give 254 and darken full white.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Two 8-bit lanes at a time (bits 0-7 and 16-23): each becomes round((s x a + d x (255 - a)) / 255).
inline std::uint32_t lanes(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    // Both lanes share one multiplication. The weights add up to 255, so a lane reaches at most
    // 65025 + 128 and never carries into the other. With s 200, d 100 and a 128 the sum is 38300
    // and the result 150.
    std::uint32_t t = s * a + d * (255 - a) + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Colour `src` (its own alpha ignored) at alpha a over d; the alpha lane blends 255 over d's alpha.
inline std::uint32_t over(std::uint32_t src, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t rb = lanes(src & 0x00ff00ffu, d & 0x00ff00ffu, a);
    // Green sits in the low lane and a constant 255 in the high one, so an opaque destination
    // stays opaque and a clear one takes alpha a. Shifting the result left by 8 puts both lanes
    // back in place.
    const std::uint32_t ag = lanes(((src >> 8) & 0xffu) | 0x00ff0000u, (d >> 8) & 0x00ff00ffu, a);
    return ag << 8 | rb;
}

// The top byte comes out as 0, so callers must supply alpha themselves. A factor of 255 leaves its
// channel unchanged.
inline std::uint32_t tint(std::uint32_t p, const Modulation& m) {
    return div255(((p >> 16) & 0xff) * m.r) << 16 | div255(((p >> 8) & 0xff) * m.g) << 8 | div255((p & 0xff) * m.b);
}

void fillPlain(std::uint32_t p, std::uint32_t* d, int w) {
    for (int i = 0; i < w; ++i) d[i] = p;
}
void overPlain(const std::uint32_t* s, std::uint32_t* d, int w) {
    // Alpha 255 yields the source pixel exactly and alpha 0 leaves the destination as it was; the
    // shortcuts in the vector loops rely on this.
    for (int i = 0; i < w; ++i) d[i] = over(s[i], d[i], s[i] >> 24);
}
void fillOverPlain(std::uint32_t p, std::uint32_t a, std::uint32_t* d, int w) {
    for (int i = 0; i < w; ++i) d[i] = over(p, d[i], a);
}
void modulatedOverPlain(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    // The pixel's alpha is scaled by m.a and rounded before the blend. The vector versions round
    // at the same two points, which keeps their results equal.
    for (int i = 0; i < w; ++i) d[i] = over(tint(s[i], m), d[i], div255((s[i] >> 24) * m.a));
}
void tintedCopyPlain(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    for (int i = 0; i < w; ++i) d[i] = 0xff000000u | tint(s[i], m);
}

// The functions are listed by position, so each kernel set must keep this same order.
const Kernels kReference{"reference", fillPlain, overPlain, fillOverPlain, modulatedOverPlain, tintedCopyPlain};

#if defined(__SSE2__)

// ----- SSE2: four pixels a step, two of them in each half as 16-bit lanes

// src at alpha a (per lane) over dst, with the rounding of lanes(); src's alpha lanes blend 255.
inline __m128i over16(__m128i src, __m128i dst, __m128i a) {
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    // The alpha lanes are forced to 255 after the caller has taken the real alpha into a, matching
    // the constant in over().
    src = _mm_or_si128(src, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))), half);
    // Sums go up to 65153, beyond the signed 16-bit range, so the shifts must be logical ones; an
    // arithmetic shift would treat large sums as negative.
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Every lane times its modulation, divided by 255 as div255() does.
inline __m128i modulate16(__m128i px, __m128i mod) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(px, mod), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Selector 0xff repeats lane 3, the alpha, across a pixel's four lanes, first for the low pixel
// and then for the high one.
inline __m128i alphaOf(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff); }
inline __m128i modulation16(const Modulation& m, std::uint32_t a) {
    const auto r = static_cast<short>(m.r), g = static_cast<short>(m.g), b = static_cast<short>(m.b);
    // Arguments run from the highest lane down, so a, r, g, b lines up with pixels unpacked from
    // little-endian ARGB.
    return _mm_set_epi16(static_cast<short>(a), r, g, b, static_cast<short>(a), r, g, b);
}
inline __m128i load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

void fillSse2(std::uint32_t p, std::uint32_t* d, int w) {
    int i = 0;
    const __m128i v = _mm_set1_epi32(static_cast<int>(p));
    for (; i + 4 <= w; i += 4) store4(d + i, v);
    // At most three pixels are left for the plain loop. With w zero or less, neither loop writes
    // anything.
    fillPlain(p, d + i, w - i);
}

void overSse2(const std::uint32_t* s, std::uint32_t* d, int w) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = load4(s + i);
        // Pixel art is mostly fully opaque or fully clear: four such pixels need no arithmetic.
        const __m128i alpha = _mm_and_si128(sp, alphaMask);
        // A mask of 0xffff means all sixteen bytes compared equal, so all four pixels are opaque
        // and blending would return them unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            store4(d + i, sp);
            continue;
        }
        // Four clear pixels leave the destination alone, so it is neither read nor written.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        const __m128i dp = load4(d + i);
        // Interleaving with zero widens each byte to 16 bits, giving the products room; the low
        // half holds pixels 0 and 1, the high half 2 and 3.
        const __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        const __m128i lo = over16(slo, _mm_unpacklo_epi8(dp, zero), alphaOf(slo));
        const __m128i hi = over16(shi, _mm_unpackhi_epi8(dp, zero), alphaOf(shi));
        // The lanes are already within 0 to 255, so the saturating pack merely narrows them.
        store4(d + i, _mm_packus_epi16(lo, hi));
    }
    overPlain(s + i, d + i, w - i);
}

void fillOverSse2(std::uint32_t p, std::uint32_t a, std::uint32_t* d, int w) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    // The colour's share (s x a + 128, alpha lanes 255 x a + 128) is the same for every pixel.
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a)), keep = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i src = _mm_or_si128(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(p)), zero),
                                     _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // With colour 200 and a 51 the share is 10328. A destination of 100 adds 100 x 204 = 20400,
    // and the rounding shift turns 30728 into 120. The share must include the 128, as blend() adds
    // none.
    const __m128i share = _mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_set1_epi16(128));
    auto blend = [&](__m128i dst) {
        const __m128i t = _mm_add_epi16(share, _mm_mullo_epi16(dst, keep));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= w; i += 4) {
        const __m128i dp = load4(d + i);
        store4(d + i, _mm_packus_epi16(blend(_mm_unpacklo_epi8(dp, zero)), blend(_mm_unpackhi_epi8(dp, zero))));
    }
    fillOverPlain(p, a, d + i, w - i);
}

void modulatedOverSse2(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // With m.a in the alpha lanes, one multiplication scales colour and alpha together, and
    // alphaOf() below then reads the scaled alpha.
    const __m128i mod = modulation16(m, m.a);
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = load4(s + i);
        // There is no shortcut for opaque pixels here, since they still need the tint and may be
        // made translucent by m.a.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaMask), zero)) == 0xffff) continue;
        const __m128i dp = load4(d + i);
        const __m128i slo = modulate16(_mm_unpacklo_epi8(sp, zero), mod);
        const __m128i shi = modulate16(_mm_unpackhi_epi8(sp, zero), mod);
        const __m128i lo = over16(slo, _mm_unpacklo_epi8(dp, zero), alphaOf(slo));
        const __m128i hi = over16(shi, _mm_unpackhi_epi8(dp, zero), alphaOf(shi));
        store4(d + i, _mm_packus_epi16(lo, hi));
    }
    modulatedOverPlain(s + i, d + i, w - i, m);
}

void tintedCopySse2(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // An alpha factor of 0 clears the alpha lanes; the OR with alphaMask below then sets them to
    // 255, whatever alpha the source had.
    const __m128i mod = modulation16(m, 0);
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = load4(s + i);
        const __m128i lo = modulate16(_mm_unpacklo_epi8(sp, zero), mod);
        const __m128i hi = modulate16(_mm_unpackhi_epi8(sp, zero), mod);
        store4(d + i, _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
    }
    tintedCopyPlain(s + i, d + i, w - i, m);
}

const Kernels kSse2{"sse2", fillSse2, overSse2, fillOverSse2, modulatedOverSse2, tintedCopySse2};

// ----- AVX2: eight pixels a step, the same arithmetic in 256-bit registers (whose unpack and
// pack work per 128-bit half, so pixels come back in their order)

#define ENGINE_AVX2 __attribute__((target("avx2")))

// The target attribute allows AVX2 instructions in the functions that carry it, while the rest of
// the file still builds for processors without them. Helpers need it as well as the loops that
// call them.
ENGINE_AVX2 inline __m256i over16x(__m256i src, __m256i dst, __m256i a) {
    const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    src = _mm256_or_si256(src, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    const __m256i t = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a))), half);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
ENGINE_AVX2 inline __m256i modulate16x(__m256i px, __m256i mod) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(px, mod), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
ENGINE_AVX2 inline __m256i alphaOfx(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xff), 0xff);
}
ENGINE_AVX2 inline __m256i modulation16x(const Modulation& m, std::uint32_t a) {
    // Both 128-bit halves get the same constant, so the lane order is that of the SSE2 code.
    const __m128i half = modulation16(m, a);
    return _mm256_broadcastsi128_si256(half);
}
ENGINE_AVX2 inline __m256i load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
ENGINE_AVX2 inline void store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

ENGINE_AVX2 void fillAvx2(std::uint32_t p, std::uint32_t* d, int w) {
    int i = 0;
    const __m256i v = _mm256_set1_epi32(static_cast<int>(p));
    // Two stores a step cover sixteen pixels. Up to fifteen remain for the SSE2 fill, which in
    // turn passes at most three to the plain loop.
    for (; i + 16 <= w; i += 16) {
        store8(d + i, v);
        store8(d + i + 8, v);
    }
    fillSse2(p, d + i, w - i);
}

ENGINE_AVX2 void overAvx2(const std::uint32_t* s, std::uint32_t* d, int w) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 8 <= w; i += 8) {
        const __m256i sp = load8(s + i);
        const __m256i alpha = _mm256_and_si256(sp, alphaMask);
        // All 32 mask bits set read as -1 in a signed int, the counterpart of 0xffff in the SSE2
        // loop.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            store8(d + i, sp);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        const __m256i dp = load8(d + i);
        // Each 128-bit half is unpacked on its own: slo holds pixels 0, 1, 4, 5 and shi holds 2,
        // 3, 6, 7. The destination is split the same way and the pack reverses it, so no permute
        // is needed.
        const __m256i slo = _mm256_unpacklo_epi8(sp, zero), shi = _mm256_unpackhi_epi8(sp, zero);
        const __m256i lo = over16x(slo, _mm256_unpacklo_epi8(dp, zero), alphaOfx(slo));
        const __m256i hi = over16x(shi, _mm256_unpackhi_epi8(dp, zero), alphaOfx(shi));
        store8(d + i, _mm256_packus_epi16(lo, hi));
    }
    // The last pixels, seven at most, go through the narrower loops; this works because all
    // versions round alike.
    overSse2(s + i, d + i, w - i);
}

ENGINE_AVX2 void fillOverAvx2(std::uint32_t p, std::uint32_t a, std::uint32_t* d, int w) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(a)), keep = _mm256_set1_epi16(static_cast<short>(255 - a));
    const __m256i src = _mm256_or_si256(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(p)), zero),
                                        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    // Computed once for the whole row, leaving one multiplication per half in the loop. The
    // rounding 128 is already included.
    const __m256i share = _mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_set1_epi16(128));
    for (; i + 8 <= w; i += 8) {
        const __m256i dp = load8(d + i);
        const __m256i lo = _mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), keep));
        const __m256i hi = _mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), keep));
        store8(d + i, _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8),
                                          _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8)));
    }
    fillOverSse2(p, a, d + i, w - i);
}

ENGINE_AVX2 void modulatedOverAvx2(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // As in the SSE2 loop, the alpha lanes carry m.a, so the blend alpha must be taken from the
    // modulated pixels and not from sp.
    const __m256i mod = modulation16x(m, m.a);
    for (; i + 8 <= w; i += 8) {
        const __m256i sp = load8(s + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaMask), zero)) == -1) continue;
        const __m256i dp = load8(d + i);
        const __m256i slo = modulate16x(_mm256_unpacklo_epi8(sp, zero), mod);
        const __m256i shi = modulate16x(_mm256_unpackhi_epi8(sp, zero), mod);
        const __m256i lo = over16x(slo, _mm256_unpacklo_epi8(dp, zero), alphaOfx(slo));
        const __m256i hi = over16x(shi, _mm256_unpackhi_epi8(dp, zero), alphaOfx(shi));
        store8(d + i, _mm256_packus_epi16(lo, hi));
    }
    modulatedOverSse2(s + i, d + i, w - i, m);
}

ENGINE_AVX2 void tintedCopyAvx2(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i mod = modulation16x(m, 0);
    for (; i + 8 <= w; i += 8) {
        const __m256i sp = load8(s + i);
        const __m256i lo = modulate16x(_mm256_unpacklo_epi8(sp, zero), mod);
        const __m256i hi = modulate16x(_mm256_unpackhi_epi8(sp, zero), mod);
        // The destination is overwritten without being read, so this suits source pixels that are
        // meant to end up opaque.
        store8(d + i, _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaMask));
    }
    tintedCopySse2(s + i, d + i, w - i, m);
}

#undef ENGINE_AVX2

// This is just a table of addresses, so it can exist on a processor without AVX2 as long as its
// functions are not called there.
const Kernels kAvx2{"avx2", fillAvx2, overAvx2, fillOverAvx2, modulatedOverAvx2, tintedCopyAvx2};

#endif  // __SSE2__

}  // namespace

const Kernels& reference() { return kReference; }

#if defined(__SSE2__)
const Kernels& sse2() { return kSse2; }
// The processor is asked at run time, and callers must handle the null answer before using the
// kernels.
const Kernels* avx2() { return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr; }
#else
// Without SSE2 the plain kernels stand in, so best() needs no condition of its own.
const Kernels& sse2() { return kReference; }
const Kernels* avx2() { return nullptr; }
#endif

const Kernels& best() {
    // The choice is made on the first call and kept, so later calls skip the processor check. The
    // reference stays valid because the kernel sets are namespace constants.
    static const Kernels& chosen = avx2() ? *avx2() : sse2();
    return chosen;
}

}  // namespace engine::pixelrows
