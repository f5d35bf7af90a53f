// Menus with the keyboard on the whole game, screen by screen: which buttons the focus moves
// between, where it starts, that Enter presses and Escape closes or goes back. Keys go through the
// engine's input as from the window or a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/MenuFocus.h"
#include "engine/system/ModalPanels.h"
#include "game/GameRun.h"

namespace gametest {

namespace {

struct KeyboardGame : GameRun {
    KeyboardGame() {
        start();
        runFor(1500);
    }
    void press(const std::string& key) {
        engine.input().key(true, key);
        engine.input().key(false, key);
        step(3);  // the key, the tap's start, its end
    }
    static std::string nameOf(const ObjectRef& o) {
        if (!o) return "none";
        const Value n = o->get("name");
        return n.isString() ? n.toText() : "?";
    }
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (const ObjectRef& o : engine.menuFocus().buttons()) out.push_back(nameOf(o));
        return out;
    }
    std::string focused() { return nameOf(engine.menuFocus().focused()); }
    // Tabs round the screen's buttons until `name` holds the focus.
    void focusOn(const std::string& name) {
        for (int i = 0; i < 12 && focused() != name; ++i) press("tab");
        ASSERT_EQ(focused(), name);
    }
};

}  // namespace

TEST(KeyboardMenus, TheTitleStartsOnPlayAndItsOptionsOverlayAndResetDialogWorkWithKeys) {
    KeyboardGame g;
    EXPECT_EQ(g.buttons(), (std::vector<std::string>{"play", "store", "ending", "settings", "?", "scores"}));
    EXPECT_EQ(g.focused(), "none");
    struct Step {
        const char* key;
        const char* focus;
    };
    for (const Step& st : {Step{"down", "play"}, Step{"down", "store"}, Step{"down", "ending"}, Step{"up", "store"},
                           Step{"tab", "ending"}, Step{"tab", "settings"}}) {
        g.press(st.key);
        EXPECT_EQ(g.focused(), st.focus) << "after " << st.key;
    }
    g.press("return");
    g.runFor(600);
    EXPECT_EQ(g.buttons(), (std::vector<std::string>{"close", "music", "sfx", "reset"}));
    g.focusOn("reset");
    g.press("return");
    ASSERT_TRUE(g.engine.panels().isOpen());
    EXPECT_EQ(g.engine.menuFocus().focused(), nullptr);  // the dialog holds the focus now
    EXPECT_EQ(g.engine.panels().focusedButton(), 1);  // "No" (first here), the harmless answer
    g.press("right");
    EXPECT_EQ(g.engine.panels().focusedButton(), 2);
    g.press("escape");  // "No"
    EXPECT_FALSE(g.engine.panels().isOpen());
    g.runFor(100);
    EXPECT_EQ(g.focused(), "reset");
    g.press("escape");  // closes the overlay
    g.runFor(600);
    EXPECT_EQ(g.buttons().front(), "play");
}

TEST(KeyboardMenus, TheStoreAndTheLockedEndingNoticeCloseWithEscape) {
    KeyboardGame g;
    g.focusOn("store");
    g.press("return");
    g.runFor(1000);
    const auto store = g.engine.menuFocus().buttons();
    ASSERT_EQ(store.size(), 4u);  // close, the two arrows, buy
    g.press("left");
    g.press("right");
    EXPECT_NE(g.engine.menuFocus().focused(), nullptr);
    g.press("escape");
    g.runFor(1000);
    EXPECT_EQ(g.buttons().front(), "play");
    g.focusOn("ending");
    g.press("return");
    g.runFor(600);
    EXPECT_TRUE(g.buttons().empty());  // the notice: a tap anywhere dismisses it
    g.press("escape");
    g.runFor(600);
    EXPECT_EQ(g.buttons().front(), "play");
}

TEST(KeyboardMenus, ARoundLeavesTheKeysToTheKnightEscapePausesAndGameOverGoesBackToTheTitle) {
    KeyboardGame g;
    g.record("GAME");
    g.press("return");  // play
    g.runFor(4000);
    EXPECT_TRUE(g.buttons().empty());
    g.press("escape");  // away and back: the "ready?" overlay waits for a tap
    g.runFor(300);
    ASSERT_NE(std::find(g.events.begin(), g.events.end(), "pause"), g.events.end());
    g.press("return");  // the tap that starts the countdown
    g.runFor(4000);
    EXPECT_NE(std::find(g.events.begin(), g.events.end(), "resume"), g.events.end());
    for (int i = 0; i < 120 && g.buttons().size() < 4; ++i) g.runFor(1000);
    g.runFor(2000);
    EXPECT_EQ(g.buttons(), (std::vector<std::string>{"menuButton", "retryButton", "storeButton", "shareButton"}));
    EXPECT_EQ(g.focused(), "retryButton");  // the focus shown since the title moved to the new screen
    g.press("down");
    EXPECT_EQ(g.focused(), "storeButton");
    g.press("right");
    EXPECT_EQ(g.focused(), "shareButton");
    g.press("return");
    g.runFor(1000);
    ASSERT_EQ(g.engine.menuFocus().buttons().size(), 2u);  // the two services
    g.press("return");                                       // the first: its native share dialog
    g.runFor(300);
    ASSERT_TRUE(g.engine.panels().isOpen());
    EXPECT_EQ(g.engine.panels().current()->kind, engine::PanelKind::Share);
    g.press("escape");
    EXPECT_FALSE(g.engine.panels().isOpen());
    g.runFor(300);
    g.press("escape");  // closes the share overlay
    g.runFor(1000);
    EXPECT_EQ(g.buttons().size(), 4u);
    g.press("escape");  // the main menu
    g.runFor(2000);
    EXPECT_EQ(g.buttons().front(), "play");
}

}  // namespace gametest
