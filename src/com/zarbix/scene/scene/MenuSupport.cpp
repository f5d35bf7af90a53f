#include "com/zarbix/scene/scene/MenuSupport.h"

#include <vector>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::menus {

bool isLive(const Value& object) {
    const engine::ObjectRef o = engine::toObject(object);
    return o && o->isLive();
}

void playSelect(orbo::Framework& fw) {
    orbo::callField(fw.global("audio"), "sfx", {orbo::getField(fw.global("SFX"), "select")});
}

bool strictlyInside(const Value& object, double x, double y) {
    const engine::ObjectRef o = engine::toObject(object);
    if (!o) return false;
    const engine::Bounds b = o->contentBounds();
    return x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

bool isClick(const Value& button, const Value& report) {
    return orbo::getField(report, "phase") == "exit" && orbo::getField(button, "state") == "down";
}

void setPressHandling(const Value& button, bool on) {
    method(button, on ? "addEventListener" : "removeEventListener", {"touch", button});
}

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

Value cornerButton(orbo::Framework& fw, const char* still, const char* name, bool left, const char* controller) {
    const Value sprites = fw.global("SPRITES");
    const Value button = orbo::callField(sprites, "still", {sprites, still, left ? 0 : 1, 0.5});
    if (!button.isObject()) throw orbo::Error(std::string("the global sprites hold no frame named ") + still);
    orbo::setField(button, "alpha", 0.7);
    orbo::setField(button, "x", left ? metric(fw, "screenLeft") + 20 : metric(fw, "screenRight") - 20);
    orbo::setField(button, "y", 0.9 * metric(fw, "screenBottom"));
    orbo::setField(button, "name", name);
    orbo::setField(button, "z", 100);
    orbo::setField(button, "_controller", Value(engine::Table::list({"controller.cButton", controller})));
    return button;
}

void makeTitleButton(orbo::Framework& fw, const Value& button, std::function<void(const Value& button)> onClick,
                     const char* label) {
    const engine::ObjectRef object = engine::toObject(button);
    if (!object) throw orbo::Error(std::string(label) + ": expects the button's display object, got " + button.toText());
    orbo::setField(button, "autoDim", true);
    // The delegate is handed the button, so it holds no reference to it.
    orbo::setField(button, "delegate", orbo::op(
                                           [onClick](engine::Args a) {
                                               const Value& self = engine::arg(a, 0);
                                               if (isClick(self, engine::arg(a, 1))) onClick(self);
                                               return Value();
                                           },
                                           std::string(label) + " delegate"));
    std::weak_ptr<engine::DisplayObject> weak = object;
    subscribeNamespace(fw, "NAVIGATION", [weak](const TableRef& r) {
        auto o = weak.lock();
        if (!o || !o->isLive()) return;
        const Value phase = r->get("phase");
        if (phase == "play" || phase == "ending" || phase == "play_purchased_ending" || phase == "title")
            setPressHandling(Value(o), phase == "title");
    }, std::string(label) + " navigation");
}

}  // namespace zarbix::menus
