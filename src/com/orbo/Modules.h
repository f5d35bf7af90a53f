// The framework library's modules, listed once: ORBO_FRAMEWORK_MODULES names each module's body
// and its dotted path. The list declares the bodies (orbo::modules::<name>) and registers them;
// a body's name is its path after "com." with dots as underscores (a segment's leading
// underscore dropped: com.orbo._C is orbo_C), and it is defined in the file its path names
// (moduleSourceFile). Nothing runs until a module is first required.
#pragma once

#include <string>
#include <vector>

#include "engine/value/Value.h"

namespace orbo {

class Framework;
class ModuleLoader;

// clang-format off
#define ORBO_FRAMEWORK_MODULES(M) \
    M(orbo_init, "com.orbo.init") \
    M(orbo_C, "com.orbo._C") \
    M(orbo_console, "com.orbo.console") \
    M(orbo_print, "com.orbo.print") \
    M(orbo_events, "com.orbo.events") \
    M(orbo_dispatcher, "com.orbo.dispatcher") \
    M(orbo_platform, "com.orbo.platform") \
    M(orbo_content, "com.orbo.content") \
    M(orbo_data, "com.orbo.data") \
    M(orbo_loop, "com.orbo.loop") \
    M(orbo_inventory, "com.orbo.inventory") \
    M(orbo_filename, "com.orbo.filename") \
    M(orbo_string, "com.orbo.string") \
    M(orbo_table, "com.orbo.table") \
    M(orbo_math, "com.orbo.math") \
    M(orbo_network, "com.orbo.network") \
    M(orbo_timer, "com.orbo.timer") \
    M(orbo_audio, "com.orbo.audio") \
    M(orbo_transition, "com.orbo.transition") \
    M(orbo_display, "com.orbo.display") \
    M(orbo_displayMethods, "com.orbo.displayMethods") \
    M(orbo_atlas, "com.orbo.atlas") \
    M(orbo_fonts, "com.orbo.fonts") \
    M(plugins_Stage_plugin, "com.plugins.Stage.plugin") \
    M(plugins_Stage_mappings, "com.plugins.Stage.mappings") \
    M(plugins_Stage_events, "com.plugins.Stage.events") \
    M(tandro_MovieClip, "com.tandro.MovieClip") \
    M(plugins_Text_plugin, "com.plugins.Text.plugin") \
    M(plugins_Multitouch_plugin, "com.plugins.Multitouch.plugin") \
    M(plugins_Leaderboard_plugin, "com.plugins.Leaderboard.plugin") \
    M(plugins_Flurry_plugin, "com.plugins.Flurry.plugin") \
    M(tandro_io_load, "com.tandro.io.load")
// clang-format on

namespace modules {
#define ORBO_DECLARE_MODULE(name, path) engine::Value name(Framework&);
ORBO_FRAMEWORK_MODULES(ORBO_DECLARE_MODULE)
#undef ORBO_DECLARE_MODULE
}  // namespace modules

// A listed module: its body's name and its dotted path.
struct ListedModule {
    const char* name;
    const char* path;
};
const std::vector<ListedModule>& frameworkModules();

// Puts every listed framework module into the loader under its path.
void registerFrameworkModules(ModuleLoader& loader);

// The source file (relative to src/) a module path names: the path's segments as folders and a
// file (com.orbo.data: com/orbo/data.cpp); a module named like its folder lives in that folder
// (com.zarbix.scene.scene: com/zarbix/scene/scene/scene.cpp); a top-level name (an entry module,
// "main") lives in `entryFolder`.
std::string moduleSourceFile(const std::string& path, const std::string& entryFolder = {});

}  // namespace orbo
