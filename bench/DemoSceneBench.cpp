// The engine's demo scene run headless, frame after frame (clock, input, timers, sprites, frame
// listeners and the software-rendered frame): frames per second of wall time.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/support/DemoScene.h"

namespace {

void BM_DemoSceneFrames(benchmark::State& state) {
    engine::Engine e;
    engine::buildDemoScene(e);
    for (auto _ : state) e.runFrames(static_cast<std::uint64_t>(state.range(0)));
    state.counters["fps"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_DemoSceneFrames)->Arg(6000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
