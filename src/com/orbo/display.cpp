// com.orbo.display: the framework's constructors, removal and group insert in the `display`
// namespace; the platform's own stay in `display.cache`.
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/Paragraph.h"
#include "engine/bindings/DisplayBinding.h"
#include "engine/bindings/ObjectMethods.h"
#include "engine/bindings/ObjectValue.h"

namespace orbo {

namespace {

constexpr const char* kCached[] = {"newGroup",  "newSnapshot", "newImageGroup", "newLine",   "newCircle", "newRect",
                                   "newRoundedRect", "newImage", "newSprite",   "newImageRect", "newText", "remove"};
constexpr double kMagicWidth = 380, kMagicHeight = 570;

// A constructor's arguments after the optional parent.
struct Call {
    Args a;
    Value parent;
    size_t i = 0;
    const Value& at(size_t k) const { return engine::arg(a, i + k); }
    double numberOr(size_t k, double fallback) const {
        double d = fallback;
        return at(k).toNumber(d) ? d : fallback;
    }
};

Call withParentWhen(Args a, bool firstIsParent) {
    Call c{a, {}, 0};
    if (firstIsParent) {
        c.parent = engine::arg(a, 0);
        c.i = 1;
    }
    return c;
}
bool isNumber(const Value& v) { return v.isNumber(); }

Value platform(Framework& fw, const char* name, std::vector<Value> args) {
    const Value f = displayExtension(fw).cache->get(name);
    if (!f.isFunction()) throw Error(std::string("display.cache.") + name + " is missing");
    return (*f.asFunction())(Args(args));
}

// Anchors, the parent's insert (by name, so a scene group's own insert runs), decoration.
Value finish(Framework& fw, const Value& obj, const Call& c, size_t anchorAt) {
    setField(obj, "anchorX", c.numberOr(anchorAt, 0.5));
    setField(obj, "anchorY", c.numberOr(anchorAt + 1, 0.5));
    if (!c.parent.isNil()) callField(c.parent, "insert", {c.parent, obj});
    return decorate(fw, obj);
}

Value shapeFinish(Framework& fw, const Value& obj, const Call& c, size_t anchorAt, bool fill) {
    if (fill) installFillSetter(fw, obj);
    installStrokeSetter(fw, obj);
    return finish(fw, obj, c, anchorAt);
}

// Appends the path and its folder when one is given after it (else the path after the path rule,
// from the resources); returns the position of the argument after them.
size_t pathArgs(Framework& fw, const Call& c, std::vector<Value>& out) {
    if (engine::toBaseDir(c.at(1))) {
        out.push_back(c.at(0));
        out.push_back(c.at(1));
        return 2;
    }
    out.emplace_back(resourcePath(fw, c.at(0).toText()));
    return 1;
}

Value remembered(const Colour& c, bool withAlpha) {
    return op(
        [c, withAlpha](Args) {
            return Value(withAlpha ? Table::list({c.r, c.g, c.b, c.a}) : Table::list({c.r, c.g, c.b}));
        },
        withAlpha ? "getFillColor" : "getStrokeColor");
}

}  // namespace

DisplayExtensionState& displayExtension(Framework& fw) { return fw.loaded<DisplayExtensionState>("com.orbo.display"); }

std::string resourcePath(Framework& fw, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path.substr(1);
    const Value base = fw.global("BASE_DIRECTORY");
    if (base.isString() && !base.asString().empty()) return base.asString() + path;
    return path;
}

std::optional<Colour> setFillColour(const Value& object, Args colourArgs) {
    const auto c = colourFromArgs(colourArgs);
    const engine::ObjectRef o = engine::toObject(object);
    if (!c || !o) return std::nullopt;
    if (!engine::setObjectFill(*o, engine::Color{c->r, c->g, c->b, c->a}))
        throw Error(std::string("setFillColor: a ") + o->typeName() + " has no fill colour");
    setField(object, "getFillColor", remembered(*c, true));
    return c;
}

std::optional<Colour> setStrokeColour(const Value& object, Args colourArgs) {
    const auto c = colourFromArgs(colourArgs);
    const engine::ObjectRef o = engine::toObject(object);
    if (!c || !o) return std::nullopt;
    if (!engine::setObjectStroke(*o, engine::Color{c->r, c->g, c->b, 1}))
        throw Error(std::string("setStrokeColor: a ") + o->typeName() + " has no stroke");
    setField(object, "getStrokeColor", remembered(*c, false));
    return c;
}

void installFillSetter(Framework& fw, const Value& object) { setField(object, "setFillColor", displayExtension(fw).fillSetter); }
void installStrokeSetter(Framework& fw, const Value& object) {
    setField(object, "setStrokeColor", displayExtension(fw).strokeSetter);
}
void installGroupInsert(Framework& fw, const Value& group) { setField(group, "insert", displayExtension(fw).groupInsert); }

void insertIntoGroup(Framework& fw, Args a) {
    const Value& group = engine::arg(a, 0);
    size_t first = 1, last = a.size();
    Value reset;
    if (last > first && a[last - 1].isBool()) reset = a[--last];
    Value position;
    if (last > first && a[first].isNumber()) position = a[first++];
    const engine::MethodTable& methods = *fw.engine().display().methods();
    const Value insert = *methods.find("insert");
    for (size_t k = first; k < last; ++k) {
        const Value& child = a[k];
        if (child.isNil()) continue;
        if (position.isNil()) insert.asFunction()->call({group, child, reset});
        else insert.asFunction()->call({group, position, child, reset});
        if (reset.truthy() && !getField(child, "text").isNil()) {
            setField(child, "xScale", 0.5);
            setField(child, "yScale", 0.5);
        }
    }
}

Value newGroup(Framework& fw, Args children) {
    const Value g = platform(fw, "newGroup", {});
    installGroupInsert(fw, g);
    for (const Value& child : children)
        if (!child.isNil()) callField(g, "insert", {g, child});
    return decorate(fw, g);
}

Value newSnapshot(Framework& fw, Args args) {
    const Value s = platform(fw, "newSnapshot", std::vector<Value>(args.begin(), args.end()));
    for (const char* inner : {"group", "canvas"})
        if (Value g = getField(s, inner); engine::toGroup(g)) installGroupInsert(fw, g);
    return decorate(fw, s);
}

Value newRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const Value r = platform(fw, "newRect", {c.at(0), c.at(1), c.at(2), c.at(3)});
    return shapeFinish(fw, r, c, 4, true);
}

