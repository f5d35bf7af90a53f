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
        {"com.zarbix.scene.scene", modules::scene, "com/zarbix/scene/scene/scene.cpp"},
        {"com.zarbix.scene.scene.vLogo", modules::vLogo, "com/zarbix/scene/scene/vLogo.cpp"},
        {"com.zarbix.scene.scene.vPrincess", modules::vPrincess, "com/zarbix/scene/scene/vPrincess.cpp"},
        {"com.zarbix.scene.scene.vLevelText", modules::vLevelText, "com/zarbix/scene/scene/vLevelText.cpp"},
        {"com.zarbix.scene.scene.vSoundtrack", modules::vSoundtrack, "com/zarbix/scene/scene/vSoundtrack.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
