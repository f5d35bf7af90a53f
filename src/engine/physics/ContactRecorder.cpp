/*
 * Turns Box2D's contact callbacks into engine events. Begins and ends are queued during the
 * callbacks and sent by deliver(), while pre-solve events go out immediately because their answer
 * decides whether the contact is solved. queuedBegins_ holds pairs whose "began" is waiting and
 * open_ those whose "began" was passed on; together they keep begins and ends matched.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/display/DisplayObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ContactListeners.h"

namespace engine {

namespace {

// Relies on the Box2D body's user data holding its Body pointer and the fixture's holding its
// element number.
Body& bodyOf(b2Fixture* f) { return *reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer); }
int elementOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

void fill(ContactPair& p, b2Contact* c) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    Body& ba = bodyOf(a);
    Body& bb = bodyOf(b);
    p.body1 = ba.shared_from_this();
    p.body2 = bb.shared_from_this();
    p.object1 = ba.object();
    p.object2 = bb.object();
    p.element1 = elementOf(a);
    p.element2 = elementOf(b);
    p.velocity1 = points(a->GetBody()->GetLinearVelocity());
    p.velocity2 = points(b->GetBody()->GetLinearVelocity());
}

bool heard(const ContactListeners& l, b2Contact* c, bool pre) {
    return l.hears(bodyOf(c->GetFixtureA()).object().get(), bodyOf(c->GetFixtureB()).object().get(), pre);
}

}  // namespace

void ContactRecorder::record(b2Contact* contact, CollisionPhase phase) {
    CollisionEvent e;
    fill(e, contact);
    e.phase = phase;
    queue_.push_back(std::move(e));
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    // A "began" nobody hears is not kept, and then neither is its "ended".
    if (!heard(listeners_, contact, false)) return;
    queuedBegins_.insert(keyOf(contact));
    record(contact, CollisionPhase::Began);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Only a pair whose "began" went out, or waits to go out, can end.
    const PairKey key = keyOf(contact);
    // A pair that touches and parts before delivery is found in queuedBegins_ only, so both sets
    // must be checked.
    if (open_.count(key) == 0 && queuedBegins_.count(key) == 0) return;
    record(contact, CollisionPhase::Ended);
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!listeners_.anyPreCollision() || !heard(listeners_, contact, true)) return;
    PreCollisionEvent e;
    fill(e, contact);
    // Box2D enables the contact again at its next update, so listeners are asked anew each step.
    if (!listeners_.deliver(e)) contact->SetEnabled(false);
}

// Orders the two sides so that a pair has one key whichever fixture Box2D calls A: (7, 2, 3, 1)
// and (3, 1, 7, 2) both give {3, 1, 7, 2}. Within one body the element numbers decide.
ContactRecorder::PairKey ContactRecorder::keyOf(std::uint64_t id1, int element1, std::uint64_t id2, int element2) {
    if (id1 < id2 || (id1 == id2 && element1 <= element2)) return {id1, element1, id2, element2};
    return {id2, element2, id1, element1};
}

ContactRecorder::PairKey ContactRecorder::keyOf(const ContactPair& p) {
    return keyOf(p.body1->id(), p.element1, p.body2->id(), p.element2);
}

ContactRecorder::PairKey ContactRecorder::keyOf(b2Contact* c) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    return keyOf(bodyOf(a).id(), elementOf(a), bodyOf(b).id(), elementOf(b));
}

void ContactRecorder::deliver() {
    // Listeners may remove bodies (whose contacts end and join the queue) or stop the world
    // (which empties it), so the queue is read from the front until it is empty.
    while (!queue_.empty()) {
        CollisionEvent e = std::move(queue_.front());
        queue_.pop_front();
        const PairKey key = keyOf(e);
        if (e.phase == CollisionPhase::Began) {
            // BeginContact() stored a key for every queued "began", so the find succeeds; erasing
            // by iterator takes out just that entry.
            queuedBegins_.erase(queuedBegins_.find(key));
            const bool stillThere = e.body1->inWorld() && e.body2->inWorld() && e.object1->isLive() &&
                                    e.object2->isLive();
            // The pair is opened before its listeners run, so a body removed by one of them can
            // still queue its "ended". A "began" dropped here leaves the pair closed, and the
            // erase below then drops its "ended" too.
            if (!stillThere || !open_.insert(key).second) continue;
        } else if (open_.erase(key) == 0) {
            continue;
        }
        listeners_.deliver(e);
    }
}

// May run inside deliver(), whose current event has already been moved out of the queue; its loop
// then simply finishes.
void ContactRecorder::clear() {
    queue_.clear();
    queuedBegins_.clear();
    open_.clear();
}

}  // namespace engine
