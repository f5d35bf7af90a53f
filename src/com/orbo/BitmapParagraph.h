// BitmapParagraph: several lines of bitmap text broken by a character count
// (`newBitmapParagraph`). A group anchored on the bounds of all its lines, keeping the paragraph's
// `text`, `width` (the most characters per line, not a distance) and `format` (fontSize, default
// 12; font, a bitmap font record; lineHeight, a factor, default 1; align: "left", "right",
// "center", "centered" or "middle", default "left"; color or textColor, colour text or a list of
// red, green and blue, default black; kerning; shadowColor).
// Reading text, width, format, fontSize, font, color, align or lineHeight gives the kept values;
// writing text, width or format lays the lines out again, writing color recolours every line, and
// writing kerning (logged as work in progress) re-spaces every line without changing the format.
// Every other property is the group's own. Engine thread only; callable from listeners.
#pragma once

#include <memory>
#include <string>

#include "com/orbo/Framework.h"
#include "engine/display/Group.h"

namespace orbo {

class BitmapText;

class BitmapParagraph : public engine::Group {
public:
    // `format` is a format table, a number (the font size) or nil (font size 12). Throws
    // orbo::Error for a format without a bitmap font record or with an unknown align.
    static std::shared_ptr<BitmapParagraph> create(Framework& fw, const Value& text, double width, const Value& format,
                                                   const engine::GroupRef& parent = nullptr);

    explicit BitmapParagraph(Framework& fw) : fw_(fw) {}

    const std::string& text() const { return text_; }
    double lineWidth() const { return width_; }
    const TableRef& format() const { return format_; }
    // The lines, top first.
    std::shared_ptr<BitmapText> line(size_t i) const;

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

private:
    void setFormat(const Value& format);
    void layout();
    void recolour(const Value& colour);

    Framework& fw_;
    std::string text_;
    double width_ = 0;
    TableRef format_;
};

}  // namespace orbo
