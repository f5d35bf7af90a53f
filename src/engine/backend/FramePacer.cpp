/*
 * Asks the schedule what to do at the current time, does it and reports the outcome, until a frame
 * returns Over. Running, presenting again and sleeping all return to the same question, so the due
 * time is checked afresh after each.
 */
#include "engine/backend/FramePacer.h"

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/backend/FrameSchedule.h"
#include "engine/backend/Window.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"

namespace engine {

void runPaced(Engine& engine, const std::function<FrameStatus()>& frame) {
    const Window& window = *engine.window();
    Renderer& renderer = engine.display().renderer();
    // Zero means presents do not wait, and the schedule then sleeps between frames instead of
    // presenting again.
    const double refresh = renderer.presentsWaitForDisplay() ? window.refreshMs() : 0;
    FrameSchedule schedule(window.runningMs(), refresh);
    for (;;) {
        switch (schedule.next(window.runningMs())) {
            case FrameSchedule::Action::RunFrame:
                switch (frame()) {
                    case FrameStatus::Over:
                        return;
                    // With a null event pointer SDL leaves the event queued, so the wait does not
                    // swallow it.
                    case FrameStatus::Idle:
                        // Minimised: nothing to draw; wake for the window's events (a restore, a close).
                        SDL_WaitEventTimeout(nullptr, 100);
                        schedule.restart(window.runningMs());
                        break;
                    case FrameStatus::Ran:
                        schedule.frameRan(window.runningMs());
                        break;
                }
                break;
            case FrameSchedule::Action::PresentAgain: {
                // Timed on both sides because a present that returns in under a quarter of a
                // refresh, about 4.2 ms at 60 Hz, counts as not having waited; enough in a row
                // switch the schedule to sleeping.
                const double start = window.runningMs();
                renderer.presentAgain();  // waits for the display's next refresh
                schedule.presentedAgain(start, window.runningMs());
                break;
            }
            case FrameSchedule::Action::Sleep:
                SDL_Delay(static_cast<Uint32>(schedule.sleepMs(window.runningMs())));
                break;
        }
    }
}

}  // namespace engine
