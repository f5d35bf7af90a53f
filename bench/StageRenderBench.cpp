// What one render of a 50-entry scene description costs through Stage: 20 typed rectangles, 10
// circles (5 of them laid out from the screen edges), a named group holding 10 rectangles, and
// 9 view entries of which 3 attach a controller. Each iteration renders the description and
// removes its root again, so the display does not grow.
#include <benchmark/benchmark.h>

#include "QuietFramework.h"

#include "com/orbo/Access.h"
#include "com/orbo/Orbo.h"
#include "com/plugins/Stage/Stage.h"
#include "engine/display/Display.h"

namespace {

using engine::Table;
using engine::Value;

struct Scene : benchsupport::QuietFramework {
    orbo::stage::Stage* stage = nullptr;
    engine::TableRef description = Table::make();

    Scene() {
        fw.start();
        orbo::extend(fw, {});  // as the game starts: elements come from the framework's constructors
        fw.setGlobal("PACKAGE", "com.zarbix.");
        orbo::plugin(fw, "Stage", Value(Table::make({{"defaultOrientation", "portrait"}})));
        stage = fw.find<orbo::stage::Stage>();
        fw.loader().add("com.zarbix.bench.vTile", [this](orbo::Framework&) {
            return orbo::op([this](engine::Args) { return Value(engine::ObjectRef(engine.display().newRect(0, 0, 16, 16))); });
        });
        fw.loader().add("com.zarbix.bench.vButton", [this](orbo::Framework&) {
            return orbo::op([this](engine::Args) {
                auto r = engine.display().newRect(0, 0, 40, 20);
                r->set("_controller", Value(true));
                return Value(engine::ObjectRef(r));
            });
        });
        fw.loader().add("com.zarbix.bench.cButton", [](orbo::Framework&) {
            return orbo::op([](engine::Args a) {
                orbo::setField(engine::arg(a, 0), "state", Value("up"));
                return Value(true);
            });
        });
        auto& d = *description;
        for (int i = 0; i < 20; ++i)
            d.set(Value("rect" + std::to_string(i)), Value(Table::make({{"width", 10}, {"height", 10}, {"x", i * 10}, {"y", 20}, {"z", i % 7}})));
        for (int i = 0; i < 10; ++i) {
            auto c = Table::make({{"radius", 4}, {"color", "d1c02e"}, {"z", i % 3}});
            if (i < 5) {
                c->set("_orient", true);
                c->set("_x", 0.1 * i);
                c->set("_y", 0.5);
            }
            d.set(Value("dot" + std::to_string(i)), Value(c));
        }
        d.set("panel", Value(Table::make({{"isGroup", true}, {"z", 100}, {"x", 160}, {"y", 240}})));
        for (int i = 0; i < 10; ++i)
            d.set(Value("cell" + std::to_string(i)), Value(Table::make({{"width", 8}, {"height", 8}, {"x", i * 9}, {"group", "panel"}})));
        for (int i = 0; i < 9; ++i) d.set(Value("view" + std::to_string(i)), Value(i < 3 ? "bench.vButton" : "bench.vTile"));
    }
};

void BM_Render50Entries(benchmark::State& state) {
    Scene scene;
    if (scene.description->hashSize() != 50) state.SkipWithError("the description does not hold 50 entries");
    const Value remove = scene.fw.engineNamespace("display")->get("remove");
    size_t built = 0;
    for (auto _ : state) {
        auto r = scene.stage->render(Value(scene.description));
        built += r.root->numChildren();
        engine::callValue(remove, {Value(engine::ObjectRef(r.root))});
    }
    // 40 objects sit in the root (the 10 cells are in the panel).
    if (built != 40 * static_cast<size_t>(state.iterations())) state.SkipWithError("a render built something else");
    state.counters["entries"] = 50;
}

}  // namespace

BENCHMARK(BM_Render50Entries)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