// For shapes made at the origin: anchored, then moved to (x, y), the call's first two arguments.
const Value& anchoredThenMoved(const Value& obj, const Call& c, size_t anchorAt) {
    setField(obj, "anchorX", c.numberOr(anchorAt, 0.5));
    setField(obj, "anchorY", c.numberOr(anchorAt + 1, 0.5));
    setField(obj, "x", c.numberOr(0, 0));
    setField(obj, "y", c.numberOr(1, 0));
    return obj;
}

Value newRoundedRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const Value r = platform(fw, "newRoundedRect", {0, 0, c.at(2), c.at(3), c.at(4)});
    return shapeFinish(fw, anchoredThenMoved(r, c, 5), c, 5, true);
}

Value newCircle(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const Value r = platform(fw, "newCircle", {0, 0, c.at(2)});
    return shapeFinish(fw, anchoredThenMoved(r, c, 3), c, 3, true);
}

Value newLine(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const Value l = platform(fw, "newLine", {c.at(0), c.at(1), c.at(2), c.at(3)});
    return shapeFinish(fw, l, c, 4, false);
}

Value newImage(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !engine::arg(a, 0).isString());
    std::vector<Value> args;
    const size_t next = pathArgs(fw, c, args);
    const Value img = platform(fw, "newImage", args);
    // A coordinate that is no number (a caller's flag) leaves the image at 0: callers of that kind
    // place it themselves.
    setField(img, "x", c.numberOr(next, 0));
    setField(img, "y", c.numberOr(next + 1, 0));
    return finish(fw, img, c, next + 2);
}

Value newImageRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !engine::arg(a, 0).isString());
    std::vector<Value> args;
    const size_t next = pathArgs(fw, c, args);
    args.emplace_back(c.numberOr(next, kMagicWidth));
    args.emplace_back(c.numberOr(next + 1, kMagicHeight));
    const Value img = platform(fw, "newImageRect", args);
    installFillSetter(fw, img);
    return finish(fw, img, c, next + 2);
}

Value newSprite(Framework& fw, Args a) {
    const Call c = withParentWhen(a, engine::toGroup(engine::arg(a, 0)) != nullptr);
    const Value s = platform(fw, "newSprite", {c.at(0), c.at(1)});
    return finish(fw, s, c, 2);
}

