// The keyboard's menu focus on a real headless engine: buttons are rectangles with touch
// listeners; keys go through the input queue as from the window or a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/input/Input.h"
#include "engine/input/MenuFocus.h"
#include "engine/system/ModalPanels.h"

using namespace engine;

namespace {

struct MenuScreen {
    Engine engine;
    MenuScreen() { engine.menuFocus().setEnabled(true); }
    std::vector<std::string> taps;  // "name phase" of every touch a button received

    std::shared_ptr<Rect> button(const std::string& name, double x, double y, double w = 80, double h = 40) {
        auto r = engine.display().newRect(x, y, w, h);
        r->fields().set("name", name);
        r->addTouchListener([this, name](const TouchEvent& e) {
            taps.push_back(name + " " + touchPhaseName(e.phase));
            return true;
        });
        return r;
    }
    void press(const std::string& key) {
        engine.input().key(true, key);
        engine.input().key(false, key);
        engine.runFrames(3);  // the key, the tap's start, its end
    }
    std::string focused() {
        const ObjectRef o = engine.menuFocus().focused();
        return o ? o->get("name").toText() : "none";
    }
};

}  // namespace

TEST(MenuFocus, ArrowsMoveToTheNearestButtonInTheirDirectionAndTabCyclesInReadingOrder) {
    MenuScreen s;
    // A big button in the middle with two small ones in a row below it and one at the top left.
    s.button("corner", 30, 30, 40, 40);
    s.button("play", 160, 200, 170, 55);
    s.button("left", 110, 300);
    s.button("right", 210, 300);
    s.engine.step();
    EXPECT_EQ(s.focused(), "none");  // no focus is shown until a key asks for it
    struct Step {
        const char* key;
        const char* focus;
    };
    // The first focus is the biggest button; the arrows go where they point, and stay at an edge.
    for (const Step& st : {Step{"down", "play"}, Step{"down", "left"}, Step{"right", "right"}, Step{"right", "right"},
                           Step{"up", "play"}, Step{"up", "corner"}, Step{"tab", "play"}, Step{"tab", "left"},
                           Step{"tab", "right"}, Step{"tab", "corner"}}) {
        s.press(st.key);
        EXPECT_EQ(s.focused(), st.focus) << "after " << st.key;
    }
    EXPECT_TRUE(s.taps.empty());  // moving presses nothing
}

TEST(MenuFocus, EnterTapsTheFocusedButtonAndShowsItPressedWhileFocused) {
    MenuScreen s;
    auto play = s.button("play", 160, 200, 170, 55);
    auto other = s.button("other", 160, 320);
    play->setFillColor({1, 0.8, 0.6, 1});
    s.engine.step();
    // Enter with no focus shown presses the screen's first button.
    s.press("return");
    EXPECT_EQ(s.taps, (std::vector<std::string>{"play began", "play ended"}));
    EXPECT_EQ(play->fillColor(), (Color{0.5, 0.4, 0.3, 1}));  // the focus look: colours at half
    s.press("down");
    EXPECT_EQ(s.focused(), "other");
    EXPECT_EQ(play->fillColor(), (Color{1, 0.8, 0.6, 1}));  // restored when the focus leaves
    EXPECT_EQ(other->fillColor(), (Color{0.5, 0.5, 0.5, 1}));
    s.taps.clear();
    s.press("space");
    EXPECT_EQ(s.taps, (std::vector<std::string>{"other began", "other ended"}));
    // A removed button gives the focus to what remains.
    other->removeSelf();
    s.engine.step();
    EXPECT_EQ(s.focused(), "play");
}

TEST(MenuFocus, CoveredOptedOutAndScreenSizedObjectsAreNoButtonsAndEscapePressesTheBackButton) {
    MenuScreen s;
    // A round: the run area is held, not pressed, so it opts out; with no buttons the arrows
    // and Space are left for the game's own key listeners.
    auto held = s.button("held", 60, 440);
    held->setKeyFocusable(false);
    std::vector<std::string> gameKeys;
    s.engine.input().addKeyListener([&](const KeyEvent& e) {
        if (e.down) gameKeys.push_back(e.keyName);
        return false;
    });
    s.engine.step();
    s.press("left");
    s.press("space");
    EXPECT_EQ(gameKeys, (std::vector<std::string>{"left", "space"}));
    EXPECT_TRUE(s.taps.empty());

    // An overlay that takes every touch covers the button below; its close button is "back".
    s.button("under", 160, 100);
    auto overlay = s.button("overlay", 160, 240, 320, 480);
    auto close = s.button("close", 280, 40, 40, 40);
    close->fields().set("keyRole", "back");
    s.engine.step();
    std::vector<std::string> names;
    for (const ObjectRef& o : s.engine.menuFocus().buttons()) names.push_back(o->get("name").toText());
    EXPECT_EQ(names, (std::vector<std::string>{"close"}));
    s.press("escape");
    EXPECT_EQ(s.taps, (std::vector<std::string>{"close began", "close ended"}));
    // Without the close button the overlay is a "tap to continue" surface that Enter taps.
    close->removeSelf();
    s.taps.clear();
    s.press("enter");
    EXPECT_EQ(s.taps, (std::vector<std::string>{"overlay began", "overlay ended"}));
}

