// What reading and writing a property through a Stage handle costs, next to the same access on
// the object itself: a typed property (x), a field (kind), and writing z, which also re-sorts
// the render's root (here of 20 objects).
#include <benchmark/benchmark.h>

#include "QuietFramework.h"

#include "com/orbo/Access.h"
#include "com/orbo/Orbo.h"
#include "com/plugins/Stage/ObjectValues.h"
#include "com/plugins/Stage/Stage.h"

namespace {

using engine::Table;
using engine::Value;

struct Rendered : benchsupport::QuietFramework {
    Value handle;
    Value object;

    Rendered() {
        fw.start();
        orbo::extend(fw, {});  // as the game starts: elements come from the framework's constructors
        orbo::plugin(fw, "Stage", Value(Table::make({{"defaultOrientation", "portrait"}})));
        auto d = Table::make();
        for (int i = 0; i < 20; ++i)
            d->set(Value("box" + std::to_string(i)), Value(Table::make({{"width", 5}, {"height", 5}, {"z", i}, {"kind", "ad"}})));
        auto r = fw.find<orbo::stage::Stage>()->render(Value(d));
        handle = r.collection->get("box7");
        object = Value(engine::toObject(handle));
    }
};

template <class F>
void run(benchmark::State& state, F&& body) {
    Rendered r;
    double sum = 0;
    for (auto _ : state) sum += body(r);
    benchmark::DoNotOptimize(sum);
}

const Value kX("x"), kKind("kind"), kZ("z");

void BM_HandleReadX(benchmark::State& s) {
    run(s, [](Rendered& r) { return r.handle.asTable()->index(kX).asNumber(); });
}
void BM_ObjectReadX(benchmark::State& s) {
    run(s, [](Rendered& r) { return r.object.asObject()->get("x").asNumber(); });
}
void BM_HandleWriteX(benchmark::State& s) {
    run(s, [n = 0.0](Rendered& r) mutable {
        r.handle.asTable()->assign(kX, Value(n += 1));
        return 0.0;
    });
}
void BM_HandleReadField(benchmark::State& s) {
    run(s, [](Rendered& r) { return static_cast<double>(r.handle.asTable()->index(kKind).isString()); });
}
void BM_HandleWriteField(benchmark::State& s) {
    run(s, [n = 0.0](Rendered& r) mutable {
        r.handle.asTable()->assign(kKind, Value(n += 1));
        return 0.0;
    });
}
void BM_HandleWriteZResorts20(benchmark::State& s) {
    run(s, [n = 0](Rendered& r) mutable {
        r.handle.asTable()->assign(kZ, Value((n++ % 2) ? -1 : 50));
        return 0.0;
    });
}

}  // namespace

BENCHMARK(BM_HandleReadX);
BENCHMARK(BM_ObjectReadX);
BENCHMARK(BM_HandleWriteX);
BENCHMARK(BM_HandleReadField);
BENCHMARK(BM_HandleWriteField);
BENCHMARK(BM_HandleWriteZResorts20);
BENCHMARK_MAIN();
