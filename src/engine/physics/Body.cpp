/*
 * Steers one Box2D body in points and degrees. Setters backed by a flag store the wanted value in
 * flags_ at once, then pass the Box2D call to change(), which runs it now or queues it in the
 * world. Reads of place, speed, mass and wakefulness ask b2_ and fall back while it is null.
 * followObject() carries a moved object's placement to the body and records it as synced.
 */
#include "engine/physics/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <stdexcept>

#include "engine/display/DisplayObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {


Body::Body(PhysicsWorld& world, std::uint64_t id, ObjectRef object, const BodyDefinition& def)
    : world_(&world), id_(id), object_(std::move(object)), fixtureCount_(static_cast<int>(def.fixtures.size())), fixtures_(def.fixtures) {
    flags_.type = def.type;
    flags_.active = def.isBodyActive;
    flags_.sensor = def.isSensor;
    flags_.bullet = def.bullet;
    flags_.fixedRotation = def.fixedRotation;
    flags_.linearDamping = def.linearDamping;
}

template <class F>
void Body::change(F&& f) {
    if (removed_) return;
    // A body waiting for its creation only exists inside a step, so its changes wait as well and
    // run after the creation, in the order they were asked for.
    if (world_->isLocked() || b2_ == nullptr) {
        // The queued lambda owns a reference to the handle, so the handle lives until the change
        // has run. b2_ is tested again at that point because the body may have left the world
        // meanwhile.
        world_->defer([self = shared_from_this(), f = std::forward<F>(f)]() mutable {
            if (self->b2_) f(*self->b2_);
        });
        return;
    }
    f(*b2_);
}

// With setType(Static) called inside a step, type() answers Static at once while Box2D keeps the
// old type until the queue runs. After removal the flags stay as they were.
void Body::setType(BodyType type) {
    if (removed_) return;
    flags_.type = type;
    change([type](b2Body& b) { b.SetType(b2TypeOf(type)); });
}

PointVec Body::position() const {
    if (b2_) return points(b2_->GetPosition());
    if (!removed_ && object_) return {object_->x(), object_->y()};
    return {};
}

double Body::angle() const {
    if (b2_) return toDegrees(b2_->GetAngle());
    if (!removed_ && object_) return object_->rotation();
    return 0;
}

PointVec Body::linearVelocity() const { return b2_ ? points(b2_->GetLinearVelocity()) : PointVec{}; }

void Body::setLinearVelocity(double vx, double vy) {
    change([v = metres(vx, vy)](b2Body& b) { b.SetLinearVelocity(v); });
}

double Body::angularVelocity() const { return b2_ ? toDegrees(b2_->GetAngularVelocity()) : 0; }

void Body::setAngularVelocity(double degreesPerSecond) {
    change([w = static_cast<float>(toRadians(degreesPerSecond))](b2Body& b) { b.SetAngularVelocity(w); });
}

// The final true wakes a sleeping body; Box2D would otherwise ignore the force.
void Body::applyForce(double fx, double fy, double px, double py) {
    change([f = worldUnits(fx, fy), p = metres(px, py)](b2Body& b) { b.ApplyForce(f, p, true); });
}

void Body::applyForceAtCentre(double fx, double fy) {
    change([f = worldUnits(fx, fy)](b2Body& b) { b.ApplyForceToCenter(f, true); });
}

void Body::applyLinearImpulse(double ix, double iy, double px, double py) {
    change([i = worldUnits(ix, iy), p = metres(px, py)](b2Body& b) { b.ApplyLinearImpulse(i, p, true); });
}

void Body::applyLinearImpulseAtCentre(double ix, double iy) {
    change([i = worldUnits(ix, iy)](b2Body& b) { b.ApplyLinearImpulseToCenter(i, true); });
}

void Body::setActive(bool active) {
    if (removed_) return;
    flags_.active = active;
    change([active](b2Body& b) { b.SetEnabled(active); });
}

// Overrides each fixture's own setting: setSensor(false) also makes solid a fixture that was
// defined as a sensor.
void Body::setSensor(bool sensor) {
    if (removed_) return;
    flags_.sensor = sensor;
    change([sensor](b2Body& b) {
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
    });
}

void Body::setBullet(bool bullet) {
    if (removed_) return;
    flags_.bullet = bullet;
    change([bullet](b2Body& b) { b.SetBullet(bullet); });
}

void Body::setFixedRotation(bool fixed) {
    if (removed_) return;
    flags_.fixedRotation = fixed;
    change([fixed](b2Body& b) { b.SetFixedRotation(fixed); });
}

void Body::setLinearDamping(double perSecond) {
    // The negated comparison rejects NaN as well as negatives, and it throws even when the body
    // has already left.
    if (!(perSecond >= 0)) throw std::invalid_argument("physics body: linear damping must be 0 or more");
    if (removed_) return;
    flags_.linearDamping = perSecond;
    change([d = static_cast<float>(perSecond)](b2Body& b) { b.SetLinearDamping(d); });
}

bool Body::isAwake() const { return b2_ ? b2_->IsAwake() : false; }

void Body::setAwake(bool awake) {
    change([awake](b2Body& b) { b.SetAwake(awake); });
}

double Body::mass() const { return b2_ ? b2_->GetMass() : 0; }

void Body::remove() {
    if (!removed_) world_->removeBody(*this);
}

void Body::followObject(const DisplayObject& object) {
    // The placement is captured at the call, so a queued move ignores later changes to the object.
    // SetTransform does not wake a body, hence SetAwake.
    change([this, p = metres(object.x(), object.y()), a = static_cast<float>(toRadians(object.rotation()))](b2Body& b) {
        b.SetTransform(p, a);
        b.SetAwake(true);
        noteSynced();
    });
}

// Reads back Box2D's own floats, so an unmoved body later compares exactly equal. Needs a non-null
// b2_.
void Body::noteSynced() {
    syncedX_ = b2_->GetPosition().x;
    syncedY_ = b2_->GetPosition().y;
    syncedAngle_ = b2_->GetAngle();
}

}  // namespace engine
