// zarbix: the game's desktop simulator. The command line, the input script and the run are the
// engine's Program; this file wires in the game, the art gallery and the services a script drives.
#include <iostream>

#include "bot/Bot.h"
#include "engine/app/EngineScriptHooks.h"
#include "engine/app/Program.h"
#include "com/zarbix/Game.h"
#include "engine/demo/Gallery.h"

namespace zarbix {
engine::ContentSettings contentSettings();  // src/config.cpp
engine::AppNames appNames();                // src/config.cpp
engine::GallerySettings gallerySettings();  // src/config.cpp
}

int main(int argc, char** argv) {
    engine::ProgramParts parts;
    parts.content = zarbix::contentSettings();
    parts.names = zarbix::appNames();
    parts.displayName = "Zarbix";
    parts.desktopEntry = "com.zarbix.zarbix";
    parts.hooks = engine::engineScriptHooks;
    parts.startApp = [](engine::Engine& e) -> std::shared_ptr<void> { return zarbix::startGame(e); };
    parts.gallery = [](engine::Engine& e) { engine::buildGallery(e, zarbix::gallerySettings()); };
    parts.runWindow = [](engine::Engine& e, std::optional<std::uint64_t> frames) { e.run(frames.value_or(0)); };
    parts.autoplay = [](engine::Engine& e, const engine::AutoplayRequest& r) -> std::shared_ptr<void> {
        return std::make_shared<bot::Bot>(e, bot::BotOptions{.seed = r.seed, .restless = r.restless, .answerShare = r.hooks.share, .log = r.log});
    };
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return engine::runProgram(args, argc > 0 ? argv[0] : "zarbix", parts, std::cout, std::cerr);
}
