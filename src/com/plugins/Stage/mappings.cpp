// com.plugins.Stage.mappings: the element factories of typed scene entries, one operation per
// element type (image, circle, rect, text, bitmapText, group), each called with the entry and
// returning the new display object on the stage, or nothing when the entry builds no element.
// Every factory passes the entry's `anchorX` and `anchorY` (0.5 each by default) where the
// element takes them; colours are colour text or a list of channels (0-255 or fractions).
// An image from an atlas object plays the clip named by `clip` (with the entry's `time` and
// `loopCount` as its sequence settings when it gives them) or shows the still named by `still`;
// an atlas given by name is opened with `atlas` first.
#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/Colour.h"
#include "com/orbo/Framework.h"
#include "com/plugins/Plugins.h"
#include "com/plugins/Stage/ObjectValues.h"

namespace orbo::plugins {

namespace {

using engine::Value;

struct Anchors {
    Value x, y;  // as the entry gives them
    double ax() const { return x.asNumber(0.5); }
    double ay() const { return y.asNumber(0.5); }
};

Anchors anchorsOf(const Table& e) { return {e.get("anchorX"), e.get("anchorY")}; }

void anchor(engine::DisplayObject& o, const Anchors& a) {
    o.setAnchorX(a.ax());
    o.setAnchorY(a.ay());
}

// The entry's colour; a list gives alpha from its fourth channel unless `rgbOnly`.
std::optional<Colour> colourOf(const Value& v, bool rgbOnly) {
    if (v.isString()) return colourFromText(v.asString());
    if (!v.isTable()) return std::nullopt;
    std::vector<Value> channels = v.asTable()->items();
    if (rgbOnly && channels.size() > 3) channels.resize(3);
    return colourFromArgs(engine::Args(channels.data(), channels.size()));
}

engine::Color engineColour(const std::optional<Colour>& c) {
    if (!c) return engine::Color{1, 1, 1, 1};
    return engine::Color{c->r, c->g, c->b, c->a};
}

void paint(engine::Shape& shape, const Table& e) {
    shape.setFillColor(engineColour(colourOf(e.get("color"), false)));
    if (const Value stroke = e.get("strokeColor"); !stroke.isNil())
        if (auto c = colourOf(stroke, false)) shape.setStrokeColor(engine::Color{c->r, c->g, c->b, 1});
}

std::string resourcePath(const Value& path) {
    std::string p = path.toText();
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    return p;
}

// An operation value called the way scene code calls it: a function, or a callable table.
Value callCallable(const Value& f, std::initializer_list<Value> args) {
    if (f.isFunction()) return f.asFunction()->call(args);
    if (f.isTable()) return f.asTable()->callWith(engine::Args(args.begin(), args.size()));
    return {};
}

Value fromSheet(Framework& fw, const Table& e, const Anchors& a) {
    Value sheet = e.get("sheet");
    if (sheet.isString()) sheet = callCallable(fw.global("atlas"), {sheet});
    if (!sheet.isTable()) return {};
    Value made;
    if (const Value clip = e.get("clip"); !clip.isNil()) {
        Value options;
        if (!e.get("time").isNil() || !e.get("loopCount").isNil())
            options = Value(Table::make({{"time", e.get("time")}, {"loopCount", e.get("loopCount")}}));
        made = callField(sheet, "clip", {sheet, clip, options, a.x, a.y});
    } else {
        made = callField(sheet, "still", {sheet, e.get("still"), a.x, a.y});
    }
    auto object = engine::toObject(made);
    if (!object) return {};
    if (!a.x.isNil() || !a.y.isNil()) {
        object->set("anchorChildren", true);
        anchor(*object, a);
    }
    return made;
}

Value frameAnimation(Framework& fw, const Table& e) {
    const std::string base = resourcePath(e.get("path"));
    auto files = Table::make();
    for (const auto& frame : e.get("frames").asTable()->items()) files->append(Value(base + "-" + frame.toText() + ".png"));
    const Value module = fw.require("com.tandro.MovieClip");
    const Value clip = callField(module, "newAnim", {Value(files)});
    setField(clip, "loop", e.get("loop").isNil() ? Value(0) : e.get("loop"));
    if (const Value delay = e.get("delay"); !delay.isNil()) {
        const int repeats = static_cast<int>(e.get("repeats").asNumber(1));
        fw.engine().timers().after(
            delay.asNumber(), [clip](const engine::TimerEvent&) { callField(clip, "play", {clip}); }, repeats < 1 ? 1 : repeats);
    } else {
        callField(clip, "play", {clip});
    }
    return clip;
}

Value image(Framework& fw, const TableRef& entry) {
    const Table& e = *entry;
    const Anchors a = anchorsOf(e);
    if (!e.get("sheet").isNil()) return fromSheet(fw, e, a);
    if (e.get("frames").isTable()) return frameAnimation(fw, e);
    auto& display = fw.engine().display();
    std::shared_ptr<engine::Image> img;
    if (const Value w = e.get("width"); !w.isNil())
        img = display.newImageRect(resourcePath(e.get("path")), engine::BaseDir::Resource, w.asNumber(), e.get("height").asNumber(w.asNumber()));
    else
        img = display.newImage(resourcePath(e.get("path")), engine::BaseDir::Resource);
    anchor(*img, a);
    return Value(img);
}

Value circle(Framework& fw, const TableRef& entry) {
    auto c = fw.engine().display().newCircle(0, 0, entry->get("radius").asNumber());
    anchor(*c, anchorsOf(*entry));
    paint(*c, *entry);
    return Value(c);
}

Value rect(Framework& fw, const TableRef& entry) {
    const Table& e = *entry;
    auto& display = fw.engine().display();
    const double w = e.get("width").asNumber(), h = e.get("height").asNumber();
    std::shared_ptr<engine::Shape> r;
    if (const Value radius = e.get("cornerRadius"); !radius.isNil())
        r = display.newRoundedRect(0, 0, w, h, radius.asNumber());
    else
        r = display.newRect(0, 0, w, h);
    anchor(*r, anchorsOf(e));
    paint(*r, e);
    return Value(engine::ObjectRef(r));
}

Value text(Framework& fw, const TableRef& entry) {
    Table& e = *entry;
    const Anchors a = anchorsOf(e);
    if (const Value width = e.get("width"); !width.isNil()) {
        const Value newParagraph = fw.engineNamespace("display")->get("newParagraph");
        if (!newParagraph.isFunction())
            throw Error("Stage: a text entry with a width is a paragraph, and display.newParagraph is not there");
        const Value paragraph = newParagraph.asFunction()->call({e.get("text"), width, Value(entry)});
        if (auto object = engine::toObject(paragraph)) {
            object->set("anchorChildren", true);
            anchor(*object, a);
        }
        e.set("width", Value());  // the paragraph's width counts characters: not copied onto it
        return paragraph;
    }
    engine::TextDef def;
    def.text = e.get("text").toText();
    const Value font = e.get("font");
    def.font = font.isTable() ? getField(font, "name").toText() : (font.isString() ? font.asString() : "");
    def.fontSize = e.get("fontSize").asNumber(24);
    auto t = fw.engine().display().newText(def);
    anchor(*t, a);
    t->setFillColor(engineColour(colourOf(e.get("color"), true)));
    return Value(t);
}

Value bitmapText(Framework& fw, const TableRef& entry) {
    const Value newBitmapText = fw.engineNamespace("display")->get("newBitmapText");
    if (!newBitmapText.isFunction())
        throw Error("Stage: a bitmap text entry needs display.newBitmapText, which registering a bitmap font adds");
    const Value made = newBitmapText.asFunction()->call({Value(entry)});
    const Value colour = entry->get("color");
    if (colour.isString()) {
        callField(made, "setFillColor", {made, colour});
    } else {
        const auto c = colourOf(colour, false);
        const Colour fill = c ? *c : Colour{1, 1, 1, 1};
        callField(made, "setFillColor", {made, fill.r, fill.g, fill.b, fill.a});
    }
    return made;
}

Value group(Framework& fw, const TableRef&) { return Value(engine::ObjectRef(fw.engine().display().newGroup())); }

}  // namespace

engine::Value stageMappings(Framework& fw) {
    using Factory = Value (*)(Framework&, const TableRef&);
    static const std::pair<const char*, Factory> factories[] = {
        {"image", image}, {"circle", circle}, {"rect", rect}, {"text", text}, {"bitmapText", bitmapText}, {"group", group},
    };
    auto module = Table::make();
    Framework* fwp = &fw;
    for (const auto& [name, factory] : factories) {
        module->set(name, op(
                              [fwp, factory](engine::Args a) -> Value {
                                  const Value& entry = engine::arg(a, 0);
                                  if (!entry.isTable()) throw Error("Stage mappings: an element is made from an entry table");
                                  return factory(*fwp, entry.asTable());
                              },
                              std::string("Stage.mappings.") + name));
    }
    return Value(module);
}

}  // namespace orbo::plugins
