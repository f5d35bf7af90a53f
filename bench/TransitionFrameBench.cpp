// The cost of a frame with 100 transitions running, each started through the framework's
// `transition.to` on a rectangle of the stage (x, y, alpha and rotation moving along a curve).
// "Update" times the engine's transition pass alone; "Frame" a whole headless frame (timers,
// transitions, physics, the frame event and the software rendering of the 100 rectangles).
// The argument picks how the curve is given: 0 by name ("inOutQuad"), 1 as the operation of the
// `easing` table (called through the dynamic value every time).
//   build/bench/bench_TransitionFrameBench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "QuietFramework.h"

#include "com/orbo/Framework.h"
#include "com/orbo/Orbo.h"
#include "engine/display/Display.h"
#include "engine/transition/Transitions.h"

namespace {

using engine::Table;
using engine::Value;

struct Scene : benchsupport::QuietFramework {
    explicit Scene(bool curveOperation, int count = 100) {
        orbo::extend(fw, {"transition"});
        const Value to = fw.global("transition")[Value("to")];
        const Value curve = curveOperation ? fw.global("easing")[Value("inOutQuad")] : Value("inOutQuad");
        for (int i = 0; i < count; ++i) {
            auto rect = engine.display().newRect(10 + 3 * i, 20, 8, 8);
            // Long enough never to end while the benchmark runs.
            to.asFunction()->call({rect, Table::make({{"x", 300.0 - i},
                                                      {"y", 460},
                                                      {"alpha", 0.2},
                                                      {"rotation", 720},
                                                      {"time", 1e12},
                                                      {"transition", curve}})});
        }
        engine.step();  // every transition has started and read its start values
    }
};

void Update(benchmark::State& state) {
    Scene s(state.range(0) != 0);
    for (auto _ : state) {
        s.engine.clock().advance(engine::Clock::kFrameMs);
        s.engine.transitions().update();
    }
    state.counters["transitions"] = static_cast<double>(s.engine.transitions().active());
}
BENCHMARK(Update)->Arg(0)->Arg(1);

void Frame(benchmark::State& state) {
    Scene s(state.range(0) != 0);
    for (auto _ : state) s.engine.step();
    state.counters["transitions"] = static_cast<double>(s.engine.transitions().active());
}
BENCHMARK(Frame)->Arg(0)->Arg(1);

// The same frame without transitions, so the share of the 100 transitions shows.
void FrameWithoutTransitions(benchmark::State& state) {
    Scene s(false, 0);
    for (int i = 0; i < 100; ++i) s.engine.display().newRect(10 + 3 * i, 20, 8, 8);
    for (auto _ : state) s.engine.step();
}
BENCHMARK(FrameWithoutTransitions);

}  // namespace

BENCHMARK_MAIN();
