// The ending's own sprite sheet "img/spritesEnding": opened when the ending module loads and
// released when the ending finishes. Views of the ending reach it here, and the game's shared
// sheet `SPRITES` beside it.
#pragma once

#include <memory>

#include "com/orbo/Atlas.h"
#include "com/orbo/Framework.h"
#include "engine/display/Sprite.h"

namespace zarbix::ending {

inline constexpr const char* kSheet = "img/spritesEnding";

// The open sheet's handle value (opening it when it is not open), and a typed handle on it.
engine::Value endingSheet(orbo::Framework& fw);
std::shared_ptr<orbo::AtlasHandle> endingAtlas(orbo::Framework& fw);

// A sprite of a sheet's run, scaled uniformly to `width` points wide (0: natural size), playing a
// cycle of `cycleMs` when `play` is set.
engine::SpriteRef animation(orbo::AtlasHandle& sheet, const char* name, double cycleMs, double width, bool play,
                            double loops = 0);

}  // namespace zarbix::ending
