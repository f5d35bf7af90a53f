#include "engine/backend/FramePacer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Clock.h"
#include "engine/backend/Window.h"

namespace engine {

void runPaced(const Window& window, const std::function<FrameStatus()>& frame) {
    double due = window.runningMs();
    for (;;) {
        switch (frame()) {
            case FrameStatus::Over:
                return;
            case FrameStatus::Idle:
                // Minimised: nothing to draw; wake for the window's events (a restore, a close).
                SDL_WaitEventTimeout(nullptr, 100);
                due = window.runningMs();
                break;
            case FrameStatus::Ran: {
                // The next frame is due one frame time after this one was; a frame that ran late
                // moves the schedule on, so the following ones neither skip nor rush to catch up.
                due = std::max(due + Clock::kFrameMs, window.runningMs());
                const double wait = due - window.runningMs();
                if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
                break;
            }
        }
    }
}

}  // namespace engine
