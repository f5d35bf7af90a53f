// What writing the `text` of a 20-character bitmap text costs (the HUD rewrites its coin counter
// on every coin): the glyph row is emptied and 20 glyph images are made from the font sheet,
// anchored, scaled, decorated and placed. With a shadow colour the row holds 40 images.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "com/orbo/BitmapText.h"
#include "com/orbo/Fonts.h"
#include "engine/app/Engine.h"

namespace {

using engine::Table;
using engine::Value;

// Headless, on the asset build's sheets; set before the engine starts.
bool headlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZARBIX_ASSETS", ZARBIX_BENCH_ASSET_DIR, 0);
    return true;
}

struct Hud {
    Hud() {
        // The 640 x 960 phone's metrics, as the framework's start computes them.
        fw.setGlobal("adjustedScale", Value(0.5));
        fw.setGlobal("suffix", Value("@2x"));
        auto heights = Table::make({{"-", 1}, {"(", 2}, {")", 2}});
        font = orbo::fonts(fw).bitmap("img/spritesFont", "pixel", 1.5, Table::make({{"heights", Value(heights)}}));
    }
    bool environment = headlessEnvironment();
    engine::Engine engine;
    orbo::Framework fw{engine};
    engine::TableRef font;
};

void layout(benchmark::State& state, bool shadow) {
    Hud hud;
    orbo::BitmapText::Options o;
    o.font = hud.font;
    o.fontSize = 19;
    if (shadow) o.shadowColor = Value("000");
    auto text = orbo::BitmapText::create(hud.fw, o);
    // Two 20-character counters, so every write changes every glyph.
    const Value texts[] = {Value("coins: 1234567 (+50)"), Value("coins: 7654321 (-05)")};
    size_t i = 0;
    for (auto _ : state) {
        text->set("text", texts[i++ & 1]);
        benchmark::DoNotOptimize(text->row()->numChildren());
    }
    state.counters["glyphs"] = static_cast<double>(text->row()->numChildren());
    state.SetItemsProcessed(state.iterations());
}

void BM_BitmapTextLayout20(benchmark::State& state) { layout(state, false); }
void BM_BitmapTextLayout20Shadowed(benchmark::State& state) { layout(state, true); }

}  // namespace

BENCHMARK(BM_BitmapTextLayout20);
BENCHMARK(BM_BitmapTextLayout20Shadowed);

BENCHMARK_MAIN();
