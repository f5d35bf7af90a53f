// The bubble that shields the knight (a see-through soap bubble that wobbles over five frames)
// and the dust puff that rises where an ad lands.
#include <algorithm>
#include <cmath>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {

Image paintBubbleFilm(const ArtKit& kit, int w, int h, double rx, double ry, int phase) {
    const double cx = (w - 1) / 2.0, cy = h / 2.0 + 1;
    const double k = std::max(1.0, rx / 22.5);  // details grow with bigger bubbles
    Image mask(w, h);
    fillEllipse(mask, cx, cy, rx, ry, kMask);
    Image img = silhouette(mask, kit["glass"]);
    // A rim that is stronger at the bottom right, where the film is thicker.
    rim(img, mask, 1, 1, kit["glassRim"]);
    rim(img, mask, -1, -1, kit["glassRim"].withAlpha(0.6));
    rim(img, mask, 2, 2, kit["glassRim"].withAlpha(0.45));
    rim(img, mask, 1, 0, kit["glassRim"]);
    rim(img, mask, -1, 0, kit["glassRim"].withAlpha(0.7));
    // The window highlight, top left, and a small glint bottom right.
    for (double a = 3.5; a < 4.6; a += 0.01) {
        const int x = static_cast<int>(std::lround(cx + std::cos(a) * (rx - 4 * k)));
        const int y = static_cast<int>(std::lround(cy + std::sin(a) * (ry - 4 * k)));
        img.fill({x, y, static_cast<int>(k), static_cast<int>(k)}, kit["white"]);
        img.set(x + static_cast<int>(k), y, kit["white"].withAlpha(0.8));
    }
    fillEllipse(img, cx - rx * 0.5 + 3 * k, cy - ry * 0.55 + k, 2.2 * k, 1.6 * k, kit["white"]);
    fillCircle(img, cx + rx * 0.55, cy + ry * 0.55, 1.2 * k, kit["white"].withAlpha(0.9));
    // A faint rainbow sheen inside the rim at the bottom right, turning with the wobble.
    for (double a = 0.1 + phase * 0.12; a < 1.3 + phase * 0.12; a += 0.005) {
        const int x = static_cast<int>(std::lround(cx + std::cos(a) * (rx - 3 * k)));
        const int y = static_cast<int>(std::lround(cy + std::sin(a) * (ry - 3 * k)));
        img.set(x, y, kit["pinkLight"].withAlpha(0.55));
        const int x2 = static_cast<int>(std::lround(cx + std::cos(a) * (rx - 4 * k)));
        const int y2 = static_cast<int>(std::lround(cy + std::sin(a) * (ry - 4 * k)));
        img.set(x2, y2, kit["aqua"].withAlpha(0.5));
    }
    return img;
}

Image paintBubble(const ArtKit& kit, int frame) {
    // Radii of the wobble; frame 3 is the resting shape, 45 x 38 pixels at (2, 7) of the 50 x
    // 50 frame, which the knight's bubble is sized around.
    static const double rx[] = {22.5, 23.5, 22.5, 21.5, 22.0};
    static const double ry[] = {19.0, 18.0, 19.0, 20.0, 19.5};
    const int i = (frame - 1) % 5;
    return paintBubbleFilm(kit, 50, 50, rx[i], ry[i], i);
}

Image paintDust(const ArtKit& kit, int frame) {
    // Puffs burst out from the bottom-left corner (where the game anchors the dust), swell,
    // drift up and thin away.
    struct P {
        double x, y, r;
    };
    static const P puffs[] = {{5, 15, 4}, {11, 13, 4.5}, {17, 14, 3.5}, {8, 9, 3.5}, {15, 8, 3}};
    static const double grow[] = {0.5, 0.85, 1.0, 0.8, 0.5};
    static const double spread[] = {0.6, 0.85, 1.0, 1.1, 1.2};
    static const double rise[] = {0, 0.5, 1.5, 3.0, 4.5};
    static const double alpha[] = {1.0, 1.0, 0.9, 0.7, 0.45};
    const int i = (frame - 1) % 5;
    Image mask(24, 20);
    for (const P& p : puffs) fillCircle(mask, p.x * spread[i], p.y + 2 - rise[i] * (p.y / 10), p.r * grow[i], kMask);
    Image img = shade(mask, kit["white"], kit["cream"], kit["parchment"]);
    outline(img, kit["parchDark"]);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = img.at(x, y).withAlpha(alpha[i]);
    return img;
}

}  // namespace assetgen
