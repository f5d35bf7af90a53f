// Notices: short messages the engine tells the player on screen, outside any dialog: a file set
// aside as unreadable, progress that cannot be saved, a reminder launch with none due. Any part may
// post one at any time (game thread); they are shown one at a time, oldest first, each until the
// player dismisses it with a tap, Enter or Escape. A notice does not block the game: only the tap
// that lands on the notice and the keys that dismiss it go no further; an open dialog comes first. Owned by the Engine's system services; drawn by the engine over the game's
// frame. Positions are content units, within the visible area the engine keeps up to date.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "engine/input/TouchEvent.h"
#include "engine/system/ModalPanels.h"

namespace engine {

using NoticeId = std::uint64_t;

class Notices {
public:
    // Queues a notice and returns its id. A text already showing or waiting is not queued twice
    // (a failure that repeats is told once): its id is returned.
    NoticeId post(std::string text);

    // The notice on screen, or nothing.
    const std::string* current() const { return queue_.empty() ? nullptr : &queue_.front().text; }
    NoticeId currentId() const { return queue_.empty() ? 0 : queue_.front().id; }
    std::size_t waiting() const { return queue_.size(); }
    // Takes the current notice away (the next one, if any, shows); false when none was shown.
    bool dismiss();

    // Input, offered before the game sees it; true when it is taken. Enter, the keypad's Enter and
    // Escape dismiss the notice shown. A touch that begins anywhere dismisses it; one that begins on
    // the notice's box is taken, with the rest of that touch, and one elsewhere goes on to the game.
    bool key(const KeyEvent& e);
    bool touch(const TouchEvent& e);

    void setVisibleArea(const PanelRect& visible) { visible_ = visible; }
    // Where the notice is drawn: a box across the lower part of the visible area, and its text.
    struct Layout {
        PanelRect box, text, hint;
        double textSize = 0, hintSize = 0;
    };
    Layout layout() const;
    // The line under the notice that says how it goes away.
    static constexpr const char* kHint = "Tap, Enter or Escape to close";

private:
    struct Entry {
        NoticeId id;
        std::string text;
    };
    std::deque<Entry> queue_;
    std::set<std::string> takenKeys_;  // keys whose press dismissed a notice, until released
    std::set<int> takenTouches_;  // touches that began on a notice; their later phases are taken too
    NoticeId nextId_ = 1;
    PanelRect visible_{0, 0, 320, 480};
};

}  // namespace engine
