// RayHit: one fixture a ray cast crossed (PhysicsWorld::rayCastClosest / rayCastAll). The point is
// where the ray entered the fixture, in points; the normal is the fixture's outward unit normal
// there; fraction is how far along the ray the point lies (0 at the start, 1 at the end).
#pragma once

#include <memory>

#include "engine/physics/PhysicsUnits.h"
#include "engine/value/Value.h"

namespace engine {

class Body;

struct RayHit {
    ObjectRef object;
    std::shared_ptr<Body> body;
    int element = 0;  // fixture index, from 1
    PointVec point;
    PointVec normal;
    double fraction = 0;
};

}  // namespace engine
