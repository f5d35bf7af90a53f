// Program: what the desktop program does with its command line: checks the arguments, reads the
// input script, makes the engine for the chosen device, builds the scene, runs it (headless or
// in a window) and ends with the exit statuses of CommandLine.h. The parts that live above the
// engine or in other engine units (the scene, the services a script drives, the window's host
// loop, the gallery) are handed in, so the same driver serves the game, the demo scene and tests.
// A run goes in three steps (ProgramRun: start, one frame at a time, finish), so a host that owns
// the loop, such as a web page's animation callback, drives the same run the desktop's loop does.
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
#include "engine/app/FrameStatus.h"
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
    // The host loop of a windowed run: calls `frame` (the run's frame step, which never waits)
    // until it returns Over, pacing the calls to real time (engine/backend/FramePacer's runPaced).
    // Null when this build has no window.
    std::function<void(Engine&, const std::function<FrameStatus()>& frame)> runWindow;
    // True when the host drives windowed runs through ProgramRun itself (a web page's animation
    // loop) rather than through runProgram and runWindow.
    bool hostDrivesWindow = false;
    // Builds the art gallery (--gallery), shown instead of the scene. Null when not available.
    std::function<void(Engine&)> gallery;
    // Starts a bot that plays (--autoplay) and returns it; it plays through the engine's input
    // and answers share dialogs through `hooks`. Null when this build has no bot.
    std::function<std::shared_ptr<void>(Engine&, const AutoplayRequest&)> autoplay;
};

// The name the program goes by in its messages, usage and window title: its executable's file name.
std::string programName(const std::filesystem::path& executable);

// One run of the program in the three steps its host drives. start reads the command line and
// the script, makes the engine, builds the scene and raises the Started event; frame runs one
// turn of the loop (Engine::hostFrame with the run's --frames limit) and never waits; finish
// raises the Exiting event if nothing did, takes the last screenshot, writes the sound capture,
// ends the engine and gives the exit status. Messages go to the `err` handed to start, which
// must outlive the run, as must the parts.
class ProgramRun {
public:
    // Null when the run ends before its first frame (--help, a bad argument, a failure while
    // starting): `status` then holds its exit status and the message was written.
    static std::unique_ptr<ProgramRun> start(const std::vector<std::string>& args, const std::filesystem::path& executable,
                                             const ProgramParts& parts, std::ostream& out, std::ostream& err,
                                             int& status);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The frame step. A failure inside the frame (an exception from the scene) ends the run:
    // Over, and finish reports it. After Over it stays Over.
    FrameStatus frame();
    // True for a run in a window, whose host paces frames to real time; headless nothing waits.
    bool windowed() const;
    // The run's engine, from start until finish.
    Engine& engine();
    // The finish step, once, after the last frame: returns the exit status.
    int finish();

private:
    struct State;
    explicit ProgramRun(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Runs the program for these words (argv without the program's name); messages go to err, --help
// to out. The desktop's host: start, frames (paced by parts.runWindow in a window, unpaced
// headless), finish.
int runProgram(const std::vector<std::string>& args, const std::filesystem::path& executable, const ProgramParts& parts,
               std::ostream& out, std::ostream& err);

}  // namespace engine
