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
// The title screen's menus and the scene's overlays (scene/scene/).
engine::Value vNav(orbo::Framework& fw);
engine::Value cNav(orbo::Framework& fw);
engine::Value vGearButton(orbo::Framework& fw);
engine::Value cGearButton(orbo::Framework& fw);
engine::Value vScoresButton(orbo::Framework& fw);
engine::Value cScoresButton(orbo::Framework& fw);
engine::Value vOptions(orbo::Framework& fw);
engine::Value cOptions(orbo::Framework& fw);
engine::Value vPause(orbo::Framework& fw);
engine::Value cPause(orbo::Framework& fw);
engine::Value monitor(orbo::Framework& fw);  // com.zarbix.controller.monitor: milestone rewards
engine::Value cButton(orbo::Framework& fw);  // com.zarbix.controller.cButton: the button controller
// com.zarbix.scene.scene and the scene's own views
engine::Value scene(orbo::Framework& fw);
engine::Value vLogo(orbo::Framework& fw);
engine::Value vPrincess(orbo::Framework& fw);
engine::Value vLevelText(orbo::Framework& fw);
engine::Value vSoundtrack(orbo::Framework& fw);
// com.zarbix.ending and its views
engine::Value ending(orbo::Framework& fw);
engine::Value endingPrincess(orbo::Framework& fw);
engine::Value endingCloud(orbo::Framework& fw);
engine::Value endingCloudGuy(orbo::Framework& fw);
engine::Value endingAd(orbo::Framework& fw);
engine::Value endingCredits(orbo::Framework& fw);
}  // namespace modules

}  // namespace zarbix
