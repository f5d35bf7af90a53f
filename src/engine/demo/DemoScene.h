// The engine's demo scene: a few shapes, the program's name, a walking sprite and a desaturated copy of it
// that hops on transitions, shown by the program until the game is there, so a window, a headless
// run and a screenshot can be seen working. Tap the walker to make it turn; tap elsewhere to drop
// a marker there.
#pragma once

namespace engine {

class Engine;

// Builds the scene on the engine's stage and keeps it moving with the engine's frame event.
void buildDemoScene(Engine& engine);

}  // namespace engine
