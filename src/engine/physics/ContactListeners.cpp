/*
 * Registers contact listeners and hands each event to those concerned. A listener's function sits
 * in a Signal, global or in its object's PerObject entry, while registrations_ maps the public id
 * to the owner and the signal's own id; the two must change together, along with preCount_.
 * Delivery looks entries up by object address, confirmed through a weak reference. Exceptions are
 * stored during delivery and leave through rethrowFirstError().
 */
#include "engine/physics/ContactListeners.h"

#include <stdexcept>

#include "engine/display/DisplayObject.h"

namespace engine {

ContactListeners::PerObject* ContactListeners::find(const DisplayObject* object) const {
    auto it = perObject_.find(object);
    if (it == perObject_.end()) return nullptr;
    // An entry of an object that is gone may share the address of a newer object.
    if (it->second->object.lock().get() != object) return nullptr;
    return it->second.get();
}

ContactListeners::PerObject& ContactListeners::entry(const ObjectRef& object) {
    if (!object) throw std::invalid_argument("physics listener: no object given");
    if (PerObject* e = find(object.get())) return *e;
    dropRegistrationsOf(object.get());  // what a former object at this address left behind
    auto& slot = perObject_[object.get()];
    slot = std::make_unique<PerObject>();
    slot->object = object;
    return *slot;
}

// Compares the owner as an address without dereferencing it, so it also works for an object
// already destroyed. A null owner would match the global listeners; the callers here pass
// addresses of real objects.
void ContactListeners::dropRegistrationsOf(const DisplayObject* owner) {
    std::erase_if(registrations_, [&](const auto& r) {
        if (r.second.owner != owner) return false;
        if (r.second.pre) --preCount_;
        return true;
    });
}

template <class Event, class Fn>
ListenerId ContactListeners::add(const DisplayObject* owner, Signal<Event>& signal, bool pre, Fn fn) {
    if (!fn) throw std::invalid_argument("physics listener: no function given");
    // The wrapper keeps a throwing listener from breaking the delivery (and the step around it).
    const ListenerId signalId = signal.add([this, fn = std::move(fn)](const Event& e) {
        try {
            fn(e);
        } catch (...) {
            if (!firstError_) firstError_ = std::current_exception();
        }
    });
    // The id handed out is counted across all signals, so remove() can tell from it alone which
    // signal to search. Ids start at 1.
    registrations_[++lastId_] = Registration{owner, pre, signalId};
    if (pre) ++preCount_;
    return lastId_;
}

ListenerId ContactListeners::addCollision(CollisionListener fn) {
    return add(nullptr, globalCollision_, false, std::move(fn));
}
ListenerId ContactListeners::addCollision(const ObjectRef& object, CollisionListener fn) {
    return add(object.get(), entry(object).collision, false, std::move(fn));
}
ListenerId ContactListeners::addPreCollision(PreCollisionListener fn) {
    return add(nullptr, globalPre_, true, std::move(fn));
}
ListenerId ContactListeners::addPreCollision(const ObjectRef& object, PreCollisionListener fn) {
    return add(object.get(), entry(object).preCollision, true, std::move(fn));
}

bool ContactListeners::remove(ListenerId id) {
    auto it = registrations_.find(id);
    if (it == registrations_.end()) return false;
    const Registration r = it->second;
    registrations_.erase(it);
    if (r.pre) --preCount_;
    // A null owner marks a global listener; otherwise the owner's address leads to the entry
    // holding the signal.
    if (r.owner == nullptr) {
        if (r.pre) globalPre_.remove(r.signalId);
        else globalCollision_.remove(r.signalId);
        return true;
    }
    auto e = perObject_.find(r.owner);
    if (e != perObject_.end()) {
        if (r.pre) e->second->preCollision.remove(r.signalId);
        else e->second->collision.remove(r.signalId);
    }
    return true;
}

// Lets callers skip building an event nobody would receive. One global listener is enough for a
// yes.
bool ContactListeners::hears(const DisplayObject* a, const DisplayObject* b, bool pre) const {
    if ((pre ? globalPre_.size() : globalCollision_.size()) > 0) return true;
    for (const DisplayObject* o : {a, b}) {
        const PerObject* p = find(o);
        if (p && (pre ? p->preCollision.size() : p->collision.size()) > 0) return true;
    }
    return false;
}

template <class Event>
void ContactListeners::deliverTo(const ObjectRef& object, Signal<Event> PerObject::*signal, const Event& e) {
    // Checked just before each side's turn, since a listener of object1 may have removed object2
    // from the display.
    if (!object || !object->isLive()) return;
    // Entries are held by unique_ptr, so this one keeps its address if a listener registers for
    // another object and the map rehashes.
    if (PerObject* p = find(object.get())) (p->*signal).emit(e);
}

void ContactListeners::deliver(const CollisionEvent& e) {
    deliverTo(e.object1, &PerObject::collision, e);
    CollisionEvent turned = e;
    turned.turn();
    deliverTo(turned.object1, &PerObject::collision, turned);
    globalCollision_.emit(e);
}

bool ContactListeners::deliver(const PreCollisionEvent& e) {
    deliverTo(e.object1, &PerObject::preCollision, e);
    // The copy is made after object1's listeners ran, so it carries their choice. If object1
    // disables the contact and object2 enables it again, the copied-back value is true, and the
    // global listeners have the last word.
    PreCollisionEvent turned = e;
    turned.turn();
    deliverTo(turned.object1, &PerObject::preCollision, turned);
    e.enabled = turned.enabled;
    globalPre_.emit(e);
    return e.enabled;
}

void ContactListeners::sweep() {
    for (auto it = perObject_.begin(); it != perObject_.end();) {
        const auto object = it->second->object.lock();
        const bool gone = !object || !object->isLive();
        // An entry whose listeners were all removed goes too, even if its object is live. Erasing
        // destroys its signals, which must not be emitting.
        if (gone || (it->second->collision.size() == 0 && it->second->preCollision.size() == 0)) {
            dropRegistrationsOf(it->first);
            it = perObject_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactListeners::rethrowFirstError() {
    if (!firstError_) return;
    // Clearing the slot before throwing means a failure is reported once and the next one can be
    // stored.
    auto e = std::exchange(firstError_, nullptr);
    std::rethrow_exception(e);
}

}  // namespace engine
