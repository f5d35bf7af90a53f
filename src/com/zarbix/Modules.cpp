#include "com/zarbix/Modules.h"

#ifndef ZARBIX_SOURCE_DIR
#define ZARBIX_SOURCE_DIR "src"
#endif

namespace zarbix {

void registerGameModules(orbo::ModuleLoader& loader) {
    struct Entry {
        const char* path;
        engine::Value (*body)(orbo::Framework&);
        const char* file;
    };
    static const Entry entries[] = {
        {"main", modules::main, "com/zarbix/main.cpp"},
        {"com.zarbix.scene.scene.vNav", modules::vNav, "com/zarbix/scene/scene/vNav.cpp"},
        {"com.zarbix.scene.scene.cNav", modules::cNav, "com/zarbix/scene/scene/cNav.cpp"},
        {"com.zarbix.scene.scene.vGearButton", modules::vGearButton, "com/zarbix/scene/scene/vGearButton.cpp"},
        {"com.zarbix.scene.scene.cGearButton", modules::cGearButton, "com/zarbix/scene/scene/cGearButton.cpp"},
        {"com.zarbix.scene.scene.vScoresButton", modules::vScoresButton, "com/zarbix/scene/scene/vScoresButton.cpp"},
        {"com.zarbix.scene.scene.cScoresButton", modules::cScoresButton, "com/zarbix/scene/scene/cScoresButton.cpp"},
        {"com.zarbix.scene.scene.vOptions", modules::vOptions, "com/zarbix/scene/scene/vOptions.cpp"},
        {"com.zarbix.scene.scene.cOptions", modules::cOptions, "com/zarbix/scene/scene/cOptions.cpp"},
        {"com.zarbix.scene.scene.vPause", modules::vPause, "com/zarbix/scene/scene/vPause.cpp"},
        {"com.zarbix.scene.scene.cPause", modules::cPause, "com/zarbix/scene/scene/cPause.cpp"},
        {"com.zarbix.gameOver", modules::gameOverScreen, "com/zarbix/gameOver.cpp"},
        {"com.zarbix.gameOver.vMenuButton", modules::gameOver::vMenuButton, "com/zarbix/gameOver/vMenuButton.cpp"},
        {"com.zarbix.gameOver.vRetryButton", modules::gameOver::vRetryButton, "com/zarbix/gameOver/vRetryButton.cpp"},
        {"com.zarbix.gameOver.vStoreButton", modules::gameOver::vStoreButton, "com/zarbix/gameOver/vStoreButton.cpp"},
        {"com.zarbix.gameOver.vShareButton", modules::gameOver::vShareButton, "com/zarbix/gameOver/vShareButton.cpp"},
        {"com.zarbix.gameOver.vCoinOverlay", modules::gameOver::vCoinOverlay, "com/zarbix/gameOver/vCoinOverlay.cpp"},
        {"com.zarbix.gameOver.cCoinOverlay", modules::gameOver::cCoinOverlay, "com/zarbix/gameOver/cCoinOverlay.cpp"},
        {"com.zarbix.gameOver.vStore", modules::gameOver::vStore, "com/zarbix/gameOver/vStore.cpp"},
        {"com.zarbix.gameOver.cStore", modules::gameOver::cStore, "com/zarbix/gameOver/cStore.cpp"},
        {"com.zarbix.gameOver.vShare", modules::gameOver::vShare, "com/zarbix/gameOver/vShare.cpp"},
        {"com.zarbix.gameOver.cShare", modules::gameOver::cShare, "com/zarbix/gameOver/cShare.cpp"},
        {"com.zarbix.controller.monitor", modules::monitor, "com/zarbix/controller/monitor.cpp"},
        {"com.zarbix.controller.cButton", modules::cButton, "com/zarbix/controller/cButton.cpp"},
        {"com.zarbix.scene.scene", modules::scene, "com/zarbix/scene/scene/scene.cpp"},
        {"com.zarbix.scene.scene.vLogo", modules::vLogo, "com/zarbix/scene/scene/vLogo.cpp"},
        {"com.zarbix.scene.scene.vPrincess", modules::vPrincess, "com/zarbix/scene/scene/vPrincess.cpp"},
        {"com.zarbix.scene.scene.vLevelText", modules::vLevelText, "com/zarbix/scene/scene/vLevelText.cpp"},
        {"com.zarbix.scene.scene.vSoundtrack", modules::vSoundtrack, "com/zarbix/scene/scene/vSoundtrack.cpp"},
        {"com.zarbix.ending", modules::ending, "com/zarbix/ending.cpp"},
        {"com.zarbix.ending.vPrincess", modules::endingPrincess, "com/zarbix/ending/vPrincess.cpp"},
        {"com.zarbix.ending.vCloud", modules::endingCloud, "com/zarbix/ending/vCloud.cpp"},
        {"com.zarbix.ending.vCloudGuy", modules::endingCloudGuy, "com/zarbix/ending/vCloudGuy.cpp"},
        {"com.zarbix.ending.vAd", modules::endingAd, "com/zarbix/ending/vAd.cpp"},
        {"com.zarbix.ending.vCredits", modules::endingCredits, "com/zarbix/ending/vCredits.cpp"},
        {"com.zarbix.scene.scene.vPlayer", modules::vPlayer, "com/zarbix/scene/scene/vPlayer.cpp"},
        {"com.zarbix.scene.scene.cPlayer", modules::cPlayer, "com/zarbix/scene/scene/cPlayer.cpp"},
        {"com.zarbix.scene.scene.vControls", modules::vControls, "com/zarbix/scene/scene/vControls.cpp"},
        {"com.zarbix.scene.scene.cControls", modules::cControls, "com/zarbix/scene/scene/cControls.cpp"},
        {"com.zarbix.controller.Ad", modules::Ad, "com/zarbix/controller/Ad.cpp"},
        {"com.zarbix.controller.AdManager", modules::AdManager, "com/zarbix/controller/AdManager.cpp"},
        {"com.zarbix.controller.PowBlock", modules::PowBlock, "com/zarbix/controller/PowBlock.cpp"},
        {"com.zarbix.scene.scene.vCloudGuy", modules::vCloudGuy, "com/zarbix/scene/scene/vCloudGuy.cpp"},
        {"com.zarbix.scene.scene.cCloudGuy", modules::cCloudGuy, "com/zarbix/scene/scene/cCloudGuy.cpp"},
        {"com.zarbix.controller.Coin", modules::Coin, "com/zarbix/controller/Coin.cpp"},
        {"com.zarbix.controller.CoinManager", modules::CoinManager, "com/zarbix/controller/CoinManager.cpp"},
        {"com.zarbix.scene.scene.vBackground", modules::vBackground, "com/zarbix/scene/scene/vBackground.cpp"},
        {"com.zarbix.scene.scene.cBackground", modules::cBackground, "com/zarbix/scene/scene/cBackground.cpp"},
        {"com.zarbix.scene.scene.vGround", modules::vGround, "com/zarbix/scene/scene/vGround.cpp"},
        {"com.zarbix.scene.scene.vHud", modules::vHud, "com/zarbix/scene/scene/vHud.cpp"},
        {"com.zarbix.scene.scene.cHud", modules::cHud, "com/zarbix/scene/scene/cHud.cpp"},
        {"com.zarbix.scene.scene.vPhysics", modules::vPhysics, "com/zarbix/scene/scene/vPhysics.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
