/*
 * Runs the notifier against a notification server on a private session bus and checks both ends:
 * what the server received, and whether the play callback ran. Clicks and closings come back over
 * the bus, so a test must pump the notifier before it looks at their effect. The last test needs
 * no server, since it points the bus address at nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/DesktopNotifier.h"
#include "support/NotificationServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Without a private bus the tests are skipped, not failed. The log outlives each notifier, which
// is a local of the test body, and its sink swallows the lines to keep the output quiet.
struct DesktopNotifierFixture : ::testing::Test {
    testsupport::NotificationServer server;
    EngineLog log;
    void SetUp() override {
        log.setSink([](const std::string&) {});
        if (!server.running()) GTEST_SKIP() << "no private session bus: " << server.why;
    }
    // Pumps the notifier until `done` or five seconds pass.
    template <class F>
    bool pumpUntil(DesktopNotifier& n, F done) {
        for (int i = 0; i < 100 && !done(); ++i) n.waitFor(50);
        // Asked once more after the loop, so a condition met in the hundredth round still counts.
        return done();
    }
};

}  // namespace

TEST_F(DesktopNotifierFixture, PostsWithAPlayActionAndHearsTheClickOnce) {
    DesktopNotifier notifier("Zarbix", "com.zarbix.zarbix", log);
    int plays = 0;
    ASSERT_TRUE(notifier.post(4, "Zarbix", "Hey, don't forget the princess!", [&] { ++plays; }));
    const auto call = server.waitForNotify(1, 5s);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->appName, "Zarbix");
    EXPECT_EQ(call->summary, "Zarbix");
    EXPECT_EQ(call->body, "Hey, don't forget the princess!");
    EXPECT_EQ(call->desktopEntry, "com.zarbix.zarbix");
    // Actions arrive as a flat list of key and label in turn, so the label sits right after its
    // key. Both iterators are asserted before they are read.
    auto play = std::find(call->actions.begin(), call->actions.end(), "play");
    ASSERT_NE(play, call->actions.end());
    ASSERT_NE(play + 1, call->actions.end());
    EXPECT_EQ(*(play + 1), "Play");

    server.activate(call->id, "play");
    EXPECT_TRUE(pumpUntil(notifier, [&] { return plays > 0; }));
    notifier.waitFor(100);  // the server's closing comes after: it must not play again
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(notifier.shown(), 0u);
}

// Two identifiers are in play: withdraw takes the number given to post, while the server's calls
// take the id from its own record.
TEST_F(DesktopNotifierFixture, WithdrawnOrClosedByThePlayerItNeverPlays) {
    DesktopNotifier notifier("Zarbix", "", log);
    int plays = 0;
    ASSERT_TRUE(notifier.post(1, "Zarbix", "withdrawn", [&] { ++plays; }));
    ASSERT_TRUE(notifier.post(2, "Zarbix", "closed by the player", [&] { ++plays; }));
    const auto first = server.waitForNotify(1, 5s), second = server.waitForNotify(2, 5s);
    ASSERT_TRUE(first && second);
    notifier.withdraw(1);
    EXPECT_TRUE(server.waitForClose(first->id, 5s));
    server.dismiss(second->id);
    // Reaching zero needs both endings to be processed, so the count of plays is read only after
    // the closing has been heard.
    EXPECT_TRUE(pumpUntil(notifier, [&] { return notifier.shown() == 0; }));
    EXPECT_EQ(plays, 0);
}

// The inner scope destroys the notifier, and that alone must close the notification. The server
// still holds its record of the post, so it can be asked for afterwards.
TEST_F(DesktopNotifierFixture, WhatIsStillShownGoesWithTheProgram) {
    {
        DesktopNotifier notifier("Zarbix", "", log);
        ASSERT_TRUE(notifier.post(1, "Zarbix", "left on the desktop", [] {}));
    }
    const auto call = server.waitForNotify(1, 5s);
    ASSERT_TRUE(call);
    EXPECT_TRUE(server.waitForClose(call->id, 5s));
}

// The address is replaced before the notifier exists, so there is no bus for it to reach. Both
// posts report failure, but the log gains a single line.
TEST(DesktopNotifierWithoutService, PostFailsAndSaysSoOnce) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zarbix-test-bus", 1);
    EngineLog log;
    log.setSink([](const std::string&) {});
    DesktopNotifier notifier("Zarbix", "", log);
    EXPECT_FALSE(notifier.post(1, "Zarbix", "a", [] {}));
    EXPECT_FALSE(notifier.post(2, "Zarbix", "b", [] {}));
    // An assertion, not an expectation, because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("reminders are told only inside the game"), std::string::npos) << log.lines()[0];
}
