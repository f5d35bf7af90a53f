// The screen shake when something heavy lands: four quick steps of 1 to 20 ms on a group, to a
// random offset of whole points within +-A/2 across and +-A up or down, back to rest, to another
// offset, back to rest. Only that group moves; nothing in the physics world does.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::scene {

void shake(orbo::Framework& fw, const engine::Value& group, double amplitude);

}  // namespace zarbix::scene
