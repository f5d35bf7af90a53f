// ContactRecorder: the physics world's Box2D contact listener. Inside a step it runs pre-collision
// listeners at once (they decide the contact) and records beginnings and ends of contacts; ends
// caused outside a step (a body removed, deactivated or retyped) are recorded the same way. The
// recorded events are delivered after the step, in the order they happened, with the rule that
// keeps began/ended in pairs: a "began" goes out only while both bodies are still in the world and
// both objects are live, and an "ended" only for a pair whose "began" went out.
// Owned by PhysicsWorld; outlives each Box2D world (stop clears it).
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <deque>
#include <set>
#include <tuple>

#include "engine/physics/ContactEvents.h"

namespace engine {

class ContactListeners;

class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(ContactListeners& listeners) : listeners_(listeners) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Delivers every recorded event, including those that listeners cause while it runs.
    void deliver();
    // Forgets recorded events and open pairs (the world was stopped).
    void clear();
    std::size_t openPairs() const { return open_.size(); }

private:
    using PairKey = std::tuple<std::uint64_t, int, std::uint64_t, int>;
    static PairKey keyOf(std::uint64_t id1, int element1, std::uint64_t id2, int element2);
    static PairKey keyOf(const ContactPair& p);
    static PairKey keyOf(b2Contact* c);
    void record(b2Contact* contact, CollisionPhase phase);

    ContactListeners& listeners_;
    std::deque<CollisionEvent> queue_;
    std::multiset<PairKey> queuedBegins_;  // "began" events waiting in the queue
    std::set<PairKey> open_;               // pairs whose "began" was delivered and whose "ended" was not
};

}  // namespace engine
