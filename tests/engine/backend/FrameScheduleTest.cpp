// The window loop's schedule, driven by a simulated display: at 60 Hz with vsync every refresh
// shows a new game frame; at 144 Hz a game frame goes out at the refresh nearest its due time and
// is shown again in between; without vsync, or when presents do not wait, the loop sleeps until
// the frame is due. One second of real time always holds 60 game frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/backend/FrameSchedule.h"

using namespace engine;

namespace {

struct Simulated {
    int frames = 0, presentsAgain = 0, sleeps = 0;
    std::vector<double> frameTimes;  // when each game frame reached the screen
};

// Runs the schedule for `ms` of simulated time. A present (a frame's or a repeat) ends at the next
// refresh when `waits`, at once otherwise; a frame costs `frameCostMs` before its present.
Simulated simulate(double refreshMs, bool waits, double ms, double frameCostMs = 2) {
    double now = 0;
    auto present = [&] {
        if (waits) now = (std::floor(now / refreshMs + 1e-9) + 1) * refreshMs;
    };
    FrameSchedule schedule(now, refreshMs);
    Simulated s;
    while (now < ms) {
        switch (schedule.next(now)) {
            case FrameSchedule::Action::RunFrame:
                now += frameCostMs;
                present();
                s.frameTimes.push_back(now);
                ++s.frames;
                schedule.frameRan(now);
                break;
            case FrameSchedule::Action::PresentAgain: {
                const double start = now;
                present();
                ++s.presentsAgain;
                schedule.presentedAgain(start, now);
                break;
            }
            case FrameSchedule::Action::Sleep:
                ++s.sleeps;
                now += std::max(0.001, schedule.sleepMs(now));
                break;
        }
    }
    return s;
}

}  // namespace

TEST(FrameSchedule, SixtyGameFramesASecondWhateverTheDisplay) {
    const struct {
        const char* name;
        double refreshMs;
        bool waits;
        int presentsAgainAtLeast, presentsAgainAtMost;
    } displays[] = {
        {"60 Hz with vsync", 1000.0 / 60, true, 0, 0},
        {"144 Hz with vsync", 1000.0 / 144, true, 80, 90},
        {"no vsync", 0, false, 0, 0},
    };
    for (const auto& d : displays) {
        const Simulated s = simulate(d.refreshMs, d.waits, 10000);
        EXPECT_NEAR(s.frames, 600, 2) << d.name;
        EXPECT_GE(s.presentsAgain / 10, d.presentsAgainAtLeast) << d.name;
        EXPECT_LE(s.presentsAgain / 10, d.presentsAgainAtMost) << d.name;
        // No frame is shown twice as late as the pace asks, nor two in one refresh.
        for (size_t i = 1; i < s.frameTimes.size(); ++i) {
            const double gap = s.frameTimes[i] - s.frameTimes[i - 1];
            EXPECT_LT(gap, 2 * Clock::kFrameMs) << d.name << " frame " << i;
            EXPECT_GT(gap, d.refreshMs / 2) << d.name << " frame " << i;
        }
    }
}

// A driver that grants vsync but whose presents come back at once would spin the loop: after a
// few such presents the schedule sleeps instead, still at 60 frames a second.
TEST(FrameSchedule, PresentsThatDoNotWaitTurnToSleeping) {
    const Simulated s = simulate(1000.0 / 144, false, 10000);
    EXPECT_NEAR(s.frames, 600, 2);
    EXPECT_LE(s.presentsAgain, 3);
    EXPECT_GT(s.sleeps, 500);
}

// A frame that runs late delays the next one; none is skipped and none is rushed to catch up.
TEST(FrameSchedule, ALateFrameDelaysTheNext) {
    FrameSchedule schedule(0, 0);
    ASSERT_EQ(schedule.next(0), FrameSchedule::Action::RunFrame);
    schedule.frameRan(50);  // took 50 ms: the next is due at once, not three frames at once
    EXPECT_EQ(schedule.next(50), FrameSchedule::Action::RunFrame);
    schedule.frameRan(51);
    // ... and the one after a frame time after that one was due.
    EXPECT_EQ(schedule.next(51), FrameSchedule::Action::Sleep);
    EXPECT_NEAR(schedule.sleepMs(51), 50 + Clock::kFrameMs - 51, 1e-9);
}
