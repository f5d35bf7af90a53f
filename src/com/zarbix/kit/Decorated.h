// What the framework offers only as methods of its decorated display objects (the objects its
// constructors make): touch listening with the decorated listener rule (a touch is handled unless
// the listener says false), fading in and out, and the colour setters that leave getFillColor
// behind for the button controller's pressed look. One failure rule: an object that is not
// decorated throws orbo::Error naming the method; removing a listener from an object no longer on
// the display does nothing. Engine thread; callable from listeners, timers and transitions.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/value/Value.h"
#include "com/zarbix/kit/Reports.h"

namespace zarbix::kit {

void addTouchListener(const engine::ObjectRef& object, const engine::Value& listener);
void removeTouchListener(const engine::ObjectRef& object, const engine::Value& listener);
// A touch listener made from C++: called with the touch event; its result says whether the touch
// is handled.
engine::Value touchListener(std::function<engine::Value(const Touch& touch)> fn, std::string label);

// object:fadeIn(ms[, onComplete]) and object:fadeOut(ms, action); `action` true removes the
// object once faded.
void fadeIn(const engine::ObjectRef& object, double ms, const engine::Value& onComplete = {});
void fadeOut(const engine::ObjectRef& object, double ms, const engine::Value& action);

// The colour setters of shapes and sized images: channels 0..1 (or 0..255 above 1), as given.
void setFill(const engine::ObjectRef& object, std::initializer_list<engine::Value> channels);
void setStroke(const engine::ObjectRef& object, std::initializer_list<engine::Value> channels);

}  // namespace zarbix::kit
