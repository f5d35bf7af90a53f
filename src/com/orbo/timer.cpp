// com.orbo.timer: adds `defer(operation)` to the engine's `timer` namespace.
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TimerExtension.h"

namespace orbo {

engine::TimerHandle defer(Framework& fw, std::function<void()> fn) {
    return fw.engine().timers().after(1, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); });
}

namespace modules {

engine::Value timer(Framework& fw) {
    auto ops = Table::make();
    ops->set("defer", op(
                          [&fw](Args a) {
                              const Value& f = engine::arg(a, 0);
                              if (!f.isFunction())
                                  throw Error(std::string("timer.defer: expects an operation, got a ") + f.typeName());
                              defer(fw, [f] { f.asFunction()->call(); });
                              return Value();
                          },
                          "timer.defer"));
    return addToEngineNamespace(fw, "timer", ops);
}

}  // namespace modules

}  // namespace orbo
