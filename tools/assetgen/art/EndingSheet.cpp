// The ending's sheet: the last ad (a prize pop-up), the hearts over the kiss, and the kissing
// knight and princess.
#include <cmath>
#include <string>

#include "art/Painters.h"

namespace assetgen {
namespace {

// Three small hearts float up in turn, wobbling, and fade at the top of their climb.
Image heartFrame(const ArtKit& kit, int frame) {
    const Image& heart = kit.sprite("heartSmall");
    Image img(30, 34);
    static const int baseX[] = {3, 13, 20};
    for (int i = 0; i < 3; ++i) {
        const int phase = (frame - 1 + i * 2) % 6;
        const int x = baseX[i] + static_cast<int>(std::lround(std::sin((phase + i) * 1.3) * 2));
        const int y = 26 - phase * 5;
        const double alpha = phase == 5 ? 0.75 : 1.0;
        Image h = heart;
        for (int yy = 0; yy < h.height(); ++yy)
            for (int xx = 0; xx < h.width(); ++xx) h.at(xx, yy) = h.at(xx, yy).withAlpha(alpha);
        img.draw(h, x, y);
    }
    return img;
}

}  // namespace

std::vector<SheetFrame> endingSheetFrames(const ArtKit& kit) {
    std::vector<SheetFrame> frames;
    for (int i = 1; i <= 4; ++i) frames.push_back({"adEnding" + std::to_string(i), paintEndingAd(kit, i)});
    for (int i = 1; i <= 6; ++i) frames.push_back({"heart" + std::to_string(i), heartFrame(kit, i)});
    for (const char* name : {"playerEnding1", "playerEnding2", "princessEnding1", "princessEnding2"})
        frames.push_back({name, kit.sprite(name)});
    return frames;
}

}  // namespace assetgen
