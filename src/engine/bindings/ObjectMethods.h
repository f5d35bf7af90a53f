// The platform's own operations of display objects by name, called Lua style with the object first
// (`callField(obj, "insert", {obj, child})`). Installed into the display's method table, so every
// object the display places answers them after its typed properties and fields.
//
//   insert(group, [position], child, [reset])  position from 1 (clamped); reset: the child's
//       position, rotation and scale go back to 0, 0, 0 and 1 as it is inserted.
//   remove(group, child or position)  -> the removed child
//   removeSelf(obj), toFront(obj), toBack(obj)
//   addEventListener(obj, name, listener), removeEventListener(obj, name, listener),
//       dispatchEvent(obj, event)  (ObjectEvents.h)
//   localToContent(obj, x, y), contentToLocal(obj, x, y)  -> {x, y}
//   setFillColor(obj, gray | gray, alpha | r, g, b | r, g, b, alpha)  channels 0..1: shapes, texts,
//       images (a tint); setStrokeColor(obj, same forms): shapes and lines
//   translate(obj, dx, dy), scale(obj, sx, sy), rotate(obj, degrees), append(line, x, y, ...)
//   play(sprite), pause(sprite), setSequence(sprite, name), setFrame(sprite, n)
//   setFocus(stage, obj or nil, [touch id])  the stage's touch focus (nil releases it)
// A call on the wrong kind of object, or with missing arguments, throws std::invalid_argument
// naming the operation and what was wrong.
#pragma once

#include <optional>

#include "engine/display/Color.h"
#include "engine/value/Function.h"

namespace engine {

class Engine;
class DisplayObject;

void bindObjectMethods(Engine& engine);

// The platform's colour forms: gray, (gray, alpha), (r, g, b) or (r, g, b, alpha), channels 0..1.
std::optional<Color> platformColour(Args channels);
// The platform's fill and stroke setters in C++; false for an object without that colour.
bool setObjectFill(DisplayObject& object, Color c);
bool setObjectStroke(DisplayObject& object, Color c);

}  // namespace engine
