// Sprite sheets: a list of named frames (base-size images) packed into one PNG with its sheet
// data, at each of the four resolutions. The sheet data is JSON: {"frames": [...]} with one
// record a frame (name with ".png", spriteColorRect, textureRect, spriteSourceSize,
// spriteTrimmed, textureRotated), sorted by name in byte order; transparent borders are
// trimmed and a pixel of padding separates the frames.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Image.h"
#include "common/Variants.h"

namespace assetgen {

struct SheetFrame {
    std::string name;  // without extension
    Image image;       // the untrimmed source at base size
};

// Packs the frames at one variant and writes DIR/NAME{suffix}.png and .json. Returns an empty
// string, or a message naming what went wrong (a frame without any visible pixel, a repeated
// name, a file that cannot be written).
std::string writeSheetVariant(const std::filesystem::path& dir, const std::string& name,
                              const std::vector<SheetFrame>& frames, const Variant& variant);

}  // namespace assetgen
