#include "com/orbo/Modules.h"

#include "com/orbo/ModuleLoader.h"

#ifndef ZARBIX_SOURCE_DIR
#define ZARBIX_SOURCE_DIR "src"
#endif

namespace orbo {

void registerFrameworkModules(ModuleLoader& loader) {
    struct Entry {
        const char* path;
        engine::Value (*body)(Framework&);
        const char* file;
    };
    static const Entry entries[] = {
        {"com.orbo.init", modules::init, "com/orbo/init.cpp"},
        {"com.orbo._C", modules::constants, "com/orbo/_C.cpp"},
        {"com.orbo.console", modules::console, "com/orbo/console.cpp"},
        {"com.orbo.print", modules::print, "com/orbo/print.cpp"},
        {"com.orbo.events", modules::events, "com/orbo/events.cpp"},
        {"com.orbo.dispatcher", modules::dispatcher, "com/orbo/dispatcher.cpp"},
        {"com.orbo.platform", modules::platform, "com/orbo/platform.cpp"},
        {"com.orbo.content", modules::content, "com/orbo/content.cpp"},
        {"com.orbo.data", modules::data, "com/orbo/data.cpp"},
        {"com.orbo.loop", modules::loop, "com/orbo/loop.cpp"},
        {"com.orbo.inventory", modules::inventory, "com/orbo/inventory.cpp"},
        {"com.orbo.filename", modules::filename, "com/orbo/filename.cpp"},
        {"com.orbo.string", modules::string, "com/orbo/string.cpp"},
        {"com.orbo.table", modules::table, "com/orbo/table.cpp"},
        {"com.orbo.math", modules::math, "com/orbo/math.cpp"},
        {"com.orbo.network", modules::network, "com/orbo/network.cpp"},
        {"com.orbo.timer", modules::timer, "com/orbo/timer.cpp"},
        {"com.orbo.audio", modules::audio, "com/orbo/audio.cpp"},
        {"com.orbo.transition", modules::transition, "com/orbo/transition.cpp"},
        {"com.orbo.display", modules::display, "com/orbo/display.cpp"},
        {"com.orbo.displayMethods", modules::displayMethods, "com/orbo/displayMethods.cpp"},
        {"com.orbo.atlas", modules::atlas, "com/orbo/atlas.cpp"},
        {"com.orbo.fonts", modules::fonts, "com/orbo/fonts.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace orbo
