/*
 * Fills the framework's global table with `print` and the engine's namespace tables, then lets the
 * engine's binding functions add their operations to them. `math` gets its random operations here,
 * drawing from the engine's generator, so seeding through `math.randomseed` governs later
 * `math.random` calls. The operations capture the framework by reference and must not be called
 * after it is gone. At the end of the framework's life the Runtime listeners are cleared.
 */
#include "com/orbo/EngineNamespaces.h"

#include <cmath>
#include <cstdint>

#include "com/orbo/Framework.h"
#include "com/orbo/Print.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/AudioBinding.h"
#include "engine/bindings/DisplayBinding.h"
#include "engine/bindings/RuntimeBinding.h"
#include "engine/bindings/TimerBinding.h"
#include "engine/bindings/TransitionBinding.h"

namespace orbo {

namespace {

// math.random(): [0, 1); math.random(m): a whole number in 1..m; math.random(m, n): in m..n.
// Every draw comes from the engine's one generator.
Value random(Framework& fw, Args args) {
    auto& rng = fw.engine().random();
    if (args.empty()) return Value(rng.next());
    // Bounds are rounded down, also below zero: random(2.9) draws from 1..2 and random(-1.5, 2.5)
    // from -2..2.
    const long lo = args.size() >= 2 ? static_cast<long>(std::floor(args[0].asNumber())) : 1;
    const long hi = static_cast<long>(std::floor(args[args.size() >= 2 ? 1 : 0].asNumber()));
    // random(0) ends here, since its interval would be 1..0; equal bounds are fine and give that
    // one number.
    if (hi < lo) throw Error("math.random: the interval " + std::to_string(lo) + ".." + std::to_string(hi) + " is empty");
    return Value(static_cast<double>(rng.range(lo, hi)));
}

}  // namespace

void installEngineNamespaces(Framework& fw) {
    fw.setGlobal("print", op(
                              [&fw](Args args) {
                                  basePrint(fw, args);
                                  return Value();
                              },
                              "print"));
    // Requested by name even where no binding follows, as for `string`, `table` and `network`, so
    // that these tables exist before an extension adds to them.
    for (const char* name : {"string", "table", "network", "timer", "audio", "transition", "display", "easing"})
        fw.engineNamespace(name);
    engine::bindTimer(fw.engine(), *fw.engineNamespace("timer"));
    engine::bindAudio(fw.engine(), *fw.engineNamespace("audio"));
    engine::bindTransition(fw.engine(), *fw.engineNamespace("transition"));
    engine::bindEasing(*fw.engineNamespace("easing"));
    engine::bindDisplay(fw.engine(), *fw.engineNamespace("display"));
    engine::bindRuntime(fw.engine(), *fw.engineNamespace("Runtime"));
    auto math = fw.engineNamespace("math");
    math->set("random", op([&fw](Args args) { return random(fw, args); }, "math.random"));
    math->set("randomseed", op(
                                [&fw](Args args) {
                                    fw.engine().random().seed(static_cast<std::uint64_t>(engine::arg(args, 0).asNumber()));
                                    return Value();
                                },
                                "math.randomseed"));
    math->set("pi", Value(M_PI));
}

}  // namespace orbo

namespace orbo {

// Finds the listeners through the global `Runtime`, so it has to run while the global table still
// exists; if that value has no event list, nothing happens.
void uninstallEngineNamespaces(Framework& fw) {
    // Runtime listeners may hold the framework's operations, which may hold the Runtime table.
    if (auto runtime = engine::runtimeEvents(fw.globals()->get("Runtime"))) runtime->clear();
}

}  // namespace orbo
