// com.plugins.Stage.events: the events of the Stage plugin, declared when the plugin has loaded:
// the namespace STAGE with the phases change, ready, render and orientation.
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::modules {

engine::Value plugins_Stage_events(Framework&) {
    return Value(Table::make({{"stage", Value(Table::list({"change", "ready", "render", "orientation"}))}}));
}

}  // namespace orbo::modules
