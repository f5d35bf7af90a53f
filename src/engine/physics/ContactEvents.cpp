/*
 * Swaps the two sides of a contact so that either object can be seen first, and names collision
 * phases.
 */
#include "engine/physics/ContactEvents.h"

#include <utility>

namespace engine {

void ContactPair::turn() {
    std::swap(object1, object2);
    std::swap(body1, body2);
    std::swap(element1, element2);
    std::swap(velocity1, velocity2);
}

const char* phaseName(CollisionPhase phase) { return phase == CollisionPhase::Began ? "began" : "ended"; }

}  // namespace engine
