// com.plugins.Stage.plugin: the scene renderer. Loading the module puts `unrequire` into the
// framework table; its value is the plugin operation, which takes the options
// (`defaultOrientation`, `autoOrient`) and reports the API `Stage` with events of its own.
#include "com/orbo/Orbo.h"
#include "com/orbo/Modules.h"
#include "com/plugins/Stage/Stage.h"

namespace orbo::modules {

engine::Value plugins_Stage_plugin(Framework& fw) {
    if (auto orbo = orboTable(fw)) orbo->set("unrequire", unrequireOperation(fw));
    Framework* fwp = &fw;
    return op(
        [fwp](engine::Args a) {
            auto& state = fwp->emplace<stage::Stage>(*fwp);
            state.configure(engine::arg(a, 0));
            return Value(Table::list({Value("Stage"), Value(state.api()), Value(true)}));
        },
        "com.plugins.Stage.plugin");
}

}  // namespace orbo::modules
