// The frame on which the music changes: the next track is opened, started and its first frame
// decoded and mixed, headless as in every test run (the frame's whole cost as the audio service
// sees it), and the frames after it while the track keeps playing.
//   build/bench/bench_TrackChangeBench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"

namespace {

const std::filesystem::path kTrack = std::filesystem::path(ZARBIX_BENCH_ASSET_DIR) / "music" / "spikey_turtle_shell.mp3";

void TrackChangeFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Audio& audio = e.audio();
    for (auto _ : state) {
        auto track = audio.loadStream(kTrack);
        audio.play(track, {.channel = 2, .loops = -1, .fadeInMs = 500});
        e.step();
        benchmark::DoNotOptimize(track->decodedFrames());
        state.PauseTiming();
        audio.stop(2);
        e.step();
        state.ResumeTiming();
    }
}
BENCHMARK(TrackChangeFrame)->Unit(benchmark::kMicrosecond);

void FrameWhileATrackPlays(benchmark::State& state) {
    engine::Engine e;
    engine::Audio& audio = e.audio();
    auto track = audio.loadStream(kTrack);
    audio.play(track, {.channel = 2, .loops = -1});
    for (auto _ : state) e.step();
}
BENCHMARK(FrameWhileATrackPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
