#include "engine/backend/FrameSchedule.h"

#include <algorithm>

#include "engine/app/Clock.h"

namespace engine {

FrameSchedule::Action FrameSchedule::next(double nowMs) const {
    // With vsync the frame goes out at the refresh nearest its due time: up to half a refresh
    // early, as the refresh after it would be further off.
    const double early = refreshMs_ / 2;
    if (nowMs >= due_ - early) return Action::RunFrame;
    return presentsWait() ? Action::PresentAgain : Action::Sleep;
}

void FrameSchedule::frameRan(double nowMs) {
    // Due one frame time after this one was; a frame that ran late moves the schedule on, so the
    // following ones neither skip nor rush to catch up.
    due_ = std::max(due_ + Clock::kFrameMs, nowMs);
}

void FrameSchedule::presentedAgain(double startMs, double endMs) {
    if (!presentsWait()) return;
    quickPresents_ = endMs - startMs < refreshMs_ / 4 ? quickPresents_ + 1 : 0;
    if (quickPresents_ >= kQuickPresentsForNoVsync) refreshMs_ = 0;
}

}  // namespace engine
