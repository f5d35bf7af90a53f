// The timer extension (com.orbo.timer): `defer`, added to the engine's `timer` namespace. It runs
// an operation 1 ms later, on the next frame boundary: how a module leaves an event list from
// inside a delivery, or changes the world after a physics contact, without disturbing either.
#pragma once

#include <functional>

#include "com/orbo/Framework.h"
#include "engine/app/Timers.h"

namespace orbo {

engine::TimerHandle defer(Framework& fw, std::function<void()> fn);

// A timer on the engine's clock: `onTimer` after `delay` ms, `iterations` times (0 or less:
// without end). What timer.performWithDelay makes, without the listener record.
struct TimerDef {
    double delay = 0;
    int iterations = 1;
    std::function<void(const engine::TimerEvent&)> onTimer{};
};
engine::TimerHandle performWithDelay(Framework& fw, TimerDef def);
// Calls fn once, ms milliseconds from now.
engine::TimerHandle after(Framework& fw, double ms, std::function<void()> fn);

}  // namespace orbo
