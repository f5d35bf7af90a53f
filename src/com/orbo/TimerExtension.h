// The timer extension (com.orbo.timer): `defer`, added to the engine's `timer` namespace. It runs
// an operation 1 ms later, on the next frame boundary: how a module leaves an event list from
// inside a delivery, or changes the world after a physics contact, without disturbing either.
#pragma once

#include <functional>

#include "com/orbo/Framework.h"
#include "engine/app/Timers.h"

namespace orbo {

engine::TimerHandle defer(Framework& fw, std::function<void()> fn);

}  // namespace orbo
