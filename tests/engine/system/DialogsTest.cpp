/*
 * Exercises alerts and share pop-ups, which share one queue of modal panels: the front panel is on
 * screen and the rest wait. A panel ends by a label or yes/no answer from code, a tap on a button,
 * a cancel, or the loss of what opened it, and its listener hears of it once. The fixture's
 * listeners collect the answers in two vectors, so each test can check their number as well as
 * their content. The later tests also follow touches through the engine's input to the panel or to
 * the display beneath.
 */
#include <gtest/gtest.h>

#include "SystemTestFolders.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/system/Alerts.h"
#include "engine/system/ModalPanels.h"
#include "engine/system/SharePopups.h"

using namespace engine;
using namespace engine::test;

namespace {

// `dirs` must stay declared before `e`: members are initialised in order and the engine's
// configuration is made from it.
struct DialogsFixture : ::testing::Test {
    Directories dirs = systemTestFolders();
    Engine e{configAt(dirs, 1'700'000'000)};
    std::vector<AlertAnswer> alertAnswers;
    std::vector<ShareAnswer> shareAnswers;

    // The listener keeps a pointer to the fixture and appends, so a second call for the same panel
    // would show up as an extra entry.
    Alerts::Listener recordAlert() {
        return [this](const AlertAnswer& a) { alertAnswers.push_back(a); };
    }
    SharePopups::Listener recordShare() {
        return [this](const ShareAnswer& a) { shareAnswers.push_back(a); };
    }
    // The centre of button i (from 1) of the panel on screen.
    std::pair<double, double> buttonCentre(size_t i) {
        // The count from 1 matches the index reported in answers. at() throws for a button that
        // the panel lacks instead of reading past the end.
        PanelRect r = e.panels().currentLayout().buttons.at(i - 1);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A real frame: the shown panel is drawn, so it answers touches.
    void tap(double x, double y) {
        e.step();
        // Both halves must be taken wherever they land, so this helper also serves for taps
        // outside the box.
        EXPECT_TRUE(e.panels().touch(PanelTouch::Began, x, y));
        EXPECT_TRUE(e.panels().touch(PanelTouch::Ended, x, y));
    }
};

// Turns an exception into its message. If nothing is thrown, the placeholder contains none of the
// texts searched for, so a missing error fails the check too.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        return ex.what();
    }
    return "(no error)";
}

}  // namespace

TEST_F(DialogsFixture, AlertAnsweredByLabelCallsTheListenerOnceWithIndexAndLabel) {
    AlertId id = e.alerts().show("Reset Game", "Are you sure you want to reset your game data?", {"Yes", "No"},
                                 recordAlert());
    EXPECT_TRUE(e.alerts().isShown());
    ASSERT_TRUE(e.panels().current());
    EXPECT_EQ(e.panels().current()->title, "Reset Game");
    EXPECT_TRUE(alertAnswers.empty());  // answered later, not while showing

    e.alerts().answer("No");
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].id, id);
    EXPECT_EQ(alertAnswers[0].action, "clicked");
    // Indexes count from 1, so "No", the second label, is 2.
    EXPECT_EQ(alertAnswers[0].index, 2u);
    EXPECT_EQ(alertAnswers[0].label, "No");
    TableRef t = alertAnswers[0].toTable();
    EXPECT_EQ(t->get("index").asNumber(), 2);
    EXPECT_EQ(t->get("action").asString(), "clicked");
    EXPECT_FALSE(e.panels().isOpen());

    // The first answer used the alert up; a second is an error and must not reach the listener.
    EXPECT_NE(errorOf([&] { e.alerts().answer("No"); }).find("no alert is open"), std::string::npos);
    EXPECT_EQ(alertAnswers.size(), 1u);
}

TEST_F(DialogsFixture, AlertRefusesALabelItDoesNotHaveAndStaysOpen) {
    e.alerts().show("Reset Game", "Sure?", {"Yes", "No"}, recordAlert());
    // The message names both the refused label and the ones on offer. A refusal leaves the alert
    // in place, which the valid answer below relies on.
    std::string err = errorOf([&] { e.alerts().answer("Maybe"); });
    EXPECT_NE(err.find("\"Maybe\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"Yes\", \"No\""), std::string::npos) << err;
    EXPECT_TRUE(e.alerts().isShown());
    e.alerts().answer("Yes");
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].index, 1u);
    // No buttons given: one "OK".
    e.alerts().show("Note", "", {}, recordAlert());
    e.alerts().answer("OK");
    EXPECT_EQ(alertAnswers.back().label, "OK");
}

