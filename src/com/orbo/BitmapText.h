// BitmapText: one line of text drawn with the glyph frames of a bitmap font (`newBitmapText`).
// It is a group whose only child is the glyph row, a second group that holds one image per
// character. The row carries the text's fields (`text`, `font`, `kerningValue`, `shadowColor` and,
// once a fill colour was set, `getFillColor`), its anchors (1, 1 by default: the bottom-right
// corner of all glyphs together lies at the position) and its scale (font size / 12).
// The text object itself carries `child`, `setFillColor`, `setText`, `setKerning`, the group
// `insert`, what decoration puts on it and the operations of its method table; every other
// property reads from and writes to the glyph row, so x, y, anchors, scale, alpha and visibility
// set on the text object act on the row. Writing `text` lays the glyphs out again; writing
// `kerning` sets `kerningValue` and lays them out again.
// Typed C++ callers use row() for the row's geometry (the text object itself stays at 0, 0).
// Shared like every display object; engine thread only; callable from listeners.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "com/orbo/Colour.h"
#include "com/orbo/Framework.h"
#include "engine/display/Group.h"

namespace orbo {

class BitmapText : public engine::Group {
public:
    struct Options {
        Value text;          // shown as text (numbers converted; nil shows nothing)
        TableRef font;       // a bitmap font record (fonts.bitmap)
        double fontSize = 12;
        double kerning = 0;  // the row's kerningValue, in glyph units
        Value shadowColor;   // colour text or a list of channels; nil: no shadow
    };

    // Makes, lays out and decorates a text in `parent` (the stage when null). Throws orbo::Error
    // when the font is not a bitmap font record.
    static std::shared_ptr<BitmapText> create(Framework& fw, const Options& options, const engine::GroupRef& parent = nullptr);
    // The options of newBitmapText given as a table: text, font, fontSize, kerning, shadowColor.
    static Options optionsFrom(const Value& table);

    BitmapText(Framework& fw, engine::GroupRef row);

    const engine::GroupRef& row() const { return row_; }
    std::string text() const { return row_->fields().get("text").toText(); }
    void setText(const Value& text);
    void setKerning(double kerningValue);
    // Remembers the colour on the row and colours every glyph that is not a shadow; glyphs laid
    // out later take it too.
    void setFillColor(const Colour& c);
    const std::optional<Colour>& fillColor() const { return fill_; }

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

private:
    void layout();
    void installMethods();

    Framework& fw_;
    engine::GroupRef row_;
    std::optional<Colour> fill_;
};

// The typed constructor under the framework's name (what display.newBitmapText calls).
using BitmapTextDef = BitmapText::Options;
inline std::shared_ptr<BitmapText> newBitmapText(Framework& fw, const BitmapTextDef& def,
                                                 const engine::GroupRef& parent = nullptr) {
    return BitmapText::create(fw, def, parent);
}

// Glyph images of a row that are shadows carry this field (true).
inline constexpr const char* kShadowField = "isShadow";

}  // namespace orbo
