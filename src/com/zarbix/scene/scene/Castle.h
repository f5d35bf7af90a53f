// The castle of the background: its two pictures (the small one, and the bigger one the castle
// upgrade buys) and how it pays coins into a round. Shared by vBackground and cBackground.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::castle {

// Payout: `payout` coins once the frame counter has passed `intervalFrames`.
struct Payout {
    double intervalFrames;
    double payout;
};
inline constexpr Payout kSmall{300, 10};
inline constexpr Payout kUpgraded{60, 50};

// Makes the castle picture for the upgrade state in `parent` (a group value), placed relative to
// the sky, at its opacity, and returns it.
engine::Value make(orbo::Framework& fw, const engine::Value& parent, const engine::Value& sky, bool upgraded);

}  // namespace zarbix::castle
