// com.plugins.Stage.mappings: the element factories of typed scene entries, one operation per
// element type (image, circle, rect, text, bitmapText, group), each called with the entry and
// returning the new display object, or nothing when the entry builds no element. Elements are
// made by the constructors of the `display` namespace, by name (the framework's, once the display
// extension is loaded: decorated, with colour setters), passing the entry's `anchorX` and
// `anchorY` (0.5 each by default) where a constructor takes them. Colours are colour text or a
// list of channels (0-255 or fractions), handed to the object's own setFillColor and
// setStrokeColor as fractions.
// An image from an atlas object plays the clip named by `clip` (with the entry's `time` and
// `loopCount` as its sequence settings when it gives them) or shows the still named by `still`;
// an atlas given by name is opened with `atlas` first.
#include <string>

#include "com/orbo/Access.h"
#include "com/orbo/Colour.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "com/plugins/Stage/ObjectValues.h"
#include "engine/app/Engine.h"

namespace orbo::modules {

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

// The `display` namespace's constructor of that name, called with the arguments.
Value construct(Framework& fw, const char* name, std::initializer_list<Value> args) {
    const Value f = fw.engineNamespace("display")->get(name);
    if (!f.isFunction()) throw Error(std::string("Stage: elements of this kind need display.") + name);
    return f.asFunction()->call(args);
}

void fill(const Value& object, const Colour& c) { callField(object, "setFillColor", {object, c.r, c.g, c.b, c.a}); }

// Fill `color` (opaque white by default), outline `strokeColor` when given.
void paint(const Value& shape, const Table& e) {
    const auto c = colourOf(e.get("color"), false);
    fill(shape, c ? *c : Colour{1, 1, 1, 1});
    if (const auto stroke = colourOf(e.get("strokeColor"), false))
        callField(shape, "setStrokeColor", {shape, stroke->r, stroke->g, stroke->b});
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
    const std::string base = resourcePath(fw, e.get("path").toText());
    auto files = Table::make();
    for (const auto& frame : e.get("frames").asTable()->items()) files->append(Value(base + "-" + frame.toText() + ".png"));
    const Value module = fw.require("com.tandro.MovieClip");
    const Value clip = callField(module, "newAnim", {Value(files)});
    decorate(fw, clip);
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
    const Value path = e.get("path");
    if (const Value w = e.get("width"); !w.isNil()) {
        const Value h = e.get("height").isNil() ? w : e.get("height");
        return construct(fw, "newImageRect", {path, w, h, Value(a.ax()), Value(a.ay())});
    }
    return construct(fw, "newImage", {path, 0, 0, Value(a.ax()), Value(a.ay())});
}

Value circle(Framework& fw, const TableRef& entry) {
    const Anchors a = anchorsOf(*entry);
    const Value c = construct(fw, "newCircle", {0, 0, entry->get("radius"), Value(a.ax()), Value(a.ay())});
    paint(c, *entry);
    return c;
}

Value rect(Framework& fw, const TableRef& entry) {
    const Table& e = *entry;
    const Anchors a = anchorsOf(e);
    const Value w = e.get("width"), h = e.get("height");
    const Value r = e.get("cornerRadius").isNil()
                        ? construct(fw, "newRect", {0, 0, w, h, Value(a.ax()), Value(a.ay())})
                        : construct(fw, "newRoundedRect", {0, 0, w, h, e.get("cornerRadius"), Value(a.ax()), Value(a.ay())});
    paint(r, e);
    return r;
}

Value text(Framework& fw, const TableRef& entry) {
    Table& e = *entry;
    const Anchors a = anchorsOf(e);
    if (const Value width = e.get("width"); !width.isNil()) {
        const Value paragraph = construct(fw, "newParagraph", {e.get("text"), width, Value(entry)});
        if (auto object = engine::toObject(paragraph)) {
            object->set("anchorChildren", true);
            anchor(*object, a);
        }
        e.set("width", Value());  // the paragraph's width counts characters: not copied onto it
        return paragraph;
    }
    const Value fontSize = e.get("fontSize").isNil() ? Value(24) : e.get("fontSize");
    const Value t = construct(fw, "newText", {e.get("text").toText(), 0, 0, e.get("font"), fontSize, Value(a.ax()), Value(a.ay())});
    const auto c = colourOf(e.get("color"), true);
    fill(t, c ? *c : Colour{1, 1, 1, 1});
    return t;
}

Value bitmapText(Framework& fw, const TableRef& entry) {
    // display.newBitmapText comes with the first bitmap font registered.
    const Value made = construct(fw, "newBitmapText", {Value(entry)});
    const auto c = colourOf(entry->get("color"), false);
    fill(made, c ? *c : Colour{1, 1, 1, 1});
    return made;
}

Value group(Framework& fw, const TableRef&) { return construct(fw, "newGroup", {}); }

}  // namespace

engine::Value plugins_Stage_mappings(Framework& fw) {
    using Factory = Value (*)(Framework&, const TableRef&);
    static const std::pair<const char*, Factory> factories[] = {
        {"image", image}, {"circle", circle}, {"rect", rect}, {"text", text}, {"bitmapText", bitmapText}, {"group", group},
    };
    auto module = Table::make();
    Framework* fwp = &fw;
    for (const auto& [name, factory] : factories) {
        module->set(name, op(
                              [fwp, factory = factory](engine::Args a) -> Value {
                                  const Value& entry = engine::arg(a, 0);
                                  if (!entry.isTable()) throw Error("Stage mappings: an element is made from an entry table");
                                  return factory(*fwp, entry.asTable());
                              },
                              std::string("Stage.mappings.") + name));
    }
    return Value(module);
}

}  // namespace orbo::modules
