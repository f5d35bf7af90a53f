// Rectangle packing for sprite sheets: MaxRects with best-short-side fit, no rotation. The
// result depends only on the sizes and their order, so a sheet packs the same on every run.
#pragma once

#include <vector>

#include "common/Image.h"

namespace assetgen {

struct PackResult {
    int width = 0, height = 0;  // the sheet size, padding included
    std::vector<Rect> places;   // one per input size, in input order (x, y of the pixels)
};

// Packs rectangles of the given sizes (w, h of each Rect; x, y ignored) leaving `padding`
// transparent pixels between them and around the sheet's edges. Tries a range of sheet widths
// and keeps the one with the smallest area (then the squarer one).
PackResult packRects(const std::vector<Rect>& sizes, int padding);

}  // namespace assetgen
