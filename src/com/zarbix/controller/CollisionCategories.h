// The collision categories of the play field, one bit each. A body's mask is the sum of the
// categories it meets; two fixtures meet only when each one's category is in the other's mask.
#pragma once

#include <cstdint>

namespace zarbix::collision {

inline constexpr std::uint16_t kKnight = 1;    // the knight
inline constexpr std::uint16_t kAds = 2;       // ads and pow blocks
inline constexpr std::uint16_t kBounds = 4;    // ground, walls and the ad sensor
inline constexpr std::uint16_t kCoins = 8;     // coins
inline constexpr std::uint16_t kCloudGuy = 16; // the cloud creature

}  // namespace zarbix::collision
