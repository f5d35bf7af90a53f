// com.orbo.display: the framework's constructors, removal and group insert in the `display`
// namespace; the platform's own stay in `display.cache`.
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/Paragraph.h"
#include "engine/app/Engine.h"
#include "engine/bindings/DisplayBinding.h"
#include "engine/bindings/ObjectMethods.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"

namespace orbo {

namespace {

// Builds the `display` namespace functions that scripts call with positional arguments. Each
// shape, image, sprite or text constructor splits off an optional parent, reads the rest into a
// definition record and passes it to the overload that takes that record. The colour setters,
// group insert and removal call through to the engine or to the platform functions saved in
// `DisplayExtensionState`. The module body at the end fills that state first, because the
// functions above read it when they run, and then adds the new functions to the namespace.
constexpr const char* kCached[] = {"newGroup",  "newSnapshot", "newImageGroup", "newLine",   "newCircle", "newRect",
                                   "newRoundedRect", "newImage", "newSprite",   "newImageRect", "newText", "remove"};
// The size newImageRect falls back to when its width or height is missing or is no number.
constexpr double kMagicWidth = 380, kMagicHeight = 570;

// A constructor's arguments after the optional parent.
struct Call {
    Args a;
    Value parent;
    // Offset of the first argument after the parent: 1 when a parent was split off, otherwise 0.
    // `at` and `numberOr` add it, so constructors count positions as if no parent had been passed.
    size_t i = 0;
    const Value& at(size_t k) const { return engine::arg(a, i + k); }
    // The lenient reading: whatever does not convert to a number gives the fallback without an
    // error. Required arguments go through `number` instead, which throws.
    double numberOr(size_t k, double fallback) const {
        double d = fallback;
        return at(k).toNumber(d) ? d : fallback;
    }
};

// The caller decides what counts as a parent, as the test differs by constructor. For
// newRect(group, 10, 20, 30, 40) the first value is no number, so `parent` is the group, `i` is 1
// and at(0) is 10; for newRect(10, 20, 30, 40) `parent` stays nil and at(0) is again 10.
Call withParentWhen(Args a, bool firstIsParent) {
    Call c{a, {}, 0};
    if (firstIsParent) {
        c.parent = engine::arg(a, 0);
        c.i = 1;
    }
    return c;
}
bool isNumber(const Value& v) { return v.isNumber(); }

// Calls the function saved in the cache, not the one now in the namespace, which may be the
// framework's replacement and would lead back here.
Value platform(Framework& fw, const char* name, std::vector<Value> args) {
    const Value f = displayExtension(fw).cache->get(name);
    if (!f.isFunction()) throw Error(std::string("display.cache.") + name + " is missing");
    return (*f.asFunction())(Args(args));
}

// The platform's reading of a number argument.
double number(const char* op, const Value& v, const char* what) {
    double d = 0;
    if (!v.toNumber(d))
        throw std::invalid_argument(std::string("display.") + op + ": " + what + " must be a number, got " +
                                    (v.isString() ? "\"" + v.asString() + "\"" : v.toText()));
    return d;
}

// The image file and its folder when one is given after it (the file then kept as it is, and
// required to be a text); returns the position of the argument after them.
size_t pathArgs(const char* op, const Call& c, std::string& file, std::optional<engine::BaseDir>& dir) {
    // The assignment is intended: `dir` is filled and tested in one step. With a directory the
    // result is 2, without one it is 1, and callers add that to the position of each later
    // argument.
    if ((dir = engine::toBaseDir(c.at(1)))) {
        if (!c.at(0).isString())
            throw std::invalid_argument(std::string("display.") + op + ": the image file must be a text, got a " +
                                        c.at(0).typeName());
        file = c.at(0).asString();
        return 2;
    }
    file = c.at(0).toText();
    return 1;
}

Value object(const engine::ObjectRef& o) { return Value(o); }

// Makes a getter that returns a fresh list at each call, so a script that changes the list it got
// does not change the remembered colour. The stroke form leaves out the alpha, matching
// setStrokeColour, which ignores it.
Value remembered(const Colour& c, bool withAlpha) {
    return op(
        [c, withAlpha](Args) {
            return Value(withAlpha ? Table::list({c.r, c.g, c.b, c.a}) : Table::list({c.r, c.g, c.b}));
        },
        withAlpha ? "getFillColor" : "getStrokeColor");
}

}  // namespace

// The state exists once the module body has emplaced it under this module name; functions here
// fetch it at each use instead of keeping a copy.
DisplayExtensionState& displayExtension(Framework& fw) { return fw.loaded<DisplayExtensionState>("com.orbo.display"); }

// A leading slash means the path is already complete and loses just that slash: "/img/a.png"
// becomes "img/a.png". Otherwise BASE_DIRECTORY is put in front with no separator added, so
// "game/" and "a.png" give "game/a.png".
std::string resourcePath(Framework& fw, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path.substr(1);
    const Value base = fw.global("BASE_DIRECTORY");
    if (base.isString() && !base.asString().empty()) return base.asString() + path;
    return path;
}

// Returns nothing, and changes nothing, when the arguments form no colour or the value is no
// display object. An object that cannot take a fill is an error instead.
std::optional<Colour> setFillColour(const Value& object, Args colourArgs) {
    const auto c = colourFromArgs(colourArgs);
    const engine::ObjectRef o = engine::toObject(object);
    if (!c || !o) return std::nullopt;
    if (!engine::setObjectFill(*o, engine::Color{c->r, c->g, c->b, c->a}))
        throw Error(std::string("setFillColor: a ") + o->typeName() + " has no fill colour");
    // Comes after the engine accepted the colour, so a throw above leaves the earlier getter in
    // place.
    setField(object, "getFillColor", remembered(*c, true));
    return c;
}

// Works like setFillColour, except that the stroke is set with an alpha of 1 whatever alpha was
// given, and the getter yields three components.
std::optional<Colour> setStrokeColour(const Value& object, Args colourArgs) {
    const auto c = colourFromArgs(colourArgs);
    const engine::ObjectRef o = engine::toObject(object);
    if (!c || !o) return std::nullopt;
    if (!engine::setObjectStroke(*o, engine::Color{c->r, c->g, c->b, 1}))
        throw Error(std::string("setStrokeColor: a ") + o->typeName() + " has no stroke");
    setField(object, "getStrokeColor", remembered(*c, false));
    return c;
}

// Puts the one setter held in the extension state on the object, so objects share a single
// function value; the setter finds its object in its first argument.
void installFillSetter(Framework& fw, const Value& object) { setField(object, "setFillColor", displayExtension(fw).fillSetter); }
void installStrokeSetter(Framework& fw, const Value& object) {
    setField(object, "setStrokeColor", displayExtension(fw).strokeSetter);
}
void installGroupInsert(Framework& fw, const Value& group) { setField(group, "insert", displayExtension(fw).groupInsert); }

// Reads the optional parts from both ends. For insert(group, 2, a, b, true) the closing boolean
// becomes `reset` and `last` drops from 5 to 4, the number 2 becomes `position` and `first` moves
// from 1 to 2, which leaves a and b as the children.
void insertIntoGroup(Framework& fw, Args a) {
    const Value& group = engine::arg(a, 0);
    size_t first = 1, last = a.size();
    Value reset;
    if (last > first && a[last - 1].isBool()) reset = a[--last];
    Value position;
    if (last > first && a[first].isNumber()) position = a[first++];
    const engine::MethodTable& methods = *fw.engine().display().methods();
    // Taken from the platform's method table rather than from the group, whose own `insert` field
    // may be the function that led here; calling that one would recurse without end.
    const Value insert = *methods.find("insert");
    for (size_t k = first; k < last; ++k) {
        const Value& child = a[k];
        // A nil child is passed over, so a list of optional children may have gaps.
        if (child.isNil()) continue;
        if (position.isNil()) insert.asFunction()->call({group, child, reset});
        else insert.asFunction()->call({group, position, child, reset});
        if (reset.truthy() && !getField(child, "text").isNil()) {
            // Done after the insert, so that the insert's own handling of `reset` cannot overwrite
            // these scales. Having a `text` field is what marks the child here.
            setField(child, "xScale", 0.5);
            setField(child, "yScale", 0.5);
        }
    }
}

// The arguments are all children; no parent is split off, unlike in the constructors below.
Value newGroup(Framework& fw, Args children) {
    return Value(engine::ObjectRef{orbo::newGroup(fw, GroupDef{{}, std::vector<Value>(children.begin(), children.end())})});
}

// Hands its arguments unchanged to the platform. The two inner groups are made by the platform and
// not by newGroup, so they get the framework's insert here before the snapshot itself is
// decorated.
Value newSnapshot(Framework& fw, Args args) {
    const Value s = platform(fw, "newSnapshot", std::vector<Value>(args.begin(), args.end()));
    for (const char* inner : {"group", "canvas"})
        if (Value g = getField(s, inner); engine::toGroup(g)) installGroupInsert(fw, g);
    return decorate(fw, s);
}

// A first argument that is not a number is taken as the parent, nil included, so newRect(nil, 10,
// 20, 30, 40) is a rectangle without a parent. Position and size are required; the anchors default
// to 0.5, the middle.
Value newRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const char* op = "newRect";
    return object(orbo::newRect(fw, RectDef{c.parent, number(op, c.at(0), "x"), number(op, c.at(1), "y"),
                                             number(op, c.at(2), "the width"), number(op, c.at(3), "the height"),
                                             c.numberOr(4, 0.5), c.numberOr(5, 0.5)}));
}

