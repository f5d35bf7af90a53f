// A demo scene for the engine's tests: a few shapes, a name, a walking sprite and a desaturated copy
// of it that hops on transitions, so the run loop, a headless run and a screenshot can be seen
// working without the game. Tap the walker to make it turn; tap elsewhere to drop
// a marker there.
#pragma once

namespace engine {

class Engine;

// Builds the scene on the engine's stage and keeps it moving with the engine's frame event.
void buildDemoScene(Engine& engine);

}  // namespace engine
