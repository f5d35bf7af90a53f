// Presentation: where a frame of the device's pixels is shown in a window of any size. The frame
// keeps its aspect, as large as fits and centred, with bars on the other sides; pixel-perfect
// snaps the scale down to a whole multiple (1, 2, 3, ...) for crisp pixel art, unless even 1 does
// not fit. Sizes in pixels of the window's drawable.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct PresentRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PresentRect&) const = default;
};

inline PresentRect presentationRect(int outW, int outH, int frameW, int frameH, bool pixelPerfect) {
    if (outW <= 0 || outH <= 0 || frameW <= 0 || frameH <= 0) return {};
    double scale = std::min(static_cast<double>(outW) / frameW, static_cast<double>(outH) / frameH);
    if (pixelPerfect && scale >= 1) scale = std::floor(scale);
    const int w = std::max(1, static_cast<int>(std::lround(frameW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(frameH * scale)));
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

// The largest zoom at which a window of frameW x frameH device pixels (plus `chromeH` pixels of
// title bar) fits a usable area of usableW x usableH.
inline double fittingZoom(int usableW, int usableH, int frameW, int frameH, int chromeH) {
    if (usableW <= 0 || usableH <= chromeH || frameW <= 0 || frameH <= 0) return 1;
    return std::min(static_cast<double>(usableW) / frameW, static_cast<double>(usableH - chromeH) / frameH);
}

}  // namespace engine