// Unlike newRect, a missing or unreadable position becomes 0, while the width, height and corner
// radius still throw.
Value newRoundedRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const char* op = "newRoundedRect";
    return object(orbo::newRoundedRect(
        fw, RoundedRectDef{c.parent, c.numberOr(0, 0), c.numberOr(1, 0), number(op, c.at(2), "the width"),
                           number(op, c.at(3), "the height"), number(op, c.at(4), "the corner radius"), c.numberOr(5, 0.5),
                           c.numberOr(6, 0.5)}));
}

// Only the radius is required: newCircle(nil, nil, nil, 5) has a nil parent, lies at 0, 0 and has
// a radius of 5.
Value newCircle(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    return object(orbo::newCircle(fw, CircleDef{c.parent, c.numberOr(0, 0), c.numberOr(1, 0),
                                                 number("newCircle", c.at(2), "the radius"), c.numberOr(3, 0.5),
                                                 c.numberOr(4, 0.5)}));
}

// All four coordinates are required, since none of them has a fallback.
Value newLine(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !isNumber(engine::arg(a, 0)));
    const char* op = "newLine";
    return object(orbo::newLine(fw, LineDef{c.parent, number(op, c.at(0), "x1"), number(op, c.at(1), "y1"),
                                             number(op, c.at(2), "x2"), number(op, c.at(3), "y2"), c.numberOr(4, 0.5),
                                             c.numberOr(5, 0.5)}));
}

