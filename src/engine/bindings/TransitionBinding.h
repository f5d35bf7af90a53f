// The platform's `transition` and `easing` namespaces as dynamic values, for code that addresses
// the engine's transitions by name. Operations (on the engine's Transitions, so times are ms of
// the engine clock):
//
//   transition.to(target, params) / transition.from(target, params) -> handle, or nil for a nil
//       target. The target is a display object (or a handle table standing for one). params: every
//       number other than `time` and `delay` is a property to move (x, y, alpha, xScale, ...);
//       `time` (ms, default 500), `delay` (ms, default 0), `transition` = the easing curve (an
//       operation of the `easing` table, any operation from a fraction to a fraction, or a curve
//       name such as "outQuad"; default linear), `onStart` and `onComplete` = listeners called
//       with the target (an operation, or a table or object whose member of that name is called
//       with (itself, target)). Other entries are ignored. The handle is a table whose
//       native<TransitionRecord> is set.
//   transition.cancel([what]) / transition.pause([what]) / transition.resume([what]) -> the number
//       of transitions acted on. what: a handle, a display object (all of its transitions) or nil
//       (every transition).
//   easing.linear, easing.inQuad, easing.outInBounce, ...: the curves of Easing.h, each an
//       operation from the elapsed fraction (0..1) to the fraction of the way.
//
// Bad input (a target that is no display object, a property the object cannot move, an unknown
// curve) throws std::invalid_argument naming the operation and the input. Callable from inside
// transition callbacks.
#pragma once

#include <cstddef>

#include "engine/transition/Transitions.h"
#include "engine/value/Table.h"

namespace engine {

class Engine;

void bindTransition(Engine& engine, Table& ns);
void bindEasing(Table& ns);

// The operations in C++, for the framework's transition extension. `name` is the operation's name
// in error messages. With withOnStart false the params' onStart is left to the caller.
Value startTransition(Engine& engine, const Value& target, const Value& params, bool isFrom,
                      bool withOnStart = true, const char* name = nullptr);
enum class TransitionControl { Cancel, Pause, Resume };
std::size_t controlTransitions(Engine& engine, TransitionControl control, const Value& what);

// The record behind a handle value (null for anything else), and a handle value for a record.
TransitionHandle transitionOf(const Value& handle);
TableRef transitionValue(TransitionHandle record);

// The curve a `transition` parameter names (empty for nil: linear).
Easing easingOf(const Value& curve, const char* name = "transition.to");

}  // namespace engine
