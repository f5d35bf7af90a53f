// Contact events of the physics world. A global listener receives object1/object2 as the physics
// world paired them; a listener on one object receives the event turned so that object1 is its own
// object ("self") and object2 the other one. Fixture indices ("elements") count from 1 in the order
// of the body's definition. Velocities are the bodies' velocities when the contact was detected,
// before the step solved it (what a listener needs to tell "falling fast onto me" from "resting on
// me"); the bodies themselves hold the state after the step.
#pragma once

#include <memory>

#include "engine/physics/PhysicsUnits.h"
#include "engine/value/Value.h"

namespace engine {

class Body;

struct ContactPair {
    ObjectRef object1, object2;
    std::shared_ptr<Body> body1, body2;
    int element1 = 0, element2 = 0;
    PointVec velocity1, velocity2;  // points per second

    // The same contact seen from object2.
    void turn();
};

enum class CollisionPhase { Began, Ended };
const char* phaseName(CollisionPhase phase);  // "began", "ended"

// Delivered after the step. Every "ended" a listener receives follows a "began" it received for
// the same pair of fixtures, and every delivered "began" is followed by its "ended" (when the
// fixtures part, a body is removed or deactivated, or a type change drops the contact), unless
// the world is stopped, which ends everything silently.
struct CollisionEvent : ContactPair {
    CollisionPhase phase = CollisionPhase::Began;
};

// Delivered inside the step, before the contact is solved, every step while two solid fixtures of
// awake bodies touch (not for sensors). A listener may disable the contact for this step; the
// contact still begins and ends as usual. Display objects still show where the previous step left
// them. Changes a listener makes to the world take effect after the step.
struct PreCollisionEvent : ContactPair {
    void disable() const { enabled = false; }
    void setEnabled(bool on) const { enabled = on; }
    mutable bool enabled = true;
};

}  // namespace engine
