// The font sheet: one frame a glyph of the pixel font, white, so the game can tint texts.
#include "art/ArtKit.h"

namespace assetgen {

std::vector<SheetFrame> fontSheetFrames(const ArtKit& kit) {
    std::vector<SheetFrame> frames;
    for (const Glyph& g : kit.font.glyphs())
        if (!g.isPrivate) frames.push_back({g.name, kit.font.frame(g)});
    return frames;
}

}  // namespace assetgen
