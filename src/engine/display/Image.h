// Image: a picture on the display list, either a whole image (from a file, shown at a given size
// in content units) or one frame of an image sheet (shown at the frame's untrimmed size times the
// sheet's scale). The fill colour tints it (white: unchanged) and the desaturate fill effect
// moves its colours towards grey by a strength from 0 to 1.
// By name, `fill` reads as a small table: `obj.fill.effect = "filter.desaturate"` turns the effect
// on at full strength, `obj.fill.effect.intensity` reads and sets its strength (0..1), and
// `obj.fill.effect = nil` turns it off; another effect name throws std::invalid_argument.
#pragma once

#include "engine/display/Color.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"

namespace engine {

class Image : public DisplayObject {
public:
    // The whole texture shown w x h units large.
    Image(TextureRef texture, double w, double h);
    // Frame n (from 1) of the sheet.
    Image(ImageSheetRef sheet, size_t frame);
    const char* typeName() const override { return "image"; }

    const TextureRef& texture() const { return texture_; }
    const ImageSheetRef& sheet() const { return sheet_; }
    // The sheet frame shown (from 1), or 0 for a whole image.
    size_t sheetFrame() const { return frame_; }

    const Color& fillColor() const { return fill_; }
    void setFillColor(Color c) { fill_ = c; }
    // The desaturate fill effect: 0 turns it off, 1 shows the image in greys.
    double desaturate() const { return desaturate_; }
    void setDesaturate(double strength) { desaturate_ = strength < 0 ? 0 : (strength > 1 ? 1 : strength); }

    double width() const override { return baseWidth() * widthFactor_; }
    double height() const override { return baseHeight() * heightFactor_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;
    void showFrame(size_t frame) { frame_ = frame; }

private:
    double baseWidth() const;
    double baseHeight() const;

    TextureRef texture_;
    ImageSheetRef sheet_;
    size_t frame_ = 0;
    double width_ = 0, height_ = 0;  // of a whole image
    double widthFactor_ = 1, heightFactor_ = 1;
    Color fill_;
    double desaturate_ = 0;
};

}  // namespace engine
