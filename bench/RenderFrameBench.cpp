// One headless frame of 300 playing sprites, 50 rectangles and 40 texts of 10 glyph images each
// on the 640 x 960 phone, drawn by the software renderer: time per frame and per object.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 300, kRects = 50, kTexts = 40, kGlyphs = 10;
constexpr int kObjects = kSprites + kRects + kTexts * kGlyphs;

// A sheet like the game's at "@2x": 8 sprite frames of 64 x 64 pixels and 40 glyphs of 24 x 28,
// with transparent borders, shown at one sheet pixel per device pixel.
ImageSheetRef makeSheet(Display& d) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    std::vector<SheetFrame> frames;
    for (int i = 0; i < 8; ++i) {
        SDL_Rect body{i * 64 + 8, 8, 48, 52};
        SDL_FillRect(s, &body, 0xff000000u | (0x30u * i) << 16 | 0x8040u);
        frames.push_back({{i * 64, 0, 64, 64}});
    }
    for (int i = 0; i < 40; ++i) {
        SDL_Rect stem{i * 24 + 4, 70, 6, 24};
        SDL_FillRect(s, &stem, 0xffffffff);
        frames.push_back({{i * 24, 64, 24, 28}, 0, 0, 24, 28});
    }
    return d.newImageSheet(s, frames);
}

void build(Engine& e, bool backdrop) {
    Display& d = e.display();
    ImageSheetRef sheet = makeSheet(d);
    Random& rnd = e.random();
    if (backdrop) {
        SDL_Surface* sky = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sky, nullptr, 0xff78bdf5);
        auto bg = d.newFrameImage(d.newImageSheet(sky, {SheetFrame{{0, 0, 640, 960}}}), 1);
        bg->setXScale(0.5);
        bg->setYScale(0.5);
        bg->setPosition(160, 240);
    }
    for (int i = 0; i < kSprites; ++i) {
        SpriteSequence walk;
        walk.name = "walk";
        walk.start = 1 + i % 4;
        walk.count = 4;
        walk.time = 400;
        auto s = d.newSprite(sheet, {walk});
        s->setXScale(0.5);
        s->setYScale(0.5);
        s->setPosition(rnd.next() * 320, rnd.next() * 480);
        s->play();
    }
    for (int i = 0; i < kRects; ++i) {
        auto r = d.newRect(rnd.next() * 320, rnd.next() * 480, 40, 20);
        r->setFillColor({rnd.next(), rnd.next(), rnd.next(), i % 2 ? 1.0 : 0.6});
    }
    for (int t = 0; t < kTexts; ++t) {
        auto g = d.newGroup();
        g->setPosition(rnd.next() * 260, rnd.next() * 470);
        for (int i = 0; i < kGlyphs; ++i) {
            auto glyph = d.newFrameImage(sheet, 9 + (t + i) % 40, g);
            glyph->setXScale(0.5);
            glyph->setYScale(0.5);
            glyph->setAnchorX(0);
            glyph->setX(i * 7.5);
        }
    }
}

void frame(benchmark::State& state, bool backdrop) {
    Engine e;
    build(e, backdrop);
    for (auto _ : state) e.step();
    state.counters["per_object"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
    state.counters["draw_calls"] = double(e.display().renderer().drawCalls());
}

void BM_Frame(benchmark::State& state) { frame(state, false); }
// The same over a full-screen background image, as every screen of the game has.
void BM_FrameOverBackdrop(benchmark::State& state) { frame(state, true); }

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOverBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
