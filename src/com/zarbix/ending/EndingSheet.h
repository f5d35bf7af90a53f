// The ending's own sprite sheet "img/spritesEnding": opened when the ending module loads and
// released when the ending finishes. Views of the ending reach it here.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::ending {

inline constexpr const char* kSheet = "img/spritesEnding";

// The open sheet's handle (opening it when it is not open).
engine::Value endingSheet(orbo::Framework& fw);

// A sprite of a sheet's run, scaled uniformly to `width` points wide (0: natural size), playing a
// cycle of `cycleMs` when `play` is set.
engine::Value animation(const engine::Value& sheet, const char* name, double cycleMs, double width, bool play,
                        double loops = 0);

}  // namespace zarbix::ending
