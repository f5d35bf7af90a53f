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
#include "engine/backend/BrowserHost.h"
#endif

namespace zarbix {
engine::ContentSettings contentSettings();  // src/config.cpp
engine::AppNames appNames();                // src/config.cpp
engine::GallerySettings gallerySettings();  // src/config.cpp
std::string version();                      // src/config.cpp
}

namespace {

engine::ProgramParts programParts() {
    engine::ProgramParts parts;
    parts.content = zarbix::contentSettings();
    parts.names = zarbix::appNames();
    parts.displayName = "Zarbix";
    parts.desktopEntry = "com.zarbix.zarbix";
    parts.version = zarbix::version();
    parts.hooks = engine::engineScriptHooks;
    parts.startApp = [](engine::Engine& e) -> std::shared_ptr<void> { return zarbix::startGame(e); };
    parts.gallery = [](engine::Engine& e) { engine::buildGallery(e, zarbix::gallerySettings()); };
    parts.runWindow = [](engine::Engine& e, const std::function<engine::FrameStatus()>& frame) {
        engine::runPaced(e, frame);
    };
    parts.autoplay = [](engine::Engine& e, const engine::AutoplayRequest& r) -> std::shared_ptr<void> {
        return std::make_shared<bot::Bot>(e, bot::BotOptions{.seed = r.seed, .restless = r.restless, .answerShare = r.hooks.share, .log = r.log});
    };
    return parts;
}


}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::filesystem::path executable = argc > 0 ? argv[0] : "zarbix";
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: main starts the run and returns, BrowserHost calls its frames.
    static engine::ProgramParts parts = programParts();  // outlives main, as the run needs
    parts.runWindow = nullptr;
    parts.hostDrivesWindow = true;
    int status = 0;
    auto run = engine::ProgramRun::start(args, executable, parts, std::cout, std::cerr, status);
    if (!run) return status;
    engine::hostInBrowser(std::move(run));
    return 0;
#else
    const engine::ProgramParts parts = programParts();
    return engine::runProgram(args, executable, parts, std::cout, std::cerr);
#endif
}