Value newText(Framework& fw, Args a) {
    const Call c = withParentWhen(a, engine::toGroup(engine::arg(a, 0)) != nullptr);
    Value text;
    Value font;
    if (c.at(0).isTable() && !engine::toObject(c.at(0))) {
        const TableRef& options = c.at(0).asTable();
        text = platform(fw, "newText", {c.at(0)});
        installFillSetter(fw, text);
        font = options->get("font");
        setField(text, "anchorX", options->get("ax").asNumber(0.5));
        setField(text, "anchorY", options->get("ay").asNumber(0.5));
        setField(text, "font", font.isTable() ? font.asTable()->get("name") : font);
        setField(text, "xOffset", 0);
        setField(text, "yOffset", 0);
        if (!c.parent.isNil()) callField(c.parent, "insert", {c.parent, text});
        return decorate(fw, text);
    }
    // Without a width in the width position, font, size and anchors move up.
    const bool sized = c.at(3).isNumber();
    const size_t fontAt = sized ? 5 : 3;
    font = c.at(fontAt);
    double xOffset = 0, yOffset = 0;
    Value fontName = font;
    if (font.isTable()) {
        fontName = font.asTable()->get("name");
        xOffset = font.asTable()->get("xOffset").asNumber(0);
        yOffset = font.asTable()->get("yOffset").asNumber(0);
    }
    std::vector<Value> args{c.at(0), c.at(1), c.at(2)};
    if (sized) {
        args.push_back(c.at(3));
        args.push_back(c.at(4));
    }
    args.push_back(fontName);
    args.push_back(c.at(fontAt + 1));
    text = platform(fw, "newText", args);
    decorate(fw, text);
    installFillSetter(fw, text);
    setField(text, "anchorX", c.numberOr(fontAt + 2, 0.5));
    setField(text, "anchorY", c.numberOr(fontAt + 3, 0.5));
    setField(text, "x", c.numberOr(1, 0));
    setField(text, "y", c.numberOr(2, 0));
    setField(text, "font", fontName);
    setField(text, "xOffset", xOffset);
    setField(text, "yOffset", yOffset);
    // The offsets shift where the text is drawn; its x and y stay as the caller set them.
    engine::toObject(text)->setDrawShift(xOffset, yOffset);
    if (!c.parent.isNil()) callField(c.parent, "insert", {c.parent, text});
    return text;
}

void removeObjects(Framework& fw, Args objects) {
    const Value remove = displayExtension(fw).cache->get("remove");
    for (const Value& v : objects) {
        const engine::ObjectRef o = engine::toObject(v);
        if (!o || !o->isLive()) continue;
        if (auto p = o->parent(); p && !p->isLive()) continue;
        remove.asFunction()->call({v});
    }
}

namespace modules {

engine::Value display(Framework& fw) {
    auto& st = fw.emplace<DisplayExtensionState>();
    const TableRef ns = fw.engineNamespace("display");
    st.cache = Table::make();
    for (const char* name : kCached) st.cache->set(Value(name), ns->get(name));
    Framework* f = &fw;
    st.fillSetter = op(
        [](Args a) {
            setFillColour(engine::arg(a, 0), a.subspan(std::min<size_t>(1, a.size())));
            return Value();
        },
        "setFillColor");
    st.strokeSetter = op(
        [](Args a) {
            setStrokeColour(engine::arg(a, 0), a.subspan(std::min<size_t>(1, a.size())));
            return Value();
        },
        "setStrokeColor");
    st.groupInsert = op(
        [f](Args a) {
            insertIntoGroup(*f, a);
            return Value();
        },
        "insert");
    // Decoration comes from displayMethods, loaded now so that its body ran before any object.
    displayMethodsState(fw);

    auto ops = Table::make();
    ops->set("cache", Value(st.cache));
    auto def = [&](const char* name, Value (*fn)(Framework&, Args)) {
        ops->set(name, op([f, fn](Args a) { return fn(*f, a); }, std::string("display.") + name));
    };
    def("newGroup", newGroup);
    def("newSnapshot", newSnapshot);
    def("newRect", newRect);
    def("newRoundedRect", newRoundedRect);
    def("newCircle", newCircle);
    def("newLine", newLine);
    def("newImage", newImage);
    def("newImageRect", newImageRect);
    def("newSprite", newSprite);
    def("newText", newText);
    def("newParagraph", newParagraph);
    ops->set("remove", op(
                           [f](Args a) {
                               removeObjects(*f, a);
                               return Value();
                           },
                           "display.remove"));
    return addToEngineNamespace(fw, "display", ops);
}

}  // namespace modules

}  // namespace orbo
