// The framework's plugins, each the module com.plugins.<Name>.plugin (and .events where a plugin
// declares events of its own). registerPluginModules puts them into a loader.
#pragma once

#include "engine/value/Value.h"

namespace orbo {

class Framework;
class ModuleLoader;

void registerPluginModules(ModuleLoader& loader);

namespace plugins {
engine::Value stage(Framework&);         // com.plugins.Stage.plugin
engine::Value stageMappings(Framework&);  // com.plugins.Stage.mappings
engine::Value stageEvents(Framework&);    // com.plugins.Stage.events
engine::Value movieClip(Framework&);      // com.tandro.MovieClip
engine::Value text(Framework&);        // com.plugins.Text.plugin
engine::Value multitouch(Framework&);  // com.plugins.Multitouch.plugin
engine::Value leaderboard(Framework&); // com.plugins.Leaderboard.plugin
engine::Value flurry(Framework&);      // com.plugins.Flurry.plugin
engine::Value fileLoader(Framework&);  // com.tandro.io.load
}  // namespace plugins

}  // namespace orbo
