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
        {"com.zarbix.scene.scene.vPlayer", modules::vPlayer, "com/zarbix/scene/scene/vPlayer.cpp"},
        {"com.zarbix.scene.scene.cPlayer", modules::cPlayer, "com/zarbix/scene/scene/cPlayer.cpp"},
        {"com.zarbix.scene.scene.vControls", modules::vControls, "com/zarbix/scene/scene/vControls.cpp"},
        {"com.zarbix.scene.scene.cControls", modules::cControls, "com/zarbix/scene/scene/cControls.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
