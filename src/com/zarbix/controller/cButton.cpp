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
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Error.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Reports.h"
#include "engine/bindings/ObjectEvents.h"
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
ObjectRef buttonOf(const Value& v) {
    if (ObjectRef o = engine::toObject(v)) return o;
    // A view description's table names its object under `view`.
    if (ObjectRef view = engine::toObject(orbo::getField(v, "view"))) return view;
    throw orbo::Error(std::string("cButton: expected a display object to make a button of, got a ") + v.typeName());
}

// Gives the report to the delegate (the owner's operation on the object), then dispatches it on the button.
void report(const ObjectRef& button, kit::ButtonPhase phase, std::string_view state = {}) {
    auto record = Table::make({{"name", "cButton"}, {"phase", kit::buttonPhaseName(phase)}});
    if (!state.empty()) record->set("state", state);
    const Value delegate = button->get("delegate");
    if (delegate.isFunction()) delegate.asFunction()->call({Value(button), Value(record)});
    engine::dispatchObjectEvent(button, record);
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
void dim(const ObjectRef& o, bool down) {
    std::vector<ObjectRef> parts;
    if (o->isGroup() && static_cast<engine::Group&>(*o).numChildren() > 0)
        parts = static_cast<engine::Group&>(*o).children();
    else
        parts.push_back(o);
    const double factor = down ? 0.5 : 2;
    const double unreadable = down ? 0.5 : 1;
    for (const ObjectRef& part : parts) {
        // The colour the framework's setter left behind on the part.
        const Value reader = part->get("getFillColor");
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
// The press state lives in the object's `state` field, where owners read it.
void changeState(const ObjectRef& button, std::string_view state) {
    button->set("state", state);
    if (button->get("autoDim").truthy()) dim(button, state == kit::kButtonDown);
    report(button, kit::ButtonPhase::state, state);
}

void ensureState(const ObjectRef& button, std::string_view state) {
    if (button->get("state") != state) changeState(button, state);
}

// Strictly inside the object's bounds on the stage: a point on an edge is outside.
bool strictlyInside(const ObjectRef& button, double x, double y) {
    const engine::Bounds b = button->contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

// A touch event record of the platform, read by field name.
struct TouchReport {
    Value id;
    std::optional<engine::TouchPhase> phase;
    bool hasPoint = false;
    double x = 0, y = 0;

    explicit TouchReport(const Value& event) : id(orbo::getField(event, "id")), phase(kit::Touch::of(event).phase) {
        hasPoint = orbo::getField(event, "x").toNumber(x) && orbo::getField(event, "y").toNumber(y);
    }
};

// The stage focus for the touch, as the decorated object's setStageFocus asks for it.
void takeFocus(orbo::Framework& fw, const ObjectRef& button, const Value& id) {
    std::optional<int> touch;
    if (id.isNumber()) touch = static_cast<int>(id.asNumber());
    orbo::requestStageFocus(fw, Value(button), touch);
}

Value onTouch(orbo::Framework& fw, const ObjectRef& button, const Value& event) {
    // The Multitouch plugin publishes its permits by name only.
    const Value multitouch = fw.global("Multitouch");
    const TouchReport touch(event);
    const Value& id = touch.id;
    if (!orbo::callField(multitouch, "isPermitted", {id}).truthy()) return true;  // swallowed
    using engine::TouchPhase;
    const std::optional<TouchPhase>& phase = touch.phase;
    if (phase == TouchPhase::Began) {
        orbo::callField(multitouch, "add", {id});
        takeFocus(fw, button, id);
        report(button, kit::ButtonPhase::enter);
        ensureState(button, kit::kButtonDown);
    } else if (phase == TouchPhase::Moved) {
        if (!button->get("isFocus").truthy()) {
            orbo::callField(multitouch, "add", {id});
            takeFocus(fw, button, id);
        }
        ensureState(button, touch.hasPoint && strictlyInside(button, touch.x, touch.y) ? kit::kButtonDown : kit::kButtonUp);
    } else if (phase == TouchPhase::Ended) {
        orbo::callField(multitouch, "remove", {id});
        if (button->get("isFocus").truthy()) report(button, kit::ButtonPhase::exit);
        orbo::removeStageFocus(fw, Value(button));
        ensureState(button, kit::kButtonUp);
    } else if (phase == TouchPhase::Cancelled) {
        orbo::callField(multitouch, "remove", {id});
        orbo::removeStageFocus(fw, Value(button));
        ensureState(button, kit::kButtonUp);
    }
    return true;
}

}  // namespace

engine::Value modules::zarbix_controller_cButton(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    // One handler for every button: it is called with the button (its own listener) and the event.
    const Value touch = orbo::op(
        [f](Args a) {
            const ObjectRef button = engine::toObject(engine::arg(a, 0));
            if (!button) throw orbo::Error("cButton touch: expects the button first, got " + engine::arg(a, 0).toText());
            return onTouch(*f, button, engine::arg(a, 1));
        },
        "cButton touch");
    return orbo::op(
        [touch](Args a) {
            const ObjectRef button = buttonOf(engine::arg(a, 0));
            if (button->get("state").isNil()) button->set("state", kit::kButtonUp);
            // The object is its own touch listener: the framework calls its `touch` field.
            button->set("touch", touch);
            const Value self(button);
            orbo::callField(self, "addEventListener", {self, "touch", self});
            return Value();
        },
        "cButton");
}

}  // namespace zarbix
