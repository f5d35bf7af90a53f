// The transition extension (com.orbo.transition): the platform's `to`, `from` and `cancel`
// widened to plain lists of display objects, plus `removeOnComplete` and `timeline`. The extension
// keeps no state; these calls may be made without loading it, from anywhere on the game thread,
// including transition callbacks. Times are ms of the engine clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/transition/Transitions.h"

namespace orbo {

// A transition of one display object: the end values for `to`, the start values for `from`;
// properties left unset stay where they are. Callbacks get the object; neither is called for a
// cancelled transition or a removed object.
struct TransitionDef {
    std::optional<double> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{}, width{}, height{};
    std::vector<std::pair<std::string, double>> fields{};  // other numeric fields, by name
    double time = 500;                                   // ms
    double delay = 0;                                    // ms
    engine::Easing transition{};                         // the easing curve; empty: linear
    std::function<void(const engine::ObjectRef&)> onStart{}, onComplete{};
};

// Starts the transition on the engine's transitions (a null object does nothing and gives a null
// handle). Throws std::invalid_argument naming a property the object cannot move.
engine::TransitionHandle transitionTo(Framework& fw, const engine::ObjectRef& object, TransitionDef def);
engine::TransitionHandle transitionFrom(Framework& fw, const engine::ObjectRef& object, TransitionDef def);

// A plain list: a table whose element 1 is set and that stands for no display object.
bool isPlainList(const Value& v);

// to / from: nil target does nothing; a plain list starts one transition per element in order with
// the shared parameter record, and only the first keeps a completion action (the caller's
// `onComplete`, or the element itself with `targetSelf`); the record is left without
// `onComplete`. Anything else goes to the platform, whose handle is returned.
Value transitionTo(Framework& fw, const Value& target, const Value& params);
Value transitionFrom(Framework& fw, const Value& target, const Value& params);
// nil: nothing; a plain list: each element in turn; else the platform's cancel of the handle or object.
void cancelTransition(Framework& fw, const Value& what);

// Removes the object with the framework's removal (`display.remove` when the display extension
// provides it, else the object's own removal).
void removeOnComplete(Framework& fw, const Value& object);

// Plays the steps (transition parameter records) on the target one after another; each step's
// handle is stored in the target's `transition` field while it runs. The step records are changed
// in place (their `onComplete` becomes the timeline's advance), so a step list serves one timeline.
// A step's own onComplete is called with the target before the next step starts; its onStart is
// called (without arguments) when the step is taken off the list. Throws orbo::Error when `steps`
// is not a list of tables.
void timeline(Framework& fw, const Value& target, const Value& steps);
// The same for typed steps on one object (a null object does nothing): each step's onStart is
// called with the object when the step is taken off the list, its onComplete with the object
// before the next step starts, and the running step's handle is kept in the object's `transition`
// field as a handle value. A cancelled step ends the timeline. Throws std::invalid_argument when a
// step moves a property the object cannot move (when that step starts).
void timeline(Framework& fw, const engine::ObjectRef& target, std::vector<TransitionDef> steps);

}  // namespace orbo
