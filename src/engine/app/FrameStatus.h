// FrameStatus: what one turn of a host's loop did, so the host (the desktop's paced loop, a web
// page's animation callback, a headless loop) knows whether to pace, wait or stop. The frame step
// itself never waits; waiting is the host's business.
#pragma once

namespace engine {

enum class FrameStatus {
    Ran,   // a frame ran: the host schedules the next one
    Idle,  // no frame ran because the window is suspended (minimised): the host may wait for events
    Over,  // the run is done (an exit was asked for, or the frame limit was reached): stop calling
};

}  // namespace engine
