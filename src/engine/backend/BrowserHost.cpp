#ifdef __EMSCRIPTEN__
#include "engine/backend/BrowserHost.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/app/Program.h"

namespace engine {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A callback up to this early still runs its frame: animation callbacks at 60 Hz jitter by a
// millisecond or two around the display's refresh, and waiting a whole refresh for that would
// stutter.
constexpr double kEarlyMs = 4.0;

struct Host {
    std::unique_ptr<ProgramRun> run;
    bool paced = false;
    double owedMs = kFrameMs;  // real time the game clock is behind; the first callback runs a frame
    double lastMs = 0;
    double frames = 0;
};

void hostFrame(void* arg) {
    auto& host = *static_cast<Host*>(arg);
    const double now = emscripten_get_now();
    if (host.paced) {
        if (host.lastMs > 0) host.owedMs = std::min(host.owedMs + (now - host.lastMs), 2 * kFrameMs);
        host.lastMs = now;
        if (host.owedMs < kFrameMs - kEarlyMs) return;
        host.owedMs = std::max(0.0, host.owedMs - kFrameMs);
    }
    const FrameStatus status = host.run->frame();
    if (status == FrameStatus::Ran) ++host.frames;
    EM_ASM({ if (Module['onFrame']) Module['onFrame']($0, $1); }, host.frames, emscripten_get_now() - now);
    if (status != FrameStatus::Over) return;
    emscripten_cancel_main_loop();
    const int code = host.run->finish();
    host.run.reset();
    EM_ASM({ if (Module['onEnded']) Module['onEnded']($0); }, code);
    emscripten_force_exit(code);
}

}  // namespace

void hostInBrowser(std::unique_ptr<ProgramRun> run) {
    static Host host;  // lives past main, as long as the page runs
    host.paced = run->windowed();
    host.run = std::move(run);
    emscripten_set_main_loop_arg(hostFrame, &host, 0, 0);
    if (!host.paced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

}  // namespace engine
#endif
