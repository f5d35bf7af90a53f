#include "engine/app/EngineScriptHooks.h"

#include <stdexcept>

#include "engine/system/SystemServices.h"

namespace engine {

ScriptHooks engineScriptHooks(Engine& engine) {
    ScriptHooks h;
    // Scripted input joins the device's queue, so it is handled at the frame's input point.
    h.touch = [&engine](const std::string& phase, double x, double y, int id) {
        TouchPhase p = TouchPhase::Began;
        if (phase == "moved") p = TouchPhase::Moved;
        else if (phase == "ended") p = TouchPhase::Ended;
        else if (phase == "cancelled") p = TouchPhase::Cancelled;
        else if (phase != "began") throw std::invalid_argument("unknown touch phase '" + phase + "'");
        engine.input().touch(p, x, y, id);
    };
    h.key = [&engine](bool down, const std::string& name) { engine.input().key(down, name); };
    h.screenshot = [&engine](const std::string& file) {
        if (!engine.display().screenshot(file)) throw std::runtime_error(engine.display().lastError());
    };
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
