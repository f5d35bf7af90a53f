// com.zarbix.controller.cButton: the shared controller that turns a display object (an image or a
// group) into a press button. The module's value is the constructor, called with the object: it
// gives the object `state` "up" (unless it has one) and the touch handler `touch`, and registers
// the object as its own touch listener, so an owner switches the button off and on by removing
// and re-adding the object as touch listener. The button keeps its press state on the object,
// dims it while pressed when `autoDim` is set, and reports "enter", "state" and "exit" to the
// object's `delegate` and then as a "cButton" event on the object. It plays nothing and sends
// nothing on the event bus; owners apply the click rule (see below). Touch permits come from the
// `Multitouch` plugin. Engine thread; no timers, no subscriptions: the button ends with its object.
#include <algorithm>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/Error.h"
#include "com/zarbix/Modules.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Group.h"

// The click rule every owner applies: a press is a click when the "exit" report arrives while the
// object's `state` is still "down" (the finger was lifted inside the button).

namespace zarbix {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

// The object a controller call stands for: a display object or a handle, or a view's table with `view`.
Value buttonOf(const Value& v) {
    if (engine::toObject(v)) return v;
    const Value view = orbo::getField(v, "view");
    if (engine::toObject(view)) return view;
    throw orbo::Error(std::string("cButton: expected a display object to make a button of, got a ") + v.typeName());
}

// Gives the report to the delegate, then dispatches it on the button.
void report(const Value& button, const char* phase, const char* state = nullptr) {
    auto record = Table::make({{"name", "cButton"}, {"phase", phase}});
    if (state) record->set("state", state);
    const Value delegate = orbo::getField(button, "delegate");
    if (delegate.isFunction()) delegate.asFunction()->call({button, Value(record)});
    orbo::callField(button, "dispatchEvent", {button, Value(record)});
}

// Sets a colour through the object's own framework colour setter (shapes, sized images, texts and
// bitmap texts carry one), else through the framework's setter on what the platform made.
void setColour(const ObjectRef& object, double r, double g, double b, double a) {
    const Value target(object);
    const Value own = object->fields().get("setFillColor");
    if (own.isFunction()) {
        own.asFunction()->call({target, r, g, b, a});
        return;
    }
    const Value channels[] = {r, g, b, a};
    // A part that takes no colour at all (an empty group) simply stays as it is.
    try {
        orbo::setFillColour(target, Args(channels));
    } catch (const orbo::Error&) {
    }
}

// Pressed: every colour component halves (an unreadable colour becomes mid grey); released: they
// double again (an unreadable colour becomes white). A group with children is treated child by child.
void dim(const Value& button, bool down) {
    const ObjectRef o = engine::toObject(button);
    std::vector<ObjectRef> parts;
    if (o->isGroup() && static_cast<engine::Group&>(*o).numChildren() > 0)
        parts = static_cast<engine::Group&>(*o).children();
    else
        parts.push_back(o);
    const double factor = down ? 0.5 : 2;
    const double unreadable = down ? 0.5 : 1;
    for (const ObjectRef& part : parts) {
        const Value reader = orbo::getField(Value(part), "getFillColor");
        const Value colour = reader.isFunction() ? reader.asFunction()->call({Value(part)}) : Value();
        if (!colour.isTable()) {
            setColour(part, unreadable, unreadable, unreadable, 1);
            continue;
        }
        const TableRef& c = colour.asTable();
        // Capped at full intensity: a colour brightened while the button was held (a blink) must
        // not double past 1, which the colour rule would read on the 0-255 scale as near black.
        auto channel = [&](size_t i) { return std::min(1.0, c->at(i).asNumber(0) * factor); };
        setColour(part, channel(1), channel(2), channel(3), c->at(4).asNumber(1));
    }
}

// Only ever called with a state other than the current one.
void changeState(const Value& button, const char* state) {
    orbo::setField(button, "state", state);
    if (orbo::getField(button, "autoDim").truthy()) dim(button, std::string_view(state) == "down");
    report(button, "state", state);
}

void ensureState(const Value& button, const char* state) {
    if (orbo::getField(button, "state") != state) changeState(button, state);
}

// Strictly inside the object's bounds on the stage: a point on an edge is outside.
bool strictlyInside(const Value& button, const Value& event) {
    double x = 0, y = 0;
    if (!orbo::getField(event, "x").toNumber(x) || !orbo::getField(event, "y").toNumber(y)) return false;
    const engine::Bounds b = engine::toObject(button)->contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

Value onTouch(orbo::Framework& fw, const Value& button, const Value& event) {
    const Value multitouch = fw.global("Multitouch");
    const Value id = orbo::getField(event, "id");
    if (!orbo::callField(multitouch, "isPermitted", {id}).truthy()) return true;  // swallowed
    const Value phase = orbo::getField(event, "phase");
    if (phase == "began") {
        orbo::callField(multitouch, "add", {id});
        orbo::callField(button, "setStageFocus", {button, id});
        report(button, "enter");
        ensureState(button, "down");
    } else if (phase == "moved") {
        if (!orbo::getField(button, "isFocus").truthy()) {
            orbo::callField(multitouch, "add", {id});
            orbo::callField(button, "setStageFocus", {button, id});
        }
        ensureState(button, strictlyInside(button, event) ? "down" : "up");
    } else if (phase == "ended") {
        orbo::callField(multitouch, "remove", {id});
        if (orbo::getField(button, "isFocus").truthy()) report(button, "exit");
        orbo::callField(button, "removeStageFocus", {button});
        ensureState(button, "up");
    } else if (phase == "cancelled") {
        orbo::callField(multitouch, "remove", {id});
        orbo::callField(button, "removeStageFocus", {button});
        ensureState(button, "up");
    }
    return true;
}

}  // namespace

engine::Value modules::zarbix_controller_cButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    // One handler for every button: it is called with the button (its own listener) and the event.
    const Value touch = orbo::op([f](Args a) { return onTouch(*f, engine::arg(a, 0), engine::arg(a, 1)); },
                                 "cButton touch");
    return orbo::op(
        [touch](Args a) {
            const Value button = buttonOf(engine::arg(a, 0));
            if (orbo::getField(button, "state").isNil()) orbo::setField(button, "state", "up");
            orbo::setField(button, "touch", touch);
            orbo::callField(button, "addEventListener", {button, "touch", button});
            return Value();
        },
        "cButton");
}

}  // namespace zarbix
