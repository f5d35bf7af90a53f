// Checks a rectangle in content units against its expected edges, to rounding noise.
#pragma once

#include <gtest/gtest.h>

#include "engine/bindings/ObjectValue.h"
#include "engine/display/Geometry.h"

namespace testsupport {

inline void expectBounds(const engine::Bounds& b, double xMin, double yMin, double xMax, double yMax) {
    EXPECT_NEAR(b.xMin, xMin, 1e-9);
    EXPECT_NEAR(b.yMin, yMin, 1e-9);
    EXPECT_NEAR(b.xMax, xMax, 1e-9);
    EXPECT_NEAR(b.yMax, yMax, 1e-9);
}

// The content bounds of the display object a value stands for.
inline void expectBounds(const engine::Value& v, double xMin, double yMin, double xMax, double yMax) {
    expectBounds(engine::toObject(v)->contentBounds(), xMin, yMin, xMax, yMax);
}

}  // namespace testsupport
