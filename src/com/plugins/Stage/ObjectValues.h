// How Stage reaches display objects inside values: a value may hold the object itself, a handle
// (a table standing for its object) or a view result (a table whose `view` is the object).
// Touch events travel to scene code as event tables. Engine thread only.
#pragma once

#include "engine/bindings/ObjectValue.h"
#include "engine/display/DisplayObject.h"
#include "engine/input/TouchEvent.h"
#include "engine/value/Table.h"

namespace orbo::stage {

// The display object a built result places: its member `view` when it has one, else the result.
engine::ObjectRef placedObject(const engine::Value& result);
// The value a result places: its member `view` when it has one, else the result itself.
engine::Value placedValue(const engine::Value& result);

// A touch as an event table: name "touch", phase, x, y, xStart, yStart, id, time, target.
engine::TableRef touchEventTable(const engine::TouchEvent& ev, const engine::Value& target);

}  // namespace orbo::stage
