// How a scene entry's `bodyType` and `bodyProperties` become a physics body definition.
//
// bodyType: "static", "kinematic" or "dynamic" (the default when only properties are given).
// bodyProperties: one record of fixture properties, or a list of such records (one fixture each,
// in list order). A fixture record may hold
//   density, friction, bounce        the physics world's own figures (defaults 1, 0.3, 0)
//   filter = {categoryBits, maskBits, groupIndex}
//   isSensor                          the fixture reports contacts but never pushes
//   shape = {x1, y1, x2, y2, ...}     a convex polygon of 3 to 8 points in the object's coordinates
//   box = {halfWidth, halfHeight, x, y, angle}   a rectangle centred at (x, y), turned by angle
// and without `shape` or `box` the fixture is the object's content bounds as a box.
// Body-wide fields, read from the first record: isSensor, isFixedRotation (or fixedRotation),
// isBullet (or bullet), isSleepingAllowed, isBodyActive, linearDamping, angularDamping,
// gravityScale.
// Sizes are points. Throws orbo::Error naming the bad field.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyDefinition.h"

namespace orbo::stage {

engine::BodyDefinition bodyDefinition(const engine::Value& bodyType, const engine::Value& bodyProperties,
                                      const engine::DisplayObject& object);

}  // namespace orbo::stage
