// BitmapParagraph: a paragraph (Paragraph.h) whose lines are bitmap texts (`newBitmapParagraph`).
// The group is anchored on the bounds of all its lines. Besides the paragraph's format fields,
// the format's `font` must be a bitmap font record and it may carry `kerning` (each line's
// kerningValue) and `shadowColor`. Writing `kerning` on the paragraph logs that re-spacing
// paragraphs is work in progress and re-spaces every line, leaving the format as it was (the next
// layout uses the format's value again). Engine thread only; callable from listeners.
#pragma once

#include <memory>

#include "com/orbo/Paragraph.h"

namespace orbo {

class BitmapText;

class BitmapParagraph : public Paragraph {
public:
    // `format` is a format table, a number (the font size) or nil (font size 12). Decorated, on
    // the stage. Throws orbo::Error for a format without a bitmap font record or with an unknown
    // align.
    static std::shared_ptr<BitmapParagraph> create(Framework& fw, const Value& text, double width, const Value& format);

    explicit BitmapParagraph(Framework& fw);

    // The lines, top first (i from 0).
    std::shared_ptr<BitmapText> line(size_t i) const;

    void set(std::string_view name, const Value& v) override;

private:
    Framework& fw_;
};

}  // namespace orbo
