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
// the ads, the pow block and the cloud creature
engine::Value Ad(orbo::Framework& fw);         // controller/Ad.cpp
engine::Value AdManager(orbo::Framework& fw);  // controller/AdManager.cpp
engine::Value PowBlock(orbo::Framework& fw);   // controller/PowBlock.cpp
engine::Value vCloudGuy(orbo::Framework& fw);  // scene/scene/vCloudGuy.cpp
engine::Value cCloudGuy(orbo::Framework& fw);  // scene/scene/cCloudGuy.cpp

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
