// FixtureFactory: checks a body definition and builds its fixtures on a Box2D body (points to
// metres, friction below zero to zero, fixture indices from 1 kept in the fixture's user data).
// The check runs when the body is asked for, so a bad definition fails at the caller even when the
// body's creation waits for the end of a step.
#pragma once

#include "engine/physics/BodyDefinition.h"

class b2Body;

namespace engine {

// Throws std::invalid_argument naming the fixture (from 1) and what is wrong with it.
void checkBodyDefinition(const BodyDefinition& def);
// Adds the fixtures of a checked definition; returns how many.
int createFixtures(b2Body& body, const BodyDefinition& def);

}  // namespace engine