// "second" is already waiting when the first listener runs, so the alert opened there joins the
// end of the queue. The order is therefore A, B, C and not A, C, B.
TEST_F(DialogsFixture, PanelsQueueAndAListenerMayOpenTheNext) {
    e.alerts().show("first", "", {"A"}, [&](const AlertAnswer& a) {
        alertAnswers.push_back(a);
        e.alerts().show("from listener", "", {"C"}, recordAlert());
    });
    e.alerts().show("second", "", {"B"}, recordAlert());
    EXPECT_EQ(e.panels().current()->title, "first");
    e.alerts().answer("A");
    EXPECT_EQ(e.panels().current()->title, "second");
    e.alerts().answer("B");
    EXPECT_EQ(e.panels().current()->title, "from listener");
    e.alerts().answer("C");
    ASSERT_EQ(alertAnswers.size(), 3u);
    EXPECT_EQ(alertAnswers[0].label, "A");
    EXPECT_EQ(alertAnswers[1].label, "B");
    EXPECT_EQ(alertAnswers[2].label, "C");
}

// The share pop-up waits behind the alert. Passing its id to the alerts returns false and leaves
// it queued, so it comes on screen once the alert is cancelled.
TEST_F(DialogsFixture, CancelledAlertTellsItsListenerOnce) {
    AlertId id = e.alerts().show("t", "m", {"Yes"}, recordAlert());
    PanelId share = e.share().show({ShareKind::Twitter, "msg", {}, {}, {}}, recordShare());
    EXPECT_FALSE(e.alerts().cancel(share));  // not an alert
    EXPECT_TRUE(e.alerts().cancel(id));
    EXPECT_FALSE(e.alerts().cancel(id));
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].action, "cancelled");
    // Zero stands for no button, since real ones start at 1.
    EXPECT_EQ(alertAnswers[0].index, 0u);
    EXPECT_TRUE(e.share().isShown());
}

TEST_F(DialogsFixture, PanelTakesEveryTouchAndATapOnAButtonChoosesIt) {
    e.alerts().show("Reset Game", "Sure?", {"Yes", "No"}, recordAlert());
    ASSERT_TRUE(e.panels().takesTouches());
    PanelLayout l = e.panels().currentLayout();
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_LT(l.buttons[0].x, l.buttons[1].x);  // two buttons side by side, in order

    // The dimmer's corner lies outside the box, yet the touch must not fall through to the game.
    tap(l.dimmer.x + 2, l.dimmer.y + 2);  // outside the box: taken, nothing chosen
    auto [yx, yy] = buttonCentre(1);
    auto [nx, ny] = buttonCentre(2);
    // A touch that begins on "Yes" and ends on "No" chooses neither.
    EXPECT_TRUE(e.panels().touch(PanelTouch::Began, yx, yy));
    EXPECT_TRUE(e.panels().touch(PanelTouch::Moved, nx, ny));
    // A choice needs the touch to begin and end on the same button. Ending on "No" is not enough,
    // while the full tap that follows does choose it.
    EXPECT_TRUE(e.panels().touch(PanelTouch::Ended, nx, ny));
    EXPECT_TRUE(alertAnswers.empty());
    tap(nx, ny);
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].label, "No");
    EXPECT_FALSE(e.panels().takesTouches());
    // With the queue empty the panels decline the touch, and false tells the caller so.
    EXPECT_FALSE(e.panels().touch(PanelTouch::Began, nx, ny));  // the game gets touches again
}

TEST_F(DialogsFixture, ManyButtonsStackInsideTheVisibleArea) {
    // A tablet's visible area is wider than the content; the panel stays inside it.
    PanelRect visible{-20, 0, 360, 480};
    // The message is one word of 300 letters with no space to break at, the hardest case for
    // keeping the box within the width.
    PanelSpec spec{PanelKind::Alert, "Title", std::string(300, 'w'), {}, {}, {"a", "b", "c", "d"}, {}};
    PanelLayout l = layoutPanel(spec, visible);
    ASSERT_EQ(l.buttons.size(), 4u);
    // Each button must start at or below the end of the one before; the tiny allowance lets them
    // touch exactly despite rounding.
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(l.buttons[i].y, l.buttons[i - 1].y + l.buttons[i - 1].h - 1e-9);
    EXPECT_GE(l.box.x, visible.x);
    // The right edge here is -20 + 360 = 340, not 360, because the area starts left of zero.
    EXPECT_LE(l.box.x + l.box.w, visible.x + visible.w);
    EXPECT_GE(l.box.y, visible.y);
    EXPECT_LE(l.box.y + l.box.h, visible.y + visible.h);
    EXPECT_LE(l.buttons.back().y + l.buttons.back().h, l.box.y + l.box.h);
    EXPECT_GE(l.message.y, l.title.y + l.title.h);
}

