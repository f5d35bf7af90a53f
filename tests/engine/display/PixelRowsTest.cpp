// Every vector build of the canvas's row kernels against the plain one, byte for byte, on random
// rows of every length around the vector widths, with the alphas pixel art has (clear, opaque,
// runs of each) and any alpha and modulation between; and whole canvases drawn both ways.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "PixelSupport.h"
#include "engine/display/PixelRows.h"
#include "engine/display/SoftwareCanvas.h"

using namespace engine;
using pixelrows::Kernels;

namespace {

std::vector<const Kernels*> vectorBuilds() {
    std::vector<const Kernels*> k{&pixelrows::sse2()};
    if (pixelrows::avx2()) k.push_back(pixelrows::avx2());
    return k;
}

// Random pixels whose alphas come in runs of clear, opaque or anything, as sprites have them.
std::vector<std::uint32_t> pixels(std::mt19937& rng, int n) {
    std::uniform_int_distribution<std::uint32_t> any;
    std::vector<std::uint32_t> v(static_cast<size_t>(n));
    int kind = 0;
    for (int i = 0; i < n; ++i) {
        if (any(rng) % 6 == 0) kind = static_cast<int>(any(rng) % 3);
        std::uint32_t p = any(rng);
        if (kind == 0) p &= 0x00ffffffu;
        if (kind == 1) p |= 0xff000000u;
        v[static_cast<size_t>(i)] = p;
    }
    return v;
}

std::uint32_t raw(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

pixelrows::Modulation modulation(std::mt19937& rng) {
    static const std::uint32_t special[] = {0, 1, 127, 128, 254, 255};
    std::uniform_int_distribution<std::uint32_t> any(0, 255), pick(0, 11);
    auto one = [&] {
        const auto k = pick(rng);
        return k < 6 ? special[k] : any(rng);
    };
    return {one(), one(), one(), one()};
}

}  // namespace

TEST(PixelRows, EveryVectorBuildGivesThePlainResultToTheByte) {
    const Kernels& plain = pixelrows::reference();
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::uint32_t> any;
    for (const Kernels* k : vectorBuilds()) {
        for (int trial = 0; trial < 400; ++trial) {
            const int w = trial % 40;  // 0...39: empty rows, tails and several full vector steps
            const auto src = pixels(rng, w), dst = pixels(rng, w);
            const pixelrows::Modulation m = modulation(rng);
            const std::uint32_t colour = any(rng), alpha = 1 + any(rng) % 254;
            auto run = [&](const Kernels& kernels, int op) {
                std::vector<std::uint32_t> d = dst;
                if (op == 0) kernels.over(src.data(), d.data(), w);
                if (op == 1) kernels.fillOver(colour, alpha, d.data(), w);
                if (op == 2) kernels.modulatedOver(src.data(), d.data(), w, m);
                if (op == 3) kernels.tintedCopy(src.data(), d.data(), w, m);
                if (op == 4) kernels.fill(colour, d.data(), w);
                return d;
            };
            for (int op = 0; op < 5; ++op)
                ASSERT_EQ(run(*k, op), run(plain, op))
                    << k->name << ", kernel " << op << ", width " << w << ", modulation " << m.r << " " << m.g << " "
                    << m.b << " " << m.a << ", fill alpha " << alpha;
        }
    }
}

// The canvas's own choices (copy or blend, tinted or not, scaled and mirrored, clipped) through
// each build, against the same drawing with the plain kernels.
TEST(PixelRows, CanvasesDrawnWithEveryBuildAreIdentical) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coord(-20, 60), size(1, 50);
    const int n = 64;
    auto src = testsupport::surface(n, n);
    const auto art = pixels(rng, n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) testsupport::setPixel(src.get(), x, y, art[static_cast<size_t>(y * n + x)]);
    const auto background = pixels(rng, n * n);
    for (const Kernels* k : vectorBuilds()) {
        auto fast = testsupport::surface(n, n), plain = testsupport::surface(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                testsupport::setPixel(fast.get(), x, y, background[static_cast<size_t>(y * n + x)]);
                testsupport::setPixel(plain.get(), x, y, background[static_cast<size_t>(y * n + x)]);
            }
        SoftwareCanvas a(fast.get(), *k), b(plain.get(), pixelrows::reference());
        for (int i = 0; i < 300; ++i) {
            const pixelrows::Modulation m = modulation(rng);
            const SDL_Color c{Uint8(m.r), Uint8(m.g), Uint8(m.b), Uint8(m.a)};
            const SDL_Rect s{coord(rng) & 31, coord(rng) & 31, size(rng) % 32 + 1, size(rng) % 32 + 1};
            const SDL_Rect d{coord(rng), coord(rng), size(rng), size(rng)};
            const bool blend = i % 3 != 0, flipH = i % 2 == 0, flipV = i % 5 == 0;
            for (SoftwareCanvas* canvas : {&a, &b}) {
                switch (i % 3) {
                    case 0: canvas->fill(d, c); break;
                    case 1: canvas->copy(src.get(), s, d.x, d.y, c, blend); break;
                    default: canvas->copyScaled(src.get(), s, s, d, flipH, flipV, c, blend); break;
                }
            }
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    ASSERT_EQ(raw(fast.get(), x, y), raw(plain.get(), x, y))
                        << k->name << ", draw " << i << " at " << x << ", " << y;
        }
    }
}
