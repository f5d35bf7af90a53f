/*
 * Checks timers, the clock and the Signal listener list by running a headless Engine for a set
 * number of frames. One frame moves the clock by 1000/60 ms, and a timer fires in the first frame
 * whose time reaches its delay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"

using namespace engine;

TEST(Timers, FireOnFrameBoundariesInDueOrder) {
    Engine e;
    std::vector<int> fired;
    e.timers().after(40, [&](const TimerEvent&) { fired.push_back(2); });
    e.timers().after(20, [&](const TimerEvent&) { fired.push_back(1); });
    e.timers().after(20, [&](const TimerEvent&) { fired.push_back(11); });
    e.runFrames(1);  // 16.7 ms
    EXPECT_TRUE(fired.empty());
    // The 20 ms timers are reached in frame 2 (33.3 ms), the 40 ms one in frame 3.
    e.runFrames(2);  // 50 ms: both due, in due order, ties in creation order
    EXPECT_EQ(fired, (std::vector<int>{1, 11, 2}));
}

TEST(Timers, RepeatCancelPauseResume) {
    Engine e;
    int n = 0;
    // A last argument of 0 repeats until cancelled. Six frames are 100 ms, room for ten periods of
    // 10 ms, but each frame fires it once.
    auto t = e.timers().after(10, [&](const TimerEvent& ev) { n = ev.count; }, 0);
    e.runFrames(6);
    EXPECT_EQ(n, 6);  // at most once a frame
    EXPECT_TRUE(e.timers().pause(t));
    e.runFrames(10);
    EXPECT_EQ(n, 6);
    EXPECT_TRUE(e.timers().resume(t));
    e.runFrames(1);
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(e.timers().cancel(t));
    EXPECT_FALSE(e.timers().cancel(t));
    e.runFrames(5);
    EXPECT_EQ(n, 7);

    int three = 0;
    e.timers().after(1, [&](const TimerEvent&) { ++three; }, 3);
    e.runFrames(10);
    EXPECT_EQ(three, 3);
}

TEST(Timers, TimerMadeWhileFiringWaitsForNextFrame) {
    Engine e;
    int inner = 0;
    e.timers().after(1, [&](const TimerEvent&) { e.timers().after(0, [&](const TimerEvent&) { ++inner; }); });
    e.runFrames(1);
    EXPECT_EQ(inner, 0);
    e.runFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST(Clock, HeadlessClockIsExactPerFrame) {
    Engine e;
    e.runFrames(6000);
    EXPECT_DOUBLE_EQ(e.clock().nowMs(), 100000.0);
}

TEST(Signal, AThrowingListenerLeavesTheListConsistent) {
    Signal<int> s;
    int calls = 0;
    ListenerId bad = s.add([](const int&) { throw std::runtime_error("listener failed"); });
    s.add([&](const int&) { ++calls; });
    // The exception leaves emit() before the second listener runs, so calls gets its 1 from
    // emit(2) alone.
    EXPECT_THROW(s.emit(1), std::runtime_error);
    s.remove(bad);  // swept at once: no emission is running any more
    EXPECT_EQ(s.size(), 1u);
    s.emit(2);
    EXPECT_EQ(calls, 1);
}