TEST_F(DialogsFixture, SharePopupsAnswerSentOrCancelled) {
    // The picture has to exist before the request is shown, as a request naming a missing one is
    // refused.
    putFile(dirs.temporary / "highscore.png", "png");
    ShareRequest fb{ShareKind::Facebook,
                    "I did something important in DEMO. FREE on IOS & Android. Find out more at ",
                    "https://example.org/demo",
                    {{"highscore.png", BaseDir::Temporary}}, {}};
    PanelId id = e.share().show(fb, recordShare());
    ASSERT_TRUE(e.share().isShown());
    // Points at the panel now on screen, so everything is read from it before the answer closes
    // it.
    const PanelSpec* p = e.panels().current();
    EXPECT_EQ(p->message, fb.message);
    EXPECT_EQ(p->link, fb.link);
    EXPECT_EQ(p->picture, dirs.temporary / "highscore.png");
    EXPECT_EQ(p->buttons, (std::vector<std::string>{"send", "cancel"}));
    e.share().answer(true);

    e.share().show({ShareKind::Twitter, "I did something important in @demo! https://example.org", {}, {}, {}},
                   recordShare());
    e.share().answer(false);

    // Answered by a tap on "cancel" too.
    e.share().show({ShareKind::Sheet, "m", {}, {}, {}}, recordShare());
    // Button 2 is "cancel", after "send". The centre is taken only now because the layout belongs
    // to the current panel.
    auto [cx, cy] = buttonCentre(2);
    tap(cx, cy);

    ASSERT_EQ(shareAnswers.size(), 3u);
    EXPECT_EQ(shareAnswers[0].id, id);
    EXPECT_EQ(shareAnswers[0].action, "sent");
    EXPECT_TRUE(shareAnswers[0].sent());
    EXPECT_EQ(shareAnswers[0].toTable()->get("type").asString(), "facebook");
    EXPECT_EQ(shareAnswers[1].action, "cancelled");
    EXPECT_EQ(shareAnswers[1].kind, ShareKind::Twitter);
    EXPECT_EQ(shareAnswers[2].action, "cancelled");
    EXPECT_EQ(shareAnswers[2].kind, ShareKind::Sheet);
    EXPECT_TRUE(e.share().canShowPopup(ShareKind::Twitter));
}

// Each wrong call must say what is open instead, and must leave that panel and its listener alone:
// the right answer still works after the first mix-up.
TEST_F(DialogsFixture, AnswersMeetTheWrongDialogOrNoneWithClearErrors) {
    EXPECT_NE(errorOf([&] { e.share().answer(true); }).find("no share pop-up is open"), std::string::npos);
    e.alerts().show("t", "m", {"OK"}, recordAlert());
    EXPECT_NE(errorOf([&] { e.share().answer(true); }).find("is an alert"), std::string::npos);
    e.alerts().answer("OK");
    e.share().show({ShareKind::Twitter, "m", {}, {}, {}}, recordShare());
    EXPECT_NE(errorOf([&] { e.alerts().answer("OK"); }).find("share pop-up, not an alert"), std::string::npos);
    // One alert answer, from the valid "OK", and no share answer: none of the refused calls
    // reached a listener.
    EXPECT_TRUE(alertAnswers.size() == 1 && shareAnswers.empty());

    std::string missing = errorOf([&] {
        e.share().show({ShareKind::Facebook, "m", {}, {{"nothere.png", BaseDir::Temporary}}, {}}, recordShare());
    });
    EXPECT_NE(missing.find("\"nothere.png\""), std::string::npos) << missing;
    EXPECT_NE(errorOf([] { shareKindFromName("myspace"); }).find("\"myspace\""), std::string::npos);
    EXPECT_EQ(shareKindFromName("twitter"), ShareKind::Twitter);
    // The panel on screen counts as queued, so the one here is the Twitter pop-up still open.
    EXPECT_EQ(e.panels().queued(), 1u);  // the refused pop-up did not open
}

