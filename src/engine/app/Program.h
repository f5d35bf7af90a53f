// Program: what the desktop program does with its command line: checks the arguments, reads the
// input script, makes the engine for the chosen device, builds the scene, runs it (headless or
// in a window) and ends with the exit statuses of CommandLine.h. The parts that live above the
// engine or in other engine units (the scene, the services a script drives, the window run loop,
// the gallery) are handed in, so the same driver serves the game, the demo scene and tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <iosfwd>
#include <optional>

#include "engine/app/CommandLine.h"
#include "engine/app/ContentArea.h"
#include "engine/app/Engine.h"
#include "engine/app/ScriptPlayer.h"

namespace engine {

struct AutoplayRequest {
    std::uint64_t seed = 1;
    bool restless = false;  // --restless: suspends, store visits and shares mixed in
    ScriptHooks hooks;      // the services a script would drive (recorded when --record is on)
    std::ostream* log = nullptr;
};

struct ProgramParts {
    ContentSettings content;
    // The names the program keeps its files under; an empty folder is the executable's name.
    AppNames names;
    // The name the desktop shows for the program ("Zarbix"; empty: the executable's) and its
    // desktop entry without ".desktop" (empty: none), for the desktop's notifications.
    std::string displayName;
    std::string desktopEntry;
    // Builds what the run shows. Throws std::exception naming what is missing or malformed.
    std::function<void(Engine&)> buildScene;
    // Starts the application on the engine instead of buildScene, and returns what it keeps alive
    // for the run (released after the last frame, before the engine ends). Throws like buildScene.
    std::function<std::shared_ptr<void>(Engine&)> startApp;
    // The services a script and --screenshot drive, wired to this engine.
    std::function<ScriptHooks(Engine&)> hooks;
    // Runs frames in a window, paced at the frame rate, until the engine was asked to end or
    // `frames` frames have run. Null when this build has no window.
    std::function<void(Engine&, std::optional<std::uint64_t> frames)> runWindow;
    // Builds the art gallery (--gallery), shown instead of the scene. Null when not available.
    std::function<void(Engine&)> gallery;
    // Starts a bot that plays (--autoplay) and returns it; it plays through the engine's input
    // and answers share dialogs through `hooks`. Null when this build has no bot.
    std::function<std::shared_ptr<void>(Engine&, const AutoplayRequest&)> autoplay;
};

// The name the program goes by in its messages, usage and window title: its executable's file name.
std::string programName(const std::filesystem::path& executable);

// Runs the program for these words (argv without the program's name); messages go to err, --help to out.
int runProgram(const std::vector<std::string>& args, const std::filesystem::path& executable, const ProgramParts& parts,
               std::ostream& out, std::ostream& err);

// Runs frames headless until the engine was asked to end or `frames` frames have run.
void runHeadless(Engine& engine, std::optional<std::uint64_t> frames);

}  // namespace engine
