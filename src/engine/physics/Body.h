// Body: a handle on the physics body attached to one display object. Made by PhysicsWorld::addBody;
// the world owns the body while it is in it, and a body keeps its display object alive until the
// body leaves the world (removed, its object removed from the display, or the world stopped).
// Handles may outlive the body: once it has left the world, inWorld() is false, object() is null,
// changes do nothing and reads give rest values (zero velocity, zero mass).
// Units: positions in points (the coordinates of the object's parent, see PhysicsWorld.h), angles
// in degrees, velocities in points per second; forces, impulses and masses in the physics world's
// units (newtons, newton-seconds, kilograms; see PhysicsUnits.h).
// May be called from contact callbacks: inside a step (pre-collision) reads give the state of the
// moment and changes are applied, in order, right after the step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/BodyDefinition.h"
#include "engine/value/Value.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class DisplayObject;

class Body : public std::enable_shared_from_this<Body> {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // Unique within the run, never reused.
    std::uint64_t id() const { return id_; }
    const ObjectRef& object() const { return object_; }
    // True from addBody (even while its creation waits for the end of a step) until it leaves.
    bool inWorld() const { return !removed_; }
    int fixtureCount() const { return fixtureCount_; }
    // The fixtures the body was made with (shapes, densities, filters), for copies of a world.
    const std::vector<FixtureDefinition>& fixtures() const { return fixtures_; }

    BodyType type() const { return flags_.type; }
    void setType(BodyType type);

    PointVec position() const;
    double angle() const;
    PointVec linearVelocity() const;
    void setLinearVelocity(double vx, double vy);
    double angularVelocity() const;  // degrees per second
    void setAngularVelocity(double degreesPerSecond);

    // A force acts for the coming step (apply it every frame for a steady push); an impulse changes
    // the velocity at once. The point is in the same coordinates as the object's position.
    void applyForce(double fx, double fy, double px, double py);
    void applyForceAtCentre(double fx, double fy);
    void applyLinearImpulse(double ix, double iy, double px, double py);
    void applyLinearImpulseAtCentre(double ix, double iy);

    // isBodyActive: an inactive body keeps its place but is out of the simulation (no contacts,
    // not hit by ray casts); deactivating ends its contacts.
    bool isActive() const { return flags_.active; }
    void setActive(bool active);
    // Sets or clears the sensor flag of every fixture.
    bool isSensor() const { return flags_.sensor; }
    void setSensor(bool sensor);
    bool isBullet() const { return flags_.bullet; }
    void setBullet(bool bullet);
    bool isFixedRotation() const { return flags_.fixedRotation; }
    void setFixedRotation(bool fixed);
    double linearDamping() const { return flags_.linearDamping; }
    void setLinearDamping(double perSecond);
    bool isAwake() const;
    void setAwake(bool awake);

    double mass() const;  // kg

    // Takes the body out of the world (after the step when called inside one).
    void remove();

private:
    friend class PhysicsWorld;
    struct Flags {
        BodyType type = BodyType::Dynamic;
        bool active = true, sensor = false, bullet = false, fixedRotation = false;
        double linearDamping = 0;
    };
    Body(PhysicsWorld& world, std::uint64_t id, ObjectRef object, const BodyDefinition& def);
    // Runs f on the Box2D body now, or right after the step when the world is locked.
    template <class F>
    void change(F&& f);
    // The object was moved by game code: move the body there.
    void followObject(const DisplayObject& object);
    void noteSynced();

    PhysicsWorld* world_;
    std::uint64_t id_;
    ObjectRef object_;
    b2Body* b2_ = nullptr;  // null while waiting to be created and after leaving
    // Where the object was last put (or put the body), in Box2D's floats: a body that has not moved
    // since leaves its object's exact position alone.
    float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;
    bool removed_ = false;
    int fixtureCount_ = 0;
    std::vector<FixtureDefinition> fixtures_;
    std::size_t index_ = 0;  // place in the world's body list
    Flags flags_;
};

}  // namespace engine
