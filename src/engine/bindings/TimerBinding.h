// The platform's `timer` namespace as dynamic values, for code that addresses the engine's timers
// by name (times in ms of the engine clock):
//
//   timer.performWithDelay(delay, listener [, iterations = 1]) -> handle. iterations 0 or less
//       repeats without end. The listener is an operation called with the event, or a table (or
//       display object) whose member `timer` is called with (itself, event). The event is a fresh
//       table {name = "timer", source = handle, count = firings so far, time = ms since start}.
//       The handle is a table whose native<TimerRecord> is set.
//   timer.cancel(handle) / timer.pause(handle) / timer.resume(handle) -> true when the timer was
//       cancelled, paused or resumed; false when there was nothing to do (it had ended, was not
//       paused ...) or the value is nil.
//
// A listener that is no listener, or a handle that is no timer, throws std::invalid_argument
// naming the operation. Callable from inside timer listeners.
#pragma once

#include "engine/app/Timers.h"
#include "engine/value/Table.h"

namespace engine {

class Engine;

void bindTimer(Engine& engine, Table& ns);

// The record behind a handle value (null for anything else).
TimerHandle timerOf(const Value& handle);

}  // namespace engine
