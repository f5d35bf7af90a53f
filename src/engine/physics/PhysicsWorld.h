// PhysicsWorld: the engine's rigid-body world (Box2D 2.4 at 30 points per metre, PhysicsUnits.h),
// created by the Engine and stepped once a frame, 1/60 s per step, between transitions and the
// frame event. Bodies are attached to display objects; a body's position is the object's x and y,
// read as world coordinates in points. Bodies therefore belong on objects whose parent group sits
// at the content origin (the play field), and moving that group (a screen shake) moves nothing in
// the world. After every step each moving body puts its object where the body is; setting an
// object's position or rotation moves its body (the world owns the object's movedHook while the
// body is attached, and clears it when the body leaves).
//
// A step: bodies of removed objects leave; the world advances (pre-collision listeners run inside,
// and every world change they ask for waits); the waiting changes are applied in order; objects
// follow their bodies; the recorded collision events are delivered. During that delivery the world
// is unlocked: removals, type changes and new bodies take effect at once, and later events that
// name a body removed meanwhile are handled by the pairing rule of ContactRecorder.h.
// Not thread-safe; everything runs on the engine's thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BodyDefinition.h"
#include "engine/physics/ContactListeners.h"
#include "engine/physics/RayHit.h"

class b2World;

namespace engine {

class ContactRecorder;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // start makes the world if there is none (and clears a pause); stop discards every body and
    // every undelivered event without reporting them. Gravity is kept across a stop.
    void start();
    void stop();
    // A paused world keeps its bodies but does not advance; events wait for the next step.
    void pause();
    void resume();
    bool isStarted() const { return world_ != nullptr; }
    bool isPaused() const { return paused_; }

    // Metres per second squared, y downward; the default is (0, 9.8).
    void setGravity(double gx, double gy);
    PointVec gravity() const { return gravity_; }

    // Attaches a body to a live display object that has none. Throws std::logic_error when the
    // world is not started or the object already has a body, std::invalid_argument for a null or
    // removed object or a bad definition. Inside a step the body is created right after it.
    std::shared_ptr<Body> addBody(const ObjectRef& object, const BodyDefinition& def);
    // The object's body, or null.
    std::shared_ptr<Body> bodyOf(const DisplayObject& object) const;
    // Removes the object's body, if any (after the step when called inside one).
    void removeBody(const DisplayObject& object);
    void removeBody(Body& body);
    std::size_t bodyCount() const { return bodies_.size(); }
    // Every body in the world, for observers that only read (a bot, a debug view). The order is
    // the same on every run; it is creation order until a body leaves.
    template <class F>
    void forEachBody(F&& f) const {
        for (const auto& b : bodies_) f(static_cast<const Body&>(*b));
    }

    // One step of 1/60 s with its event delivery; does nothing while stopped or paused (removed
    // objects still lose their bodies). Rethrows the first failure of a listener, once the step
    // and the delivery are complete.
    void step();
    // True inside a step, while Box2D runs (pre-collision listeners).
    bool isLocked() const { return locked_; }

    // Rays from one point to another, in points. Sensors are skipped unless asked for; removed
    // objects and inactive bodies are never hit, nor is a fixture that holds the start point.
    std::optional<RayHit> rayCastClosest(PointVec from, PointVec to, bool includeSensors = false) const;
    // Every fixture crossed, nearest first.
    std::vector<RayHit> rayCastAll(PointVec from, PointVec to, bool includeSensors = false) const;

    // Listeners: global ones hear every contact, per-object ones the contacts of that object's
    // body. See ContactEvents.h for what they receive and when.
    ListenerId addCollisionListener(CollisionListener fn);
    ListenerId addCollisionListener(const ObjectRef& object, CollisionListener fn);
    ListenerId addPreCollisionListener(PreCollisionListener fn);
    ListenerId addPreCollisionListener(const ObjectRef& object, PreCollisionListener fn);
    bool removeListener(ListenerId id);

    // Contacts whose "began" was delivered and whose "ended" was not yet.
    std::size_t openContactPairs() const;

private:
    friend class Body;
    template <class F>
    void defer(F&& f) {
        deferred_.emplace_back(std::forward<F>(f));
    }
    void createBody(Body& body, const BodyDefinition& def);
    void detach(Body& body);
    void sweepRemovedObjects();
    void runDeferred();
    void syncObjects();

    std::unique_ptr<b2World> world_;
    ContactListeners listeners_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::vector<std::shared_ptr<Body>> bodies_;  // in creation order (a removal moves the last in)
    std::unordered_map<const DisplayObject*, Body*> byObject_;
    std::vector<std::function<void()>> deferred_;
    PointVec gravity_{0, 9.8};
    std::uint64_t lastBodyId_ = 0;
    bool paused_ = false;
    bool locked_ = false;
    bool stepping_ = false;
};

}  // namespace engine
