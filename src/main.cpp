// zarbix: the game's desktop simulator, and the same program in the web build. The command line,
// the input script and the run are the engine's Program; this file wires in the game, the art
// gallery and the services a script drives, and hosts the run's loop: the desktop's paced loop,
// or the browser's, which calls the frame step from its animation loop.
#include <iostream>

#include "bot/Bot.h"
#include "engine/app/EngineScriptHooks.h"
#include "engine/app/Program.h"
#include "engine/backend/FramePacer.h"
#include "com/zarbix/Game.h"
#include "engine/demo/Gallery.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace zarbix {
engine::ContentSettings contentSettings();  // src/config.cpp
engine::AppNames appNames();                // src/config.cpp
engine::GallerySettings gallerySettings();  // src/config.cpp
}

namespace {

engine::ProgramParts programParts() {
    engine::ProgramParts parts;
    parts.content = zarbix::contentSettings();
    parts.names = zarbix::appNames();
    parts.hooks = engine::engineScriptHooks;
    parts.startApp = [](engine::Engine& e) -> std::shared_ptr<void> { return zarbix::startGame(e); };
    parts.gallery = [](engine::Engine& e) { engine::buildGallery(e, zarbix::gallerySettings()); };
    parts.runWindow = [](engine::Engine& e, const std::function<engine::FrameStatus()>& frame) {
        engine::runPaced(*e.window(), frame);
    };
    parts.autoplay = [](engine::Engine& e, const engine::AutoplayRequest& r) -> std::shared_ptr<void> {
        return std::make_shared<bot::Bot>(e, bot::BotOptions{.seed = r.seed, .restless = r.restless, .answerShare = r.hooks.share, .log = r.log});
    };
    return parts;
}

#ifdef __EMSCRIPTEN__
// The browser's host: main starts the run and returns; the browser then calls the frame step,
// in a window from requestAnimationFrame (it paces), headless as fast as it can while still
// letting its event loop (fetch answers) run between frames. The last frame finishes the run
// and ends the program with its status.
struct BrowserHost {
    engine::ProgramParts parts = programParts();
    std::unique_ptr<engine::ProgramRun> run;
};

void browserFrame(void* arg) {
    auto* host = static_cast<BrowserHost*>(arg);
    if (host->run->frame() != engine::FrameStatus::Over) return;
    emscripten_cancel_main_loop();
    const int status = host->run->finish();
    host->run.reset();
    emscripten_force_exit(status);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::filesystem::path executable = argc > 0 ? argv[0] : "zarbix";
#ifdef __EMSCRIPTEN__
    static BrowserHost host;  // lives past main, as long as the page runs
    host.parts.runWindow = nullptr;
    host.parts.hostDrivesWindow = true;
    int status = 0;
    host.run = engine::ProgramRun::start(args, executable, host.parts, std::cout, std::cerr, status);
    if (!host.run) return status;
    emscripten_set_main_loop_arg(browserFrame, &host, 0, 0);
    if (!host.run->windowed()) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
#else
    const engine::ProgramParts parts = programParts();
    return engine::runProgram(args, executable, parts, std::cout, std::cerr);
#endif
}
