// FramePacer: the desktop's host loop for a windowed run. It calls the frame step until the run is
// over and paces it to real time at 60 frames a second (FrameSchedule.h): a frame that runs late
// delays the next and none is skipped; presents wait for the display's refresh where it offers
// that, the last frame shown again until the next is due on a display faster than 60 Hz; while
// the window is suspended it waits for the window's events instead of running frames. The pacing lives here, in the host, so that the frame step never waits and a
// browser can drive the same step from its own animation loop.
// Engine thread only.
#pragma once

#include <functional>

#include "engine/app/FrameStatus.h"

namespace engine {

class Engine;

// Calls `frame` until it returns Over, paced on the clock of the engine's window (which it must have).
void runPaced(Engine& engine, const std::function<FrameStatus()>& frame);

}  // namespace engine
