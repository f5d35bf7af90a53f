/*
 * Registers the game's modules before requiring "main", because the loader has to know that module
 * by then.
 */
#include "com/zarbix/Game.h"

#include "com/zarbix/Modules.h"
#include "engine/app/Engine.h"

namespace zarbix {

std::shared_ptr<orbo::Framework> startGame(engine::Engine& engine) {
    auto fw = std::make_shared<orbo::Framework>(engine);
    registerGameModules(fw->loader());
    fw->require("main");
    return fw;
}

}  // namespace zarbix
