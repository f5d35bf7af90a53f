// ArtKit: what every painter of the art build reads: the palette, the grid sprites and the
// pixel font, loaded once from assets/art/ and shared read-only by all build threads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Image.h"
#include "common/Palette.h"
#include "common/PixelFont.h"
#include "common/SpriteLibrary.h"
#include "common/SpriteSheet.h"

namespace assetgen {

struct ArtKit {
    Palette palette;
    SpriteLibrary sprites;
    PixelFont font;

    // Throws std::runtime_error naming the bad source.
    static ArtKit load(const std::filesystem::path& artDir);

    Rgba operator[](const std::string& colour) const { return palette[colour]; }
    const Image& sprite(const std::string& name) const { return sprites.get(name); }
};

// A single image of img/ (written with its three scaled variants).
struct NamedImage {
    std::string name;  // file name without extension, e.g. "playButton"
    Image image;       // base size: one pixel a point
};

// The frames of the three sheets and the single images, each painted by its own unit.
std::vector<SheetFrame> fontSheetFrames(const ArtKit& kit);
std::vector<SheetFrame> globalSheetFrames(const ArtKit& kit);
std::vector<SheetFrame> endingSheetFrames(const ArtKit& kit);
std::vector<NamedImage> singleImages(const ArtKit& kit);

}  // namespace assetgen
