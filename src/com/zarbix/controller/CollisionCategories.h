// The collision categories of the play field: the bits of a fixture's category and mask. Two
// fixtures meet when each one's category is in the other's mask.
#pragma once

#include <cstdint>

namespace zarbix::collision {

inline constexpr std::uint16_t kKnight = 1;
inline constexpr std::uint16_t kAds = 2;       // ads and pow blocks
inline constexpr std::uint16_t kBounds = 4;    // ground, walls and the ad sensor
inline constexpr std::uint16_t kCoins = 8;
inline constexpr std::uint16_t kCloudGuy = 16;

}  // namespace zarbix::collision
