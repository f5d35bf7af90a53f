// The floor under a game frame: an engine frame with nothing to show (a clear, an empty display
// list, the clock, timers and audio of a headless frame) on each device, and a physics step of a
// play field as busy as a round gets (ground, walls, the knight running, 12 ads stacked, 8 coins:
// 24 bodies). A game frame's cost is read as a ratio to the sum of the two.
//   taskset -c 2 build/bench/bench_FrameFloorBench
#include <benchmark/benchmark.h>

#include "../tests/engine/physics/PlayField.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"

namespace {

void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::EngineConfig config;
    config.device = *engine::findDeviceProfile(state.range(0) == 0 ? "phone" : "android-large");
    engine::Engine e(config);
    e.audio();  // a game frame mixes its share of sound
    for (int i = 0; i < 60; ++i) e.step();
    for (auto _ : state) e.step();
    state.SetLabel(config.device.name);
}

void BM_BusyFieldPhysicsStep(benchmark::State& state) {
    field::PlayField f;
    f.ground();
    f.walls();
    auto knight = f.bodyOf(f.knight());
    for (int i = 0; i < 12; ++i) f.droppedAd(40 + 48 * (i % 6), 300 - 40 * (i / 6), 1 + i % 2, 1);
    for (int i = 0; i < 8; ++i) f.coin(30 + 35 * i, 100);
    f.steps(120);  // the ads settle
    long frame = 0;
    for (auto _ : state) {
        knight->applyForceAtCentre((++frame / 90) % 2 ? 0.7 : -0.7, 0);
        f.world.step();
    }
    state.counters["bodies"] = static_cast<double>(f.world.bodyCount());
}

}  // namespace

BENCHMARK(BM_EmptyEngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFieldPhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
