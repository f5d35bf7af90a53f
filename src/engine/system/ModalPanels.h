// ModalPanels: the native dialogs of the desktop (alerts and share pop-ups) as plain panels drawn
// over the game. Owned by the Engine; the Alerts and SharePopups services open panels here.
// Panels are shown one at a time, in the order they were opened. While one is shown it takes every
// touch (the input layer asks `takesTouches` first), and a touch that begins and ends on the same
// button chooses it. Choosing closes the panel, then calls its choice with the button's index
// (from 1), so the choice may open another panel. Layout is in content units (points).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using PanelId = std::uint64_t;

enum class PanelKind { Alert, Share };

struct PanelSpec {
    PanelKind kind = PanelKind::Alert;
    std::string title;
    std::string message;
    std::string link;                  // shown under the message when not empty
    std::filesystem::path picture;     // an image file shown in the panel, or empty
    std::vector<std::string> buttons;  // labels, left to right
};

struct PanelRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where the parts of a panel go, in content units.
struct PanelLayout {
    PanelRect dimmer;   // the whole visible area
    PanelRect box;
    PanelRect title;
    PanelRect message;  // message and link
    PanelRect picture;  // empty when the panel has no picture
    std::vector<PanelRect> buttons;
    double titleSize = 0, textSize = 0;  // font sizes in points
};

// Lays a panel out in the visible area (left, top, width, height in content units).
PanelLayout layoutPanel(const PanelSpec& spec, const PanelRect& visible);

enum class PanelTouch { Began, Moved, Ended, Cancelled };

class ModalPanels {
public:
    using Choice = std::function<void(size_t buttonIndex)>;

    // Opens a panel (shown once those opened before it are answered). A panel needs a button.
    PanelId open(PanelSpec spec, Choice choice);
    // Closes a panel without choosing; false when no open panel has that id.
    bool close(PanelId id);

    bool isOpen() const { return !queue_.empty(); }
    // The panel shown now; null when none is open.
    const PanelSpec* current() const { return queue_.empty() ? nullptr : &queue_.front().spec; }
    PanelId currentId() const { return queue_.empty() ? 0 : queue_.front().id; }
    size_t queued() const { return queue_.size(); }

    // Chooses button `index` (from 1) of the shown panel; throws std::logic_error when none is
    // shown and std::out_of_range for an index it does not have.
    void choose(size_t index);

    // The visible area the panels are laid out in (the engine sets it from the content area).
    void setVisibleArea(const PanelRect& r) { visible_ = r; }
    PanelLayout currentLayout() const;

    bool takesTouches() const { return isOpen(); }
    // The button (from 1) under a touch that began on it and has not ended, or 0.
    int pressedButton() const { return pressed_; }
    // The button (from 1) the keyboard's focus is on, shown pressed; 0 when none. A new panel
    // starts without it. setFocusedButton clamps to the shown panel's buttons.
    int focusedButton() const { return focused_; }
    void setFocusedButton(int index);
    // A touch in content units; returns true when a panel took it.
    bool touch(PanelTouch phase, double x, double y);

private:
    struct Entry {
        PanelId id;
        PanelSpec spec;
        Choice choice;
    };
    int buttonAt(double x, double y) const;  // index from 1, or 0

    std::deque<Entry> queue_;
    PanelId lastId_ = 0;
    PanelRect visible_{0, 0, 320, 480};
    int pressed_ = 0;  // button under the touch that began, for the shown panel
    int focused_ = 0;  // button the keyboard's focus is on, for the shown panel
};

}  // namespace engine
