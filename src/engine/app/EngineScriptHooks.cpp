#include "engine/app/EngineScriptHooks.h"

#include "engine/system/SystemServices.h"

namespace engine {

ScriptHooks engineScriptHooks(Engine& engine) {
    ScriptHooks h;
    h.notify = [&engine] { engine.notifications().raiseNow(); };
    // No dialog on screen is a matter of timing and only warned about; a label the alert does not
    // have is a mistake in the script, and the service's error ends the run.
    h.alert = [&engine](const std::string& label) {
        if (!engine.alerts().isShown()) return false;
        engine.alerts().answer(label);
        return true;
    };
    h.share = [&engine](bool sent) {
        if (!engine.share().isShown()) return false;
        engine.share().answer(sent);
        return true;
    };
    return h;
}

}  // namespace engine
