/*
 * Checks the reminders the player is sent: scheduling, keeping them in a store across restarts,
 * handing one over at launch, and delivering them as events while the game runs. A restart is
 * played by building another Engine on the same folders with a later start time, so a test's
 * engines share nothing but what is on disk. A reminder that falls due during a run arrives as an
 * event in a frame; one that fell due between runs is either the launch notification or dropped.
 * Damaged stores and bad reminders are checked too, along with the messages that explain them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SystemTestFolders.h"
#include "engine/system/Notifications.h"

using namespace engine;
using namespace engine::test;
namespace fs = std::filesystem;

namespace {

constexpr double kT0 = 1'700'000'000;  // a start time, seconds since the epoch

struct NotificationsFixture : ::testing::Test {
    Directories dirs = systemTestFolders();
    // The sound has to exist among the resources, because schedule refuses a reminder whose sound
    // is missing.
    void SetUp() override { putFile(dirs.resources / "sfx/coin.wav", "RIFF"); }
};

// An event together with the frame count at the moment the listener was called, so that a test can
// tell when it arrived.
struct Arrival {
    std::uint64_t frame;
    NotificationEvent event;
};

}  // namespace

TEST_F(NotificationsFixture, KeptAcrossARestartAndHandedOverAtLaunch) {
    {
        // The block ends this engine before the next one starts on the same folders, as closing
        // the game would.
        Engine first(configAt(dirs, kT0));
        // Nothing opened this start, so there are no launch arguments.
        EXPECT_FALSE(first.notifications().launchArgs());
        first.notifications().schedule(kT0 + 600, {"Hey, don't forget the princess!", "sfx/coin.wav"});
        first.notifications().schedule(kT0 + 9000, {"FREE FREE FREE FREE FREE COINS!", "sfx/coin.wav"});
        EXPECT_EQ(first.notifications().pending().size(), 2u);
    }
    {
        // Started again through the first reminder, after it fell due but before the second.
        Engine second(configAt(dirs, kT0 + 700, true));
        // The start time is 700 s in: the reminder at 600 is due and the one at 9000 is not. The
        // true passed to configAt says that the start came from a reminder.
        TableRef args = second.notifications().launchArgs();
        ASSERT_TRUE(args);
        TableRef n = args->get("notification").asTable();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->get("alert").asString(), "Hey, don't forget the princess!");
        EXPECT_EQ(n->get("sound").asString(), "sfx/coin.wav");
        EXPECT_EQ(n->get("type").asString(), "local");
        EXPECT_EQ(n->get("name").asString(), "notification");
        EXPECT_EQ(n->get("fireAt").asNumber(), kT0 + 600);
        // The reminder handed over has left the pending list, although the store still holds it
        // until settleLaunch.
        ASSERT_EQ(second.notifications().pending().size(), 1u);
        EXPECT_EQ(second.notifications().pending()[0].alert, "FREE FREE FREE FREE FREE COINS!");
        // Handed over once: it does not arrive again as an event during the run.
        int events = 0;
        second.notifications().events().add([&](const NotificationEvent&) { ++events; });
        second.runFrames(10);
        EXPECT_EQ(events, 0);
        // It stays kept until the game has settled what opening it gave.
        EXPECT_NE(fileText(dirs.documents / "notifications.json").find("princess"), std::string::npos);
        // Takes the opened reminder out of the store at once, not at shutdown: the file is checked
        // while this engine is still running.
        second.notifications().settleLaunch();
        EXPECT_EQ(fileText(dirs.documents / "notifications.json").find("princess"), std::string::npos);
    }
    {
        // A later start is not launched from the reminder already handed over and settled.
        Engine third(configAt(dirs, kT0 + 800, true));
        // At 800 s the only reminder left is due at 9000, so even a start through a reminder has
        // nothing to hand over.
        EXPECT_FALSE(third.notifications().launchArgs());
        EXPECT_EQ(third.notifications().pending().size(), 1u);
    }
}

TEST_F(NotificationsFixture, ALaunchTakesTheOldestDueReminderOnlyThroughOneAndDropsTheUnopened) {
    struct Case {
        const char* name;
        bool fromReminder;
        double startAt;
        const char* opened;  // nullptr: no launch notification
        int dropped;
        size_t stillPending;
        bool saysNoneDue;
    };
    // Due times are 10, 20, 30 and 9000 s after kT0. A plain start at 100 drops the three that are
    // due; through a reminder the oldest, "one", is opened and the other two are dropped; at 5
    // none is due, so nothing is dropped and all 4 stay.
    for (const Case& c : {Case{"plain launch", false, kT0 + 100, nullptr, 3, 1, false},
                          Case{"through a reminder", true, kT0 + 100, "one", 2, 1, false},
                          Case{"through a reminder, none due", true, kT0 + 5, nullptr, 0, 4, true}}) {
        SCOPED_TRACE(c.name);
        // The cases share one set of folders, so the store left by the case before must go first.
        std::filesystem::remove(dirs.documents / Notifications::kStoreFile);
        {
            Engine first(configAt(dirs, kT0));
            first.notifications().schedule(kT0 + 10, {"one", ""});
            first.notifications().schedule(kT0 + 30, {"three", ""});
            first.notifications().schedule(kT0 + 20, {"two", ""});
            first.notifications().schedule(kT0 + 9000, {"later", ""});
        }
        Engine second(configAt(dirs, c.startAt, c.fromReminder));
        const auto& launch = second.notifications().launchNotification();
        if (c.opened) {
            ASSERT_TRUE(launch);
            EXPECT_EQ(launch->alert, c.opened);
        } else {
            EXPECT_FALSE(launch);
            EXPECT_FALSE(second.notifications().launchArgs());
        }
        EXPECT_EQ(second.notifications().pending().size(), c.stillPending);
        EXPECT_EQ(second.notifications().pending().back().alert, "later");
        int dropped = 0, noneDue = 0;
        for (const auto& line : second.log().lines()) {
            // The comparison adds 1 for each log line that matches, so this counts the reminders
            // reported as dropped.
            dropped += line.find("was not opened; dropped") != std::string::npos;
            noneDue += line.find("none is due") != std::string::npos;
        }
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(noneDue, c.saysNoneDue ? 1 : 0);
        // Dropped for good: the next plain start finds none of them.
        Engine third(configAt(dirs, c.startAt + 1));
        EXPECT_EQ(third.notifications().pending().size(), c.stillPending);
    }
}

TEST_F(NotificationsFixture, DueReminderArrivesDuringTheFrameItFallsDue) {
    Engine e(configAt(dirs, kT0));
    std::vector<Arrival> arrivals;
    // The frame number is taken inside the listener, as runFrames returns only after all its
    // frames have run.
    e.notifications().events().add([&](const NotificationEvent& ev) { arrivals.push_back({e.frameCount(), ev}); });
    // 2.51 s: the first frame at or past it is frame 151 (150 frames are 2.5 s).
    NotificationId id = e.notifications().scheduleIn(2.51, {"Return to the game and receive 250 bonus coins!", "sfx/coin.wav"});
    e.notifications().scheduleIn(60, {"later", ""});
    e.runFrames(150);
    // After 150 frames only 2.5 s have passed, 0.01 s short of the due time.
    EXPECT_TRUE(arrivals.empty());
    e.runFrames(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].frame, 151u);
    EXPECT_EQ(arrivals[0].event.notification.id, id);
    TableRef t = arrivals[0].event.toTable();
    EXPECT_EQ(t->get("alert").asString(), "Return to the game and receive 250 bonus coins!");
    EXPECT_EQ(t->get("applicationState").asString(), "active");
    e.runFrames(100);
    EXPECT_EQ(arrivals.size(), 1u);  // once
    // Delivered reminders leave the store too.
    Engine restarted(configAt(dirs, kT0 + 30));
    ASSERT_EQ(restarted.notifications().pending().size(), 1u);
    EXPECT_EQ(restarted.notifications().pending()[0].alert, "later");
}

TEST_F(NotificationsFixture, ArrivingWhileSuspendedIsMarkedInactive) {
    Engine e(configAt(dirs, kT0));
    std::vector<std::string> states;
    e.notifications().events().add([&](const NotificationEvent& ev) {
        states.push_back(ev.toTable()->get("applicationState").asString());
    });
    // At 60 frames a second 0.1 s is about 6 frames, so this falls due within the 10 frames run
    // while suspended. It is delivered all the same, and only its state differs.
    e.notifications().scheduleIn(0.1, {"a", ""});
    e.app().raise(AppEventType::Suspended);
    e.runFrames(10);
    e.app().raise(AppEventType::Resumed);
    // The first reminder has already been delivered, so this raises a blank one, which is enough
    // to see the state after resuming.
    e.notifications().raiseNow();
    e.runFrames(1);
    EXPECT_EQ(states, (std::vector<std::string>{"inactive", "active"}));
}

TEST_F(NotificationsFixture, RaiseNowDeliversTheEarliestPendingOrABlankOne) {
    Engine e(configAt(dirs, kT0));
    std::vector<std::string> alerts;
    e.notifications().events().add([&](const NotificationEvent& ev) { alerts.push_back(ev.notification.alert); });
    // Scheduled in reverse order of time, so that "earliest" has to mean the due time and not the
    // order of the calls.
    e.notifications().schedule(kT0 + 5000, {"second", ""});
    e.notifications().schedule(kT0 + 4000, {"first", ""});
    e.notifications().raiseNow();
    EXPECT_TRUE(alerts.empty());  // delivered during the frame, not from inside raiseNow
    e.runFrames(1);
    // The reminder arrives although its time is 4000 s away: raiseNow does not wait for it.
    EXPECT_EQ(alerts, (std::vector<std::string>{"first"}));
    ASSERT_EQ(e.notifications().pending().size(), 1u);
    EXPECT_EQ(e.notifications().pending()[0].alert, "second");
    e.notifications().cancelAll();
    // With nothing pending a reminder with an empty alert is delivered, so raising one by hand
    // always produces an event.
    e.notifications().raiseNow();
    e.runFrames(1);
    EXPECT_EQ(alerts, (std::vector<std::string>{"first", ""}));
}

TEST_F(NotificationsFixture, CancelOneOrAllIsKept) {
    // Kept outside the blocks, because the ids given by the first engine are compared with those
    // read back by the second.
    NotificationId a, b, c;
    {
        Engine e(configAt(dirs, kT0));
        a = e.notifications().scheduleIn(100, {"a", ""});
        b = e.notifications().scheduleIn(200, {"b", ""});
        c = e.notifications().scheduleIn(300, {"c", ""});
        EXPECT_NE(a, b);
        EXPECT_TRUE(e.notifications().cancel(b));
        // An id that was already cancelled and one that was never given out are both answered with
        // false, not with an error.
        EXPECT_FALSE(e.notifications().cancel(b));
        EXPECT_FALSE(e.notifications().cancel(9999));
    }
    {
        // One second in, none of the reminders is due, so whatever is missing from the list was
        // cancelled and not dropped.
        Engine e(configAt(dirs, kT0 + 1));
        ASSERT_EQ(e.notifications().pending().size(), 2u);
        EXPECT_EQ(e.notifications().pending()[0].id, a);
        EXPECT_EQ(e.notifications().pending()[1].id, c);
        // Ids stay unique across restarts.
        EXPECT_GT(e.notifications().scheduleIn(400, {"d", ""}), c);
        e.notifications().cancelAll();
    }
    Engine e(configAt(dirs, kT0 + 1000));
    EXPECT_TRUE(e.notifications().pending().empty());
    EXPECT_FALSE(e.notifications().launchArgs());
}

TEST_F(NotificationsFixture, UnreadableStoreIsMovedAsideNotLost) {
    // JSON that breaks off in the middle of a reminder, as a damaged file might.
    putFile(dirs.documents / Notifications::kStoreFile, "{\"pending\": [ {\"id\": oops");
    Engine e(configAt(dirs, kT0));
    EXPECT_TRUE(e.notifications().pending().empty());
    fs::path aside = dirs.documents / (std::string(Notifications::kStoreFile) + ".unreadable-1");
    EXPECT_EQ(fileText(aside), "{\"pending\": [ {\"id\": oops");
    bool reported = false;
    // The log must give the full path of the copy, so that it can be found.
    for (const auto& line : e.log().lines()) reported |= line.find(aside.string()) != std::string::npos;
    EXPECT_TRUE(reported);
    // The service carries on and keeps new reminders.
    e.notifications().scheduleIn(10, {"fresh", ""});
    // The new store is written under the usual name and is readable, with the damaged copy left
    // beside it.
    Engine again(configAt(dirs, kT0 + 1));
    ASSERT_EQ(again.notifications().pending().size(), 1u);
    EXPECT_EQ(again.notifications().pending()[0].alert, "fresh");
}

// Stores a hand would make to break the service: each is unreadable, kept byte for byte aside, and
// said so naming why; the service starts empty and its next ids are sound.
TEST_F(NotificationsFixture, HostileStoresAreSetAsideWithTheReason) {
    // A sound reminder, placed ahead of the deeply nested part in the last case so that the
    // nesting alone makes that store unreadable.
    const std::string reminder = R"({"id":1,"fireAt":1800000000,"alert":"a","sound":""})";
    // Each case pairs a store's text with a part of the log line that must explain it. An id must
    // be a whole number, so 1e308, -1 and 2.5 are refused as nextId, and so is the string "7".
    // 9007199254740992 is whole, but is 2 to the power 53, past which a double cannot hold every
    // whole number, so no id could follow it.
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {R"({"nextId":1e308,"pending":[]})", "\"nextId\" 1e+308 is not a whole number"},
        {R"({"nextId":-1,"pending":[]})", "\"nextId\" -1 is not a whole number"},
        {R"({"nextId":2.5,"pending":[]})", "\"nextId\" 2.5 is not a whole number"},
        {R"({"nextId":1,"pending":[{"id":1e308,"fireAt":1800000000,"alert":"a","sound":""}]})", "\"id\" 1e+308"},
        {R"({"nextId":1,"pending":[{"id":9007199254740992,"fireAt":1800000000,"alert":"a","sound":""}]})",
         "no id is left"},
        {R"({"nextId":"7","pending":[]})", "\"nextId\" is not a number"},
        {R"({"nextId":2,"pending":[)" + reminder + "," + std::string(20000, '[') + std::string(20000, ']') + "]}",
         "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, because the last case is more than 40000 bytes long.
        SCOPED_TRACE(c.text.substr(0, 80));
        const fs::path store = dirs.documents / Notifications::kStoreFile;
        const fs::path aside = dirs.documents / (std::string(Notifications::kStoreFile) + ".unreadable-1");
        putFile(store, c.text);
        {
            // The inner block ends the engine before its files are removed for the next case.
            Engine e(configAt(dirs, kT0));
            EXPECT_TRUE(e.notifications().pending().empty());
            EXPECT_EQ(fileText(aside), c.text);
            bool reported = false;
            for (const auto& line : e.log().lines()) reported |= line.find(c.why) != std::string::npos;
            EXPECT_TRUE(reported) << (e.log().lines().empty() ? "" : e.log().lines().back());
            // The first id is 1 again: nothing is taken over from a refused store, not even its
            // nextId.
            EXPECT_EQ(e.notifications().scheduleIn(10, {"fresh", ""}), 1u);
        }
        // Without this the next case's store would be set aside as "unreadable-2" and the check of
        // the first name would fail.
        fs::remove(aside);
        fs::remove(store);
    }
}

// A store that cannot even be opened (here a folder in its place) is treated as the save is: kept,
// said so, and the game carries on with no reminders.
TEST_F(NotificationsFixture, AStoreThatCannotBeOpenedIsKeptAndTheServiceCarriesOn) {
    const fs::path store = dirs.documents / Notifications::kStoreFile;
    fs::create_directories(store / "inside");
    // A file inside the folder shows that the whole folder is moved, not emptied or replaced.
    putFile(store / "inside" / "kept.txt", "kept");
    Engine e(configAt(dirs, kT0));
    EXPECT_TRUE(e.notifications().pending().empty());
    const fs::path aside = dirs.documents / (std::string(Notifications::kStoreFile) + ".unreadable-1");
    EXPECT_EQ(fileText(aside / "inside" / "kept.txt"), "kept");
    e.notifications().scheduleIn(10, {"fresh", ""});
    // With the folder moved away its name is free again, so the new reminder can be written as an
    // ordinary file.
    EXPECT_TRUE(fs::is_regular_file(store));
}

TEST_F(NotificationsFixture, BadRemindersAreRefusedByName) {
    Engine e(configAt(dirs, kT0));
    struct Case {
        double time;
        const char* sound;
        const char* named;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "", "not a finite number"},
        {std::numeric_limits<double>::infinity(), "", "not a finite number"},
        {kT0 + 10, "sfx/missing.wav", "\"sfx/missing.wav\""},
        {kT0 + 10, "../documents/notifications.json", "\"../documents/notifications.json\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            e.notifications().schedule(c.time, {"x", c.sound});
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& ex) {
            EXPECT_NE(std::string(ex.what()).find(c.named), std::string::npos) << ex.what();
        }
    }
    // Each reminder is refused before it is added, so none of the failed calls leaves anything
    // pending.
    EXPECT_TRUE(e.notifications().pending().empty());
}
