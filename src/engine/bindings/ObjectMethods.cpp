/*
 * Fills the display's method table with functions that take the object as argument 0, check the
 * remaining arguments and forward to the typed display classes. The helpers at the top do the
 * checking: self resolves the object, selfGroup and selfAs narrow it, number converts an argument,
 * and failures leave through failMethod as std::invalid_argument. The listener and focus functions
 * also reach the engine through a captured raw pointer, so the engine must outlive them. The
 * colour functions stand outside the anonymous namespace because other C++ code can call them too.
 */
#include "engine/bindings/ObjectMethods.h"

#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

[[noreturn]] void failMethod(const char* op, const std::string& what) { throw std::invalid_argument(std::string(op) + ": " + what); }

// Resolves argument 0 through toObject, so a handle table works as well as the object itself. It
// throws rather than return null, which is why callers dereference the result without a test.
ObjectRef self(Args a, const char* op) {
    ObjectRef o = toObject(arg(a, 0));
    if (!o) failMethod(op, std::string("expects a display object first (obj:") + op + "(...)), got a " + arg(a, 0).typeName());
    return o;
}

GroupRef selfGroup(Args a, const char* op) {
    ObjectRef o = self(a, op);
    if (!o->isGroup()) failMethod(op, std::string("the ") + o->typeName() + " is not a group");
    // The static cast checks nothing itself; it relies on the isGroup test just above.
    return std::static_pointer_cast<Group>(o);
}

// Narrows by dynamic_cast, so classes derived from T are accepted too; kind serves only the error
// text.
template <class T>
std::shared_ptr<T> selfAs(Args a, const char* op, const char* kind) {
    ObjectRef o = self(a, op);
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) failMethod(op, std::string("the ") + o->typeName() + " is not a " + kind);
    return t;
}

double number(Args a, size_t i, const char* op, const char* what) {
    double d = 0;
    if (!arg(a, i).toNumber(d)) failMethod(op, std::string(what) + " must be a number, got " + arg(a, i).toText());
    return d;
}

// Gives each coordinate twice, by name and by index, so a caller can read either p.x or p[1].
Value point(Point p) { return Value(Table::make({{"x", p.x}, {"y", p.y}, {1, p.x}, {2, p.y}})); }

void insert(Args a) {
    const GroupRef g = selfGroup(a, "insert");
    // The optional position shifts what follows it. For (group, child, true) i stays 1 and the
    // reset flag is argument 2; for (group, 3, child, true) i becomes 2 and the flag is argument
    // 3.
    size_t i = 1;
    std::optional<double> position;
    if (arg(a, 1).isNumber()) position = arg(a, i++).asNumber();
    const ObjectRef child = toObject(arg(a, i));
    if (!child) failMethod("insert", std::string("expects a display object to insert, got a ") + arg(a, i).typeName());
    const bool reset = arg(a, i + 1).truthy();
    // Positions count from 1 and the group's indexes from 0, so 3 becomes 2, 2.9 becomes 1, and 0
    // or -4 becomes 0. Low values are caught before the cast because a negative double has no
    // defined conversion to size_t. The upper end is left to insertAt.
    if (position) g->insertAt(*position <= 1 ? 0 : static_cast<size_t>(*position) - 1, child);
    else g->insert(child);
    if (reset) {
        child->setPosition(0, 0);
        child->setRotation(0);
        child->setXScale(1);
        child->setYScale(1);
    }
}

// Accepts a position or the child itself. The result is nil for a position below 1 and for a child
// the group did not remove.
Value removeChild(Args a) {
    const GroupRef g = selfGroup(a, "remove");
    if (arg(a, 1).isNumber()) {
        const double n = arg(a, 1).asNumber();
        if (n < 1) return {};
        return Value(g->removeAt(static_cast<size_t>(n) - 1));
    }
    // This reference keeps the object alive after the group lets go of it, so it can still be
    // returned.
    const ObjectRef child = toObject(arg(a, 1));
    if (!child) failMethod("remove", std::string("expects a child or its position, got a ") + arg(a, 1).typeName());
    return g->remove(*child) ? Value(child) : Value();
}

}  // namespace

