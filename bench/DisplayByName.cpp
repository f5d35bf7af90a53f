// What display objects cost when code reaches them by name: reading a typed property, a field, a
// decoration method and a platform method (none of which may allocate), making a framework
// rectangle, and decorating a sheet frame image the way every still and bitmap glyph is.
// The program counts every call of the global operator new while the loops run.
#include <benchmark/benchmark.h>

#include "QuietFramework.h"

#include "CountingAllocator.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"

using benchsupport::allocations;

namespace {

using engine::Table;
using engine::Value;

struct Scene : benchsupport::QuietFramework {
    Scene() {
        fw.start();
        fw.require("com.orbo.display");
    }
    Value newRect() {
        const Value args[] = {10, 10, 20, 20};
        return orbo::newRect(fw, engine::Args(args));
    }
};

// Runs `body` and reports the allocations per iteration; `mustNotAllocate` makes any a failure.
template <class Body>
void measure(benchmark::State& state, bool mustNotAllocate, Body&& body) {
    const unsigned long probe = allocations.load();
    benchmark::DoNotOptimize(Table::make());
    if (allocations.load() == probe) state.SkipWithError("the allocation counter sees nothing");
    const unsigned long before = allocations.load();
    for (auto _ : state) body();
    const double per = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocations"] = per;
    if (mustNotAllocate && per != 0) state.SkipWithError("a read by name allocated memory");
}

void readByName(benchmark::State& state, const char* name) {
    Scene s;
    const engine::ObjectRef o = engine::toObject(s.newRect());
    o->set("kind", Value("ad"));
    if (o->get(name).isNil()) state.SkipWithError("the name reads as nil");
    measure(state, true, [&] { benchmark::DoNotOptimize(o->get(name)); });
}

void BM_ReadTypedProperty(benchmark::State& s) { readByName(s, "alpha"); }
void BM_ReadField(benchmark::State& s) { readByName(s, "kind"); }
void BM_ReadDecorationMethod(benchmark::State& s) { readByName(s, "removeStageFocus"); }
void BM_ReadPlatformMethod(benchmark::State& s) { readByName(s, "localToContent"); }

void BM_NewFrameworkRectAndRemove(benchmark::State& state) {
    Scene s;
    measure(state, false, [&] { engine::toObject(s.newRect())->removeSelf(); });
}

void BM_DecorateSheetFrameAndRemove(benchmark::State& state) {
    Scene s;
    auto sheet = s.engine.display().newImageSheet("img/logo.png", engine::BaseDir::Resource, {engine::SheetFrame{{0, 0, 8, 8}}});
    measure(state, false, [&] {
        const Value image(s.engine.display().newFrameImage(sheet, 1));
        orbo::decorate(s.fw, image);
        image.asObject()->removeSelf();
    });
}

}  // namespace

BENCHMARK(BM_ReadTypedProperty);
BENCHMARK(BM_ReadField);
BENCHMARK(BM_ReadDecorationMethod);
BENCHMARK(BM_ReadPlatformMethod);
BENCHMARK(BM_NewFrameworkRectAndRemove);
BENCHMARK(BM_DecorateSheetFrameAndRemove);
BENCHMARK_MAIN();
