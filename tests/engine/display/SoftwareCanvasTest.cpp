/*
 * Draws into small in-memory surfaces through SoftwareCanvas, reads the pixels back and compares
 * them with values worked out separately. Random pixels are checked against a floating-point blend
 * with a tolerance of one step, solid colours against results worked by hand, and scaled copies
 * against a per-pixel lookup that must match exactly. The canvas is given a raw pointer while the
 * test keeps the surface, so the surface has to outlive the canvas. The random generators have
 * fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "PixelSupport.h"
#include "engine/display/SoftwareCanvas.h"

using namespace engine;

namespace {

// The blend of one channel as SDL defines it, rounded: s x a + d x (1 - a).
int mix(int s, int d, int a) { return static_cast<int>(std::lround((s * a + d * (255.0 - a)) / 255.0)); }

}  // namespace

// Rows of every length from 1 to 13 cover the four-at-a-time loop and the pixels after it.
TEST(SoftwareCanvas, BlendsEveryPixelLikeTheReferenceFormula) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int w = 1; w <= 13; ++w) {
        // The canvas overwrites dst, so before keeps the same starting pixels for working out the
        // expected blend.
        auto dst = testsupport::surface(16, 3), src = testsupport::surface(16, 3), before = testsupport::surface(16, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 16; ++x) {
                std::uint32_t s = any(rng);
                if (x % 5 == 0 || y == 0) s |= 0xff000000u;  // single opaque and clear pixels, and runs
                // Runs after the opaque rule and wins where both apply: column 0 ends up clear
                // even in row 0. Row 0 is otherwise opaque, row 1 is clear from column 5 on, and
                // row 2 keeps mostly random alpha.
                if (x % 7 == 0 || (y == 1 && x >= 5)) s &= 0x00ffffffu;
                testsupport::setPixel(src.get(), x, y, s);
                const std::uint32_t d = any(rng);
                testsupport::setPixel(dst.get(), x, y, d);
                testsupport::setPixel(before.get(), x, y, d);
            }
        SoftwareCanvas canvas(dst.get());
        // Source column 1 lands on column 2, so column x of the result comes from source column x
        // - 1. Even at width 13 the copy ends at column 14, which leaves columns 0, 1 and 15 to
        // show a write outside the rectangle.
        canvas.copy(src.get(), {1, 0, w, 3}, 2, 0, {255, 255, 255, 255}, true);
        canvas.fill({0, 2, 16, 1}, {10, 200, 90, 77});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 16; ++x) {
                const testsupport::Rgba d = testsupport::pixel(before.get(), x, y);
                // Pixels that neither the copy nor the fill covers must keep their old value.
                testsupport::Rgba want = d;
                if (y < 2 && x >= 2 && x < 2 + w) {
                    const testsupport::Rgba s = testsupport::pixel(src.get(), x - 1, y);
                    // Alpha blends as if the source channel were 255, so a clear source keeps the
                    // old alpha and an opaque one gives 255. With source alpha 77 over 100 the
                    // result is (255 x 77 + 100 x 178) / 255, rounded to 147.
                    want = {mix(s.r, d.r, s.a), mix(s.g, d.g, s.a), mix(s.b, d.b, s.a), mix(255, d.a, s.a)};
                } else if (y == 2) {
                    if (x >= 2 && x < 2 + w) {  // the copy first, then the fill over it
                        const testsupport::Rgba s = testsupport::pixel(src.get(), x - 1, y);
                        want = {mix(s.r, d.r, s.a), mix(s.g, d.g, s.a), mix(s.b, d.b, s.a), mix(255, d.a, s.a)};
                    }
                    want = {mix(10, want.r, 77), mix(200, want.g, 77), mix(90, want.b, 77), mix(255, want.a, 77)};
                }
                const testsupport::Rgba got = testsupport::pixel(dst.get(), x, y);
                ASSERT_TRUE(got.near(want, 1)) << "width " << w << " at " << x << ", " << y << ": " << got << " for "
                                               << want;
            }
    }
}

TEST(SoftwareCanvas, CopiesClipToTheSurfaceAndApplyTintAndAlpha) {
    auto dst = testsupport::surface(8, 8, 0xff000000u);
    auto src = testsupport::surface(4, 4, 0xffffffffu);
    SoftwareCanvas canvas(dst.get());
    // The square covers -2 to 1 on both axes, so 1, 1 is the last pixel inside and 2, 1 lies just
    // outside. White times the tint gives the tint itself.
    canvas.copy(src.get(), {0, 0, 4, 4}, -2, -2, {255, 128, 0, 255}, false);  // only 2 x 2 land
    EXPECT_TRUE(testsupport::pixel(dst.get(), 1, 1).near({255, 128, 0, 255}));
    EXPECT_TRUE(testsupport::pixel(dst.get(), 2, 1).near({0, 0, 0, 255}));
    // 51 / 255 is 0.2, so white over black gives 51, and the opaque alpha stays 255.
    canvas.copy(src.get(), {0, 0, 4, 4}, 6, 6, {255, 255, 255, 51}, true);  // 20 % white, clipped
    EXPECT_TRUE(testsupport::pixel(dst.get(), 7, 7).near({51, 51, 51, 255}));
    // The clear replaces pixels instead of blending: with alpha 0, a blend would have left 4, 4
    // black.
    canvas.clear({1, 2, 3, 0});
    EXPECT_TRUE(testsupport::pixel(dst.get(), 4, 4).near({1, 2, 3, 0}, 0));
}

TEST(SoftwareCanvas, ScaledCopiesTakeThePixelUnderEachCentreMirroredAndClipped) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::uint32_t> any;
    auto src = testsupport::surface(7, 5);
    // Pixels are either fully clear or fully opaque, so no blend has to be rounded and the
    // comparison can be exact.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) testsupport::setPixel(src.get(), x, y, (x + y) % 3 ? (any(rng) | 0xff000000u) : 0);
    // The region leaves out a one-pixel border of the source, so a lookup that strays outside it
    // reads pixels that do not belong to the expected picture.
    const SDL_Rect region{1, 1, 5, 3};
    struct Case {
        SDL_Rect dst;
        bool flipH, flipV;
    };
    // The boxes are an exact doubling that fits, a mirrored one cut at the left, one whose rows -2
    // and -1 lie wholly above the surface so that nothing may change, and a tripled one cut at the
    // right and bottom.
    for (const Case& c : {Case{{2, 2, 10, 6}, false, false}, Case{{-3, 1, 11, 7}, true, false},
                          Case{{4, -2, 3, 2}, false, true}, Case{{1, 3, 15, 9}, true, true}}) {
        auto dst = testsupport::surface(12, 9, 0xff102030u);
        SoftwareCanvas(dst.get()).copyScaled(src.get(), region, region, c.dst, c.flipH, c.flipV, {255, 255, 255, 255},
                                             true);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x) {
                testsupport::Rgba want{16, 32, 48, 255};
                const int i = x - c.dst.x, j = y - c.dst.y;
                if (i >= 0 && j >= 0 && i < c.dst.w && j < c.dst.h) {
                    // Offsets count from the unclipped box, so clipping must not shift the
                    // picture. In the second case x = 0 gives i = 3, and 3.5 x 5 / 11 = 1.59 picks
                    // u = 1; the flip turns that into 3, which is source column 4.
                    int u = int((i + 0.5) * region.w / c.dst.w), v = int((j + 0.5) * region.h / c.dst.h);
                    if (c.flipH) u = region.w - 1 - u;
                    if (c.flipV) v = region.h - 1 - v;
                    const testsupport::Rgba s = testsupport::pixel(src.get(), region.x + u, region.y + v);
                    if (s.a == 255) want = {s.r, s.g, s.b, 255};
                }
                const testsupport::Rgba got = testsupport::pixel(dst.get(), x, y);
                ASSERT_TRUE(got.near(want, 0)) << "box " << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h
                                               << " flips " << c.flipH << c.flipV << " at " << x << ", " << y << ": "
                                               << got << " for " << want;
            }
    }
}