// Counts leading numbers and picks the form by that count. (0.5) gives an opaque gray and (1, 0.5)
// gives white at half alpha. Counting stops at the first argument that is no number, so (1, 0.5,
// nil, 0.2) is read as gray and alpha; a fifth argument is ignored. Values are not clamped here.
std::optional<Color> platformColour(Args c) {
    auto n = [&](size_t i, double& out) { return arg(c, i).toNumber(out); };
    double v[4];
    size_t count = 0;
    while (count < 4 && n(count, v[count])) ++count;
    // Only the first count entries of v were filled by a successful conversion, and each case
    // reads no further than those.
    switch (count) {
        case 1: return Color{v[0], v[0], v[0], 1};
        case 2: return Color{v[0], v[0], v[0], v[1]};
        case 3: return Color{v[0], v[1], v[2], 1};
        case 4: return Color{v[0], v[1], v[2], v[3]};
        default: return std::nullopt;
    }
}

bool setObjectFill(DisplayObject& o, Color c) {
    if (auto* s = dynamic_cast<Shape*>(&o)) s->setFillColor(c);
    else if (auto* t = dynamic_cast<Text*>(&o)) t->setFillColor(c);
    else if (auto* i = dynamic_cast<Image*>(&o)) i->setFillColor(c);
    else return false;
    return true;
}

bool setObjectStroke(DisplayObject& o, Color c) {
    auto* s = dynamic_cast<Shape*>(&o);
    if (!s) return false;
    s->setStrokeColor(c);
    return true;
}

