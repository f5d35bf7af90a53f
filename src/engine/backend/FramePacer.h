// FramePacer: the desktop's host loop for a windowed run. It calls the frame step until the run is
// over and paces it to real time at 60 frames a second: a frame that runs late delays the next
// and none is skipped; while the window is suspended it waits for the window's events instead of
// running frames. The pacing lives here, in the host, so that the frame step never waits and a
// browser can drive the same step from its own animation loop.
// Engine thread only.
#pragma once

#include <functional>

#include "engine/app/FrameStatus.h"

namespace engine {

class Window;

// Calls `frame` until it returns Over; waits between frames on the window's clock.
void runPaced(const Window& window, const std::function<FrameStatus()>& frame);

}  // namespace engine