TEST_F(DialogsFixture, APanelGoesWithWhatOpenedItAndItsListenerHearsCancelled) {
    bool screenUp = true;
    // The last argument is a condition that the panel depends on. It reads `screenUp` by
    // reference, so changing the variable is enough to end the panel at the next step.
    e.alerts().show("Reset Game", "Sure?", {"Yes", "No"}, recordAlert(), [&] { return screenUp; });
    ShareRequest twitter{ShareKind::Twitter, "m", {}, {}, [&] { return screenUp; }};
    e.share().show(twitter, recordShare());
    e.runFrames(2);
    // Two frames with the condition true leave both the shown and the waiting panel untouched.
    EXPECT_EQ(e.panels().queued(), 2u);
    screenUp = false;  // the screen that opened both closes
    // A single step ends both, including the share pop-up that never reached the screen.
    e.step();
    EXPECT_FALSE(e.panels().isOpen());
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].action, "cancelled");
    ASSERT_EQ(shareAnswers.size(), 1u);
    EXPECT_EQ(shareAnswers[0].action, "cancelled");

    // A round or the ending starting closes whatever is open, each listener told once.
    e.alerts().show("a", "m", {"OK"}, recordAlert());
    e.share().show({ShareKind::Sheet, "m", {}, {}, {}}, recordShare());
    // Takes the waiting pop-up as well as the shown alert. Each vector grows from one entry to
    // two, so nobody is told twice.
    e.panels().closeAll();
    EXPECT_FALSE(e.panels().isOpen());
    ASSERT_EQ(alertAnswers.size(), 2u);
    EXPECT_EQ(alertAnswers[1].action, "cancelled");
    ASSERT_EQ(shareAnswers.size(), 2u);
    EXPECT_EQ(shareAnswers[1].action, "cancelled");
}

TEST_F(DialogsFixture, TouchesGoToTheDrawnPanelAndNeverToWhatLiesUnderIt) {
    // A control under the panel's "Yes" that notes every touch it gets.
    std::vector<std::string> under;
    // Covers the whole 320 x 480 content, so every touch point used below lies over it and any
    // touch that slips past the panel is noted.
    auto control = e.display().newRect(160, 240, 320, 480);
    control->addTouchListener([&](const TouchEvent& t) {
        under.push_back(touchPhaseName(t.phase));
        return true;
    });
    // A touch that began on the control before the panel opened lets go there without acting.
    e.input().touch(TouchPhase::Began, 10, 10);
    e.step();
    e.alerts().show("Reset Game", "Sure?", {"Yes", "No"}, recordAlert());
    auto [yx, yy] = buttonCentre(1);
    // The control had the beginning of this touch, so it must hear an end, but "cancelled" rather
    // than "ended", which it could take for a tap.
    e.input().touch(TouchPhase::Ended, 10, 10);
    // Before the panel was ever drawn a tap on "Yes" chooses nothing; nor does one outside it.
    e.input().touch(TouchPhase::Began, yx, yy);
    // No step has run since the alert was shown, so the player cannot have seen the button being
    // pressed.
    e.input().touch(TouchPhase::Ended, yx, yy);
    e.step();
    e.input().touch(TouchPhase::Began, 5, 470);
    e.input().touch(TouchPhase::Ended, 5, 470);
    e.step();
    EXPECT_TRUE(alertAnswers.empty());
    // A touch that begins on the drawn "Yes" is the panel's to its end, even once the panel has
    // been answered another way meanwhile.
    e.input().touch(TouchPhase::Began, yx, yy);
    e.step();
    // The panel closes while the finger is still down on "Yes". The release must neither choose
    // "Yes" nor reach the control, which has no beginning to match it.
    e.alerts().answer("No");
    e.input().touch(TouchPhase::Ended, yx, yy);
    e.step();
    ASSERT_EQ(alertAnswers.size(), 1u);
    EXPECT_EQ(alertAnswers[0].label, "No");
    // The whole history of the control so far: the early touch and its cancellation, nothing from
    // the three touches after it.
    EXPECT_EQ(under, (std::vector<std::string>{"began", "cancelled"}));
    // With no panel the control gets its touches again.
    e.input().touch(TouchPhase::Began, yx, yy);
    e.step();
    EXPECT_EQ(under.back(), "began");
}
