// The collision categories of the play field: one bit per kind of body. A fixture's category is
// one of these bits and its mask the bits of the categories it meets.
#pragma once

#include <cstdint>

namespace zarbix::collision {

inline constexpr std::uint16_t kKnight = 1;  // the knight
inline constexpr std::uint16_t kAd = 2;      // ads and pow blocks
inline constexpr std::uint16_t kGround = 4;  // ground, walls and the ad sensor
inline constexpr std::uint16_t kCoin = 8;    // coins
inline constexpr std::uint16_t kCloud = 16;  // the cloud creature

}  // namespace zarbix::collision
