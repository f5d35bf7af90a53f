// The castle of the background: its two pictures (the small one, and the bigger one the castle
// upgrade buys) and how it pays coins into a round. Shared by vBackground and cBackground.
#pragma once

#include <memory>

#include "com/orbo/Framework.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace zarbix::castle {

// Payout: `payout` coins once the frame counter has passed `intervalFrames`.
struct Payout {
    double intervalFrames;
    double payout;
};
inline constexpr Payout kSmall{300, 10};
inline constexpr Payout kUpgraded{60, 50};

// Makes the castle picture for the upgrade state in `parent`, placed relative to the sky, at its
// opacity, and returns it.
std::shared_ptr<engine::Image> make(orbo::Framework& fw, const engine::GroupRef& parent, const engine::DisplayObject& sky,
                                    bool upgraded);

}  // namespace zarbix::castle
