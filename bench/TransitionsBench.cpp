// Transitions advancing one frame: many objects each moving x, y and alpha along an easing curve
// (the name lookup of the properties included). Time per frame and per transition.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/transition/Transitions.h"

namespace {

void BM_TransitionsFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    engine::Clock clock;
    engine::Transitions transitions(clock);
    std::vector<engine::ObjectRef> objects;
    for (size_t i = 0; i < n; ++i) {
        objects.push_back(std::make_shared<engine::DisplayObject>());
        engine::TransitionDef def;
        def.targets = {{"x", 300}, {"y", 400}, {"alpha", 0.5}};
        def.time = 1e12;  // never ends while measured
        def.easing = engine::easingByName(i % 2 ? "inOutQuad" : "outBounce");
        transitions.to(objects.back(), def);
    }
    for (auto _ : state) {
        clock.advance(engine::Clock::kFrameMs);
        transitions.update();
    }
    state.counters["per_transition"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TransitionsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
