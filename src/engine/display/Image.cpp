#include "engine/display/Image.h"

#include <stdexcept>

namespace engine {

Image::Image(TextureRef texture, double w, double h) : texture_(std::move(texture)), width_(w), height_(h) {
    if (!texture_) throw std::invalid_argument("image: no texture");
}

Image::Image(ImageSheetRef sheet, size_t frame) : sheet_(std::move(sheet)), frame_(frame) {
    if (!sheet_) throw std::invalid_argument("image: no image sheet");
    texture_ = sheet_->texture();
    sheet_->frame(frame);  // throws for a frame the sheet does not hold
}

double Image::baseWidth() const {
    return sheet_ ? sheet_->frame(frame_).fullWidth() * sheet_->unitsPerPixelX() : width_;
}

double Image::baseHeight() const {
    return sheet_ ? sheet_->frame(frame_).fullHeight() * sheet_->unitsPerPixelY() : height_;
}

void Image::setWidth(double w) {
    const double b = baseWidth();
    if (b > 0) widthFactor_ = w < 0 ? 0 : w / b;
}

void Image::setHeight(double h) {
    const double b = baseHeight();
    if (b > 0) heightFactor_ = h < 0 ? 0 : h / b;
}

void Image::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    Color tint = fill_;
    tint.a *= alpha;
    const TextureRef& t = desaturate_ > 0 ? r.desaturated(texture_, desaturate_) : texture_;
    const Bounds box = localBounds();
    if (!sheet_) {
        r.drawTexture(*t, {0, 0, t->width(), t->height()}, m, box, tint);
        return;
    }
    const SheetFrame& f = sheet_->frame(frame_);
    // The visible pixels sit at the trim offset inside the untrimmed box.
    const double sx = box.width() / f.fullWidth(), sy = box.height() / f.fullHeight();
    const Bounds visible{box.xMin + f.trimX * sx, box.yMin + f.trimY * sy, box.xMin + (f.trimX + f.visibleWidth()) * sx,
                         box.yMin + (f.trimY + f.visibleHeight()) * sy};
    if (f.rotated) {
        const TextureRef u = r.upright(t, f.texture);
        r.drawTexture(*u, {0, 0, u->width(), u->height()}, m, visible, tint);
    } else {
        r.drawTexture(*t, f.texture, m, visible, tint);
    }
}

}  // namespace engine
