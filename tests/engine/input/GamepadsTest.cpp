// Gamepads with SDL's virtual joystick (no device needed): a pad plugged in after start is taken
// at once, and its buttons and stick arrive as the keyboard's keys, or act on the menus.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/MenuFocus.h"

#include "engine/system/ModalPanels.h"

using namespace engine;

namespace {

// Owns one virtual SDL joystick for the length of a test: attached and opened on construction,
// closed and then detached on destruction. If attaching fails, index stays negative and joystick
// null, so tests assert on index before they use the pad.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    // SDL applies a virtual button or axis value at its next joystick update, so nothing is heard
    // until PadRun::frame pumps the events.
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
};

// The key listener holds this object's address, so a PadRun must stay where it was built. It
// returns false, so it records keys without claiming them.
struct PadRun {
    Engine engine;
    std::vector<std::string> keys;
    PadRun() {
        engine.menuFocus().setEnabled(true);
        engine.input().addKeyListener([this](const KeyEvent& e) {
            keys.push_back(std::string(e.phase()) + " " + e.keyName);
            return false;
        });
    }
    // Pumping comes before the step, so that a change on the pad is already queued as input when
    // the engine runs this frame.
    void frame(Gamepads& pads) {
        pads.pumpEvents();
        engine.step();
    }
};

}  // namespace

TEST(Gamepads, APadPluggedInDuringARoundRunsAndJumpsAtOnce) {
    PadRun run;
    Gamepads pads(run.engine.input(), run.engine.menuFocus());
    // Real pads may be connected to the machine, so the test compares with this count instead of
    // expecting exactly one.
    const int before = pads.connected();
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    run.frame(pads);
    EXPECT_EQ(pads.connected(), before + 1);

    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    run.frame(pads);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    run.frame(pads);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    run.frame(pads);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    run.frame(pads);
    // The stick: pushed right, held inside the dead band, then let go.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    run.frame(pads);
    // Going from 30000 through 12000 to 0 must give one "down right" and one "up right" in total,
    // with no second press or release on the way.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    run.frame(pads);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    run.frame(pads);
    EXPECT_EQ(run.keys, (std::vector<std::string>{"down left", "up left", "down space", "up space", "down right",
                                                  "up right"}));
}

TEST(Gamepads, InMenusTheDpadMovesTheFocusSouthPressesAndEastGoesBack) {
    PadRun run;
    Gamepads pads(run.engine.input(), run.engine.menuFocus());
    std::vector<std::string> taps;
    // "play" is the larger button (170 x 55 against 170 x 40), which makes it the one that gets
    // the first focus.
    auto button = [&](const std::string& name, double y, bool back) {
        auto r = run.engine.display().newRect(160, y, 170, back ? 40 : 55);
        r->fields().set("name", name);
        if (back) r->fields().set("keyRole", "back");
        // The name is captured by value because the listener outlives this call, while taps lives
        // as long as the test.
        r->addTouchListener([&taps, name](const TouchEvent& e) {
            if (e.phase == TouchPhase::Ended) taps.push_back(name);
            return true;
        });
    };
    button("play", 150, false);
    button("back", 300, true);
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    run.frame(pads);
    auto click = [&](SDL_GameControllerButton b) {
        pad.button(b, true);
        run.frame(pads);
        pad.button(b, false);
        // The tap that a press causes starts and ends in later frames, so a single frame after the
        // release would be too few.
        for (int i = 0; i < 3; ++i) run.frame(pads);
    };
    click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus on the first button
    click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(run.engine.menuFocus().focused(), nullptr);
    EXPECT_EQ(run.engine.menuFocus().focused()->get("name").toText(), "back");
    click(SDL_CONTROLLER_BUTTON_DPAD_UP);
    click(SDL_CONTROLLER_BUTTON_A);
    click(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(taps, (std::vector<std::string>{"play", "back"}));
    // The left stick moves the focus up and down too, one step a push.
    auto push = [&](Sint16 v) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, v);
        run.frame(pads);
        // Centring the stick ends the push; without it the next one would not count as a new step.
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        run.frame(pads);
    };
    // SDL's vertical axis grows downwards, so a positive value moves the focus down to "back" and
    // a negative one up to "play".
    push(30000);
    EXPECT_EQ(run.engine.menuFocus().focused()->get("name").toText(), "back");
    push(-30000);
    EXPECT_EQ(run.engine.menuFocus().focused()->get("name").toText(), "play");
    // On a dialog east chooses the harmless answer.
    std::vector<size_t> chosen;
    run.engine.panels().open({PanelKind::Alert, "Reset", "Sure?", "", {}, {"Yes", "No"}, {}},
                             [&](size_t i) { chosen.push_back(i); });
    // The dialog has to be drawn once before a key can answer it.
    run.frame(pads);
    click(SDL_CONTROLLER_BUTTON_B);
    // Answers count from 1, so 2 is "No".
    EXPECT_EQ(chosen, (std::vector<size_t>{2}));
    // Still the two taps from before: the B press went to the dialog and not to the "back" button
    // under it.
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_TRUE(run.keys.empty());  // the menu used every press
}

TEST(Gamepads, StartPausesARoundAsLeavingTheAppDoes) {
    PadRun run;
    Gamepads pads(run.engine.input(), run.engine.menuFocus());
    std::vector<AppEventType> seen;
    run.engine.app().add([&](const AppEvent& e) { seen.push_back(e.type); });
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    run.frame(pads);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    run.frame(pads);
    // Both events arrive in the frame of the press, while Start is still held down, and plugging
    // the pad in added none of its own.
    EXPECT_EQ(seen, (std::vector<AppEventType>{AppEventType::Suspended, AppEventType::Resumed}));
}
