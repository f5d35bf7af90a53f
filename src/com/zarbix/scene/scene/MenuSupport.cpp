#include "com/zarbix/scene/scene/MenuSupport.h"

#include <vector>

#include "com/orbo/Atlas.h"
#include "com/orbo/DisplayExtension.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/content.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::menus {

Touch Touch::of(const Value& event) {
    // Touch events are records of the platform, read by field name.
    Touch t{orbo::getField(event, "phase"), orbo::getField(event, "x").asNumber(0), orbo::getField(event, "y").asNumber(0), {}};
    if (const Value id = orbo::getField(event, "id"); id.isNumber()) t.id = static_cast<int>(id.asNumber());
    return t;
}

void playSelect(orbo::Framework& fw) { kit::playEffect(fw, "select"); }

bool strictlyInside(const ObjectRef& o, double x, double y) {
    if (!o) return false;
    const engine::Bounds b = o->contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

bool strictlyInside(const Value& object, double x, double y) { return strictlyInside(engine::toObject(object), x, y); }

bool isClick(const ObjectRef& button, const Value& report) {
    return report.isTable() && report.asTable()->get("phase") == "exit" && button && button->get("state") == "down";
}

namespace {

// object:name(args...) on the decorated object's methods.
void objectMethod(const ObjectRef& object, const char* name, std::initializer_list<Value> args) {
    const Value self(object);
    const Value f = object ? object->get(name) : Value();
    if (!f.isFunction()) throw orbo::Error(std::string("no method '") + name + "' on " + self.toText());
    std::vector<Value> all{self};
    all.insert(all.end(), args.begin(), args.end());
    (*f.asFunction())(engine::Args(all));
}

}  // namespace

void addTouchListener(const ObjectRef& object, const Value& listener) {
    objectMethod(object, "addEventListener", {"touch", listener});
}

void removeTouchListener(const ObjectRef& object, const Value& listener) {
    objectMethod(object, "removeEventListener", {"touch", listener});
}

void fadeIn(const ObjectRef& object, double ms, const Value& onComplete) {
    if (onComplete.isNil()) objectMethod(object, "fadeIn", {ms});
    else objectMethod(object, "fadeIn", {ms, onComplete});
}

void fadeOut(const ObjectRef& object, double ms, const Value& action) { objectMethod(object, "fadeOut", {ms, action}); }

void setPressHandling(const ObjectRef& button, bool on) {
    // The object is its own listener; the framework's wrapping of touch listeners stays in force.
    if (on) addTouchListener(button, Value(button));
    else removeTouchListener(button, Value(button));
}

void setFill(const ObjectRef& object, std::initializer_list<Value> colour) {
    orbo::setFillColour(Value(object), engine::Args(colour.begin(), colour.size()));
}

void insert(orbo::Framework& fw, const ObjectRef& group, const ObjectRef& child) {
    const Value args[] = {Value(group), Value(child)};
    orbo::insertIntoGroup(fw, args);
}

Value cornerButton(orbo::Framework& fw, const char* still, const char* name, bool left, const char* controller) {
    const ObjectRef button = kit::sprites(fw).still(still, left ? 0 : 1, 0.5);
    if (!button) throw orbo::Error(std::string("the global sprites hold no frame named ") + still);
    const orbo::ScreenMetrics& screen = orbo::screen(fw).metrics;
    button->setAlpha(0.7);
    button->setX(left ? screen.screenLeft + 20 : screen.screenRight - 20);
    button->setY(0.9 * screen.screenBottom);
    button->set("name", name);
    button->set("z", 100);
    button->set("_controller", Value(engine::Table::list({"controller.cButton", controller})));
    return Value(button);
}

void makeTitleButton(orbo::Framework& fw, const Value& button, std::function<void(const Value& button)> onClick,
                     const char* label) {
    const ObjectRef object = engine::toObject(button);
    if (!object) throw orbo::Error(std::string(label) + ": expects the button's display object, got " + button.toText());
    object->set("autoDim", true);
    // The delegate is handed the button, so it holds no reference to it.
    object->set("delegate", orbo::op(
                                [onClick](engine::Args a) {
                                    const Value& self = engine::arg(a, 0);
                                    if (isClick(engine::toObject(self), engine::arg(a, 1))) onClick(self);
                                    return Value();
                                },
                                std::string(label) + " delegate"));
    std::weak_ptr<engine::DisplayObject> weak = object;
    kit::subscribe(fw, "NAVIGATION", [weak](const TableRef& r) {
        auto o = weak.lock();
        if (!o || !o->isLive()) return;
        const Value phase = r->get("phase");
        if (phase == "play" || phase == "ending" || phase == "play_purchased_ending" || phase == "title")
            setPressHandling(o, phase == "title");
    }, std::string(label) + " navigation");
}

// ---- Generic steps by name, for the screens not yet on the kit.

bool isLive(const Value& object) { return kit::isLive(object); }

Value subscribeNamespace(orbo::Framework& fw, const char* upperName, std::function<void(const TableRef&)> fn,
                         std::string label) {
    const TableRef ns = orbo::events(fw).ns(upperName);
    if (!ns) throw orbo::Error(std::string("no event namespace ") + upperName + " is declared");
    return orbo::dispatcher(fw).subscribe(Value(ns), orbo::handler(std::move(fn), std::move(label)));
}

Value subscribeName(orbo::Framework& fw, const char* eventName, std::function<void(const TableRef&)> fn,
                    std::string label) {
    return orbo::dispatcher(fw).subscribe(Value(eventName), orbo::handler(std::move(fn), std::move(label)));
}

void unsubscribeName(orbo::Framework& fw, const char* eventName, const Value& subscriber) {
    orbo::dispatcher(fw).unsubscribe(Value(eventName), subscriber);
}

void sendEvent(orbo::Framework& fw, const char* upperName, const char* phase) {
    orbo::dispatcher(fw).send(orbo::events(fw).record(upperName, phase));
}

Value render(orbo::Framework& fw, const Value& description) {
    const Value r = orbo::callField(fw.global("Stage"), "render", {description});
    return r.isTable() ? r.asTable()->at(1) : Value();
}

}  // namespace zarbix::menus
