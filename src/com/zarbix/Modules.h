// The game's modules, listed once: ZARBIX_GAME_MODULES names each module's body and its dotted
// path (the entry module "main" and everything under com.zarbix: views, controllers, scenes).
// The list declares the bodies (zarbix::modules::<name>) and registers them with the framework's
// loader; names and files follow the paths as the framework's do (com/orbo/Modules.h), and "main"
// lives in com/zarbix.
#pragma once

#include <vector>

#include "com/orbo/Framework.h"
#include "com/orbo/ModuleLoader.h"
#include "com/orbo/Modules.h"

namespace zarbix {

// clang-format off
#define ZARBIX_GAME_MODULES(M) \
    M(main, "main") \
    M(zarbix_scene_scene_vNav, "com.zarbix.scene.scene.vNav") \
    M(zarbix_scene_scene_cNav, "com.zarbix.scene.scene.cNav") \
    M(zarbix_scene_scene_vGearButton, "com.zarbix.scene.scene.vGearButton") \
    M(zarbix_scene_scene_cGearButton, "com.zarbix.scene.scene.cGearButton") \
    M(zarbix_scene_scene_vScoresButton, "com.zarbix.scene.scene.vScoresButton") \
    M(zarbix_scene_scene_cScoresButton, "com.zarbix.scene.scene.cScoresButton") \
    M(zarbix_scene_scene_vOptions, "com.zarbix.scene.scene.vOptions") \
    M(zarbix_scene_scene_cOptions, "com.zarbix.scene.scene.cOptions") \
    M(zarbix_scene_scene_vPause, "com.zarbix.scene.scene.vPause") \
    M(zarbix_scene_scene_cPause, "com.zarbix.scene.scene.cPause") \
    M(zarbix_gameOver, "com.zarbix.gameOver") \
    M(zarbix_gameOver_vMenuButton, "com.zarbix.gameOver.vMenuButton") \
    M(zarbix_gameOver_vRetryButton, "com.zarbix.gameOver.vRetryButton") \
    M(zarbix_gameOver_vStoreButton, "com.zarbix.gameOver.vStoreButton") \
    M(zarbix_gameOver_vShareButton, "com.zarbix.gameOver.vShareButton") \
    M(zarbix_gameOver_vCoinOverlay, "com.zarbix.gameOver.vCoinOverlay") \
    M(zarbix_gameOver_cCoinOverlay, "com.zarbix.gameOver.cCoinOverlay") \
    M(zarbix_gameOver_vStore, "com.zarbix.gameOver.vStore") \
    M(zarbix_gameOver_cStore, "com.zarbix.gameOver.cStore") \
    M(zarbix_gameOver_vShare, "com.zarbix.gameOver.vShare") \
    M(zarbix_gameOver_cShare, "com.zarbix.gameOver.cShare") \
    M(zarbix_controller_monitor, "com.zarbix.controller.monitor") \
    M(zarbix_controller_cButton, "com.zarbix.controller.cButton") \
    M(zarbix_scene_scene, "com.zarbix.scene.scene") \
    M(zarbix_scene_scene_vLogo, "com.zarbix.scene.scene.vLogo") \
    M(zarbix_scene_scene_vPrincess, "com.zarbix.scene.scene.vPrincess") \
    M(zarbix_scene_scene_vLevelText, "com.zarbix.scene.scene.vLevelText") \
    M(zarbix_scene_scene_vSoundtrack, "com.zarbix.scene.scene.vSoundtrack") \
    M(zarbix_ending, "com.zarbix.ending") \
    M(zarbix_ending_vPrincess, "com.zarbix.ending.vPrincess") \
    M(zarbix_ending_vCloud, "com.zarbix.ending.vCloud") \
    M(zarbix_ending_vCloudGuy, "com.zarbix.ending.vCloudGuy") \
    M(zarbix_ending_vAd, "com.zarbix.ending.vAd") \
    M(zarbix_ending_vCredits, "com.zarbix.ending.vCredits") \
    M(zarbix_scene_scene_vPlayer, "com.zarbix.scene.scene.vPlayer") \
    M(zarbix_scene_scene_cPlayer, "com.zarbix.scene.scene.cPlayer") \
    M(zarbix_scene_scene_vControls, "com.zarbix.scene.scene.vControls") \
    M(zarbix_scene_scene_cControls, "com.zarbix.scene.scene.cControls") \
    M(zarbix_controller_Ad, "com.zarbix.controller.Ad") \
    M(zarbix_controller_AdManager, "com.zarbix.controller.AdManager") \
    M(zarbix_controller_PowBlock, "com.zarbix.controller.PowBlock") \
    M(zarbix_scene_scene_vCloudGuy, "com.zarbix.scene.scene.vCloudGuy") \
    M(zarbix_scene_scene_cCloudGuy, "com.zarbix.scene.scene.cCloudGuy") \
    M(zarbix_controller_Coin, "com.zarbix.controller.Coin") \
    M(zarbix_controller_CoinManager, "com.zarbix.controller.CoinManager") \
    M(zarbix_scene_scene_vBackground, "com.zarbix.scene.scene.vBackground") \
    M(zarbix_scene_scene_cBackground, "com.zarbix.scene.scene.cBackground") \
    M(zarbix_scene_scene_vGround, "com.zarbix.scene.scene.vGround") \
    M(zarbix_scene_scene_vHud, "com.zarbix.scene.scene.vHud") \
    M(zarbix_scene_scene_cHud, "com.zarbix.scene.scene.cHud") \
    M(zarbix_scene_scene_vPhysics, "com.zarbix.scene.scene.vPhysics")
// clang-format on

namespace modules {
#define ZARBIX_DECLARE_MODULE(name, path) engine::Value name(orbo::Framework& fw);
ZARBIX_GAME_MODULES(ZARBIX_DECLARE_MODULE)
#undef ZARBIX_DECLARE_MODULE
}  // namespace modules

// The folder (relative to src/) of the game's top-level modules.
inline constexpr const char* kGameEntryFolder = "com/zarbix";

const std::vector<orbo::ListedModule>& gameModules();

// Adds every listed game module to the loader (nothing runs until a module is required).
void registerGameModules(orbo::ModuleLoader& loader);

}  // namespace zarbix
