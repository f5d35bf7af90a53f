// The desktop icon: the knight on the grass under the sky, painted once at 64 x 64 from the
// game's own sprites and written in the hicolor theme's sizes (icons/hicolor/NxN/apps/zarbix.png)
// for the desktop entry and the window.
#include <cstdio>

#include "Build.h"
#include "art/ArtKit.h"
#include "common/Png.h"

namespace assetgen {

namespace {

constexpr int kBase = 64;

// A tile with rounded corners (radius 8): sky, a drift of cloud, and two bands of grass.
Image paintDesktopIcon(const ArtKit& kit) {
    Image img(kBase, kBase);
    auto insideCorner = [](int x, int y) {
        constexpr int r = 8;
        const int cx = x < r ? r - 1 - x : x >= kBase - r ? x - (kBase - r) : -1;
        const int cy = y < r ? r - 1 - y : y >= kBase - r ? y - (kBase - r) : -1;
        if (cx < 0 || cy < 0) return true;
        return cx * cx + cy * cy < r * r;
    };
    for (int y = 0; y < kBase; ++y)
        for (int x = 0; x < kBase; ++x) {
            if (!insideCorner(x, y)) continue;
            const char* c = y < 20 ? "skyDeep" : y < 50 ? "sky" : y < 53 ? "greenLight" : y < 58 ? "green" : "greenDark";
            img.set(x, y, kit[c]);
        }
    // A cloud across the top right, in the cloud colours.
    img.fill({34, 12, 22, 5}, kit["cloud"]);
    img.fill({38, 9, 12, 3}, kit["cloud"]);
    img.fill({34, 17, 22, 2}, kit["cloudShade"]);
    // The knight, facing right, feet on the grass.
    const Image knight = kit.sprite("playerIdle1").flippedX();
    const Rect b = knight.opaqueBounds();
    img.draw(knight.crop(b), (kBase - b.w) / 2, 52 - b.h);
    return img;
}

}  // namespace

bool buildDesktopIcons(const std::filesystem::path& src, const std::filesystem::path& out) {
    try {
        const Image icon = paintDesktopIcon(ArtKit::load(src / "art"));
        bool ok = true;
        for (int size : kDesktopIconSizes) {
            std::string error;
            const auto file = out / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps" / "zarbix.png";
            if (!writePng(file, icon.scaled(size, kBase), error)) {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                ok = false;
            }
        }
        return ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: desktop icon: %s\n", e.what());
        return false;
    }
}

}  // namespace assetgen
