// FrameSchedule: when the desktop's host loop runs the next game frame, and what it does until
// then. Game frames are due every 1000/60 ms of real time (a frame that runs late delays the next;
// none is skipped, and each advances the game clock by exactly one step, as headless). Where
// presenting waits for the display's refresh (vsync), the loop presents the last frame again until
// a game frame is due, and a frame runs at the refresh nearest its due time: every refresh at 60 Hz,
// two or three refreshes per frame at 144 Hz. Without vsync (or when presents turn out not to
// wait) the loop sleeps until the frame is due. Times in milliseconds of the window's clock.
// A plain value; no SDL.
#pragma once

namespace engine {

class FrameSchedule {
public:
    enum class Action { RunFrame, PresentAgain, Sleep };

    // `refreshMs`: the display's refresh period when presents wait for it; 0 when they do not.
    FrameSchedule(double nowMs, double refreshMs) : due_(nowMs), refreshMs_(refreshMs) {}

    Action next(double nowMs) const;
    // For Sleep: how long until the frame is due.
    double sleepMs(double nowMs) const { return due_ > nowMs ? due_ - nowMs : 0; }
    // A game frame ran (and was presented); `nowMs` is when it ended.
    void frameRan(double nowMs);
    // A repeated present took from startMs to endMs. Presents that do not wait for a refresh
    // (a driver that grants vsync without keeping it) turn the schedule to sleeping instead.
    void presentedAgain(double startMs, double endMs);
    // The loop waited for something else (a suspension): the next frame is due now.
    void restart(double nowMs) { due_ = nowMs; }
    bool presentsWait() const { return refreshMs_ > 0; }

private:
    // A few quick presents in a row may be a compositor catching up; this many say vsync is off.
    static constexpr int kQuickPresentsForNoVsync = 3;
    double due_;
    double refreshMs_;
    int quickPresents_ = 0;
};

}  // namespace engine
