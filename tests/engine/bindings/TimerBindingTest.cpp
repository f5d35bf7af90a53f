/*
 * Runs timers on a clock that the tests move by hand. performWithDelay schedules a listener and
 * returns a handle, runTo carries the clock to an absolute time, and a Recorder keeps the
 * arguments of each call for checking. The same handle is what pause, resume and cancel take.
 */
#include <gtest/gtest.h>

#include "engine/bindings/TimerBinding.h"
#include "support/BindingHarness.h"

using namespace bindtest;

namespace {

struct TimerBindingTest : ::testing::Test {
    Namespace t{engine::bindTimer};
};

}  // namespace

TEST_F(TimerBindingTest, RepeatsWithCountedEventsFromItsHandle) {
    Recorder r;
    const Value handle = t.call("performWithDelay", {100, r.fn(), 3});
    ASSERT_TRUE(engine::timerOf(handle));
    t.runTo(1000);
    ASSERT_EQ(r.calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Value event = r.calls[i][0];
        EXPECT_EQ(event["name"], "timer");
        EXPECT_EQ(event["source"], handle);  // the very handle, so a listener can cancel it
        EXPECT_EQ(event["count"].asNumber(), double(i + 1));
        // A timer fires on a frame, so its time may miss 100, 200 or 300 by up to one frame.
        EXPECT_NEAR(event["time"].asNumber(), 100.0 * double(i + 1), engine::Clock::kFrameMs);
    }
    EXPECT_FALSE(t.call("cancel", {handle}).asBool());  // it has ended
}

TEST_F(TimerBindingTest, TableListenersAndEndlessRepeats) {
    Recorder r;
    auto listener = Table::make({{"timer", r.fn()}});
    t.call("performWithDelay", {50, listener, 0});  // 0: without end
    t.runTo(1010);
    // Calls fall due at 50, 100 ... 1000, which makes 20; the next, at 1050, lies beyond 1010.
    EXPECT_EQ(r.calls.size(), 20u);
    EXPECT_EQ(r.calls[0][0], Value(listener));
    EXPECT_EQ(r.calls[0][1]["count"].asNumber(), 1);
}

TEST_F(TimerBindingTest, CancelFromItsOwnListenerAndPauseResume) {
    int fired = 0;
    Value cancelled;
    Namespace& ns = t;
    auto fn = engine::makeFunction([&](Args a) {
        // Five calls would be due by 500, so a count of 2 at 1000 shows that cancelling from
        // inside the listener stops the rest.
        if (++fired == 2) cancelled = ns.call("cancel", {a[0]["source"]});
        return Value();
    });
    t.call("performWithDelay", {100, fn, 5});
    t.runTo(1000);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(cancelled, Value(true));

    Recorder r;
    // Scheduled at 1000 and due at 1200. The pause at 1100 leaves 100 ms, and the resume at 1600
    // moves the call to 1700, between the two checks at 1680 and 1720.
    const Value h = t.call("performWithDelay", {200, r.fn()});
    t.runTo(1100);
    EXPECT_TRUE(t.call("pause", {h}).asBool());
    EXPECT_FALSE(t.call("pause", {h}).asBool());
    t.runTo(1600);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(t.call("resume", {h}).asBool());
    t.runTo(1680);  // 100 ms were left when it was paused
    EXPECT_TRUE(r.calls.empty());
    t.runTo(1720);
    EXPECT_EQ(r.calls.size(), 1u);
    // Cancelling nil answers false and does not throw.
    EXPECT_FALSE(t.call("cancel", {Value()}).asBool());
}

TEST_F(TimerBindingTest, BadInputIsNamed) {
    EXPECT_THROW(t.call("performWithDelay", {100, Value(3)}), std::invalid_argument);
    EXPECT_THROW(t.call("performWithDelay", {"soon", Table::make()}), std::invalid_argument);
    try {
        t.call("pause", {Table::make()});
        // Reached only when pause did not throw.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "timer.pause: expects a timer handle, got a table");
    }
}
