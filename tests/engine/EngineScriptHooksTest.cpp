// The input script played into a real engine's system services: reminders, alerts, share pop-ups.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/EngineScriptHooks.h"
#include "engine/app/Program.h"
#include "engine/system/SystemServices.h"

using namespace engine;

namespace {

// Runs a headless-style script against a real Engine: play parses the text under the name
// hooks.txt and joins it to the engine through engineScriptHooks, so warnings begin with that name
// and the script line. Complaints collect in warnings and delivered events in seen. Each test
// holds the returned player in p while e.run plays the frames.
struct EngineScriptHooksTest : ::testing::Test {
    Engine e;
    std::ostringstream warnings;
    std::vector<std::string> seen;

    std::unique_ptr<ScriptPlayer> play(const std::string& text) {
        return std::make_unique<ScriptPlayer>(e, parseInputScript(text, "hooks.txt"), engineScriptHooks(e), warnings);
    }
    // The frame count goes in front, so one comparison checks both when an event came and what it
    // said.
    void note(const std::string& s) { seen.push_back(std::to_string(e.frameCount()) + " " + s); }
};

}  // namespace

TEST_F(EngineScriptHooksTest, NotifyDeliversTheEarliestReminderAtItsFrame) {
    // A delay of 3600 lies far beyond the ten frames run, so the delivery at frame 4 comes from
    // the notify line.
    e.notifications().scheduleIn(3600, NotificationSpec{"come back!", ""});
    e.notifications().events().add([&](const NotificationEvent& n) { note("notification " + n.notification.alert); });
    auto p = play("at 4 notify\n");
    e.run(10);
    EXPECT_EQ(seen, std::vector<std::string>{"4 notification come back!"});
    EXPECT_TRUE(e.notifications().pending().empty());
}

TEST_F(EngineScriptHooksTest, AlertPressesTheButtonOfThatLabel) {
    // The alert opens only after two frames' time, so the press at frame 1 finds none; the one at
    // frame 5 answers and closes it, and the one at frame 6 finds none again.
    e.timers().after(2 * Clock::kFrameMs, [&](const TimerEvent&) {
        e.alerts().show("Paused", "", {"Resume", "Main Menu"}, [&](const AlertAnswer& a) {
            note(a.action + " " + std::to_string(a.index) + " " + a.label);
        });
    });
    auto p = play("at 1 alert Resume\nat 5 alert Main Menu\nat 6 alert Resume\n");
    e.run(8);
    // Button indexes count from 1: Main Menu, second in the list, reports 2.
    EXPECT_EQ(seen, std::vector<std::string>{"5 clicked 2 Main Menu"});
    EXPECT_EQ(warnings.str(),
              "hooks.txt:1: alert 'Resume': no open alert has that button\n"
              "hooks.txt:3: alert 'Resume': no open alert has that button\n");
    EXPECT_TRUE(p->error().empty());
}

// A label the open alert lacks is a warning, as no open alert is: the run goes on, and the
// warning names the labels the alert does offer.
TEST_F(EngineScriptHooksTest, AnAlertWithoutThatButtonIsAWarningNamingItsLabels) {
    std::vector<std::string> answers;
    e.alerts().show("Paused", "", {"Resume", "Main Menu"}, [&](const AlertAnswer& a) { answers.push_back(a.action); });
    auto p = play("at 3 alert Quit\nat 5 alert Resume\n");
    e.run(10);
    EXPECT_EQ(e.frameCount(), 10u);
    EXPECT_TRUE(p->error().empty()) << p->error();
    EXPECT_EQ(warnings.str(), "hooks.txt:1: alert 'Quit': the open alert has no such button (it offers 'Resume', 'Main Menu')\n");
    EXPECT_EQ(answers.size(), 1u);  // the later line still answered it
}

TEST_F(EngineScriptHooksTest, ShareAnswersTheOpenPopUp) {
    auto show = [&] {
        e.share().show(ShareRequest{ShareKind::Twitter, "my best round", "", {}, {}},
                       [&](const ShareAnswer& a) { note(std::string(shareKindName(a.kind)) + " " + a.action); });
    };
    show();
    // The second pop-up opens after the first was cancelled at frame 2, leaving a gap in which the
    // line for frame 3 finds nothing to answer.
    e.timers().after(5 * Clock::kFrameMs, [&](const TimerEvent&) { show(); });
    auto p = play("at 2 share cancelled\nat 3 share sent\nat 7 share sent\n");
    e.run(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"2 twitter cancelled", "7 twitter sent"}));
    EXPECT_EQ(warnings.str(), "hooks.txt:2: share: no share dialog is open\n");
}
