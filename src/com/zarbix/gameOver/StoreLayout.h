// Where the coin store's pieces sit, in points from the store's centre (the store is a group
// placed at the middle of the screen), and the colours its texts and the game-over screen's
// labels share.
#pragma once

namespace zarbix::gameover::layout {

inline constexpr double kScrollWidth = 283, kScrollHeight = 311;
inline constexpr double kPictureY = -48;    // the item picture's centre
inline constexpr double kArrowX = 108;      // the arrows, either side of the picture
inline constexpr double kTitleY = 22;       // the item's name, under the picture
inline constexpr double kDescriptionY = 54;
inline constexpr double kBuyY = 98;         // buy button and sold marker, near the scroll's foot
inline constexpr double kBuyWidth = 154, kBuyHeight = 49;
inline constexpr double kCostX = -106, kCostY = -110;  // coin icon and cost, the scroll's top left
inline constexpr double kCloseY = 184;      // the close button, below the scroll
inline constexpr double kBalanceFromTop = 18;

inline constexpr const char* kOrangeRed = "ed582e";
inline constexpr const char* kBlue = "2f7de6";
inline constexpr const char* kDarkBlue = "2147a0";
inline constexpr const char* kGreen = "43b047";

}  // namespace zarbix::gameover::layout
