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
        {"com.zarbix.controller.monitor", modules::monitor, "com/zarbix/controller/monitor.cpp"},
        {"com.zarbix.controller.cButton", modules::cButton, "com/zarbix/controller/cButton.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace zarbix
