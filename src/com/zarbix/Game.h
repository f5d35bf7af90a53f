// Starting the game on an engine: a framework with the game's modules registered, and the entry
// module "main" loaded. The returned framework must outlive nothing but the run: release it
// before the engine ends.
#pragma once

#include <memory>

#include "com/orbo/Framework.h"

namespace zarbix {

std::shared_ptr<orbo::Framework> startGame(engine::Engine& engine);

}  // namespace zarbix
