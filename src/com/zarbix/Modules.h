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
engine::Value gameOverScreen(orbo::Framework& fw);  // com.zarbix.gameOver (gameOver.cpp)
// com.zarbix.gameOver.*: the game-over screen's views, the coin store and the share overlay.
namespace gameOver {
engine::Value vMenuButton(orbo::Framework& fw);
engine::Value vRetryButton(orbo::Framework& fw);
engine::Value vStoreButton(orbo::Framework& fw);
engine::Value vShareButton(orbo::Framework& fw);
engine::Value vCoinOverlay(orbo::Framework& fw);
engine::Value cCoinOverlay(orbo::Framework& fw);
engine::Value vStore(orbo::Framework& fw);
engine::Value cStore(orbo::Framework& fw);
engine::Value vShare(orbo::Framework& fw);
engine::Value cShare(orbo::Framework& fw);
}  // namespace gameOver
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
// com.zarbix.scene.scene: the knight and the touch controls
engine::Value vPlayer(orbo::Framework& fw);
engine::Value cPlayer(orbo::Framework& fw);
engine::Value vControls(orbo::Framework& fw);
engine::Value cControls(orbo::Framework& fw);
}  // namespace modules

}  // namespace zarbix