TEST(MenuFocus, OffItLeavesEveryKeyToTheScene) {
    MenuScreen s;
    s.engine.menuFocus().setEnabled(false);
    s.button("play", 160, 200, 170, 55);
    std::vector<std::string> sceneKeys;
    s.engine.input().addKeyListener([&](const KeyEvent& e) {
        if (e.down) sceneKeys.push_back(e.keyName);
        return false;
    });
    s.press("down");
    s.press("return");
    EXPECT_EQ(sceneKeys, (std::vector<std::string>{"down", "return"}));
    EXPECT_TRUE(s.taps.empty());
}

TEST(MenuFocus, ANativeDialogTakesTheFocusAndEscapeChoosesItsCancelButton) {
    MenuScreen s;
    s.button("play", 160, 200, 170, 55);
    std::vector<size_t> chosen;
    s.engine.panels().open({PanelKind::Alert, "Reset", "Sure?", "", {}, {"Cancel", "OK"}, {}},
                           [&](size_t i) { chosen.push_back(i); });
    s.engine.step();
    EXPECT_EQ(s.engine.panels().focusedButton(), 1);  // on "Cancel" from the start
    s.press("right");
    EXPECT_EQ(s.engine.panels().focusedButton(), 2);
    s.press("right");
    EXPECT_EQ(s.engine.panels().focusedButton(), 2);
    s.press("shift+tab");
    EXPECT_EQ(s.engine.panels().focusedButton(), 1);
    s.press("right");
    s.press("return");
    EXPECT_EQ(chosen, (std::vector<size_t>{2}));
    EXPECT_TRUE(s.taps.empty());  // the button below the dialog saw nothing
    // Keys that come before the dialog was ever drawn answer nothing; Escape chooses "Cancel"
    // wherever it is, and Enter the focused button, which starts on "Cancel" too.
    for (const char* key : {"escape", "return"}) {
        s.engine.panels().open({PanelKind::Alert, "Reset", "Sure?", "", {}, {"OK", "Cancel"}, {}},
                               [&](size_t i) { chosen.push_back(i); });
        s.press(key);
        EXPECT_TRUE(s.engine.panels().isOpen()) << key;
        s.press(key);
        EXPECT_FALSE(s.engine.panels().isOpen()) << key;
    }
    EXPECT_EQ(chosen, (std::vector<size_t>{2, 2, 2}));
    // A key that is not a menu key reaches nothing under an open dialog either.
    std::vector<std::string> sceneKeys;
    s.engine.input().addKeyListener([&](const KeyEvent& e) {
        sceneKeys.push_back(e.keyName);
        return true;
    });
    s.engine.panels().open({PanelKind::Alert, "Reset", "Sure?", "", {}, {"OK"}, {}}, [&](size_t i) { chosen.push_back(i); });
    s.press("a");
    s.press("left");
    EXPECT_TRUE(sceneKeys.empty());
}

TEST(MenuFocus, AHeldArrowRepeatsInMenusButTheGameAndPressesNeverSeeRepeats) {
    MenuScreen s;
    s.button("a", 160, 100);
    s.button("b", 160, 200);
    s.button("c", 160, 300);
    std::vector<std::string> sceneKeys;
    s.engine.input().addKeyListener([&](const KeyEvent& e) {
        sceneKeys.push_back(e.keyName);
        return false;
    });
    s.engine.input().key(true, "down");  // shows the focus on the first button
    s.engine.step();
    for (int i = 0; i < 2; ++i) {
        s.engine.input().keyRepeat("down");
        s.engine.step();
    }
    EXPECT_EQ(s.focused(), "c");
    s.engine.input().keyRepeat("return");
    s.engine.input().key(false, "down");
    s.engine.runFrames(3);
    EXPECT_TRUE(s.taps.empty());  // a held Enter never presses again
    EXPECT_TRUE(sceneKeys.empty());
    // With no menu shown a repeat reaches nothing: the knight hears one down and one up.
    MenuScreen round;
    std::vector<std::string> knight;
    round.engine.input().addKeyListener([&](const KeyEvent& e) {
        knight.push_back(std::string(e.phase()) + " " + e.keyName);
        return true;
    });
    round.engine.input().key(true, "left");
    round.engine.input().keyRepeat("left");
    round.engine.input().keyRepeat("left");
    round.engine.input().key(false, "left");
    round.engine.runFrames(2);
    EXPECT_EQ(knight, (std::vector<std::string>{"down left", "up left"}));
}
