// BodyDefinition: the plain description a body is made from (PhysicsWorld::addBody). Shapes are in
// the display object's own coordinates in points (origin at the object's position, y downward,
// turned with the object); densities, frictions and bounces are the physics world's own figures
// (see PhysicsUnits.h). Every field has a usable default.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

// Two fixtures meet when each one's category is in the other's mask, unless they share a group
// index: a positive shared group always meets, a negative one never does.
struct CollisionFilter {
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

// A rectangle of 2 × halfWidth by 2 × halfHeight points, centred at (centreX, centreY) and turned
// by angle degrees.
struct BoxShape {
    double halfWidth = 0;
    double halfHeight = 0;
    double centreX = 0;
    double centreY = 0;
    double angle = 0;
};

// A convex polygon of 3 to 8 points, in either winding order.
struct PolygonShape {
    std::vector<PointVec> points;
};

struct FixtureDefinition {
    std::variant<BoxShape, PolygonShape> shape;
    double density = 1;     // kg/m²
    double friction = 0.3;  // a negative friction is taken as 0
    double bounce = 0;      // restitution, 0 to 1
    CollisionFilter filter;
    bool isSensor = false;  // reports contacts but never pushes

    // A box from its extents in the object's coordinates: left, top, right, bottom.
    static FixtureDefinition rect(double left, double top, double right, double bottom);
    static FixtureDefinition box(double halfWidth, double halfHeight);
};

struct BodyDefinition {
    BodyType type = BodyType::Dynamic;
    // Fixture indices count from 1 in this order (collision events report them).
    std::vector<FixtureDefinition> fixtures;
    bool fixedRotation = false;
    bool bullet = false;         // continuous collision against other moving bodies
    bool isSensor = false;       // makes every fixture a sensor
    bool isBodyActive = true;    // an inactive body takes no part in the simulation
    bool isSleepingAllowed = true;
    double linearDamping = 0;    // per second
    double angularDamping = 0;   // per second
    double gravityScale = 1;
};

}  // namespace engine
