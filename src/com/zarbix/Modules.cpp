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
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
