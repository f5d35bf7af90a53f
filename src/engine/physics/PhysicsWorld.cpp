/*
 * Runs a Box2D world behind display objects. bodies_ owns the bodies, byObject_ finds them by
 * object, and each Box2D body points back at its Body. Adding or removing a body and stopping the
 * world test locked_ and, while Box2D is stepping, queue the work in deferred_; step drains that
 * queue once the lock is lifted, then moves the objects and hands over the recorded contacts.
 * Bodies leave through detach, after which a handle still held elsewhere names neither an object
 * nor a Box2D body.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/DisplayObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureFactory.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Collects what a ray crosses. For the closest hit, each report clips the ray to the hit, so the
// last one kept is the nearest.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(bool all, bool includeSensors) : all_(all), includeSensors_(includeSensors) {}

    // The result steers Box2D: -1 ignores the fixture, 1 goes on with the whole ray, a fraction
    // cuts the ray there. Fixtures come in no set order: a hit at 0.7 is replaced by one at 0.4,
    // and one at 0.9 is then out of reach.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (fixture->IsSensor() && !includeSensors_) return -1;  // pass through
        Body& body = *reinterpret_cast<Body*>(fixture->GetBody()->GetUserData().pointer);
        // An object removed since the last sweep can still have its body here; ignoring it keeps
        // it from hiding what lies behind.
        if (!body.object() || !body.object()->isLive()) return -1;
        RayHit hit{body.object(), body.shared_from_this(), static_cast<int>(fixture->GetUserData().pointer),
                   points(point), PointVec{normal.x, normal.y}, fraction};
        if (all_) {
            hits.push_back(std::move(hit));
            return 1;
        }
        hits.assign(1, std::move(hit));
        return fraction;
    }

    std::vector<RayHit> hits;

private:
    bool all_, includeSensors_;
};

}  // namespace

// The recorder keeps a reference to listeners_, which is declared before it and so is built first
// and destroyed last.
PhysicsWorld::PhysicsWorld() : recorder_(std::make_unique<ContactRecorder>(listeners_)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) detach(*b);
}

void PhysicsWorld::start() {
    paused_ = false;
    if (world_) return;
    world_ = std::make_unique<b2World>(worldUnits(gravity_.x, gravity_.y));
    world_->SetContactListener(recorder_.get());
}

void PhysicsWorld::stop() {
    if (locked_) {
        // Box2D is still running on this world, so it cannot be destroyed until Step returns.
        defer([this] { stop(); });
        return;
    }
    // The Box2D bodies go with the world below instead of through DestroyBody, so no ends of
    // contacts are reported for them.
    for (auto& b : bodies_) detach(*b);
    bodies_.clear();
    byObject_.clear();
    deferred_.clear();
    recorder_->clear();
    world_.reset();
    paused_ = false;
}

// Only step reads the flag, before it advances the world, so a pause from a pre-collision listener
// lets the current step finish.
void PhysicsWorld::pause() { paused_ = true; }
void PhysicsWorld::resume() { paused_ = false; }

void PhysicsWorld::setGravity(double gx, double gy) {
    if (!std::isfinite(gx) || !std::isfinite(gy)) throw std::invalid_argument("physics gravity: not a number");
    gravity_ = {gx, gy};
    if (world_) world_->SetGravity(worldUnits(gx, gy));
}

std::shared_ptr<Body> PhysicsWorld::addBody(const ObjectRef& object, const BodyDefinition& def) {
    if (!world_) throw std::logic_error("addBody: the physics world is not started");
    if (!object) throw std::invalid_argument("addBody: no display object given");
    if (!object->isLive()) throw std::invalid_argument("addBody: the display object was removed");
    if (byObject_.count(object.get())) throw std::logic_error("addBody: the display object already has a body");
    // The last test before anything changes: a refused definition leaves no list entry, map entry
    // or hook behind.
    checkBodyDefinition(def);

    std::shared_ptr<Body> body(new Body(*this, ++lastBodyId_, object, def));
    body->index_ = bodies_.size();
    bodies_.push_back(body);
    byObject_[object.get()] = body.get();
    object->movedHook = [weak = std::weak_ptr<Body>(body)](DisplayObject& o) {
        if (auto b = weak.lock()) b->followObject(o);
    };
    // The queued call shares ownership of the body and copies def, as the caller's definition may
    // be gone by then. Until it runs, the body is listed but its b2_ is not set.
    if (locked_) defer([this, body, def] { createBody(*body, def); });
    else createBody(*body, def);
    return body;
}

void PhysicsWorld::createBody(Body& body, const BodyDefinition& def) {
    // A queued creation may find its body removed or the world stopped in the meantime.
    if (body.removed_ || !world_) return;
    const DisplayObject& o = *body.object_;
    b2BodyDef bd;
    // Settings held in flags_ are read from there, and the position from the object as it is now,
    // so changes made while the creation waited are picked up.
    bd.type = b2TypeOf(body.flags_.type);
    bd.position = metres(o.x(), o.y());
    bd.angle = static_cast<float>(toRadians(o.rotation()));
    bd.fixedRotation = body.flags_.fixedRotation;
    bd.bullet = body.flags_.bullet;
    bd.enabled = body.flags_.active;
    bd.linearDamping = static_cast<float>(body.flags_.linearDamping);
    bd.angularDamping = static_cast<float>(def.angularDamping);
    bd.allowSleep = def.isSleepingAllowed;
    bd.gravityScale = static_cast<float>(def.gravityScale);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.b2_ = world_->CreateBody(&bd);
    BodyDefinition fixtures = def;
    fixtures.isSensor = body.flags_.sensor;
    body.fixtureCount_ = createFixtures(*body.b2_, fixtures);
    body.noteSynced();
}

std::shared_ptr<Body> PhysicsWorld::bodyOf(const DisplayObject& object) const {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? nullptr : it->second->shared_from_this();
}

void PhysicsWorld::removeBody(const DisplayObject& object) {
    if (auto b = bodyOf(object)) removeBody(*b);
}

void PhysicsWorld::removeBody(Body& body) {
    if (body.removed_ || body.world_ != this) return;
    if (locked_) {
        defer([this, self = body.shared_from_this()] { removeBody(*self); });
        return;
    }
    // bodies_ may hold the last reference, which pop_back drops; this one keeps body valid to the
    // end.
    const auto keep = body.shared_from_this();
    // Destroying the Box2D body reports the end of its contacts, which still name its object.
    if (body.b2_) world_->DestroyBody(body.b2_);
    body.b2_ = nullptr;
    const std::size_t i = body.index_;
    // The last body fills the gap: of five, removing index 1 puts index 4 there, so its index_
    // must follow. If the body is itself the last, moving the pointer onto itself leaves it
    // unchanged.
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index_ = i;
    bodies_.pop_back();
    // The key comes from object_, which detach lets go of, so the order matters.
    byObject_.erase(body.object_.get());
    detach(body);
}

// Leaves the body a handle on nothing; the Box2D body is already gone or goes with its world.
void PhysicsWorld::detach(Body& body) {
    body.removed_ = true;
    body.b2_ = nullptr;
    if (body.object_) body.object_->movedHook = nullptr;
    body.object_.reset();
}

void PhysicsWorld::sweepRemovedObjects() {
    // Collected first, because removeBody reorders bodies_ and would upset a loop over it.
    std::vector<std::shared_ptr<Body>> gone;
    for (const auto& b : bodies_)
        if (!b->object_->isLive()) gone.push_back(b);
    for (const auto& b : gone) removeBody(*b);
}

void PhysicsWorld::runDeferred() {
    // Changes asked for by these run at once: the world is no longer locked.
    auto ops = std::move(deferred_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    deferred_.clear();
    // A stop among these does not end the loop; later creations and removals see the body marked
    // removed and return.
    for (auto& op : ops) op();
}

void PhysicsWorld::syncObjects() {
    for (const auto& b : bodies_) {
        if (!b->b2_ || b->b2_->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->b2_->GetPosition();
        const float a = b->b2_->GetAngle();
        // Exact comparison is meant: a body at rest keeps the same floats, and its object is left
        // untouched.
        if (p.x == b->syncedX_ && p.y == b->syncedY_ && a == b->syncedAngle_) continue;
        b->object_->setPositionFromBody(toPoints(p.x), toPoints(p.y), toDegrees(a));
        b->noteSynced();
    }
}

void PhysicsWorld::step() {
    if (stepping_) throw std::logic_error("physics step: asked for from inside a step or its events");
    stepping_ = true;
    // Clears the flag on every way out, including the early returns and a listener's error
    // rethrown at the end.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};
    listeners_.sweep();
    if (!world_) return;
    sweepRemovedObjects();
    if (paused_) return;
    locked_ = true;
    world_->Step(static_cast<float>(kPhysicsStepSeconds), kVelocityIterations, kPositionIterations);
    locked_ = false;
    runDeferred();
    // A deferred stop may just have destroyed the world.
    if (world_) syncObjects();
    recorder_->deliver();
    listeners_.rethrowFirstError();
}

std::optional<RayHit> PhysicsWorld::rayCastClosest(PointVec from, PointVec to, bool includeSensors) const {
    // Box2D asserts on a ray of no length, so equal points count as no hit.
    if (!world_ || (from.x == to.x && from.y == to.y)) return std::nullopt;
    RayCollector c(false, includeSensors);
    world_->RayCast(&c, metres(from), metres(to));
    if (c.hits.empty()) return std::nullopt;
    return std::move(c.hits.front());
}

std::vector<RayHit> PhysicsWorld::rayCastAll(PointVec from, PointVec to, bool includeSensors) const {
    if (!world_ || (from.x == to.x && from.y == to.y)) return {};
    RayCollector c(true, includeSensors);
    world_->RayCast(&c, metres(from), metres(to));
    // Box2D reports in no set order; equal fractions keep the order of their reports.
    std::stable_sort(c.hits.begin(), c.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    return std::move(c.hits);
}

// Registration goes straight to listeners_ and needs no started world.
ListenerId PhysicsWorld::addCollisionListener(CollisionListener fn) { return listeners_.addCollision(std::move(fn)); }
ListenerId PhysicsWorld::addCollisionListener(const ObjectRef& object, CollisionListener fn) {
    return listeners_.addCollision(object, std::move(fn));
}
ListenerId PhysicsWorld::addPreCollisionListener(PreCollisionListener fn) {
    return listeners_.addPreCollision(std::move(fn));
}
ListenerId PhysicsWorld::addPreCollisionListener(const ObjectRef& object, PreCollisionListener fn) {
    return listeners_.addPreCollision(object, std::move(fn));
}
bool PhysicsWorld::removeListener(ListenerId id) { return listeners_.remove(id); }

std::size_t PhysicsWorld::openContactPairs() const { return recorder_->openPairs(); }

}  // namespace engine
