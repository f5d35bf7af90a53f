/*
 * Plays short input scripts through a ScriptPlayer on a real Engine and checks what reaches the
 * hooks and in which frame. Recorder supplies hooks that append to one log, and the fixture's
 * player() parses script text and joins it to those hooks or to a set the test has altered. The
 * player adds itself to the engine's frame start and frame end lists, so a test only keeps it
 * alive and runs frames. The results are then read from the log, from the player's finished() and
 * error(), and from the warnings stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/app/Program.h"
#include "engine/app/ScriptPlayer.h"

using namespace engine;

namespace {

// Hooks that write down what they were asked, with the frame it happened in.
struct Recorder {
    Engine& e;
    std::vector<std::string> log;
    // Decides how the alert and share hooks answer. Alert reports failure as a non-empty text and
    // success as an empty one; share returns this flag itself.
    bool dialogOpen = true;

    void note(const std::string& s) { log.push_back(std::to_string(e.frameCount()) + " " + s); }
    // The hooks capture this Recorder by pointer, so it must stay in place for as long as a player
    // may call them.
    ScriptHooks hooks() {
        ScriptHooks h;
        h.touch = [this](const std::string& phase, double x, double y, int id) {
            std::ostringstream o;
            o << "touch " << phase << " " << x << " " << y << " " << id;
            note(o.str());
        };
        h.key = [this](bool down, const std::string& name) { note(std::string("key ") + (down ? "down " : "up ") + name); };
        h.screenshot = [this](const std::string& file) { note("screenshot " + file); };
        h.notify = [this] { note("notify"); };
        h.alert = [this](const std::string& label) {
            note("alert " + label);
            return std::string(dialogOpen ? "" : "no open alert has that button");
        };
        h.share = [this](bool sent) {
            note(std::string("share ") + (sent ? "sent" : "cancelled"));
            return dialogOpen;
        };
        return h;
    }
};

// Member order matters: rec holds a reference to e, so e is declared first. Players live in the
// test bodies and so are destroyed before the engine, log and stream they use.
struct ScriptPlayerTest : ::testing::Test {
    Engine e;
    Recorder rec{e, {}, true};
    std::ostringstream warnings;

    // The name given to the parser is the prefix of every message, as in "play.txt:2: ...". Throws
    // ScriptError when the script needs a hook that is not set.
    std::unique_ptr<ScriptPlayer> player(const std::string& text, ScriptHooks hooks) {
        return std::make_unique<ScriptPlayer>(e, parseInputScript(text, "play.txt"), std::move(hooks), warnings);
    }
    std::unique_ptr<ScriptPlayer> player(const std::string& text) { return player(text, rec.hooks()); }
};

}  // namespace

TEST_F(ScriptPlayerTest, CommandsArriveAtTheStartOfTheirFrameBeforeTimers) {
    e.app().add([&](const AppEvent& ev) { rec.note(appEventName(ev.type)); });
    e.frames().add([&](const FrameEvent& f) {
        if (f.frame == 4 || f.frame == 9) rec.note("frame event");
    });
    // Falls due in frame 4, the same frame as the two key commands, so the log shows which of them
    // comes first.
    e.timers().after(4 * Clock::kFrameMs, [&](const TimerEvent&) { rec.note("timer"); });
    // The lines are deliberately out of order: frame 4 comes before frame 2. Commands play by
    // frame, and those of one frame keep their script order, so "down left" precedes "up left".
    // The screenshot is the exception: it stands before the cancelled touch but is logged last in
    // frame 9.
    auto p = player(
        "at 4 key down left\n"
        "at 2 tap 160 240\n"
        "at 3 touch moved 1.5 2 7\n"
        "at 4 key up left\n"
        "at 5 suspend\n"
        "at 6 resume\n"
        "at 7 notify\n"
        "at 8 alert OK\n"
        "at 8 share sent\n"
        "at 9 screenshot a.png\n"
        "at 9 touch cancelled 3 4 1\n");
    e.run(12);
    EXPECT_EQ(rec.log, (std::vector<std::string>{
                           "2 touch began 160 240 0",
                           "3 touch ended 160 240 0",  // the tap's end, before the frame's own commands
                           "3 touch moved 1.5 2 7",
                           "4 key down left",
                           "4 key up left",
                           "4 timer",
                           "4 frame event",
                           "5 applicationSuspend",
                           "6 applicationResume",
                           "7 notify",
                           "8 alert OK",
                           "8 share sent",
                           "9 touch cancelled 3 4 1",
                           "9 frame event",
                           "9 screenshot a.png",  // after the frame was made
                       }));
    EXPECT_TRUE(p->finished());
    EXPECT_TRUE(p->error().empty());
    EXPECT_TRUE(warnings.str().empty());
    EXPECT_EQ(e.frameCount(), 12u);
}

TEST_F(ScriptPlayerTest, ExitEndsTheRunAfterItsFrame) {
    e.app().add([&](const AppEvent& ev) { rec.note(appEventName(ev.type)); });
    e.frames().add([&](const FrameEvent& f) {
        if (f.frame == 30) rec.note("frame event");
    });
    auto p = player("at 30 exit\nat 31 notify\n");
    e.run(100);
    EXPECT_EQ(e.frameCount(), 30u);
    EXPECT_TRUE(e.exitRequested());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"30 frame event", "30 applicationExit"}));
    // The notify of frame 31 was never reached, so the script still has a command left.
    EXPECT_FALSE(p->finished());
}

TEST_F(ScriptPlayerTest, ATapOnTheLastFrameIsNotFinishedUntilItEnds) {
    auto p = player("at 3 tap 1 2\n");
    e.run(3);
    // A tap is two touches a frame apart: began went out in frame 3, and ended is due in frame 4.
    EXPECT_FALSE(p->finished());
    e.step();
    EXPECT_TRUE(p->finished());
    EXPECT_EQ(rec.log.back(), "4 touch ended 1 2 0");
}

TEST_F(ScriptPlayerTest, CommandsOfFramesAlreadyRunArriveAtTheNextFrame) {
    // With five frames already run, the command for frame 2 is overdue. It is played in frame 6
    // instead of being dropped, while the one for frame 9 keeps its frame.
    e.run(5);
    auto p = player("at 2 key down a\nat 9 key up a\n");
    e.run(10);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"6 key down a", "9 key up a"}));
}

TEST_F(ScriptPlayerTest, CommandsWithoutTheirServiceAreRefusedBeforeTheRun) {
    struct Case {
        const char* script;
        void (*unwire)(ScriptHooks&);
        const char* message;
    };
    // The first case exits in frame 1, before its tap in frame 2, yet is still refused: the whole
    // script is checked, not just the part that would play.
    const Case cases[] = {
        {"at 1 exit\nat 2 tap 1 1\n", [](ScriptHooks& h) { h.touch = nullptr; },
         "play.txt:2: 'tap' cannot be played: this run has no touch input service"},
        {"at 1 touch began 1 1\n", [](ScriptHooks& h) { h.touch = nullptr; }, "play.txt:1: 'touch' cannot"},
        {"\nat 1 key down a\n", [](ScriptHooks& h) { h.key = nullptr; }, "play.txt:2: 'key' cannot be played: this run has no key input service"},
        {"at 1 notify\n", [](ScriptHooks& h) { h.notify = nullptr; }, "no notification service"},
        {"at 1 alert OK\n", [](ScriptHooks& h) { h.alert = nullptr; }, "no alert service"},
        {"at 1 share sent\n", [](ScriptHooks& h) { h.share = nullptr; }, "no share service"},
        {"at 1 screenshot x.png\n", [](ScriptHooks& h) { h.screenshot = nullptr; }, "no screenshot service"},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, so exactly one hook is missing at a time.
        ScriptHooks h = rec.hooks();
        c.unwire(h);
        try {
            player(c.script, h);
            ADD_FAILURE() << c.script;
        } catch (const ScriptError& err) {
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
        }
    }
    EXPECT_EQ(e.frameStarts().size(), 0u);  // a refused player leaves no listener behind
    // The engine's own commands need nothing wired.
    auto p = player("at 1 suspend\nat 2 resume\nat 3 exit\n", ScriptHooks{});
    e.run(10);
    EXPECT_EQ(e.frameCount(), 3u);
}

TEST_F(ScriptPlayerTest, AFailingCommandEndsTheRunWithItsLine) {
    ScriptHooks h = rec.hooks();
    h.screenshot = [](const std::string& file) { throw std::runtime_error("cannot write '" + file + "'"); };
    auto p = player("at 2 screenshot /nowhere/x.png\nat 5 notify\n", h);
    e.run(50);
    EXPECT_EQ(e.frameCount(), 2u);
    // The exception does not escape run(): its text becomes the error, behind the script's name,
    // line and command.
    EXPECT_EQ(p->error(), "play.txt:1: screenshot: cannot write '/nowhere/x.png'");
    e.step();  // nothing more is played once a command failed
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(ScriptPlayerTest, AnswersWithoutAnOpenDialogAreWarnedAboutAndTheRunGoesOn) {
    rec.dialogOpen = false;
    auto p = player("at 1 alert Try Again\nat 2 share cancelled\nat 3 notify\n");
    e.run(5);
    // An answer nobody was waiting for leaves error() empty, unlike a hook that throws. The label
    // is the rest of the line, so "Try Again" keeps its space.
    EXPECT_EQ(warnings.str(),
              "play.txt:1: alert 'Try Again': no open alert has that button\n"
              "play.txt:2: share: no share dialog is open\n");
    EXPECT_EQ(rec.log.back(), "3 notify");
    EXPECT_TRUE(p->error().empty());
}

TEST_F(ScriptPlayerTest, APlayerStopsListeningWhenDestroyed) {
    {
        auto p = player("at 3 notify\n");
        EXPECT_EQ(e.frameStarts().size(), 1u);
        EXPECT_EQ(e.frameEnds().size(), 1u);
    }
    EXPECT_EQ(e.frameStarts().size(), 0u);
    EXPECT_EQ(e.frameEnds().size(), 0u);
    // Runs past frame 3, where the destroyed player's notify was due.
    e.run(5);
    EXPECT_TRUE(rec.log.empty());
}
