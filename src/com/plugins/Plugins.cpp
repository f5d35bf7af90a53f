/*
 * Fills a module loader from one fixed table that pairs each module path with the function
 * building the module and with its source file.
 */
#include "com/plugins/Plugins.h"

#include "com/orbo/ModuleLoader.h"

#ifndef ZARBIX_SOURCE_DIR
// Used when the build defines no source directory; being relative, it is looked up from the
// working directory.
#define ZARBIX_SOURCE_DIR "src"
#endif

namespace orbo {

void registerPluginModules(ModuleLoader& loader) {
    struct Entry {
        const char* path;
        engine::Value (*body)(Framework&);
        const char* file;
    };
    // A new plugin needs a row here as well as its declaration in the header; the file is given
    // relative to the source directory.
    static const Entry entries[] = {
        {"com.plugins.Stage.plugin", plugins::stage, "com/plugins/Stage/plugin.cpp"},
        {"com.plugins.Stage.mappings", plugins::stageMappings, "com/plugins/Stage/mappings.cpp"},
        {"com.plugins.Stage.events", plugins::stageEvents, "com/plugins/Stage/events.cpp"},
        {"com.tandro.MovieClip", plugins::movieClip, "com/tandro/MovieClip.cpp"},
        {"com.plugins.Text.plugin", plugins::text, "com/plugins/Text/plugin.cpp"},
        {"com.plugins.Multitouch.plugin", plugins::multitouch, "com/plugins/Multitouch/plugin.cpp"},
        {"com.plugins.Leaderboard.plugin", plugins::leaderboard, "com/plugins/Leaderboard/plugin.cpp"},
        {"com.plugins.Flurry.plugin", plugins::flurry, "com/plugins/Flurry/plugin.cpp"},
        {"com.tandro.io.load", plugins::fileLoader, "com/tandro/io/load.cpp"},
    };
    for (const auto& e : entries) loader.add(e.path, e.body, std::string(ZARBIX_SOURCE_DIR) + "/" + e.file);
}

}  // namespace orbo
