// com.plugins.Stage.events: the events of the Stage plugin, declared when the plugin has loaded:
// the namespace STAGE with the phases change, ready, render and orientation.
#include "com/orbo/Framework.h"
#include "com/plugins/Plugins.h"

namespace orbo::plugins {

engine::Value stageEvents(Framework&) {
    return Value(Table::make({{"stage", Value(Table::list({"change", "ready", "render", "orientation"}))}}));
}

}  // namespace orbo::plugins
