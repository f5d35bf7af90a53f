// MenuFocus: menus without a pointer. The keyboard (and the gamepad through MenuAction) moves a
// visible focus between the buttons of the current screen and presses the focused one with a tap
// at its centre, so every button reacts exactly as to a finger. The buttons of a screen are the
// objects with touch listeners that a tap at their centre would reach first, smaller than half
// the visible area; a larger one on top is a "tap to continue" surface that a press taps.
// A group whose field `keyFocusChildren` is true takes its children's touches itself: each named
// child is a button. Objects opt out with `setKeyFocusable(false)` (the round's run and jump areas). An object whose
// field `keyRole` is "back" (a button, or a layer that closes an overlay) is what Escape taps. While a native dialog is open its buttons
// take the focus instead (whether or not the menus are on): the dialog takes every key, a press
// chooses the focused answer and Escape (the gamepad's east button) the harmless one.
// The first focus of a screen is the button whose field `keyRole` is "first", else its biggest
// button (the first in reading order among equals), so Enter on the title plays. The focused
// button shows the pressed look of the game's button controller: its colours (those of everything
// in a group) at half strength, restored when it loses focus; a dark button (black letters, whose
// halved colours would look the same) is lightened halfway to white instead. A button that the
// screen recolours while focused (a blink) keeps the focus look over its new colours.
// Off until the application turns it on (a scene of its own may want every key). Owned by the
// engine; engine thread.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class Display;
class DisplayObject;
class Input;
class ModalPanels;
class AppEvents;
class ContentArea;
using ObjectRef = std::shared_ptr<DisplayObject>;

enum class MenuAction { Up, Down, Left, Right, Next, Previous, Press, Back, Pause };

class MenuFocus {
public:
    MenuFocus(Display& display, const ContentArea& content, Input& input, ModalPanels& panels, AppEvents& app);
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Acts on a menu action; false when there was nothing to act on (the action may then go to
    // the game: a press with no button is a jump). Pause suspends and resumes the app, as a call
    // on a phone does, when no menu is shown.
    bool act(MenuAction a);
    // The key listener's work: arrows, Tab (with Shift: back), Enter ("enter" or "return"), Space and Escape; true
    // when the key was used (it then reaches nothing else).
    bool key(const KeyEvent& e);
    // A held key's repeat: the arrows and Tab move on while a menu or dialog is shown; a press,
    // Escape and every other key never repeat.
    bool repeat(const KeyEvent& e);
    // Once a frame after input: ends a press begun the frame before, keeps the highlight on the
    // focused button (a press or a colour change may have reset it) and drops a gone focus.
    void update();

    // The buttons of the current screen in reading order.
    std::vector<ObjectRef> buttons() const;
    // The focused button while the focus is shown (null otherwise, or while a dialog is open).
    ObjectRef focused() const;
    bool focusShown() const { return shown_; }
    // Whether a menu is up: a native dialog, buttons, or a "tap to continue" surface.
    bool menuShown() const;
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

private:
    struct Dimmed {
        std::weak_ptr<DisplayObject> part;
        Color original;  // restored when the focus leaves
        Color shown;     // the focus look it was given
    };
    Color focusLook(Color c) const;
    bool lighten_ = false;  // the focused button is dark: its focus look lightens
    ObjectRef catcher() const;
    double halfScreen() const;
    void focus(const ObjectRef& o);
    void highlight(const ObjectRef& o);
    void unhighlight();
    void tap(const ObjectRef& o);
    void tap(const ObjectRef& o, Point at);
    // Taps the object marked "back" where it is on top; false when there is none.
    bool backTap();
    ObjectRef initial(const std::vector<ObjectRef>& buttons) const;
    bool move(MenuAction a);
    bool actOnPanel(MenuAction a);

    Display& display_;
    const ContentArea& content_;
    Input& input_;
    ModalPanels& panels_;
    AppEvents& app_;
    std::uint64_t keyListener_ = 0, repeatListener_ = 0;
    std::weak_ptr<DisplayObject> focus_;
    bool shown_ = false, enabled_ = false;
    std::vector<Dimmed> dimmed_;
    std::weak_ptr<DisplayObject> highlighted_;
    bool releasePending_ = false, releaseNow_ = false;
    double releaseX_ = 0, releaseY_ = 0;
    std::set<std::string> heldKeys_;  // keys whose "down" was used, so their "up" is too
};

}  // namespace engine
