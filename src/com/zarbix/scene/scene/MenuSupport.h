// What the title screen's menus share: the "select" effect, the strict hit rule of the menus, the
// click rule of the shared button controller, switching a button's press handling off and on,
// putting an object into a group, and the title screen's corner buttons. Engine thread only; every
// helper may be called from listeners, timers and event deliveries.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/zarbix/kit/Reports.h"

namespace zarbix::menus {

using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

using kit::Touch;

// audio.sfx(SFX.select): silent while the player's sound effects are off.
void playSelect(orbo::Framework& fw);

// Whether a content point lies strictly inside the object's content bounds (edges excluded; a
// null object holds no point).
bool strictlyInside(const ObjectRef& object, double x, double y);
bool strictlyInside(const Value& object, double x, double y);

using kit::isClick;

// Press handling of a button decorated by the shared button controller: the object is its own
// touch listener, so removing it switches the button off and adding it switches it on again (the
// framework keeps one registration however often it is added).
void setPressHandling(const ObjectRef& button, bool on);

// Puts `child` into `group` through the group's insert as the display extension gives it to the
// groups it makes.
void insert(orbo::Framework& fw, const ObjectRef& group, const ObjectRef& child);

// The title screen's corner buttons (options and scores): a still of the global atlas at 70 %
// opacity, 20 points in from the left or right edge at 90 % of the screen's bottom, z 100, with the
// shared button controller and then its own controller (a class name).
Value cornerButton(orbo::Framework& fw, const char* still, const char* name, bool left, const char* controller);

// What the corner buttons' controllers share: the button dims while pressed, hands its click to
// `onClick` (called with the button), and takes no presses from `play` of NAVIGATION (or either
// hand-over to the ending) until the next `title`.
void makeTitleButton(orbo::Framework& fw, const Value& button, std::function<void(const Value& button)> onClick,
                     const char* label);

}  // namespace zarbix::menus
