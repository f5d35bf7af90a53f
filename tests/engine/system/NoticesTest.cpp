/*
 * Checks the queue of notices shown to the player, which input they take from the game, and which
 * notices the engine's own services post at start. The fixture's listeners stand for the game:
 * whatever a notice or dialog takes never reaches gameSaw. Input is sent first and a frame is
 * stepped after it, and then the tests look at the notice showing and at what the game saw.
 */
#include <gtest/gtest.h>

#include "SystemTestFolders.h"
#include "engine/input/Input.h"
#include "engine/system/Alerts.h"
#include "engine/system/Notices.h"

using namespace engine;
using namespace engine::test;

namespace {

// An engine with a notice or two, and a record of what input reached the game under them.
struct NoticesFixture : ::testing::Test {
    // Must stay declared before e, because members are initialised in order of declaration and
    // configAt needs the folders.
    Directories dirs = systemTestFolders();
    Engine e{configAt(dirs, 1'700'000'000)};
    std::vector<std::string> gameSaw;

    void SetUp() override {
        e.input().addKeyListener([this](const KeyEvent& k) {
            gameSaw.push_back(std::string("key ") + k.phase() + " " + k.keyName);
            // Returning true takes the event, as a game that uses its input would.
            return true;
        });
        e.input().addRuntimeTouchListener([this](const TouchEvent& t) {
            gameSaw.push_back(t.phase == TouchPhase::Began ? "touch began" : t.phase == TouchPhase::Ended ? "touch ended" : "touch other");
            return true;
        });
    }
    void press(const std::string& key) {
        e.input().key(true, key);
        e.input().key(false, key);
        e.step();
    }
    void tap(double x, double y) {
        e.input().touch(TouchPhase::Began, x, y);
        e.input().touch(TouchPhase::Ended, x, y);
        e.step();
    }
    std::string shown() const {
        // The cast lets this const helper call notices(); nothing is changed through it.
        const std::string* t = const_cast<Engine&>(e).notices().current();
        return t ? *t : "(none)";
    }
};

}  // namespace

TEST_F(NoticesFixture, ShownOneAtATimeOldestFirstAndARepeatedTextIsToldOnce) {
    Notices& n = e.notices();
    const NoticeId first = n.post("first");
    n.post("second");
    // A text still waiting gives back its first id and adds nothing, so the count stays at 2 and
    // the order is kept.
    EXPECT_EQ(n.post("first"), first);
    EXPECT_EQ(n.waiting(), 2u);
    EXPECT_EQ(shown(), "first");
    EXPECT_TRUE(n.dismiss());
    EXPECT_EQ(shown(), "second");
    EXPECT_TRUE(n.dismiss());
    EXPECT_EQ(shown(), "(none)");
    EXPECT_FALSE(n.dismiss());
}

TEST_F(NoticesFixture, EnterAndEscapeDismissWithoutReachingTheGameOtherKeysPass) {
    e.notices().post("one");
    e.notices().post("two");
    // A key that does not dismiss goes to the game and leaves the notice up.
    press("space");
    EXPECT_EQ(shown(), "one");
    press("enter");
    EXPECT_EQ(shown(), "two");
    press("escape");
    EXPECT_EQ(shown(), "(none)");
    press("enter");  // with no notice, the game has it
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"key down space", "key up space", "key down enter", "key up enter"}));
}

TEST_F(NoticesFixture, ATapOnTheNoticeIsTakenWholeATapElsewhereDismissesAndReachesTheGame) {
    // The box is measured before any notice is posted, and both taps are aimed by it.
    const PanelRect box = e.notices().layout().box;
    ASSERT_GT(box.w, 0);
    e.notices().post("on the box");
    e.notices().post("elsewhere");
    tap(box.x + box.w / 2, box.y + box.h / 2);
    EXPECT_EQ(shown(), "elsewhere");
    // Neither half of the tap got through, though the notice was dismissed by it; a lone "ended"
    // would confuse the game.
    EXPECT_TRUE(gameSaw.empty());
    // The same x, but 40 units above the top edge, so only the height puts this tap outside the
    // box.
    tap(box.x + box.w / 2, box.y - 40);
    EXPECT_EQ(shown(), "(none)");
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"touch began", "touch ended"}));
}

TEST_F(NoticesFixture, AnOpenDialogTakesTheKeysFirst) {
    e.notices().post("waiting under the dialog");
    std::vector<std::string> answers;
    e.alerts().show("Reset Game", "Sure?", {"Yes", "No"}, [&](const AlertAnswer& a) { answers.push_back(a.label); });
    press("escape");
    // Had the notice been given the key before the dialog, it would be gone by now.
    EXPECT_EQ(shown(), "waiting under the dialog");
}

TEST(NoticesOfTheServices, AFileSetAsideOrAReminderLaunchWithNoneDueIsToldOnce) {
    struct Case {
        const char* name;
        const char* file;  // put in the documents folder as "{" (not JSON), or nothing
        bool fromReminder;
        std::string told;
    };
    const Case cases[] = {
        {"reminders", "notifications.json", false,
         "Your reminders could not be read; they were kept as notifications.json.unreadable-1 and the game starts with none"},
        {"scores", "scores.json", false,
         "Your scores could not be read; they were kept as scores.json.unreadable-1 and the scores start afresh"},
        {"a reminder launch with none due", nullptr, true,
         "No reminder is due any more, so there is no bonus this time; the game starts as usual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Directories dirs = systemTestFolders();
        // The file must be in place before the engine is built, since the services read their
        // stores during construction.
        if (c.file) putFile(dirs.documents / c.file, "{");
        Engine e{configAt(dirs, 1'700'000'000, c.fromReminder)};
        // The notice is there before any frame has run. This stops the test on null, because the
        // next line dereferences the pointer.
        ASSERT_NE(e.notices().current(), nullptr);
        EXPECT_EQ(*e.notices().current(), c.told);
        EXPECT_EQ(e.notices().waiting(), 1u);
    }
    // An ordinary start with empty folders has nothing to tell.
    Engine plain{configAt(systemTestFolders(), 1'700'000'000)};
    EXPECT_EQ(plain.notices().current(), nullptr);
}
