/*
 * Checks every frame rectangle against the image at construction, so a later lookup needs only a
 * range check on the number.
 */
#include "engine/display/ImageSheet.h"

#include <stdexcept>
#include <string>

namespace engine {

ImageSheet::ImageSheet(TextureRef texture, std::vector<SheetFrame> frames, double contentWidth, double contentHeight)
    : texture_(std::move(texture)), frames_(std::move(frames)) {
    if (!texture_) throw std::invalid_argument("image sheet: no image");
    const int w = texture_->width(), h = texture_->height();
    for (size_t i = 0; i < frames_.size(); ++i) {
        const PixelRect& r = frames_[i].texture;
        // The right and bottom edges may touch the image border: in a 128 wide image, x 96 with
        // width 32 passes and x 97 throws.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h)
            throw std::invalid_argument("image sheet: frame " + std::to_string(i + 1) + " (" + std::to_string(r.x) + ", " +
                                        std::to_string(r.y) + ", " + std::to_string(r.w) + " x " + std::to_string(r.h) +
                                        ") lies outside the " + std::to_string(w) + " x " + std::to_string(h) + " image");
    }
    // Content width 512 over a 1024 pixel image gives 0.5. Each axis without a positive size keeps
    // its scale of 1.
    if (contentWidth > 0) unitsX_ = contentWidth / w;
    if (contentHeight > 0) unitsY_ = contentHeight / h;
}

const SheetFrame& ImageSheet::frame(size_t n) const {
    // Zero has to be refused here, because n - 1 would wrap round to a huge unsigned index.
    if (n < 1 || n > frames_.size())
        throw std::out_of_range("image sheet: no frame " + std::to_string(n) + " (the sheet has " +
                                std::to_string(frames_.size()) + ")");
    return frames_[n - 1];
}

}  // namespace engine
