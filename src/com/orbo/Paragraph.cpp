/*
 * Turns a text and its format into a column of line objects, rebuilt from nothing whenever the
 * text, width or format changes. The text is split at spaces, breakLines gathers the words into
 * lines, and each line passes through the maker, then the colourer, then the group's insert. A
 * colour change takes a shorter path: it recolours the children in place and saves the colour in
 * the format, where the next layout finds it.
 */
#include "com/orbo/Paragraph.h"

#include "com/orbo/Access.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/ParagraphLayout.h"
#include "com/orbo/StringExtension.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"

namespace orbo {

double Paragraph::alignAnchor(const Value& align) {
    if (align.isNil() || align == "left") return 0;
    if (align == "right") return 1;
    if (align == "center" || align == "centered" || align == "middle") return 0.5;
    throw Error("paragraph: align must be \"left\", \"right\", \"center\", \"centered\" or \"middle\", got " + align.toText());
}

// A table is kept by reference, not copied, so the colour that layout stores also shows in the
// caller's own table.
TableRef Paragraph::formatOf(const Value& format) {
    if (format.isTable()) return format.asTable();
    double size = 12;
    format.toNumber(size);
    return Table::make({{"fontSize", size}});
}

void Paragraph::configure(std::string text, double width, const Value& format) {
    text_ = std::move(text);
    width_ = width;
    format_ = formatOf(format);
    layout();
}

// Old lines are removed from the end, with the index taken afresh from the shrinking count until
// none is left.
void Paragraph::layout() {
    while (numChildren() > 0) child(numChildren() - 1)->removeSelf();
    const double anchorX = alignAnchor(format_->get("align"));
    Value colour = format_->get("color");
    if (colour.isNil()) colour = format_->get("textColor");
    if (colour.isNil()) colour = Value(Table::list({0, 0, 0}));
    format_->set("color", colour);
    Line line;
    line.anchorX = anchorX;
    line.font = format_->get("font");
    line.fontSize = format_->get("fontSize").asNumber(12);
    const double lineHeight = format_->get("lineHeight").asNumber(1);
    const auto lines = breakLines(split(text_, " "), width_);
    for (size_t i = 0; i < lines.size(); ++i) {
        line.text = lines[i];
        // With fontSize 12 and lineHeight 1.5, the line at index 1 gets y = 12 x 1.5 x 2 = 36.
        line.y = line.fontSize * lineHeight * static_cast<double>(i + 1);
        const Value made = make_(*this, line);
        if (colour_) colour_(made, colour);
        // A made value that is not a display object is left out of the group.
        if (engine::ObjectRef o = engine::toObject(made)) insert(o);
    }
}

void Paragraph::recolour(const Value& colour) {
    format_->set("color", colour);
    if (!colour_) return;
    for (const auto& c : children()) colour_(Value(c), colour);
}

Value Paragraph::get(std::string_view name) const {
    if (name == "text") return text_;
    if (name == "width") return width_;
    if (name == "format") return Value(format_);
    if (name == "fontSize" || name == "font" || name == "color" || name == "align" || name == "lineHeight")
        return format_->get(name);
    return Group::get(name);
}

void Paragraph::set(std::string_view name, const Value& v) {
    if (name == "text") {
        text_ = v.isNil() ? std::string() : v.toText();
        return layout();
    }
    if (name == "width") {
        width_ = v.asNumber(width_);
        return layout();
    }
    if (name == "format") {
        format_ = formatOf(v);
        return layout();
    }
    if (name == "color") return recolour(v);
    Group::set(name, v);
}

namespace {

// Colour text as text; a list as its red, green and blue.
void colourText(const Value& line, const Value& colour) {
    // recolour passes every child of the group, so one without a setFillColor function is passed
    // over here.
    const Value setter = getField(line, "setFillColor");
    if (!setter.isFunction()) return;
    if (colour.isTable()) {
        const TableRef& c = colour.asTable();
        setter.asFunction()->call({line, c->at(1), c->at(2), c->at(3)});
    } else {
        setter.asFunction()->call({line, colour});
    }
}

}  // namespace

Value newParagraph(Framework& fw, Args args) {
    Framework* f = &fw;
    // The maker keeps a pointer to the framework, which must therefore outlive the paragraph.
    auto make = [f](Paragraph&, const Paragraph::Line& line) {
        const Value a[] = {Value(line.text), 0, line.y, line.font, line.fontSize, line.anchorX, 0.5};
        return newText(*f, Args(a));
    };
    auto p = std::make_shared<Paragraph>(make, colourText);
    fw.engine().display().add(p);
    const Value v(std::static_pointer_cast<engine::DisplayObject>(p));
    installGroupInsert(fw, v);
    decorate(fw, v);
    const Value& text = engine::arg(args, 0);
    // A missing width counts as 0, which any non-empty word exceeds, so a break comes before each
    // one.
    p->configure(text.isNil() ? std::string() : text.toText(), engine::arg(args, 1).asNumber(0), engine::arg(args, 2));
    return v;
}

}  // namespace orbo
