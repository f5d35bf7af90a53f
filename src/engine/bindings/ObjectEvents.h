// Event listeners of display objects for code that addresses the platform by name:
// `obj:addEventListener(name, listener)`, `obj:removeEventListener(name, listener)` and
// `obj:dispatchEvent(event)`. A listener is an operation called with the event table, or a table
// (or display object) whose member named after the event is called with itself and the event.
//
// Event sources set delivery up when an object gets its first listener of a name (see
// Display::eventSources): "touch" (one engine touch listener per object, calling the listeners in
// order until one answers truthy, which handles the touch), "sprite" (a sprite's playback: phase
// "began", "next", "loop" or "ended") and "finalize" (the object is being removed). Any other
// name ("collision", "preCollision", custom names) is delivered by dispatchObjectEvent alone, so
// the physics layer calls it for the bodies' objects.
// Event tables: touch {name "touch", phase, x, y, xStart, yStart, id, time, target};
// sprite {name "sprite", phase, target}; finalize {name "finalize", target}.
// Engine thread; listeners may add and remove listeners (a listener removed during a delivery is
// not called by it). A failing listener's error reaches the caller of the delivery.
#pragma once

#include <string_view>

#include "engine/display/Display.h"
#include "engine/input/TouchEvent.h"
#include "engine/value/Table.h"

namespace engine {

// Adds a listener (false when the object had it already for that name). Throws
// std::invalid_argument for a listener that is neither an operation nor a table or object.
bool addObjectListener(Display& display, const ObjectRef& object, std::string_view name, const Value& listener);
bool removeObjectListener(const ObjectRef& object, std::string_view name, const Value& listener);
bool hasObjectListeners(const DisplayObject& object, std::string_view name);

// Calls the object's listeners of the event's `name` in order, with `target` set to the object
// when the event has none. "touch" stops at the first truthy answer; every other event reaches
// every listener. Returns whether a listener answered truthy.
bool dispatchObjectEvent(const ObjectRef& object, const TableRef& event);

// The event table of an engine touch (target: the event's target, when it has one).
TableRef touchEventTable(const TouchEvent& ev);

// Registers the display's own sources: "touch", "sprite" and "finalize".
void installObjectEventSources(Display& display);

// Calls the listeners of one name held in `listeners` (an object's or the Runtime's) in order, as
// dispatchObjectEvent does; shared by both.
bool deliverToListeners(ObjectListeners& listeners, std::string_view name, const TableRef& event, bool stopWhenHandled);

}  // namespace engine
