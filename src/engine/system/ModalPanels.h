// ModalPanels: the native dialogs of the desktop (alerts and share pop-ups) as plain panels drawn
// over the game. Owned by the Engine; the Alerts and SharePopups services open panels here.
// Panels are shown one at a time, in the order they were opened. While one is shown it takes every
// touch (the input layer routes each through `route` first), and a touch that begins and ends on
// the same drawn button chooses it. Choosing closes the panel, then calls its choice with the
// button's index (from 1), so the choice may open another panel; a panel closed without an answer
// (cancelled) calls its choice with 0. A shown panel's keyboard focus starts on its harmless answer
// (the one that changes nothing) and is always on a button. A panel answers only once it has been
// drawn: input that comes before the player could see it chooses nothing. A panel may name what it
// belongs to (`stillWanted`); once that says no, the panel is cancelled. Layout is in content
// units (points).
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
    // Whether what opened the panel is still there (a screen); empty: it stays until answered.
    std::function<bool()> stillWanted;
};

// The button (from 1) that changes nothing: the one labelled "No", "Cancel", "Close", "Later" or
// "Not now" (in any case), else the first.
size_t harmlessButton(const PanelSpec& spec);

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

// Where the input layer sends a touch: to the panel, to what lies under it as it came, or to what
// lies under it as cancelled (a touch that began there before the panel opened lets go without
// acting).
enum class TouchRoute { Panel, Below, CancelBelow };

class ModalPanels {
public:
    using Choice = std::function<void(size_t buttonIndex)>;

    // Opens a panel (shown once those opened before it are answered). A panel needs a button.
    PanelId open(PanelSpec spec, Choice choice);
    // Closes a panel without choosing (its choice is told 0, cancelled); false when no open panel
    // has that id.
    bool close(PanelId id);
    // Cancels every panel, the shown one first (a round or the ending starts).
    void closeAll();
    // Cancels the panels whose owner is gone (once a frame, and before drawing).
    void update();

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
    // The button (from 1) the keyboard's focus is on, shown as focused; 0 when no panel is shown.
    // A shown panel starts with it on its harmless answer. setFocusedButton clamps to the shown
    // panel's buttons.
    int focusedButton() const { return focused_; }
    void setFocusedButton(int index);
    // The drawing of the frame says the shown panel is on screen; until then it answers nothing.
    void markDrawn() { drawn_ = !queue_.empty(); }
    bool currentDrawn() const { return drawn_; }
    // A touch in content units; returns true when a panel took it.
    bool touch(PanelTouch phase, double x, double y);
    // Routes a touch of the input layer (id as the input counts them): while a panel is shown it
    // takes every touch that begins, and a touch it took stays its own to the end, even when the
    // panel closes meanwhile, so its end never lands on what lay under the panel.
    TouchRoute route(int id, PanelTouch phase, double x, double y);

private:
    struct Entry {
        PanelId id;
        PanelSpec spec;
        Choice choice;
    };
    int buttonAt(double x, double y) const;  // index from 1, or 0
    void shown();                            // a panel came to the front
    Entry popFront();

    std::deque<Entry> queue_;
    PanelId lastId_ = 0;
    PanelRect visible_{0, 0, 320, 480};
    int pressed_ = 0;  // button under the touch that began, for the shown panel
    int focused_ = 0;  // button the keyboard's focus is on, for the shown panel
    bool drawn_ = false;  // the shown panel has been drawn
    std::vector<int> ownTouches_;  // ids of the touches that began on a panel and have not ended
};

}  // namespace engine
