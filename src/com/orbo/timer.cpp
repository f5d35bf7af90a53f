// com.orbo.timer: adds `defer(operation)` to the engine's `timer` namespace.
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TimerExtension.h"
#include "engine/app/Engine.h"

namespace orbo {

// Takes the definition by value and moves its callback into the engine's timer; the other two
// helpers end up here.
engine::TimerHandle performWithDelay(Framework& fw, TimerDef def) {
    return fw.engine().timers().after(def.delay, std::move(def.onTimer), def.iterations);
}

// Wraps a plain function for a single run, dropping the timer event it doesn't need.
engine::TimerHandle after(Framework& fw, double ms, std::function<void()> fn) {
    return performWithDelay(fw, {ms, 1, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); }});
}

// Waits 1 ms so that fn is called from a timer and not inside the current call.
engine::TimerHandle defer(Framework& fw, std::function<void()> fn) { return after(fw, 1, std::move(fn)); }

namespace modules {

engine::Value orbo_timer(Framework& fw) {
    auto ops = Table::make();
    ops->set("defer", op(
                          [&fw](Args a) {
                              const Value& f = engine::arg(a, 0);
                              // Checked now so the error appears at the caller and not later, when
                              // the timer fires.
                              if (!f.isFunction())
                                  throw Error(std::string("timer.defer: expects an operation, got a ") + f.typeName());
                              // f is captured by value because the argument list may be gone by
                              // then.
                              defer(fw, [f] { f.asFunction()->call(); });
                              return Value();
                          },
                          "timer.defer"));
    return addToEngineNamespace(fw, "timer", ops);
}

}  // namespace modules

}  // namespace orbo