void bindObjectMethods(Engine& engine) {
    MethodTable& m = *engine.display().methods();
    Engine* e = &engine;
    // Used only while this function runs, so holding m by reference is enough; the stored bodies
    // do not refer to def. The name is both the table key and the function's own label.
    auto def = [&m](const char* name, Function::Body body) { m.set(name, Value(makeFunction(std::move(body), name))); };

    def("insert", [](Args a) {
        insert(a);
        return Value();
    });
    def("remove", [](Args a) { return removeChild(a); });
    def("removeSelf", [](Args a) {
        // The temporary reference from self lives to the end of the statement, so the object
        // survives while it leaves its group.
        self(a, "removeSelf")->removeSelf();
        return Value();
    });
    def("toFront", [](Args a) {
        self(a, "toFront")->toFront();
        return Value();
    });
    def("toBack", [](Args a) {
        self(a, "toBack")->toBack();
        return Value();
    });
    def("addEventListener", [e](Args a) {
        const ObjectRef o = self(a, "addEventListener");
        if (!arg(a, 1).isString()) failMethod("addEventListener", std::string("the event name must be a text, got a ") + arg(a, 1).typeName());
        return Value(addObjectListener(e->display(), o, arg(a, 1).asString(), arg(a, 2)));
    });
    def("removeEventListener", [](Args a) {
        const ObjectRef o = self(a, "removeEventListener");
        if (!arg(a, 1).isString()) failMethod("removeEventListener", std::string("the event name must be a text, got a ") + arg(a, 1).typeName());
        return Value(removeObjectListener(o, arg(a, 1).asString(), arg(a, 2)));
    });
    def("dispatchEvent", [](Args a) {
        const ObjectRef o = self(a, "dispatchEvent");
        if (!arg(a, 1).isTable()) failMethod("dispatchEvent", std::string("the event must be a table, got a ") + arg(a, 1).typeName());
        return Value(dispatchObjectEvent(o, arg(a, 1).asTable()));
    });
    def("localToContent", [](Args a) {
        const ObjectRef o = self(a, "localToContent");
        return point(o->localToContent(number(a, 1, "localToContent", "x"), number(a, 2, "localToContent", "y")));
    });
    def("contentToLocal", [](Args a) {
        const ObjectRef o = self(a, "contentToLocal");
        return point(o->contentToLocal(number(a, 1, "contentToLocal", "x"), number(a, 2, "contentToLocal", "y")));
    });
    def("setFillColor", [](Args a) {
        const ObjectRef o = self(a, "setFillColor");
        // The span without the object holds just the channels. self must run first: it has thrown
        // by now if there was no argument at all to skip.
        const auto c = platformColour(a.subspan(1));
        if (!c) failMethod("setFillColor", "expects 1 to 4 channel numbers from 0 to 1");
        if (!setObjectFill(*o, *c)) failMethod("setFillColor", std::string("a ") + o->typeName() + " has no fill colour");
        return Value();
    });
    def("setStrokeColor", [](Args a) {
        const ObjectRef o = self(a, "setStrokeColor");
        const auto c = platformColour(a.subspan(1));
        if (!c) failMethod("setStrokeColor", "expects 1 to 4 channel numbers from 0 to 1");
        if (!setObjectStroke(*o, *c)) failMethod("setStrokeColor", std::string("a ") + o->typeName() + " has no stroke");
        return Value();
    });
    def("translate", [](Args a) {
        const ObjectRef o = self(a, "translate");
        // Both offsets are converted before setPosition is called, so a bad dy leaves the object
        // where it was.
        o->setPosition(o->x() + number(a, 1, "translate", "dx"), o->y() + number(a, 2, "translate", "dy"));
        return Value();
    });
    def("scale", [](Args a) {
        const ObjectRef o = self(a, "scale");
        o->setXScale(o->xScale() * number(a, 1, "scale", "the x factor"));
        o->setYScale(o->yScale() * number(a, 2, "scale", "the y factor"));
        return Value();
    });
    def("rotate", [](Args a) {
        const ObjectRef o = self(a, "rotate");
        // The sum is passed on without wrapping: 350 turned by 20 sets 370.
        o->setRotation(o->rotation() + number(a, 1, "rotate", "the angle"));
        return Value();
    });
    def("append", [](Args a) {
        auto line = selfAs<Line>(a, "append", "line");
        // Takes points in pairs and drops an unpaired last number: (line, 10, 20, 30) appends only
        // (10, 20). The line's own position is subtracted, so for a line at (100, 50) the point
        // (130, 60) is appended as (30, 10).
        for (size_t i = 1; i + 1 < a.size(); i += 2)
            line->append(number(a, i, "append", "x") - line->x(), number(a, i + 1, "append", "y") - line->y());
        return Value();
    });
    def("play", [](Args a) {
        selfAs<Sprite>(a, "play", "sprite")->play();
        return Value();
    });
    def("pause", [](Args a) {
        selfAs<Sprite>(a, "pause", "sprite")->pause();
        return Value();
    });
    def("setSequence", [](Args a) {
        auto s = selfAs<Sprite>(a, "setSequence", "sprite");
        if (!arg(a, 1).isString()) failMethod("setSequence", std::string("the sequence name must be a text, got a ") + arg(a, 1).typeName());
        s->setSequence(arg(a, 1).asString());
        return Value();
    });
    def("setFrame", [](Args a) {
        auto s = selfAs<Sprite>(a, "setFrame", "sprite");
        const double n = number(a, 1, "setFrame", "the frame");
        // Anything below 1 becomes frame 1, tested before the cast to an unsigned type; fractions
        // are cut, so 3.7 selects 3.
        s->setFrame(n < 1 ? 1 : static_cast<size_t>(n));
        return Value();
    });
    def("setFocus", [e](Args a) {
        const ObjectRef stage = self(a, "setFocus");
        // Compares identity, so another group is refused even if it fills the screen.
        if (stage != e->display().stage()) failMethod("setFocus", "only the stage gives the touch focus (display.getCurrentStage():setFocus(obj))");
        const Value& target = arg(a, 1);
        const ObjectRef o = toObject(target);
        // toObject gives null both for nil and for a wrong value; only nil may pass, since a null
        // object is what releases the focus.
        if (!o && !target.isNil()) failMethod("setFocus", std::string("expects a display object or nil, got a ") + target.typeName());
        // Stays empty when no numeric id is given, so setFocus can tell that apart from touch id
        // 0.
        std::optional<int> id;
        if (arg(a, 2).isNumber()) id = static_cast<int>(arg(a, 2).asNumber());
        e->input().setFocus(o, id);
        return Value();
    });
}

}  // namespace engine
