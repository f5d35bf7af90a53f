// zarbix in a web page: the desktop program's run (engine/app/Program.h), started by the page with
// a command line of its own (the device chosen from the viewport, the documents folder kept in
// the browser's storage) and driven by the browser's animation frames instead of a paced loop.
// The game clock advances exactly 1000/60 ms a frame, so frames are paced to 60 a second here: a
// display that refreshes faster gets a frame on only as many callbacks. The page (page.js) reads
// the frame counter and each frame's work time through the `zarbix` object on its Module.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <memory>

#include "bot/Bot.h"
#include "com/zarbix/Game.h"
#include "engine/app/EngineScriptHooks.h"
#include "engine/app/Program.h"
#include "engine/demo/Gallery.h"

namespace zarbix {
engine::ContentSettings contentSettings();  // src/config.cpp
engine::AppNames appNames();                // src/config.cpp
engine::GallerySettings gallerySettings();  // src/config.cpp
}

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A callback up to this early still runs its frame: animation callbacks at 60 Hz jitter by a
// millisecond or two around the display's refresh, and skipping one for that would stutter.
constexpr double kEarlyMs = 4.0;

struct Page {
    engine::ProgramParts parts;
    std::unique_ptr<engine::ProgramRun> run;
    double budgetMs = kFrameMs;  // real time owed to the game clock; the first callback runs a frame
    double lastMs = 0;
    unsigned long frames = 0;
};

Page& page() {
    static Page p;
    return p;
}

void end(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.zarbix && Module.zarbix.ended) Module.zarbix.ended($0); }, status);
}

void onAnimationFrame() {
    Page& p = page();
    const double now = emscripten_get_now();
    if (p.lastMs > 0) p.budgetMs = std::min(p.budgetMs + (now - p.lastMs), 2 * kFrameMs);
    p.lastMs = now;
    if (p.budgetMs < kFrameMs - kEarlyMs) return;
    p.budgetMs = std::max(0.0, p.budgetMs - kFrameMs);
    const engine::FrameStatus status = p.run->frame();
    const double workMs = emscripten_get_now() - now;
    if (status == engine::FrameStatus::Ran) ++p.frames;
    EM_ASM({ if (Module.zarbix && Module.zarbix.frameDone) Module.zarbix.frameDone($0, $1); },
           static_cast<double>(p.frames), workMs);
    if (status == engine::FrameStatus::Over) {
        const int code = p.run->finish();
        p.run.reset();
        end(code);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Page& p = page();
    p.parts.content = zarbix::contentSettings();
    p.parts.names = zarbix::appNames();
    p.parts.hooks = engine::engineScriptHooks;
    p.parts.startApp = [](engine::Engine& e) -> std::shared_ptr<void> { return zarbix::startGame(e); };
    p.parts.gallery = [](engine::Engine& e) { engine::buildGallery(e, zarbix::gallerySettings()); };
    p.parts.autoplay = [](engine::Engine& e, const engine::AutoplayRequest& r) -> std::shared_ptr<void> {
        return std::make_shared<bot::Bot>(e, bot::BotOptions{.seed = r.seed, .restless = r.restless, .answerShare = r.hooks.share, .log = r.log});
    };
    // The page has a window (its canvas), but the browser owns the loop: the animation callback
    // below is the host, so ProgramRun's own window loop is never asked for.
    p.parts.runWindow = [](engine::Engine&, const std::function<engine::FrameStatus()>&) {
        throw std::logic_error("the page drives its frames from the browser's animation callback");
    };
    // The page packs the resources at /assets (web/CMakeLists.txt); the program finds them as it
    // finds an installed tree's, through the variable that names them.
    setenv(p.parts.names.resourcesVariable.c_str(), "/assets", 1);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    int status = 0;
    p.run = engine::ProgramRun::start(args, "zarbix", p.parts, std::cout, std::cerr, status);
    if (!p.run) {
        end(status);
        return status;
    }
    // 0: the browser's own rate (requestAnimationFrame); main returns and the page lives on.
    emscripten_set_main_loop(onAnimationFrame, 0, false);
    return 0;
}
