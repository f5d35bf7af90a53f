// The ground vGround builds: its static body, given again after the physics world was stopped.
#pragma once

#include "com/orbo/Framework.h"
#include "engine/display/DisplayObject.h"

namespace zarbix::scene {

// Gives the ground its body unless it has one (or is gone).
void giveGroundBody(orbo::Framework& fw, const engine::ObjectRef& ground);

}  // namespace zarbix::scene
