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
        {"com.zarbix.controller.Ad", modules::Ad, "com/zarbix/controller/Ad.cpp"},
        {"com.zarbix.controller.AdManager", modules::AdManager, "com/zarbix/controller/AdManager.cpp"},
        {"com.zarbix.controller.PowBlock", modules::PowBlock, "com/zarbix/controller/PowBlock.cpp"},
        {"com.zarbix.scene.scene.vCloudGuy", modules::vCloudGuy, "com/zarbix/scene/scene/vCloudGuy.cpp"},
        {"com.zarbix.scene.scene.cCloudGuy", modules::cCloudGuy, "com/zarbix/scene/scene/cCloudGuy.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
