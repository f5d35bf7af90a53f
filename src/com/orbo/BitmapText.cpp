/*
 * Lays a string out as a row of glyph images and makes the text object stand in for that row.
 * create fills the row's fields, puts the row under the text object, installs the methods and
 * calls setText. setText and setKerning both store their value on the row and run layout, which
 * rebuilds all glyphs from the row's fields and from fill_. get and set deal with a few names and
 * the text object's own fields first, then pass the rest to the row.
 */
#include "com/orbo/BitmapText.h"

#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Fonts.h"
#include "com/orbo/GlyphNames.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace orbo {

namespace {

engine::Color toColor(const Colour& c) { return {c.r, c.g, c.b, c.a}; }

std::string textOf(const Value& v) { return v.isNil() ? std::string() : v.toText(); }

std::string fontName(const TableRef& font) { return font->get("name").toText(); }

}  // namespace

BitmapText::BitmapText(Framework& fw, engine::GroupRef row) : fw_(fw), row_(std::move(row)) {}

BitmapText::Options BitmapText::optionsFrom(const Value& table) {
    if (!table.isTable()) throw Error(std::string("newBitmapText: the options must be a table, got a ") + table.typeName());
    Options o;
    o.text = table["text"];
    const Value font = table["font"];
    if (!font.isTable())
        throw Error(std::string("newBitmapText: the option font must be a bitmap font record (fonts.bitmap), got a ") +
                    font.typeName());
    o.font = font.asTable();
    o.fontSize = table["fontSize"].asNumber(12);
    o.kerning = table["kerning"].asNumber(0);
    o.shadowColor = table["shadowColor"];
    return o;
}

std::shared_ptr<BitmapText> BitmapText::create(Framework& fw, const Options& options, const engine::GroupRef& parent) {
    if (!options.font) throw Error("newBitmapText: no font given (a bitmap font record, from fonts.bitmap)");
    auto row = std::make_shared<engine::Group>();
    row->setAnchorChildren(true);
    row->setAnchorX(1);
    row->setAnchorY(1);
    // The glyphs are laid out at a nominal size of 12 and the row is scaled as a whole: font size
    // 18 gives 1.5, which stretches the spacing between glyphs too.
    row->setXScale(options.fontSize / 12);
    row->setYScale(options.fontSize / 12);
    // layout reads these fields, so they must be on the row before the setText call below.
    row->fields().set("font", Value(options.font));
    row->fields().set("kerningValue", Value(options.kerning));
    if (!options.shadowColor.isNil()) row->fields().set("shadowColor", options.shadowColor);

    auto text = std::make_shared<BitmapText>(fw, row);
    auto& display = fw.engine().display();
    display.add(text, parent);
    display.add(row, text);
    text->installMethods();
    text->setText(options.text);
    decorate(fw, Value(text));
    return text;
}

void BitmapText::installMethods() {
    // The operations are stored in this object's own fields. A shared pointer captured there would
    // make the object keep itself alive, so they hold a weak one and do nothing once the text is
    // gone.
    std::weak_ptr<BitmapText> weak = std::static_pointer_cast<BitmapText>(shared_from_this());
    auto& own = fields();
    // The text object's own (installing through set() would reach the row).
    own.set("insert", displayExtension(fw_).groupInsert);
    own.set("setText", op([weak](Args a) {
        if (auto t = weak.lock()) t->setText(engine::arg(afterSelf(a), 0));
        return Value();
    }, "bitmap text setText"));
    own.set("setKerning", op([weak](Args a) {
        if (auto t = weak.lock()) t->setKerning(engine::arg(afterSelf(a), 0).asNumber(0));
        return Value();
    }, "bitmap text setKerning"));
    own.set("setFillColor", op([weak](Args a) {
        if (auto t = weak.lock())
            if (auto c = colourFromArgs(afterSelf(a))) t->setFillColor(*c);
        return Value();
    }, "bitmap text setFillColor"));
}

void BitmapText::setText(const Value& text) {
    // Stored as text even when a number or nil comes in, so layout and text() can read it back as
    // a string; nil becomes the empty string and gives an empty row.
    row_->fields().set("text", Value(textOf(text)));
    layout();
}

void BitmapText::setKerning(double kerningValue) {
    row_->fields().set("kerningValue", Value(kerningValue));
    layout();
}

