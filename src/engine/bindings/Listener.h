// Calling a listener given as a value, the way the platform calls back: an operation is called
// with the arguments; a table or display object has its member named after the event called with
// itself first, then the arguments (so `onComplete` of a table listener is called as
// listener.onComplete(listener, target)). Anything else, or a member that is not an operation,
// is not called. Safe anywhere; errors of the listener pass through to the caller.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/value/Function.h"

namespace engine {

// True when the value is something callListener would call (an operation, a table or an object).
bool isListener(const Value& listener);

// Calls the listener; returns its result (nil when nothing was called).
Value callListener(const Value& listener, std::string_view event, std::initializer_list<Value> args);

}  // namespace engine
