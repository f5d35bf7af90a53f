// The cost of one physics step with its event delivery on a crowded play field: a knight running
// over 60 stacked ads (32 and 64 point boxes) while coins bounce through the ads onto the grass,
// with the game's densities, frictions, bounces and filters, and the game's listeners (the knight's
// pre-collision listener that waves coins through, collision listeners on the knight and on every
// ad). The first argument is the number of coins; the second adds a global listener, which makes
// every contact of the field an event to deliver.
//   build/bench/bench_PhysicsStepBench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/engine/physics/PlayField.h"

using namespace field;

namespace {

class CrowdedField : public PlayField {
public:
    CrowdedField(int coinCount, bool globalListener) {
        ground();
        walls();
        stackAds();
        knight_ = knight(160, stackTop_ - 17.5 - 5);
        knightBody_ = bodyOf(knight_);
        world.addPreCollisionListener(knight_, [](const PreCollisionEvent& e) {
            if (e.object2->fields().get("kind").asString() == "coin") e.disable();
        });
        world.addCollisionListener(knight_, [this](const CollisionEvent&) { ++events; });
        std::uniform_real_distribution<double> x(20, 300), y(0, 300);
        for (int i = 0; i < coinCount; ++i) {
            auto c = coin(x(random_), y(random_));
            c->fields().set("kind", "coin");
            coins_.push_back(bodyOf(c));
        }
        if (globalListener) world.addCollisionListener([this](const CollisionEvent&) { ++events; });
    }

    // One frame of play: the knight runs (turning every second and a half), a sixtieth of the coins
    // are thrown up again as a crushed ad throws its coins, and the world steps.
    void frame() {
        if (++frame_ % 90 == 0) direction_ = -direction_;
        knightBody_->applyForceAtCentre(0.7 * direction_, 0);
        const std::size_t kicks = (coins_.size() + 59) / 60;
        std::uniform_real_distribution<double> spread(0, 1);
        for (std::size_t i = 0; i < kicks && !coins_.empty(); ++i) {
            auto& c = coins_[next_++ % coins_.size()];
            side_ = -side_;
            c->applyLinearImpulseAtCentre((1 + 4 * spread(random_)) * 0.1 * side_, -0.5);
        }
        world.step();
    }

    long events = 0;

private:
    // Five double columns, each four 64-point ads alternating with four pairs of 32-point ads.
    void stackAds() {
        double top = kGroundTop;
        for (int layer = 0; layer < 8; ++layer) {
            const bool large = layer % 2 == 0;
            const double height = large ? 64 : 32;
            for (int pair = 0; pair < 5; ++pair) {
                const double left = 64.0 * pair;
                if (large) {
                    addAd(left + 32, top - height / 2, 2);
                } else {
                    addAd(left + 16, top - height / 2, 1);
                    addAd(left + 48, top - height / 2, 1);
                }
            }
            top -= height + 1;
        }
        stackTop_ = top;
    }
    void addAd(double x, double y, int spaces) {
        auto ad = body(x, y, adDefinition(spaces, spaces));
        ad->fields().set("kind", "ad");
        bodyOf(ad)->setType(BodyType::Dynamic);
        world.addCollisionListener(ad, [this](const CollisionEvent&) { ++events; });
    }

    ObjectRef knight_;
    std::shared_ptr<Body> knightBody_;
    std::vector<std::shared_ptr<Body>> coins_;
    std::mt19937 random_{7};
    double stackTop_ = 0;
    long frame_ = 0;
    std::size_t next_ = 0;
    int direction_ = 1, side_ = 1;
};

void BM_PhysicsStep(benchmark::State& state) {
    CrowdedField f(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 180; ++i) f.frame();  // the stack settles, the coins spread
    f.events = 0;
    for (auto _ : state) f.frame();
    state.counters["bodies"] = static_cast<double>(f.world.bodyCount());
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(f.events), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"coins", "global"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
