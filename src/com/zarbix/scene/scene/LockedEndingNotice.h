// The notice the title menu shows when the ending is chosen before it was bought: a dim layer, the
// scroll with the ogre's ransom note and a hint to visit the store. It swallows every touch while
// it fades in; afterwards a touch that ends anywhere takes it away and calls `dismissed`.
// Made on the stage, in front of everything; it removes itself. Engine thread only.
#pragma once

#include <functional>

#include "com/orbo/Framework.h"

namespace zarbix::menus {

void showLockedEndingNotice(orbo::Framework& fw, std::function<void()> dismissed);

}  // namespace zarbix::menus
