// The cloud creature vCloudGuy builds: its sensor body, given again after the physics world was
// stopped.
#pragma once

#include "com/orbo/Framework.h"
#include "engine/display/DisplayObject.h"

namespace zarbix::scene {

// Gives the cloud creature's view its kinematic sensor body unless it has one.
void giveCloudGuyBody(orbo::Framework& fw, const engine::ObjectRef& view);

}  // namespace zarbix::scene
