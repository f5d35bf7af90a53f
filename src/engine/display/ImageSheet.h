// ImageSheet: one image that holds many frames, and the list of those frames. A frame may be
// trimmed: its visible pixels (`texture`, in sheet pixels) are drawn inside a box of the untrimmed
// source size, at the trim offset. Frames are numbered from 1 in list order.
// By default one sheet pixel is one content unit; a sheet made with a content size maps the
// image onto that size instead (frames of a larger image then show smaller).
// Shared by the frame images and sprites made from it (ImageSheetRef); immutable once made.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/Renderer.h"
#include "engine/display/Texture.h"

namespace engine {

struct SheetFrame {
    PixelRect texture;             // where the visible pixels lie in the sheet image, as stored
    int trimX = 0, trimY = 0;      // offset of the visible pixels inside the untrimmed source
    int sourceWidth = 0;           // untrimmed size; 0: the visible size
    int sourceHeight = 0;
    bool rotated = false;          // stored turned a quarter turn clockwise (texture w/h swapped)

    int visibleWidth() const { return rotated ? texture.h : texture.w; }
    int visibleHeight() const { return rotated ? texture.w : texture.h; }
    int fullWidth() const { return sourceWidth > 0 ? sourceWidth : visibleWidth(); }
    int fullHeight() const { return sourceHeight > 0 ? sourceHeight : visibleHeight(); }
};

class ImageSheet {
public:
    // Throws std::invalid_argument naming the first frame that lies outside the image or is empty.
    ImageSheet(TextureRef texture, std::vector<SheetFrame> frames, double contentWidth = 0, double contentHeight = 0);

    const TextureRef& texture() const { return texture_; }
    size_t frameCount() const { return frames_.size(); }
    // Frame n, counted from 1; throws std::out_of_range.
    const SheetFrame& frame(size_t n) const;
    // Content units per sheet pixel.
    double unitsPerPixelX() const { return unitsX_; }
    double unitsPerPixelY() const { return unitsY_; }

private:
    TextureRef texture_;
    std::vector<SheetFrame> frames_;
    double unitsX_ = 1, unitsY_ = 1;
};

using ImageSheetRef = std::shared_ptr<ImageSheet>;

}  // namespace engine
