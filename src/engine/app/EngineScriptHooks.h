// The input script's hooks wired to an engine's own services: reminders, alerts and share
// pop-ups of the system services, touches and keys into the engine's input, screenshots of the frame.
// The hooks hold a reference to the engine: use them only while it lives.
#pragma once

#include "engine/app/Engine.h"
#include "engine/app/ScriptPlayer.h"

namespace engine {

ScriptHooks engineScriptHooks(Engine& engine);

}  // namespace engine
