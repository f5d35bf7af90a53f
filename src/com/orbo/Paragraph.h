// Paragraph: a group of text lines broken by a character count (ParagraphLayout.h), with the text,
// the width in characters and the format kept beside it. By name, `text`, `width` and `format`
// read the kept values and `fontSize`, `font`, `color`, `align` and `lineHeight` the format's
// fields; writing `text`, `width` or `format` lays the lines out again, writing `color` recolours
// every line and stores it in the format. Every other property is the group's.
// Format: fontSize (12), font, lineHeight (a factor, 1), align ("left", "right", "center",
// "centered", "middle"; "left"), color or textColor (colour text or a list of r, g, b; black,
// stored back as `color`). A number in place of the format is the font size.
// Line i (from 1) sits at x 0, y = fontSize x lineHeight x i, anchored (0 | 0.5 | 1, 0.5) by align.
// What a line is depends on the maker: newParagraph makes plain texts, the bitmap paragraph
// bitmap texts. Game thread.
#pragma once

#include <functional>
#include <string>

#include "com/orbo/Framework.h"
#include "engine/display/Group.h"

namespace orbo {

class Paragraph : public engine::Group {
public:
    struct Line {
        std::string text;
        double y = 0;
        double anchorX = 0;  // from align; anchorY is 0.5
        Value font;
        double fontSize = 12;
    };
    // Makes one line (placed and anchored) and returns it; the paragraph inserts it.
    using LineMaker = std::function<Value(Paragraph&, const Line&)>;
    // Colours a line: colour text, or a list of red, green and blue.
    using LineColourer = std::function<void(const Value& line, const Value& colour)>;

    Paragraph(LineMaker make, LineColourer colour) : make_(std::move(make)), colour_(std::move(colour)) {}
    const char* typeName() const override { return "paragraph"; }

    // Sets everything and lays the lines out. Throws orbo::Error for an unknown align.
    void configure(std::string text, double width, const Value& format);
    const std::string& text() const { return text_; }
    double charWidth() const { return width_; }
    const TableRef& format() const { return format_; }
    // Removes every line and makes them again from the kept values.
    void layout();
    void recolour(const Value& colour);

    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

    // The anchor x of an align name; throws orbo::Error naming anything else.
    static double alignAnchor(const Value& align);
    // A format record from what the caller passed (nil, a font size, or a record).
    static TableRef formatOf(const Value& format);

private:
    LineMaker make_;
    LineColourer colour_;
    std::string text_;
    double width_ = 0;
    TableRef format_ = Table::make();
};

// newParagraph(text, width, format): a decorated paragraph of plain texts on the stage.
Value newParagraph(Framework& fw, Args args);

}  // namespace orbo
