/*
 * Lets one picture come from a whole texture or a sheet frame, and offers its grey effect by name
 * through small nested tables. Width and height are stored as factors on a base size, so they
 * follow whichever frame is current. Reading "fill" builds a new table whose closures hold the
 * image weakly, so a table kept by a caller does not keep the image alive. When drawing, the tint,
 * source pixels and target box are worked out here and passed to the Renderer.
 */
#include "engine/display/Image.h"

#include <stdexcept>

namespace engine {

namespace {

constexpr const char* kDesaturate = "filter.desaturate";

// The `fill.effect` table of an image with the effect on: its `intensity` is the strength.
Value effectValue(const std::weak_ptr<Image>& image) {
    auto t = Table::make({{"name", kDesaturate}});
    auto b = std::make_shared<Table::Behaviour>();
    b->index = [image](Table&, const Value& key) -> Value {
        auto img = image.lock();
        if (img && key == "intensity") return img->desaturate();
        return {};
    };
    b->newIndex = [image](Table&, const Value& key, const Value& v) {
        if (key != "intensity") return false;
        double strength = 0;
        if (!v.toNumber(strength)) throw std::invalid_argument("fill.effect.intensity: expects a number from 0 to 1, got " + v.toText());
        // The setter clamps, so 1.5 is stored as 1. Storing 0 switches the effect off, and the
        // parent table's "effect" then reads as empty.
        if (auto img = image.lock()) img->setDesaturate(strength);
        return true;
    };
    t->behaviour = std::move(b);
    return Value(t);
}

Value fillValue(const std::weak_ptr<Image>& image) {
    auto t = Table::make();
    auto b = std::make_shared<Table::Behaviour>();
    b->index = [image](Table&, const Value& key) -> Value {
        auto img = image.lock();
        // Strength 0 is the off state; there is no separate flag to keep in step.
        if (img && key == "effect" && img->desaturate() > 0) return effectValue(image);
        return {};
    };
    b->newIndex = [image](Table&, const Value& key, const Value& v) {
        if (key != "effect") return false;
        auto img = image.lock();
        // With the image gone the write is accepted and dropped, before the effect name is
        // checked.
        if (!img) return true;
        if (!v.truthy()) img->setDesaturate(0);
        else if (v == kDesaturate) img->setDesaturate(1);
        else throw std::invalid_argument("fill.effect: unknown effect '" + v.toText() + "' (filter.desaturate)");
        return true;
    };
    t->behaviour = std::move(b);
    return Value(t);
}

}  // namespace

Image::Image(TextureRef texture, double w, double h) : texture_(std::move(texture)), width_(w), height_(h) {
    if (!texture_) throw std::invalid_argument("image: no texture");
}

Image::Image(ImageSheetRef sheet, size_t frame) : sheet_(std::move(sheet)), frame_(frame) {
    if (!sheet_) throw std::invalid_argument("image: no image sheet");
    texture_ = sheet_->texture();
    sheet_->frame(frame);  // throws for a frame the sheet does not hold
}

double Image::baseWidth() const {
    // A sheet frame 64 pixels wide at 0.5 units per pixel has a base width of 32, trimmed or not.
    return sheet_ ? sheet_->frame(frame_).fullWidth() * sheet_->unitsPerPixelX() : width_;
}

double Image::baseHeight() const {
    return sheet_ ? sheet_->frame(frame_).fullHeight() * sheet_->unitsPerPixelY() : height_;
}

void Image::setWidth(double w) {
    const double b = baseWidth();
    // On a base of 40, asking for 60 stores 1.5; a later frame with base 20 then reports 30. A
    // zero base would divide by zero, so the factor stays as it was.
    if (b > 0) widthFactor_ = w < 0 ? 0 : w / b;
}

void Image::setHeight(double h) {
    const double b = baseHeight();
    if (b > 0) heightFactor_ = h < 0 ? 0 : h / b;
}

void Image::drawSelf(Renderer& r, const Affine& m, double alpha) const {
    Color tint = fill_;
    tint.a *= alpha;
    // The grey texture is read with the same pixel rectangles as the original, so the frame
    // coordinates below fit either one.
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
        // The upright texture holds just this frame, so it is drawn from its own origin, not from
        // the sheet position.
        const TextureRef u = r.upright(t, f.texture);
        r.drawTexture(*u, {0, 0, u->width(), u->height()}, m, visible, tint);
    } else {
        r.drawTexture(*t, f.texture, m, visible, tint);
    }
}

}  // namespace engine

namespace engine {

Value Image::get(std::string_view name) const {
    if (name == "fill") {
        // The const is cast away because writes to the table change the image. shared_from_this
        // needs the image to be owned by a shared_ptr already.
        auto self = std::static_pointer_cast<Image>(std::const_pointer_cast<DisplayObject>(shared_from_this()));
        return fillValue(self);
    }
    return DisplayObject::get(name);
}

void Image::set(std::string_view name, const Value& v) {
    if (name == "fill") return;  // the fill is changed through its fields
    DisplayObject::set(name, v);
}

}  // namespace engine
