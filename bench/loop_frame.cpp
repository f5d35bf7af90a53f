// The frame loop manager: the cost of one frame with 100 entries, and the heap allocations that
// frame makes (counted by replacing the global operator new in this program).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "QuietFramework.h"
#include "com/orbo/loop.h"

using benchsupport::allocations;

namespace {

using orbo::Value;

struct Setup : benchsupport::QuietFramework {
    orbo::Loops& loops = orbo::loop(fw);
    long work = 0;

    // `anonymous` entries without a name, the rest in the loop "game" (plus a paused "menu").
    Setup(int anonymous, int named, bool tables) {
        auto body = [this](engine::Args a) {
            work += a.size();
            return Value();
        };
        for (int i = 0; i < anonymous + named; ++i) {
            Value entry = orbo::op(body);
            if (tables) {
                auto t = engine::Table::make();
                t->set(Value("loop"), entry);
                entry = Value(t);
            }
            if (i < anonymous)
                loops.start(entry);
            else
                loops.start(entry, "game");
        }
        loops.pause("menu");
    }
};

void report(benchmark::State& state, unsigned long allocs, long work) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(work);
}

// One frame of the manager (anonymous list, named loops, kill queue) with 100 operation entries.
void BM_LoopFrame100(benchmark::State& state, int anonymous, int named, bool tables) {
    const unsigned long atStart = allocations.load();
    Setup s(anonymous, named, tables);
    // Building the engine, framework and entries does allocate: the counter is live.
    state.counters["allocs_setting_up"] = static_cast<double>(allocations.load() - atStart);
    const Value event(engine::Table::make({{"name", "enterFrame"}, {"time", 0}}));
    s.loops.runFrame(event);
    const unsigned long before = allocations.load();
    for (auto _ : state) s.loops.runFrame(event);
    report(state, allocations.load() - before, s.work);
}
BENCHMARK_CAPTURE(BM_LoopFrame100, anonymous_100, 100, 0, false);
BENCHMARK_CAPTURE(BM_LoopFrame100, named_100, 0, 100, false);
BENCHMARK_CAPTURE(BM_LoopFrame100, mixed_50_50, 50, 50, false);
BENCHMARK_CAPTURE(BM_LoopFrame100, tables_50_50, 50, 50, true);

// A whole headless engine frame with the same entries: clock, timers, the frame event, the manager.
void BM_EngineFrameWithLoops100(benchmark::State& state) {
    Setup s(50, 50, false);
    s.engine.step();
    const unsigned long before = allocations.load();
    for (auto _ : state) s.engine.step();
    report(state, allocations.load() - before, s.work);
}
BENCHMARK(BM_EngineFrameWithLoops100);

}  // namespace

BENCHMARK_MAIN();
