/*
 * Starts engine timers from dynamic arguments and represents each one as a table carrying the
 * timer's record. The control functions get the record back from that table through timerOf and
 * pass it to the engine's Timers. All the installed functions hold the engine by reference, so it
 * must outlive them.
 */
#include "engine/bindings/TimerBinding.h"

#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/bindings/Listener.h"

namespace engine {

TimerHandle timerOf(const Value& handle) { return handle.isTable() ? handle.asTable()->native<TimerRecord>() : nullptr; }

namespace {

Value performWithDelay(Engine& engine, Args a) {
    if (!arg(a, 0).isNumber())
        throw std::invalid_argument(std::string("timer.performWithDelay: the delay must be a number of ms, not a ") +
                                    arg(a, 0).typeName());
    const double delay = arg(a, 0).asNumber();
    // A copy, because the callback needs the listener long after the argument span is gone.
    const Value listener = arg(a, 1);
    if (!isListener(listener))
        throw std::invalid_argument(std::string("timer.performWithDelay: the listener must be an operation or a table, not a ") +
                                    listener.typeName());
    // A count that is no number means 1, and fractions are cut, so 3.9 fires three times.
    const int iterations = static_cast<int>(arg(a, 2).asNumber(1));
    auto handle = Table::make();
    // The record's callback must not own the handle (the handle owns the record): it keeps a
    // weak reference and stands in a fresh handle should the caller have let go of it.
    std::weak_ptr<Table> weakHandle = handle;
    TimerHandle record = engine.timers().after(
        delay,
        [listener, weakHandle](const TimerEvent& e) {
            TableRef source = weakHandle.lock();
            // The replacement table carries the same record, so a listener can still cancel its
            // timer through event.source.
            if (!source) {
                source = Table::make();
                source->setNative(e.source);
            }
            auto event = Table::make({{"name", "timer"}, {"source", source}, {"count", e.count}, {"time", e.time}});
            callListener(listener, "timer", {Value(event)});
        },
        iterations);
    // Comes last because the record exists only once the timer is started, while the callback
    // already needed the weak reference to the table.
    handle->setNative(std::move(record));
    return Value(handle);
}

}  // namespace

void bindTimer(Engine& engine, Table& ns) {
    ns.set("performWithDelay",
           Value(makeFunction([&engine](Args a) { return performWithDelay(engine, a); }, "timer.performWithDelay")));
    using Control = bool (Timers::*)(const TimerHandle&);
    // Cancel, pause and resume share one signature, so a single loop can build all three from
    // member pointers.
    const std::pair<const char*, Control> controls[] = {
        {"cancel", &Timers::cancel}, {"pause", &Timers::pause}, {"resume", &Timers::resume}};
    for (const auto& [key, control] : controls) {
        const std::string label = std::string("timer.") + key;
        ns.set(key, Value(makeFunction(
                        [&engine, control = control, label](Args a) {
                            const Value& v = arg(a, 0);
                            // Handled before the type check, so cancelling a variable that was
                            // never set answers false instead of throwing.
                            if (v.isNil()) return Value(false);
                            TimerHandle t = timerOf(v);
                            if (!t) throw std::invalid_argument(label + ": expects a timer handle, got a " + v.typeName());
                            return Value((engine.timers().*control)(t));
                        },
                        label)));
    }
}

}  // namespace engine
