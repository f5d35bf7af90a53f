// The game's modules: the entry module "main" and everything under com.zarbix (views,
// controllers and scenes), registered with the framework's loader under their dotted paths, each
// with the source file it is built from. Every module body lives in the file its path names.
#pragma once

#include "com/orbo/Framework.h"
#include "com/orbo/ModuleLoader.h"

namespace zarbix {

// Adds every game module to the loader (nothing runs until a module is required).
void registerGameModules(orbo::ModuleLoader& loader);

namespace modules {
engine::Value main(orbo::Framework& fw);  // start-up (main.cpp)

// Coins, HUD, castle and world bounds.
engine::Value Coin(orbo::Framework& fw);         // controller/Coin.cpp
engine::Value CoinManager(orbo::Framework& fw);  // controller/CoinManager.cpp
engine::Value vBackground(orbo::Framework& fw);  // scene/scene/vBackground.cpp
engine::Value cBackground(orbo::Framework& fw);  // scene/scene/cBackground.cpp
engine::Value vGround(orbo::Framework& fw);      // scene/scene/vGround.cpp
engine::Value vHud(orbo::Framework& fw);         // scene/scene/vHud.cpp
engine::Value cHud(orbo::Framework& fw);         // scene/scene/cHud.cpp
engine::Value vPhysics(orbo::Framework& fw);     // scene/scene/vPhysics.cpp
}  // namespace modules

}  // namespace zarbix
