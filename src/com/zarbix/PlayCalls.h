// Short ways for the game's modules to reach the framework and the platform by name: screen
// metrics and constants, operations of the engine namespaces (display, transition, math, audio),
// and subscriptions to the game's event namespaces. Header only; engine thread only;
// everything here may be called from listeners, timers and frame loops.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "com/orbo/Access.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/Error.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/Framework.h"
#include "engine/app/Random.h"

namespace zarbix::play {

using engine::Value;

// A screen metric or a numeric global (`centerX`, `screenLeft`, ...). Throws orbo::Error naming
// the metric when it is not a number.
inline double metric(orbo::Framework& fw, std::string_view name) {
    const Value v = fw.global(name);
    if (!v.isNumber()) throw orbo::Error("the screen metric " + std::string(name) + " is not known");
    return v.asNumber();
}

// Calls the operation `key` of a table or object; throws orbo::Error naming it when it is missing.
inline Value call(const Value& target, std::string_view key, std::initializer_list<Value> args) {
    const Value f = orbo::getField(target, key);
    if (!f.isFunction()) throw orbo::Error("no operation " + std::string(key) + " on " + target.toText());
    return f.asFunction()->call(args);
}

// An operation of a global namespace: `display.newGroup(...)`, `transition.to(...)`.
inline Value callGlobal(orbo::Framework& fw, std::string_view ns, std::string_view key, std::initializer_list<Value> args) {
    const Value table = fw.global(ns);
    const Value f = orbo::getField(table, key);
    if (!f.isFunction()) throw orbo::Error("no operation " + std::string(ns) + "." + std::string(key));
    return f.asFunction()->call(args);
}

// math.random(): a real number in [0, 1).
inline double random(orbo::Framework& fw) { return callGlobal(fw, "math", "random", {}).asNumber(); }
// math.random(lo, hi): a whole number from lo to hi.
inline double random(orbo::Framework& fw, double lo, double hi) {
    return callGlobal(fw, "math", "random", {lo, hi}).asNumber();
}

// audio.sfx(SFX[key]).
inline void sfx(orbo::Framework& fw, std::string_view key) {
    callGlobal(fw, "audio", "sfx", {orbo::getField(fw.global("SFX"), key)});
}

// Subscribes an operation to a declared namespace (GAME, COIN, ...); returns the subscriber.
inline Value subscribe(orbo::Framework& fw, std::string_view ns, std::function<void(const engine::TableRef&)> fn,
                       std::string label = {}) {
    const engine::TableRef record = orbo::events(fw).ns(ns);
    if (!record) throw orbo::Error("the event namespace " + std::string(ns) + " is not declared");
    return orbo::dispatcher(fw).subscribe(Value(record), orbo::handler(std::move(fn), std::move(label)));
}

// Sends an event of a declared namespace with the given fields.
inline void send(orbo::Framework& fw, std::string_view ns, std::string_view phase,
                 std::initializer_list<std::pair<const char*, Value>> fields) {
    engine::TableRef record = orbo::events(fw).record(ns, phase);
    for (const auto& [k, v] : fields) record->set(k, v);
    orbo::dispatcher(fw).send(record);
}

// A number read from an event record or object field, with a fallback for anything else.
inline double number(const Value& v, double fallback = 0) {
    double n;
    return v.toNumber(n) ? n : fallback;
}

}  // namespace zarbix::play
