/*
 * Finds engine and game operations by name at the time of each call and runs them with
 * script-style argument lists. Object constructors pass through callDisplay and then placed, which
 * does the parenting; bitmapText and imageButton add property writes of their own. Timers, fades
 * and touch listeners wrap C++ callables as operation values, and the handle or listener value
 * handed back is what a later cancel or removal takes. The removal helpers ask isLive first, so a
 * teardown may reach them after its objects are gone.
 */
#include "com/zarbix/gameOver/ScreenKit.h"

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::gameover {

using engine::Table;

namespace {

// The lookup is repeated on each call and the result is not kept, so an operation replaced in the
// display namespace takes effect from the next call on.
Value displayOp(orbo::Framework& fw, const char* name) { return orbo::getField(Value(fw.engineNamespace("display")), name); }

Value callDisplay(orbo::Framework& fw, const char* name, std::initializer_list<Value> args) {
    return engine::callValue(displayOp(fw, name), args);
}

// Nil on either side skips the insert, and the object is returned as it came: a constructor result
// of nil is passed on to the caller.
Value placed(const Value& parent, Value object) {
    if (!parent.isNil() && !object.isNil()) insert(parent, object);
    return object;
}

}  // namespace

Value newGroup(orbo::Framework& fw, const Value& parent) { return placed(parent, callDisplay(fw, "newGroup", {})); }

Value newRect(orbo::Framework& fw, const Value& parent, double x, double y, double w, double h) {
    return placed(parent, callDisplay(fw, "newRect", {x, y, w, h}));
}

Value newImageRect(orbo::Framework& fw, const Value& parent, const std::string& file, double w, double h) {
    return placed(parent, callDisplay(fw, "newImageRect", {file, w, h}));
}

// `sprites` appears twice because the call needs its receiver spelled out: first as the table to
// look in, then as the argument a colon call would supply.
Value still(orbo::Framework& fw, const Value& parent, const std::string& name) {
    const Value sprites = fw.global("SPRITES");
    return placed(parent, orbo::callField(sprites, "still", {sprites, name}));
}

Value bitmapText(orbo::Framework& fw, const Value& parent, const TextSpec& spec) {
    auto options = Table::make({{"text", spec.text}, {"font", fw.global("pixel")}, {"fontSize", spec.fontSize}});
    // Zero leaves the key out of the options altogether instead of passing a kerning of 0.
    if (spec.kerning != 0) options->set("kerning", spec.kerning);
    Value text = callDisplay(fw, "newBitmapText", {Value(options)});
    if (spec.colour.isTable()) {
        const TableRef& c = spec.colour.asTable();
        // Channels are read from index 1. A list of three such as {105, 77, 14} has nil at 4 and
        // gets 1 as its last argument; {0, 0, 0, 0.5} keeps its 0.5.
        orbo::callField(text, "setFillColor", {text, c->at(1), c->at(2), c->at(3), c->at(4).isNil() ? Value(1) : c->at(4)});
    } else if (spec.colour.isString()) {
        orbo::callField(text, "setFillColor", {text, spec.colour});
    }
    orbo::setField(text, "anchorX", spec.anchorX);
    orbo::setField(text, "anchorY", spec.anchorY);
    orbo::setField(text, "x", spec.x);
    orbo::setField(text, "y", spec.y);
    return placed(parent, text);
}

void insert(const Value& group, const Value& child) { orbo::callField(group, "insert", {group, child}); }

// `sfx` is called without a receiver, unlike the colon-style calls in still and insert; its one
// argument is the entry found in SFX, not the key.
void playEffect(orbo::Framework& fw, const char* key) {
    orbo::callField(fw.global("audio"), "sfx", {orbo::getField(fw.global("SFX"), key)});
}

// The listener owns `fn` and calls it at each firing, so with iterations above 1 it must bear
// repeated calls. Whatever it captures by reference has to outlive the timer.
Value after(orbo::Framework& fw, double ms, std::function<void()> fn, int iterations) {
    const Value listener = orbo::op(
        [fn = std::move(fn)](Args) {
            fn();
            return Value();
        },
        "timer");
    return orbo::callField(Value(fw.engineNamespace("timer")), "performWithDelay", {ms, listener, iterations});
}

void cancelTimer(orbo::Framework& fw, const Value& timer) {
    // A nil handle is ignored, so a caller can cancel a timer it never started.
    if (!timer.isNil()) orbo::callField(Value(fw.engineNamespace("timer")), "cancel", {timer});
}

Value fadeTo(orbo::Framework& fw, const Value& object, double alpha, double ms, const char* curve,
             std::function<void()> onComplete) {
    auto params = Table::make({{"alpha", alpha}, {"time", ms}});
    // The test reads the first character, so `curve` must point to a string; "" leaves
    // `transition` out of the params.
    if (*curve) params->set("transition", orbo::getField(Value(fw.engineNamespace("easing")), curve));
    // An empty std::function throws when called, so the key is set only when there is something to
    // call.
    if (onComplete)
        params->set("onComplete", orbo::op(
                                      [fn = std::move(onComplete)](Args) {
                                          fn();
                                          return Value();
                                      },
                                      "fade complete"));
    return orbo::callField(Value(fw.engineNamespace("transition")), "to", {object, Value(params)});
}

void listenToTouches(const Value& object, const Value& listener) {
    orbo::callField(object, "addEventListener", {object, "touch", listener});
}

void stopListeningToTouches(const Value& object, const Value& listener) {
    // Adding a listener has no such check; here the object may already have been removed during
    // teardown, and then nothing is left to detach.
    if (isLive(object)) orbo::callField(object, "removeEventListener", {object, "touch", listener});
}

Value touchListener(std::function<Value(const TableRef& event)> fn, std::string label) {
    return orbo::op(
        [fn = std::move(fn)](Args a) {
            const Value& event = engine::arg(a, 0);
            // An argument that is not a table gives nil without reaching `fn`, so `fn` can use its
            // event without testing it.
            return event.isTable() ? fn(event.asTable()) : Value();
        },
        std::move(label));
}

Value killTouch(orbo::Framework& fw) { return orbo::getField(fw.global("dispatcher"), "killTouch"); }

void sendAdHoc(orbo::Framework& fw, const char* name) { orbo::dispatcher(fw).send(Table::make({{"name", name}})); }

void sendEvent(orbo::Framework& fw, const char* ns, const char* phase, const char* field, Value value) {
    TableRef record = orbo::events(fw).record(ns, phase);
    // A null `field` sends the record as the registry gave it, and `value` is then ignored.
    if (field) record->set(field, std::move(value));
    orbo::dispatcher(fw).send(record);
}

std::string thousands(orbo::Framework& fw, const Value& value) {
    return orbo::callField(fw.global("Text"), "thousands", {value}).toText();
}

bool isLive(const Value& object) {
    const engine::ObjectRef o = engine::toObject(object);
    // A value that yields no object reference counts as not live, just like a reference to a
    // removed object.
    return o && o->isLive();
}

void remove(orbo::Framework& fw, const Value& object) {
    if (isLive(object)) callDisplay(fw, "remove", {object});
}

}  // namespace zarbix::gameover

namespace zarbix::gameover {

Value imageButton(orbo::Framework& fw, const std::string& file, double w, double h, double anchorX, double anchorY,
                  double fx, double fy) {
    // Made with a nil parent, so the caller has to insert the button itself.
    const Value button = newImageRect(fw, {}, file, w, h);
    orbo::setField(button, "anchorX", anchorX);
    orbo::setField(button, "anchorY", anchorY);
    orbo::setField(button, "_orient", true);
    // Fractions of the screen, not points: 0.5 in both fields stands for its middle.
    orbo::setField(button, "_x", fx);
    orbo::setField(button, "_y", fy);
    orbo::setField(button, "_controller", Value(engine::Table::list({kButtonController})));
    return button;
}

}  // namespace zarbix::gameover
