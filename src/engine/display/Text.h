// Text: a system-font text, drawn with SDL2_ttf at the device's pixel density so it stays sharp.
// Without a box width the text is one line per "\n"; with one it wraps at that width and is
// aligned in the box ("left", "center", "right"). Its size is the box (width and height when
// given, else the text's own extent) in content units; setting width or height scales the text.
// The fill colour is the text colour (white by default). Rebuilt on every change of text, font
// or size, drawn from one texture.
#pragma once

#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

struct SDL_Surface;

namespace engine {

class FontLibrary;

struct TextDef {
    std::string text;
    double x = 0, y = 0;
    double width = 0, height = 0;  // the box; 0: the text's own extent
    std::string font;              // see FontLibrary
    double fontSize = 14;          // content units
    std::string align = "left";    // in a box: "left", "center" or "right"
};

class Text : public DisplayObject {
public:
    Text(std::weak_ptr<FontLibrary> fonts, double pixelsPerUnit, const TextDef& def);
    ~Text() override;
    const char* typeName() const override { return "text"; }

    const std::string& text() const { return def_.text; }
    void setText(std::string t);
    double fontSize() const { return def_.fontSize; }
    void setFontSize(double size);
    const std::string& font() const { return def_.font; }
    void setFont(std::string font);
    const Color& fillColor() const { return fill_; }
    void setFillColor(Color c) { fill_ = c; }

    double width() const override { return boxWidth(); }
    double height() const override { return boxHeight(); }
    void setWidth(double w) override { scaleWidthTo(w); }
    void setHeight(double h) override { scaleHeightTo(h); }

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    void drawSelf(Renderer& r, const Affine& m, double alpha) const override;

private:
    void layout();
    double boxWidth() const { return def_.width > 0 ? def_.width : textWidth_; }
    double boxHeight() const { return def_.height > 0 ? def_.height : textHeight_; }

    std::weak_ptr<FontLibrary> fonts_;
    double ppu_;
    TextDef def_;
    Color fill_;
    double textWidth_ = 0, textHeight_ = 0;  // content units
    mutable SDL_Surface* pending_ = nullptr;  // laid out, not yet a texture
    mutable TextureRef texture_;
};

}  // namespace engine
