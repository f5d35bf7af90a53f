// Conversions between the engine's units (points, degrees, BodyType) and Box2D's (metres, radians,
// b2BodyType). Internal to the physics folder.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "engine/physics/BodyDefinition.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine {

inline b2BodyType b2TypeOf(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

inline b2Vec2 metres(double xPoints, double yPoints) {
    return b2Vec2(static_cast<float>(toMetres(xPoints)), static_cast<float>(toMetres(yPoints)));
}
inline b2Vec2 metres(const PointVec& p) { return metres(p.x, p.y); }

inline PointVec points(const b2Vec2& v) { return {toPoints(v.x), toPoints(v.y)}; }

// Forces, impulses and gravity pass unchanged (see PhysicsUnits.h).
inline b2Vec2 worldUnits(double x, double y) { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }

}  // namespace engine