void BitmapText::setFillColor(const Colour& c) {
    // fill_ is what layout uses for glyphs made later; the loop below colours only those already
    // in the row.
    fill_ = c;
    // The operation holds its own copy of the colour, so each call installs a new one. It sits on
    // the row, where a read of getFillColor on the text object arrives through get.
    row_->fields().set("getFillColor", op([c](Args) { return Value(Table::list({c.r, c.g, c.b, c.a})); },
                                          "bitmap text getFillColor"));
    for (const auto& glyph : row_->children())
        if (auto image = std::dynamic_pointer_cast<engine::Image>(glyph); image && !glyph->fields().has(Value(kShadowField)))
            image->setFillColor(toColor(c));
}

void BitmapText::layout() {
    auto& f = row_->fields();
    while (row_->numChildren() > 0) row_->removeAt(row_->numChildren() - 1);

    const Value fontValue = f.get("font");
    if (!fontValue.isTable()) throw Error(std::string("bitmap text: the font is not a bitmap font record but a ") + fontValue.typeName());
    const TableRef& font = fontValue.asTable();
    const auto sheet = atlasHandle(font->get("sheet"));
    if (!sheet) throw Error("bitmap font " + fontName(font) + " has no glyph sheet (an atlas handle)");
    // The font's own kerning and the text's are added, in units before the row's scale: 2 and 1
    // give 3, which shows as 6 at font size 24.
    const double spacing = font->get("kerning").asNumber(0) + f.get("kerningValue").asNumber(0);
    const std::optional<Colour> shadow = colourFromValue(f.get("shadowColor"));
    const Fonts& registry = fonts(fw_);

    const std::string text = f.get("text").toText();
    engine::Bounds placed = engine::Bounds::none();  // of every glyph so far, hidden ones included
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string name = glyphName(c, sheet->index());
        // Each glyph starts one spacing after the total width so far. With glyphs 10 wide and a
        // spacing of 2, the first is at 0, the second at 12 and the third at 24, since the first
        // two together are 22 wide.
        const double x = i == 0 ? 0 : placed.width() + spacing;
        const double y = registry.offset(c);
        // A glyph the sheet cannot show (not even by partial name) is skipped.
        auto place = [&](bool isShadow) {
            auto glyph = sheet->still(name, 0, 0.5, row_);
            if (!glyph) return false;
            glyph->setPosition(x, y);
            // A space is hidden, not left out, so its bounds still count below and keep the gap
            // between words.
            if (c == ' ') glyph->setVisible(false);
            if (isShadow) {
                glyph->fields().set(kShadowField, true);
                glyph->setFillColor(toColor(*shadow));
            } else {
                // Over a shadow the glyph is shown smaller, so the full-size shadow shows around it.
                if (shadow) {
                    glyph->setXScale(glyph->xScale() * 0.8);
                    glyph->setYScale(glyph->yScale() * 0.8);
                }
                if (fill_) glyph->setFillColor(toColor(*fill_));
            }
            // The bounds are mapped through the glyph's own transform, so its position and scale
            // count. A glyph shrunk over its shadow adds no width: the full-size shadow has
            // already claimed it.
            placed.include(glyph->localTransform().map(glyph->localBounds()));
            return true;
        };
        // The shadow goes into the row first so that the glyph is drawn over it. Both use the same
        // frame name, so when the shadow cannot be made the glyph is not tried.
        if (shadow && !place(true)) continue;
        place(false);
    }
}

Value BitmapText::get(std::string_view name) const {
    if (name == "child") return Value(engine::ObjectRef(row_));
    // The text object's own fields win over its method table, and both win over the row, so a row
    // field with the same name as one of these cannot be read from here.
    if (const Value* own = fieldsRef()->find(name)) return *own;
    if (methods())
        if (const Value* m = methods()->find(name)) return *m;
    return row_->get(name);
}

void BitmapText::set(std::string_view name, const Value& v) {
    if (name == "text") return setText(v);
    if (name == "kerning") return setKerning(v.asNumber(0));
    if (name == "child") return;
    // Only a name the text object already holds is overwritten here. A new name goes to the row,
    // where get finds it again.
    if (fieldsRef()->find(name)) return fields().set(Value(name), v);
    row_->set(name, v);
}

}  // namespace orbo
