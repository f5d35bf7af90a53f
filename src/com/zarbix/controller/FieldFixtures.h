// The fixtures of the play field's bodies: a shape with its collision filter and material
// (bounce, density, friction in the physics world's own figures).
#pragma once

#include <cstdint>

#include "engine/physics/BodyDefinition.h"

namespace zarbix {

struct Material {
    double bounce = 0;
    double density = 1;
    double friction = 0.3;
};

inline engine::FixtureDefinition fieldFixture(engine::FixtureDefinition shape, std::uint16_t category, std::uint16_t mask,
                                              Material m) {
    shape.filter.categoryBits = category;
    shape.filter.maskBits = mask;
    shape.bounce = m.bounce;
    shape.density = m.density;
    shape.friction = m.friction;
    return shape;
}

}  // namespace zarbix
