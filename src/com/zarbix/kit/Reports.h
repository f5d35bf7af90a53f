// Reports: typed readers of the records listeners are handed by name: a touch event as the
// display objects' touch listeners get it, and the press report of the shared button controller
// (cButton) that a button's `delegate` gets. The records stay as the platform and the controller
// make them; the game reads their phases as enums and their fields as typed members.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/TouchEvent.h"
#include "engine/display/DisplayObject.h"
#include "engine/value/Value.h"

namespace zarbix::kit {

// A touch event: its phase (none for a text that is no touch phase), content point (0 where
// missing), the touch id (none when it carries no number) and the object it was delivered to.
struct Touch {
    std::optional<engine::TouchPhase> phase;
    double x = 0, y = 0;
    std::optional<int> id;
    engine::Value target;

    static Touch of(const engine::Value& event);
    bool is(engine::TouchPhase p) const { return phase == p; }
};

// The press report of the shared button controller: "enter" when a press begins on the button,
// "state" when its state changes, "exit" when the press leaves it (lifted or moved away).
enum class ButtonPhase { enter, state, exit };
inline constexpr std::array<std::string_view, 3> kButtonPhases{"enter", "state", "exit"};
constexpr std::string_view buttonPhaseName(ButtonPhase p) { return kButtonPhases[static_cast<size_t>(p)]; }

struct ButtonReport {
    std::optional<ButtonPhase> phase;

    static ButtonReport of(const engine::Value& report);
};

// The states a button controller keeps on its object under `state`.
inline constexpr std::string_view kButtonUp = "up";
inline constexpr std::string_view kButtonDown = "down";

// The click rule of the shared button controller: an "exit" report while the button is still
// "down", that is, the finger was lifted inside the button.
bool isClick(const engine::ObjectRef& button, const engine::Value& report);

}  // namespace zarbix::kit
