// AchievementBanners: the desktop game network's completion banner. An achievement unlocked with
// the banner switched on shows a small banner at the top of the visible area for about three
// seconds (sliding in and out) with the achievement's name; several wait their turn. The banner
// takes no input. Times are engine milliseconds, so it stands still while the app is suspended
// and a headless run shows it in the same frames every time. Owned with the GameNetwork; drawn by
// the engine over the game's frame; game thread.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/system/ModalPanels.h"

namespace engine {

class AchievementBanners {
public:
    static constexpr double kShownMs = 3000;  // from the start of the slide in to the end of the slide out
    static constexpr double kSlideMs = 300;
    static constexpr const char* kHeading = "Achievement unlocked";

    void show(std::string name) { waiting_.push_back(std::move(name)); }
    // Moves on to `nowMs`: the banner shown ends after its time, and the next starts.
    void update(double nowMs);

    struct Shown {
        std::string name;
        double visible = 0;  // 0: out of sight above the top, 1: fully in
    };
    std::optional<Shown> current() const;
    std::size_t waiting() const { return waiting_.size(); }

    void setVisibleArea(const PanelRect& visible) { visible_ = visible; }
    struct Layout {
        PanelRect box, heading, name;
        double headingSize = 0, nameSize = 0;
    };
    // Where the banner is drawn at its present slide.
    Layout layout() const;

private:
    std::deque<std::string> waiting_;
    std::optional<std::string> shown_;
    double startedMs_ = 0, nowMs_ = 0;
    PanelRect visible_{0, 0, 320, 480};
};

}  // namespace engine
