#include "engine/app/EngineScriptHooks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/input/Input.h"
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
    h.keyRepeat = [&engine](const std::string& name) { engine.input().keyRepeat(name); };
    h.screenshot = [&engine](const std::string& file) {
        if (!engine.display().screenshot(file)) throw std::runtime_error(engine.display().lastError());
    };
    h.notify = [&engine] { engine.notifications().raiseNow(); };
    // No alert on screen, or one without that button, is a matter of timing (the script ran ahead
    // of the game or behind it) and only warned about, naming what the open alert offers.
    h.alert = [&engine](const std::string& label) -> std::string {
        const std::vector<std::string> buttons = engine.alerts().shownButtons();
        if (buttons.empty()) return "no open alert has that button";
        if (std::find(buttons.begin(), buttons.end(), label) == buttons.end()) {
            std::string offered;
            for (const auto& b : buttons) offered += (offered.empty() ? "'" : ", '") + b + "'";
            return "the open alert has no such button (it offers " + offered + ")";
        }
        engine.alerts().answer(label);
        return {};
    };
    h.share = [&engine](bool sent) {
        if (!engine.share().isShown()) return false;
        engine.share().answer(sent);
        return true;
    };
    return h;
}

}  // namespace engine
