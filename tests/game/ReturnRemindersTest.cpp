// Return reminders on the real framework and the engine's notification service: what leaving the
// game schedules (and when it schedules nothing), what a return through a reminder pays, while the
// game runs and at a launch from one, and the texts in turn.
#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "com/zarbix/ReturnReminders.h"
#include "engine/app/Engine.h"
#include "engine/system/Notifications.h"
#include "game/GameHarness.h"
#include "game/ProgressSupport.h"

using namespace gametest;
namespace reminders = zarbix::reminders;

namespace {

constexpr double kStart = 1.8e9;  // the wall clock at start, seconds since the epoch

engine::EngineConfig at(double epochSeconds, engine::Directories dirs = {}, bool fromReminder = false) {
    engine::EngineConfig c = device();
    c.startEpochSeconds = epochSeconds;
    c.launchedFromReminder = fromReminder;
    c.dirs = std::move(dirs);
    return c;
}

// Start-up as far as the reminders go: the preparation, the reminders' set-up (start-up's last
// step), the game's events and, unless told otherwise, the saved state.
void launch(GameHarness& g, bool load = true) {
    zarbix::startup::prepare(g.fw);
    reminders::setUp(g.fw);
    zarbix::startup::declareGameEvents(g.fw);
    if (load) g.data().load();
}

const std::vector<engine::Notification>& pending(GameHarness& g) { return g.engine.notifications().pending(); }

nlohmann::json savedState(GameHarness& g) {
    std::ifstream in(g.data().pathOf("orbo_persistent"));
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(ReturnReminders, StartUpHooksThemUpAndTheFirstDepartureSchedulesTextOne) {
    GameHarness g(at(kStart));
    g.fw.require("main");  // start-up itself, up to the wait for the saved state
    g.record("DATA", {"key"});
    g.step(60);  // a second of play: the default nagTime (the start) lies behind
    g.engine.app().raise(engine::AppEventType::Suspended);

    ASSERT_EQ(pending(g).size(), 1u);
    const engine::Notification& n = pending(g)[0];
    const double now = g.engine.epochSeconds();
    EXPECT_GE(n.fireAt, std::floor(now) + reminders::kMinDelaySeconds);
    EXPECT_LE(n.fireAt, std::floor(now) + reminders::kMaxDelaySeconds);
    EXPECT_EQ(n.fireAt, std::floor(n.fireAt));  // a whole number of seconds ahead
    EXPECT_EQ(n.alert, "Return to the game and receive 250 bonus coins!");
    EXPECT_EQ(n.sound, "sfx/coin.wav");
    EXPECT_EQ(g.stored("nagTime"), Value(n.fireAt));
    // The store saves first on its own, then the step sets nagTime and saves again.
    EXPECT_EQ(g.events, (std::vector<std::string>{"save key=nil", "set key=nagTime", "save key=nil"}));
    EXPECT_EQ(savedState(g)["nagTime"].get<double>(), n.fireAt);

    // Leaving again before that moment (suspend or exit) schedules nothing.
    g.engine.app().raise(engine::AppEventType::Resumed);
    g.step();
    g.engine.app().raise(engine::AppEventType::Suspended);
    g.engine.app().raise(engine::AppEventType::Exiting);
    EXPECT_EQ(pending(g).size(), 1u);
}

TEST(ReturnReminders, OnceTheLastOneIsDueEachDepartureDrawsANewMomentInTheWindow) {
    GameHarness g(at(kStart));
    launch(g);
    g.step();
    std::set<double> delays;
    for (int i = 0; i < 60; ++i) {
        g.data().set(Value("nagTime"), Value(g.engine.epochSeconds() - 1));  // the last one has fired
        g.engine.app().raise(i % 2 ? engine::AppEventType::Exiting : engine::AppEventType::Suspended);
        const double delay = g.stored("nagTime").asNumber() - std::floor(g.engine.epochSeconds());
        EXPECT_GE(delay, 180);
        EXPECT_LE(delay, 10800);
        delays.insert(delay);
    }
    EXPECT_EQ(pending(g).size(), 60u);  // none is cancelled
    EXPECT_GT(delays.size(), 50u);      // drawn, not fixed
    EXPECT_GT(*delays.rbegin() - *delays.begin(), 5000);
}

TEST(ReturnReminders, TheTextFollowsTheStoredPositionAndAStrayPositionReadsAsTheFirst) {
    const std::pair<double, const char*> cases[] = {
        {2, "Hey, don't forget the princess!"},
        {11, "ZARBIX loves you and misses you :)"},
        {13, "FREE FREE FREE FREE FREE COINS!"},
        {0, "Return to the game and receive 250 bonus coins!"},
        {14, "Return to the game and receive 250 bonus coins!"},
    };
    for (const auto& [index, text] : cases) {
        SCOPED_TRACE(index);
        GameHarness g(at(kStart));
        launch(g);
        g.step();
        g.data().set(Value("nagIndex"), Value(index));
        g.engine.app().raise(engine::AppEventType::Suspended);
        ASSERT_EQ(pending(g).size(), 1u);
        EXPECT_EQ(pending(g)[0].alert, text);
    }
}

TEST(ReturnReminders, AReturnWhileRunningMovesToTheNextTextAndPaysAQuarterSecondLater) {
    struct Case {
        double index, nextIndex;
        bool storeOpen;
    };
    const Case cases[] = {{1, 2, false}, {13, 1, false}, {20, 1, false}, {4, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.storeOpen ? ", store open" : ""));
        GameHarness g(at(kStart));
        launch(g);
        g.data().set(Value("coins"), Value(40));
        g.data().set(Value("totalCollectedCoins"), Value(900));
        g.data().set(Value("nagIndex"), Value(c.index));
        if (c.storeOpen) g.data().set(Value("storeActive"), Value(true));
        g.record("STORE", {"amount"});
        g.step();
        g.engine.app().raise(engine::AppEventType::Suspended);
        ASSERT_EQ(pending(g).size(), 1u);
        // The player opens the reminder while the game is suspended: it arrives with the next frame.
        g.engine.notifications().raiseNow();
        g.engine.app().raise(engine::AppEventType::Resumed);
        g.step();
        EXPECT_EQ(g.stored("nagIndex"), Value(c.nextIndex));
        EXPECT_EQ(g.stored("coins"), Value(40));
        g.runFor(200);
        EXPECT_EQ(g.stored("coins"), Value(40));
        g.runFor(70);
        if (c.storeOpen) {
            // The store pays it itself.
            EXPECT_EQ(g.events, std::vector<std::string>{"freeCoins amount=250"});
            EXPECT_EQ(g.stored("coins"), Value(40));
        } else {
            EXPECT_TRUE(g.events.empty());
            EXPECT_EQ(g.stored("coins"), Value(290));
            EXPECT_EQ(g.stored("totalCollectedCoins"), Value(1150));
            EXPECT_TRUE(isPlaying(g.engine, "coin.wav"));
        }
    }
}

TEST(ReturnReminders, ALaunchFromAReminderPaysButKeepsTheStoredTextPosition) {
    const engine::Directories dirs = engine::Directories::forTest();
    struct RemovedAtTheEnd {  // the folders are handed to both runs, so they are ours to remove
        std::filesystem::path root;
        ~RemovedAtTheEnd() {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
    } cleanup{dirs.scratchRoot};
    double fireAt = 0;
    {  // the first run: some progress, then the player leaves
        GameHarness g(at(kStart, dirs));
        launch(g);
        g.data().set(Value("coins"), Value(100));
        g.data().set(Value("totalCollectedCoins"), Value(100));
        g.data().set(Value("nagIndex"), Value(5));
        g.step();
        g.engine.app().raise(engine::AppEventType::Exiting);
        ASSERT_EQ(pending(g).size(), 1u);
        fireAt = pending(g)[0].fireAt;
        EXPECT_EQ(pending(g)[0].alert, "These ads are piling up. We need a hero!");
    }
    // The game is started again from that reminder, after it fell due.
    GameHarness g(at(fireAt + 30, dirs, true));
    ASSERT_TRUE(g.engine.notifications().launchNotification());
    launch(g, false);
    // The step ran before the saved state was read: it moved the default position on.
    EXPECT_EQ(g.stored("nagIndex"), Value(2));
    g.data().load();
    EXPECT_EQ(g.stored("nagIndex"), Value(5));
    EXPECT_EQ(g.stored("coins"), Value(100));
    g.runFor(270);
    EXPECT_EQ(g.stored("coins"), Value(350));
    EXPECT_EQ(g.stored("totalCollectedCoins"), Value(350));
    EXPECT_TRUE(isPlaying(g.engine, "coin.wav"));
    EXPECT_TRUE(pending(g).empty());
    // nagTime (the reminder's moment) has passed: leaving now schedules the next one, still text 5.
    g.engine.app().raise(engine::AppEventType::Suspended);
    ASSERT_EQ(pending(g).size(), 1u);
    EXPECT_EQ(pending(g)[0].alert, "These ads are piling up. We need a hero!");
}

// The reminder that pays the bonus leaves the kept store only once the bonus is saved: a run that
// dies in between (no exit, no save) leaves it to pay at the next launch from it, never twice.
TEST(ReturnReminders, TheReturnBonusIsSavedBeforeItsReminderLeavesTheStore) {
    const engine::Directories dirs = engine::Directories::forTest();
    struct RemovedAtTheEnd {
        std::filesystem::path root;
        ~RemovedAtTheEnd() {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
    } cleanup{dirs.scratchRoot};
    auto onDisk = [&](const char* file) {
        std::ifstream in(dirs.documents / file);
        return nlohmann::json::parse(in);
    };
    double fireAt = 0;
    {
        GameHarness g(at(kStart, dirs));
        launch(g);
        g.data().set(Value("coins"), Value(100));
        g.step();
        g.engine.app().raise(engine::AppEventType::Exiting);
        fireAt = pending(g).at(0).fireAt;
    }
    {  // opened from the reminder, and killed before the bonus is paid
        GameHarness g(at(fireAt + 30, dirs, true));
        ASSERT_TRUE(g.engine.notifications().launchNotification());
        launch(g);
        g.runFor(100);
        EXPECT_EQ(onDisk("notifications.json")["pending"].size(), 1u);
        EXPECT_EQ(onDisk("orbo_persistent")["coins"], 100);
    }
    {  // opened from it again: it pays, saves, and only then is the reminder gone
        GameHarness g(at(fireAt + 60, dirs, true));
        ASSERT_TRUE(g.engine.notifications().launchNotification());
        launch(g);
        g.runFor(270);
        EXPECT_EQ(onDisk("orbo_persistent")["coins"], 350);
        EXPECT_EQ(onDisk("notifications.json")["pending"].size(), 0u);
    }
    GameHarness g(at(fireAt + 90, dirs, true));
    EXPECT_FALSE(g.engine.notifications().launchNotification());
    launch(g);
    g.runFor(270);
    EXPECT_EQ(g.stored("coins"), Value(350));
}

TEST(ReturnReminders, AnOrdinaryLaunchPaysNothing) {
    GameHarness g(at(kStart));
    launch(g);
    g.runFor(500);
    EXPECT_EQ(g.stored("coins"), Value(0));
    EXPECT_EQ(g.stored("nagIndex"), Value(1));
}