// A first argument that is not text is the parent. For newImage("a.png", 10, 20) `next` is 1, so x
// is 10 and y is 20; with a directory after the file `next` is 2 and the numbers are read one
// place later.
Value newImage(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !engine::arg(a, 0).isString());
    ImageDef def{c.parent, {}, {}};
    const size_t next = pathArgs("newImage", c, def.file, def.dir);
    // A coordinate that is no number (a caller's flag) leaves the image at 0: callers of that kind
    // place it themselves.
    def.x = c.numberOr(next, 0);
    def.y = c.numberOr(next + 1, 0);
    def.anchorX = c.numberOr(next + 2, 0.5);
    def.anchorY = c.numberOr(next + 3, 0.5);
    return object(orbo::newImage(fw, def));
}

// Takes a size where newImage takes a position, so the object's place is not among the arguments
// read here.
Value newImageRect(Framework& fw, Args a) {
    const Call c = withParentWhen(a, !engine::arg(a, 0).isString());
    ImageRectDef def{c.parent, {}, {}};
    const size_t next = pathArgs("newImageRect", c, def.file, def.dir);
    def.width = c.numberOr(next, kMagicWidth);
    def.height = c.numberOr(next + 1, kMagicHeight);
    def.anchorX = c.numberOr(next + 2, 0.5);
    def.anchorY = c.numberOr(next + 3, 0.5);
    return object(orbo::newImageRect(fw, def));
}

// Only a real group counts as the parent here. Any other first value is taken as the image sheet,
// and the check below rejects it if it is none.
Value newSprite(Framework& fw, Args a) {
    const Call c = withParentWhen(a, engine::toGroup(engine::arg(a, 0)) != nullptr);
    const engine::ImageSheetRef sheet = engine::toImageSheet(c.at(0));
    if (!sheet) throw std::invalid_argument(std::string("display.newSprite: expects an image sheet, got a ") + c.at(0).typeName());
    return object(orbo::newSprite(fw, SpriteDef{c.parent, sheet, engine::spriteSequences(c.at(1)), c.numberOr(2, 0.5),
                                                c.numberOr(3, 0.5)}));
}

