// ContactListeners: the global and per-object listeners of the physics world's contact events, and
// the delivery of one event to them (object1's listeners, then object2's with the event turned,
// then the global ones). Per-object listeners are kept by weak reference to their object and
// survive the object's body (a new body on the same object reports to them); they go when the
// object is removed from the display. Listeners may add and remove listeners while being called.
// A listener that throws does not stop the delivery: the first failure is kept and rethrown by
// the world once its step is over, so a fault never leaves the world half stepped.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/app/Signal.h"
#include "engine/physics/ContactEvents.h"

namespace engine {

class DisplayObject;

using CollisionListener = std::function<void(const CollisionEvent&)>;
using PreCollisionListener = std::function<void(const PreCollisionEvent&)>;

class ContactListeners {
public:
    ListenerId addCollision(CollisionListener fn);
    ListenerId addCollision(const ObjectRef& object, CollisionListener fn);
    ListenerId addPreCollision(PreCollisionListener fn);
    ListenerId addPreCollision(const ObjectRef& object, PreCollisionListener fn);
    bool remove(ListenerId id);

    // Listeners of a live object receive; global listeners always receive.
    void deliver(const CollisionEvent& e);
    // Returns whether the contact stays enabled.
    bool deliver(const PreCollisionEvent& e);
    bool anyPreCollision() const { return preCount_ > 0; }
    // Whether a contact between these objects has any listener of that kind.
    bool hears(const DisplayObject* a, const DisplayObject* b, bool pre) const;

    // Drops the listeners of objects that are gone. Not while a delivery runs.
    void sweep();
    void rethrowFirstError();

private:
    struct PerObject {
        std::weak_ptr<DisplayObject> object;
        Signal<CollisionEvent> collision;
        Signal<PreCollisionEvent> preCollision;
    };
    struct Registration {
        const DisplayObject* owner;  // null: global
        bool pre;
        ListenerId signalId;
    };
    PerObject* find(const DisplayObject* object) const;
    PerObject& entry(const ObjectRef& object);
    void dropRegistrationsOf(const DisplayObject* owner);
    template <class Event, class Fn>
    ListenerId add(const DisplayObject* owner, Signal<Event>& signal, bool pre, Fn fn);
    template <class Event>
    void deliverTo(const ObjectRef& object, Signal<Event> PerObject::*signal, const Event& e);

    Signal<CollisionEvent> globalCollision_;
    Signal<PreCollisionEvent> globalPre_;
    std::unordered_map<const DisplayObject*, std::unique_ptr<PerObject>> perObject_;
    std::unordered_map<ListenerId, Registration> registrations_;
    ListenerId lastId_ = 0;
    std::size_t preCount_ = 0;
    std::exception_ptr firstError_;
};

}  // namespace engine
