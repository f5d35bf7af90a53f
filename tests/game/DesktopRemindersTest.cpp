// Reminders reaching a desktop player: a windowed run (SDL's dummy video driver) on a private
// session bus whose notification server is the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <thread>

#include "ProgramRun.h"
#include "support/NotificationServer.h"

using namespace std::chrono_literals;

namespace {

// Suspended at frame 10 (which schedules the first reminder), the reminder arrives at 12.
constexpr const char* kAwayScript =
    "at 10 suspend\n"
    "at 12 notify\n";

struct DesktopReminders : ::testing::Test {
    testsupport::NotificationServer server;
    gametest::ProgramRun run{"desktop-reminders"};
    void SetUp() override {
        if (!server.running()) GTEST_SKIP() << "no private session bus: " << server.why;
        run.headless = false;
        // What the tests start reaches no service manager of the user's session.
        ::setenv("XDG_RUNTIME_DIR", run.dir.c_str(), 1);
    }
};

}  // namespace

TEST_F(DesktopReminders, OneThatFallsDueWhileAwayIsPostedAndOpeningItBringsTheGameBackAndPays) {
    // The player clicks "Play" as soon as the notification shows.
    auto clicker = std::async(std::launch::async, [&] {
        auto call = server.waitForNotify(1, 20s);
        if (call) server.activate(call->id, "play");
        return call;
    });
    ASSERT_EQ(run.run(std::string(kAwayScript) + "at 150 exit\n"), 0) << run.output;
    const auto call = clicker.get();
    ASSERT_TRUE(call) << "no notification was posted\n" << run.output;
    EXPECT_EQ(call->summary, "Zarbix");
    EXPECT_EQ(call->body, "Return to the game and receive 250 bonus coins!");
    EXPECT_NE(std::find(call->actions.begin(), call->actions.end(), "play"), call->actions.end());
    EXPECT_EQ(run.saved().value("coins", -1), 250) << run.output;
    EXPECT_EQ(run.saved().value("nagIndex", -1), 2);
}

TEST_F(DesktopReminders, ComingBackWithoutOpeningItWithdrawsItAndPaysNothing) {
    ASSERT_EQ(run.run(std::string(kAwayScript) + "at 60 resume\nat 120 exit\n"), 0) << run.output;
    const auto call = server.waitForNotify(1, 1s);
    ASSERT_TRUE(call) << run.output;
    EXPECT_TRUE(server.waitForClose(call->id, 1s));
    EXPECT_EQ(run.saved().value("coins", -1), 0) << run.output;
    EXPECT_EQ(run.saved().value("nagIndex", -1), 1);
    EXPECT_NE(run.output.find("was shown on the desktop and not opened"), std::string::npos) << run.output;
}

namespace {

double epochNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void keepReminder(const gametest::ProgramRun& run, double fireAt) {
    const nlohmann::json store = {
        {"nextId", 4},
        {"pending", {{{"id", 3}, {"fireAt", fireAt}, {"alert", "Help me! Help me! - Princess"}, {"sound", "sfx/coin.wav"}}}}};
    std::ofstream(run.docs() / "notifications.json") << store.dump();
}

std::string commandLineOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

}  // namespace

TEST_F(DesktopReminders, WhatTheSessionRunsPostsTheDueReminderAndItsPlayStartsTheGameFromIt) {
    // Not due yet: nothing is posted.
    keepReminder(run, epochNow() + 3600);
    EXPECT_EQ(std::system(("'" + std::string(ZARBIX_BINARY) + "' --post-reminder --data-dir '" + run.docs().string() +
                           "' >/dev/null 2>&1").c_str()),
              0);
    EXPECT_TRUE(server.calls().empty());

    keepReminder(run, epochNow() - 5);
    const std::string binary = ZARBIX_BINARY, docs = run.docs().string();
    const char* argv[] = {binary.c_str(), "--post-reminder", "--data-dir", docs.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    const auto call = server.waitForNotify(1, 20s);
    if (!call) ::kill(pid, SIGKILL);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->body, "Help me! Help me! - Princess");
    EXPECT_EQ(call->desktopEntry, "com.zarbix.zarbix");
    server.activate(call->id, "play");
    // The notification's process becomes the game, started from the reminder.
    std::string cmd;
    for (int i = 0; i < 200 && (cmd = commandLineOf(pid)).find("--from-reminder") == std::string::npos; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_NE(cmd.find(binary + " --from-reminder --data-dir " + docs + " --device phone"), std::string::npos) << cmd;
    std::this_thread::sleep_for(4s);  // long enough to start and pay (a quarter of a second after loading)
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.saved().value("coins", -1), 250);
    // The opened reminder is gone; leaving scheduled the next one, with the next text.
    ASSERT_EQ(run.reminders().at("pending").size(), 1u) << run.reminders().dump();
    EXPECT_EQ(run.reminders()["pending"][0]["id"], 4);
    EXPECT_EQ(run.reminders()["pending"][0]["alert"], "Hey, don't forget the princess!");
}

TEST_F(DesktopReminders, AWindowedGameEndingWithAReminderPendingHandsItToTheSessionOrSaysOnceWhyNot) {
    ASSERT_EQ(run.run("at 10 suspend\nat 20 resume\nat 30 exit\n"), 0) << run.output;
    ASSERT_EQ(run.reminders().at("pending").size(), 1u);
    // The tests' runs see no user service manager (their runtime folder is their own).
    const std::string said = "it is told when the game next runs";
    const auto first = run.output.find(said);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(said, first + 1), std::string::npos) << run.output;
}