Value newText(Framework& fw, Args a) {
    const Call c = withParentWhen(a, engine::toGroup(engine::arg(a, 0)) != nullptr);
    TextDef def;
    def.parent = c.parent;
    // A display object can itself be a table, so the second test keeps one from being read as an
    // options record.
    if (c.at(0).isTable() && !engine::toObject(c.at(0))) {
        // The options record as the platform reads it; its `ax` and `ay` are the anchors.
        const TableRef& o = c.at(0).asTable();
        def.text = o->get("text").isNil() ? std::string() : o->get("text").toText();
        def.x = o->get("x").asNumber(0);
        def.y = o->get("y").asNumber(0);
        def.width = o->get("width").asNumber(0);
        def.height = o->get("height").asNumber(0);
        const Value font = o->get("font");
        def.font = font.isTable() ? font.asTable()->get("name") : font;  // a record's offsets stay unused here
        // The fallback is the size the definition already holds, so a missing size keeps the
        // definition's default.
        def.fontSize = o->get("fontSize").asNumber(def.fontSize);
        if (Value al = o->get("align"); al.isString()) def.align = al.asString();
        // Kept apart from `def.parent`, which holds a group passed before the record. A `parent`
        // entry that is no group gives null.
        def.platformParent = engine::toGroup(o->get("parent"));
        def.anchorX = o->get("ax").asNumber(0.5);
        def.anchorY = o->get("ay").asNumber(0.5);
        return object(orbo::newText(fw, def));
    }
    // Without a width in the width position, font, size and anchors move up.
    const bool sized = c.at(3).isNumber();
    // With ("hi", 10, 20, font, 16) position 3 holds no number, so the font is at 3, the size at 4
    // and the anchors at 5 and 6. With ("hi", 10, 20, 200, 0, font, 16) the width is 200, the font
    // is at 5, the size at 6 and the anchors at 7 and 8.
    const size_t fontAt = sized ? 5 : 3;
    def.text = c.at(0).isNil() ? std::string() : c.at(0).toText();
    def.x = number("newText", c.at(1), "x");
    def.y = number("newText", c.at(2), "y");
    if (sized) {
        def.width = c.at(3).asNumber();
        def.height = c.numberOr(4, 0);
    }
    def.font = c.at(fontAt);
    // A font record stays whole in `def.font`; its name is looked up here just to see whether a
    // number stands in the font's place.
    const Value fontName = def.font.isTable() ? def.font.asTable()->get("name") : def.font;
    // The platform takes a number in the font's place for the size.
    def.fontSize = fontName.isNumber() ? fontName.asNumber() : c.numberOr(fontAt + 1, def.fontSize);
    def.anchorX = c.numberOr(fontAt + 2, 0.5);
    def.anchorY = c.numberOr(fontAt + 3, 0.5);
    return object(orbo::newText(fw, def));
}

// Uses the cached platform function because `display.remove` is this operation itself. Values that
// are no display objects, nil among them, are passed over.
void removeObjects(Framework& fw, Args objects) {
    const Value remove = displayExtension(fw).cache->get("remove");
    for (const Value& v : objects) {
        const engine::ObjectRef o = engine::toObject(v);
        // Tested right before each removal, so the effect of earlier removals in the same list is
        // seen. An object whose parent is no longer live is skipped as well.
        if (!o || !o->isLive()) continue;
        if (auto p = o->parent(); p && !p->isLive()) continue;
        remove.asFunction()->call({v});
    }
}

namespace modules {

engine::Value orbo_display(Framework& fw) {
    auto& st = fw.emplace<DisplayExtensionState>();
    const TableRef ns = fw.engineNamespace("display");
    st.cache = Table::make();
    // Must come before the new functions are added to the same namespace at the end; otherwise the
    // cache would hold the framework's functions, and those would call themselves.
    for (const char* name : kCached) st.cache->set(Value(name), ns->get(name));
    Framework* f = &fw;
    st.fillSetter = op(
        [](Args a) {
            // The object is the first argument and the colour is the rest. The minimum keeps the
            // subspan within bounds when the call has no arguments at all.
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
    // The function pointer type picks the overload that takes `Args`, since names such as newGroup
    // also have a form taking a definition record.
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
    // Registered apart from the others because removeObjects returns nothing and so does not fit
    // the signature `def` expects.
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
