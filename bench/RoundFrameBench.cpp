// Frames of a busy round: the game headless at 640 x 960 with the autoplay bot playing, measured
// only while a round is under way and after its first ten seconds, when ads pile up and coins fly.
// Against it, the floor of the same run: an empty engine frame (nothing on the display list) whose
// physics world holds copies of the same bodies (shapes, filters, positions and speeds taken from
// the round every two seconds). The ratio of the two is what the game itself costs per frame.
//   scripts/bench 'Round|Floor'
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "bot/Bot.h"
#include "bot/FieldView.h"
#include "com/zarbix/Game.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyDefinition.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr std::uint64_t kWarmUpFrames = 600;    // into a round before frames count
constexpr std::uint64_t kSnapshotEvery = 120;   // frames between copies of the world

struct BodyCopy {
    engine::BodyDefinition def;
    double x, y, vx, vy;
};
using Snapshot = std::vector<BodyCopy>;

Snapshot snapshot(engine::Engine& e) {
    Snapshot s;
    e.physics().forEachBody([&](const engine::Body& b) {
        if (!b.inWorld()) return;
        BodyCopy c;
        c.def.type = b.type();
        c.def.fixtures = b.fixtures();
        c.def.fixedRotation = b.isFixedRotation();
        c.def.bullet = b.isBullet();
        c.def.isSensor = b.isSensor();
        c.def.isBodyActive = b.isActive();
        c.def.linearDamping = b.linearDamping();
        const auto p = b.position(), v = b.linearVelocity();
        c.x = p.x, c.y = p.y, c.vx = v.x, c.vy = v.y;
        s.push_back(std::move(c));
    });
    return s;
}

engine::EngineConfig config() {
    engine::EngineConfig c;  // headless, the 640 x 960 phone
    c.seed = 11;
    c.startEpochSeconds = 1.8e9;
    return c;
}

// The game with the bot at the controls, stepped until a round is well under way.
struct BusyRound {
    engine::Engine engine{config()};
    std::shared_ptr<orbo::Framework> game = zarbix::startGame(engine);
    bot::Bot player{engine, bot::BotOptions{.seed = 11, .restless = false, .answerShare = {}, .log = nullptr}};
    std::uint64_t roundFrames = 0;  // frames of the current round so far
    std::vector<Snapshot> snapshots;

    BusyRound() {
        engine.app().raise(engine::AppEventType::Started);
        settle();
    }
    bool inRound() {
        const auto f = bot::readField(engine);
        return f.knight && f.knight->alive && !f.ads.empty();
    }
    // Steps until a round has run its warm-up.
    void settle() {
        roundFrames = 0;
        while (roundFrames < kWarmUpFrames) {
            engine.step();
            roundFrames = inRound() ? roundFrames + 1 : 0;
        }
    }
};

BusyRound& busyRound() {
    static BusyRound r;
    return r;
}

void BM_RoundFrame(benchmark::State& state) {
    BusyRound& r = busyRound();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        r.engine.step();
        ++frames;
        if (frames % kSnapshotEvery == 0) r.snapshots.push_back(snapshot(r.engine));
        if (!r.inRound()) {  // the knight fell: the next busy round is not counted until it is busy
            state.PauseTiming();
            r.settle();
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = static_cast<double>(r.engine.physics().bodyCount());
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// A fresh engine holding one snapshot's bodies on invisible objects.
struct Floor {
    engine::Engine engine{config()};
    explicit Floor(const Snapshot& s) {
        engine.physics().start();
        engine.physics().setGravity(0, 50);
        for (const auto& c : s) {
            auto o = engine.display().newRect(c.x, c.y, 1, 1);
            o->setVisible(false);
            auto body = engine.physics().addBody(o, c.def);
            body->setLinearVelocity(c.vx, c.vy);
        }
    }
};

void BM_FloorFrame(benchmark::State& state) {
    const auto& shots = busyRound().snapshots;
    if (shots.empty()) {
        state.SkipWithError("run BM_RoundFrame first: it takes the snapshots");
        return;
    }
    std::size_t next = 0;
    auto floor = std::make_unique<Floor>(shots[0]);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        floor->engine.step();
        if (++frames % kSnapshotEvery == 0) {
            state.PauseTiming();
            floor = std::make_unique<Floor>(shots[++next % shots.size()]);
            state.ResumeTiming();
        }
    }
    state.counters["snapshots"] = static_cast<double>(shots.size());
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Prints the benchmarks as usual, then the ratio of a round frame to its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (!r.error_occurred) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto round = times_.find("BM_RoundFrame"), floor = times_.find("BM_FloorFrame");
        if (round != times_.end() && floor != times_.end() && floor->second > 0)
            std::cout << "round frame / floor frame: " << round->second / floor->second << "\n";
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZARBIX_ASSETS", ZARBIX_BENCH_ASSET_DIR, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
