/*
 * Shows queued names one at a time: update retires the banner whose time is up and starts the
 * next, current derives the slide from the clock, and layout turns that into rectangles. Both
 * readers use the time of the last update, so nothing moves between updates.
 */
#include "engine/system/AchievementBanners.h"

#include <algorithm>

namespace engine {

void AchievementBanners::update(double nowMs) {
    nowMs_ = nowMs;
    if (shown_ && nowMs_ - startedMs_ >= kShownMs) shown_.reset();
    if (!shown_ && !waiting_.empty()) {
        shown_ = std::move(waiting_.front());
        waiting_.pop_front();
        startedMs_ = nowMs_;
    }
}

std::optional<AchievementBanners::Shown> AchievementBanners::current() const {
    if (!shown_) return std::nullopt;
    const double t = nowMs_ - startedMs_;
    // The smaller ramp wins: 2850 ms in, the slide in is at 1 and the slide out at 0.5.
    const double in = std::clamp(t / kSlideMs, 0.0, 1.0), out = std::clamp((kShownMs - t) / kSlideMs, 0.0, 1.0);
    // Eased, so the banner settles rather than stops.
    const double v = std::min(in, out);
    // A v of 0.5 becomes 1 - 0.25 = 0.75.
    return Shown{*shown_, 1 - (1 - v) * (1 - v)};
}

AchievementBanners::Layout AchievementBanners::layout() const {
    Layout l;
    const double margin = 8, h = 40;
    // Narrow enough to leave the corners (where screens keep their close buttons) in sight.
    const double w = std::min(visible_.w - 2 * margin, 220.0);
    const auto c = current();
    const double visible = c ? c->visible : 0;
    // At visible 0 the box is lifted by h + margin = 48 from its resting place, so its bottom edge
    // just touches the top of the visible area.
    l.box = {visible_.x + (visible_.w - w) / 2, visible_.y + margin - (h + margin) * (1 - visible), w, h};
    l.headingSize = 8;
    l.nameSize = 12;
    l.heading = {l.box.x + 8, l.box.y + 4, w - 16, 12};
    l.name = {l.box.x + 8, l.box.y + 16, w - 16, 20};
    return l;
}

}  // namespace engine
