// Touch and key events as the display list and its listeners see them. Points are in content
// units; `time` is engine milliseconds. A listener returns true when it handled the event, which
// stops its delivery to anything below.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DisplayObject;

// FocusLost is never produced by the input itself: the framework delivers it to an object that
// loses the stage's touch focus.
enum class TouchPhase { Began, Moved, Ended, Cancelled, FocusLost };

// "began", "moved", "ended", "cancelled", "focusLost"; touchPhaseOf reads them back (none for
// any other text).
const char* touchPhaseName(TouchPhase p);
std::optional<TouchPhase> touchPhaseOf(std::string_view name);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // current point
    double xStart = 0, yStart = 0;  // where the touch began
    int id = 0;                     // the touch's identity: 0 for the mouse, 1... for fingers
    double time = 0;
    std::shared_ptr<DisplayObject> target;  // the object whose listener is called (null for stage-level listeners)
};

struct KeyEvent {
    bool down = true;      // phase "down" or "up"
    std::string keyName;   // "left", "right", "up", "down", "space", "a", ...
    int nativeKeyCode = -1;
    double time = 0;
    const char* phase() const { return down ? "down" : "up"; }
};

using TouchListener = std::function<bool(const TouchEvent&)>;
using KeyListener = std::function<bool(const KeyEvent&)>;

}  // namespace engine
