#include "com/orbo/BitmapParagraph.h"

#include "com/orbo/BitmapText.h"
#include "com/orbo/Colour.h"
#include "com/orbo/Console.h"
#include "com/orbo/FrameworkObjects.h"
#include "com/orbo/ParagraphLayout.h"
#include "com/orbo/StringExtension.h"

namespace orbo {

namespace {

struct Anchors {
    double x, y;
};

Anchors alignAnchors(const Value& align) {
    const std::string a = align.isNil() ? "left" : align.toText();
    if (a == "left") return {0, 0.5};
    if (a == "right") return {1, 0.5};
    if (a == "center" || a == "centered" || a == "middle") return {0.5, 0.5};
    throw Error("bitmap paragraph: align must be left, right, center, centered or middle, got " + a);
}

bool isFormatField(std::string_view name) {
    return name == "fontSize" || name == "font" || name == "color" || name == "align" || name == "lineHeight";
}

}  // namespace

std::shared_ptr<BitmapParagraph> BitmapParagraph::create(Framework& fw, const Value& text, double width,
                                                          const Value& format, const engine::GroupRef& parent) {
    auto p = std::make_shared<BitmapParagraph>(fw);
    p->setAnchorChildren(true);
    p->text_ = text.isNil() ? std::string() : text.toText();
    p->width_ = width;
    p->setFormat(format);
    placeGroup(fw, p, parent);
    p->layout();
    decorate(fw, p);
    return p;
}

void BitmapParagraph::setFormat(const Value& format) {
    if (format.isTable()) {
        format_ = format.asTable();
    } else if (format.isNil() || format.isNumber()) {
        format_ = Table::make({{"fontSize", Value(format.asNumber(12))}});
    } else {
        throw Error(std::string("bitmap paragraph: the format must be a table or a font size, got a ") + format.typeName());
    }
}

std::shared_ptr<BitmapText> BitmapParagraph::line(size_t i) const {
    return std::dynamic_pointer_cast<BitmapText>(child(i));
}

void BitmapParagraph::layout() {
    while (numChildren() > 0) removeAt(numChildren() - 1);
    const Table& f = *format_;
    const Value font = f.get("font");
    if (!font.isTable()) throw Error("bitmap paragraph: the format's font must be a bitmap font record (fonts.bitmap)");
    const Anchors anchors = alignAnchors(f.get("align"));
    const double fontSize = f.get("fontSize").asNumber(12);
    const double lineHeight = f.get("lineHeight").asNumber(1);
    Value colour = f.get("color");
    if (colour.isNil()) colour = f.get("textColor");
    if (colour.isNil()) colour = Value("000");
    format_->set("color", colour);

    BitmapText::Options o;
    o.font = font.asTable();
    o.fontSize = fontSize;
    o.kerning = f.get("kerning").asNumber(0);
    o.shadowColor = f.get("shadowColor");
    const auto self = std::static_pointer_cast<engine::Group>(shared_from_this());
    const auto lines = breakLines(split(text_, " "), width_);
    for (size_t i = 0; i < lines.size(); ++i) {
        o.text = Value(lines[i]);
        auto line = BitmapText::create(fw_, o, self);
        line->set("anchorX", Value(anchors.x));
        line->set("anchorY", Value(anchors.y));
        line->set("x", Value(0));
        line->set("y", Value(fontSize * lineHeight * static_cast<double>(i + 1)));
    }
    recolour(colour);
}

void BitmapParagraph::recolour(const Value& colour) {
    const auto c = colourFromValue(colour);
    if (!c) return;
    for (size_t i = 0; i < numChildren(); ++i)
        if (auto l = line(i)) l->setFillColor(*c);
}

Value BitmapParagraph::get(std::string_view name) const {
    if (name == "text") return Value(text_);
    if (name == "width") return Value(width_);
    if (name == "format") return Value(format_);
    if (isFormatField(name)) return format_->get(name);
    return Group::get(name);
}

void BitmapParagraph::set(std::string_view name, const Value& v) {
    if (name == "text") {
        text_ = v.isNil() ? std::string() : v.toText();
        return layout();
    }
    if (name == "width") {
        width_ = v.asNumber(width_);
        return layout();
    }
    if (name == "format") {
        setFormat(v);
        return layout();
    }
    if (name == "color") {
        format_->set("color", v);
        return recolour(v);
    }
    if (name == "kerning") {
        console(fw_).banner(Value("warning"), Value("kerning bitmap paragraphs is WIP"));
        for (size_t i = 0; i < numChildren(); ++i)
            if (auto l = line(i)) l->setKerning(v.asNumber(0));
        return;
    }
    Group::set(name, v);
}

}  // namespace orbo
