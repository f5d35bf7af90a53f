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
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
