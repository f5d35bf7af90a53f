/*
 * Connects listeners given as values to the engine's own touch, sprite and removal callbacks.
 * addObjectListener stores a listener with the object and passes along the event's source, if the
 * display has one; a source hooks into the engine and returns the function that unhooks it. When
 * the engine calls back, the hook builds an event table and passes it to deliverToListeners, which
 * dispatchObjectEvent also uses for events sent by hand. The hooks hold their object weakly, so
 * they do not keep it alive.
 */
#include "engine/bindings/ObjectEvents.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/bindings/Listener.h"
#include "engine/display/Sprite.h"

namespace engine {

bool addObjectListener(Display& display, const ObjectRef& object, std::string_view name, const Value& listener) {
    if (!object) throw std::invalid_argument("addEventListener: no display object");
    if (!isListener(listener))
        throw std::invalid_argument("addEventListener: the listener of '" + std::string(name) +
                                    "' must be an operation or a table, got a " + listener.typeName());
    const ObjectEventAttach* source = display.eventSources().find(name);
    // Stays empty for a name without a source, such as a custom event; such listeners are stored
    // all the same and are reached through dispatchObjectEvent.
    std::function<std::function<void()>()> attach;
    if (source) attach = [source, object] { return (*source)(object); };
    return object->makeValueListeners().add(name, listener, attach);
}

// A null object, or one that never had a listener, gives false and not an error.
bool removeObjectListener(const ObjectRef& object, std::string_view name, const Value& listener) {
    if (!object || !object->valueListeners()) return false;
    return object->valueListeners()->remove(name, listener);
}

bool hasObjectListeners(const DisplayObject& object, std::string_view name) {
    return object.valueListeners() && object.valueListeners()->of(name);
}

// Walks a copy but checks each listener against the current list. If A, B and C are listed and A
// removes B and adds D, then A and C are called, and D waits for the next delivery. The caller
// must keep the owner of `listeners` alive throughout, as the list is read again after each call.
bool deliverToListeners(ObjectListeners& listeners, std::string_view name, const TableRef& event, bool stopWhenHandled) {
    const std::vector<Value>* now = listeners.of(name);
    if (!now) return false;
    const std::vector<Value> copy = *now;  // listeners may change the list while they run
    bool handled = false;
    const Value ev(event);
    for (const Value& l : copy) {
        // One removed by an earlier listener of this delivery is not called.
        const std::vector<Value>* current = listeners.of(name);
        if (!current || std::find(current->begin(), current->end(), l) == current->end()) continue;
        if (callListener(l, name, {ev}).truthy()) {
            handled = true;
            if (stopWhenHandled) break;
        }
    }
    return handled;
}

bool dispatchObjectEvent(const ObjectRef& object, const TableRef& event) {
    if (!object || !event) return false;
    const Value name = event->get("name");
    if (!name.isString()) throw std::invalid_argument("dispatchEvent: the event needs a name");
    if (!object->valueListeners()) return false;
    // Written into the caller's own table, so an event sent again to another object keeps its
    // first target unless the caller clears it.
    if (event->get("target").isNil()) event->set("target", Value(object));
    // The object's listeners are dropped if it is removed while they run; keep them until the end.
    ObjectRef keep = object;
    return deliverToListeners(*object->valueListeners(), name.asString(), event, name == "touch");
}

TableRef touchEventTable(const TouchEvent& ev) {
    auto t = Table::make({{"name", "touch"},
                          {"phase", touchPhaseName(ev.phase)},
                          {"x", ev.x},
                          {"y", ev.y},
                          {"xStart", ev.xStart},
                          {"yStart", ev.yStart},
                          {"id", ev.id},
                          {"time", ev.time}});
    if (ev.target) t->set("target", Value(ev.target));
    return t;
}

void installObjectEventSources(Display& display) {
    auto& sources = display.eventSources();
    sources.add("touch", [](const ObjectRef& object) -> std::function<void()> {
        // The object holds this callback, so a strong handle inside it would be a cycle that keeps
        // the object from being freed.
        std::weak_ptr<DisplayObject> weak = object;
        const ListenerId id = object->addTouchListener([weak](const TouchEvent& ev) {
            auto o = weak.lock();
            if (!o || !o->valueListeners()) return false;
            // One engine listener serves all touch listeners of the object; its result tells the
            // engine whether one of them handled the touch.
            return deliverToListeners(*o->valueListeners(), "touch", touchEventTable(ev), true);
        });
        return [weak, id] {
            if (auto o = weak.lock()) o->removeTouchListener(id);
        };
    });
    sources.add("sprite", [](const ObjectRef& object) -> std::function<void()> {
        auto sprite = std::dynamic_pointer_cast<Sprite>(object);
        // Objects that are no sprites get no hook and an empty undo function.
        if (!sprite) return {};
        std::weak_ptr<Sprite> weak = sprite;
        const ListenerId id = sprite->addListener([weak](const SpriteEvent& e) {
            auto s = weak.lock();
            if (!s || !s->valueListeners()) return;
            auto t = Table::make({{"name", "sprite"}, {"phase", e.phaseName()}, {"target", Value(ObjectRef(s))}});
            deliverToListeners(*s->valueListeners(), "sprite", t, false);
        });
        return [weak, id] {
            if (auto s = weak.lock()) s->removeListener(id);
        };
    });
    sources.add("finalize", [](const ObjectRef& object) -> std::function<void()> {
        // removedHook is a single slot, not a list: setting it replaces what was there, and the
        // undo function clears it.
        object->removedHook = [](DisplayObject& o) {
            if (!o.valueListeners()) return;
            // shared_from_this needs a live shared owner, so the hook has to run while the object
            // is still held, not from its destructor.
            auto t = Table::make({{"name", "finalize"}, {"target", Value(o.shared_from_this())}});
            deliverToListeners(*o.valueListeners(), "finalize", t, false);
        };
        std::weak_ptr<DisplayObject> weak = object;
        return [weak] {
            if (auto o = weak.lock()) o->removedHook = nullptr;
        };
    });
}

}  // namespace engine
