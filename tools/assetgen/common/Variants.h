// The four resolutions every image of the game comes in: the base size (one pixel a point)
// and the "@1_5x", "@2x" and "@4x" files, scaled nearest-neighbour from the base art.
#pragma once

namespace assetgen {

struct Variant {
    const char* suffix;
    int num, den;  // scale factor num / den
};

inline constexpr Variant kVariants[] = {{"", 1, 1}, {"@1_5x", 3, 2}, {"@2x", 2, 1}, {"@4x", 4, 1}};

}  // namespace assetgen
