// How the atlas and the font modules finish the display objects they make: every one is decorated
// with the display object methods (`displayMethods`, com.orbo.displayMethods) when this build holds
// that module, and groups come from the platform's display. Engine thread only.
#pragma once

#include "engine/display/Group.h"

namespace orbo {

class Framework;

// Decorates the object (once; decorating again changes nothing) and returns it.
const engine::ObjectRef& decorate(Framework& fw, const engine::ObjectRef& object);

// A new group in `parent` (the stage when null).
engine::GroupRef newGroup(Framework& fw, const engine::GroupRef& parent = nullptr);

// Places a group made elsewhere (a subclass) into `parent`, or onto the stage when null.
void placeGroup(Framework& fw, const engine::GroupRef& group, const engine::GroupRef& parent = nullptr);

}  // namespace orbo
