/*
 * Builds a paragraph whose lines are bitmap texts by giving the base paragraph two callbacks, one
 * that makes a line and one that colours it. create puts the paragraph on the display, adds the
 * framework's group insert and decoration, and only then calls configure with text, width and
 * format. Kerning and shadow colour come from the format whenever a line is made, while a later
 * write of kerning goes straight to the lines that exist.
 */
#include "com/orbo/BitmapParagraph.h"

#include "com/orbo/BitmapText.h"
#include "com/orbo/Colour.h"
#include "com/orbo/Console.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace orbo {

namespace {

// p must already be owned by a shared_ptr, because shared_from_this supplies the line's parent; no
// line can be made inside the paragraph's constructor.
Value makeLine(Framework& fw, Paragraph& p, const Paragraph::Line& line) {
    if (!line.font.isTable())
        throw Error(std::string("newBitmapParagraph: the format's font must be a bitmap font record (fonts.bitmap), got a ") +
                    line.font.typeName());
    BitmapText::Options o;
    o.text = Value(line.text);
    o.font = line.font.asTable();
    o.fontSize = line.fontSize;
    o.kerning = p.format()->get("kerning").asNumber(0);
    o.shadowColor = p.format()->get("shadowColor");
    auto text = BitmapText::create(fw, o, std::static_pointer_cast<engine::Group>(p.shared_from_this()));
    // BitmapText::set passes these on to the glyph row, replacing its default anchors of 1, 1. The
    // vertical anchor of 0.5 centres the line on line.y.
    text->set("anchorX", Value(line.anchorX));
    text->set("anchorY", Value(0.5));
    text->set("x", Value(0));
    text->set("y", Value(line.y));
    return Value(text);
}

// Colour text as text; a list as its red, green and blue.
void colourLine(const Value& line, const Value& colour) {
    auto text = std::dynamic_pointer_cast<BitmapText>(line.asObject());
    if (!text) return;
    std::optional<Colour> c;
    if (colour.isTable()) {
        const TableRef& l = colour.asTable();
        // Only three channels are handed on, so a fourth list entry has no effect and the alpha is
        // 1.
        const Value rgb[] = {l->at(1), l->at(2), l->at(3)};
        c = colourFromArgs(rgb);
    } else {
        c = colourFromValue(colour);
    }
    // A colour that cannot be read leaves the line's fill as it was.
    if (c) text->setFillColor(*c);
}

}  // namespace

BitmapParagraph::BitmapParagraph(Framework& fw)
    : Paragraph([&fw](Paragraph& p, const Line& line) { return makeLine(fw, p, line); }, colourLine), fw_(fw) {
    setAnchorChildren(true);
}

std::shared_ptr<BitmapParagraph> BitmapParagraph::create(Framework& fw, const Value& text, double width, const Value& format) {
    auto p = std::make_shared<BitmapParagraph>(fw);
    fw.engine().display().add(p);
    const Value v(std::static_pointer_cast<engine::DisplayObject>(p));
    installGroupInsert(fw, v);
    decorate(fw, v);
    p->configure(text.isNil() ? std::string() : text.toText(), width, format);
    return p;
}

std::shared_ptr<BitmapText> BitmapParagraph::line(size_t i) const { return std::dynamic_pointer_cast<BitmapText>(child(i)); }

void BitmapParagraph::set(std::string_view name, const Value& v) {
    if (name != "kerning") return Paragraph::set(name, v);
    console(fw_).banner(Value("warning"), Value("kerning bitmap paragraphs is WIP"));
    for (size_t i = 0; i < numChildren(); ++i)
        if (auto l = line(i)) l->setKerning(v.asNumber(0));
}

}  // namespace orbo
