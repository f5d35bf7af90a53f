#include "engine/app/Program.h"

#include "engine/app/InputRecorder.h"
#include "engine/system/DesktopNotifier.h"
#include "engine/system/Files.h"
#include "engine/system/Notifications.h"
#include "engine/system/ReminderHandOff.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <ostream>

namespace engine {

namespace {

// SIGINT or SIGTERM ends the run in order after the frame under way, as closing the window does,
// so the game saves and a sanitizer build still checks for leaks at the end.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

}  // namespace

void runHeadless(Engine& engine, std::optional<std::uint64_t> frames) {
    while (!engine.exitRequested() && (!frames || engine.frameCount() < *frames)) engine.step();
}

namespace {

struct Failure {
    int status;
    std::string message;
};

bool hasExit(const InputScript& s) {
    return std::any_of(s.commands.begin(), s.commands.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Exit; });
}

// The options a recording is replayed with: what decides the run besides its input.
std::string replayOptions(const CommandLine& cl, double startTime) {
    return "--seed " + std::to_string(cl.seed) + " --device " + cl.device + " --start-time " + exactNumber(startTime);
}

AppNames appNames(const ProgramParts& parts, const std::filesystem::path& executable) {
    AppNames names = parts.names;
    if (names.folder.empty()) names.folder = programName(executable);
    return names;
}

std::string displayName(const ProgramParts& parts, const std::filesystem::path& executable) {
    return parts.displayName.empty() ? programName(executable) : parts.displayName;
}

// --post-reminder, what the session's timer runs at a reminder's moment while the game is closed:
// posts the due reminder as a desktop notification and waits for the player; "Play" starts the
// game from the reminder in this process's place (the running binary, an argument list).
int postReminder(const CommandLine& cl, const std::filesystem::path& executable, const ProgramParts& parts,
                 std::ostream& err) {
    const std::string name = programName(executable);
    const Directories dirs = Directories::forDesktop(appNames(parts, executable), executable, cl.dataDir);
    const Files files(dirs);
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto due = Notifications::firstDue(files, now);
    if (!due) {
        err << name << ": no reminder is due in " << dirs.documents.string() << "; nothing to post\n";
        return kExitOk;
    }
    EngineLog log;
    log.setSink([&err, &name](const std::string& line) { err << name << ": " << line << "\n"; });
    DesktopNotifier notifier(displayName(parts, executable), parts.desktopEntry, log);
    bool play = false;
    if (!notifier.post(due->id, displayName(parts, executable), due->alert, [&play] { play = true; }))
        return kExitFailure;
    // Until the player chooses, closes it, or a day has passed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::hours(24);
    while (!play && notifier.shown() > 0 && std::chrono::steady_clock::now() < until) notifier.waitFor(1000);
    if (!play) return kExitOk;
    const std::string self = ReminderHandOff::runningBinary(executable).string();
    const std::vector<std::string> words = {self, "--from-reminder", "--data-dir", dirs.documents.string(), "--device",
                                            cl.device};
    std::vector<char*> argv;
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    err.flush();
    ::execv(self.c_str(), argv.data());
    throw Failure{kExitFailure, "cannot start " + self + ": " + std::strerror(errno)};
}

int run(const CommandLine& cl, const std::filesystem::path& executable, const ProgramParts& parts, std::ostream& err) {
    if (cl.postReminder) return postReminder(cl, executable, parts, err);
    InputScript script;
    if (!cl.script.empty()) {
        try {
            script = loadInputScript(cl.script);
        } catch (const ScriptError& e) {
            throw Failure{kExitBadInput, e.what()};
        }
    }

    EngineConfig config;
    config.device = *findDeviceProfile(cl.device);
    config.content = parts.content;
    config.dirs = Directories::forDesktop(appNames(parts, executable), executable, cl.dataDir);
    config.headless = cl.headless;
    config.zoom = cl.zoomGiven ? cl.zoom : 0;  // 0: the window fits the screen
    config.fullscreen = cl.fullscreen;
    config.pixelPerfect = cl.pixelPerfect;
    config.seed = cl.seed;
    config.title = programName(executable);
    config.launchedFromReminder = cl.fromReminder;
    config.displayName = parts.displayName;
    config.desktopEntry = parts.desktopEntry;
    config.startEpochSeconds = cl.startTime.value_or(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    config.audioCapture = cl.audioOut;
    const double startTime = config.startEpochSeconds;
    Engine engine(std::move(config));
    // A windowed game hands its next reminder to the session when it ends, and takes back the one
    // a previous run handed over: while it runs it tells its reminders itself.
    std::optional<ReminderHandOff> handOff;
    if (!cl.headless && !cl.gallery && parts.startApp) {
        handOff.emplace(HandOffTarget{ReminderHandOff::runningBinary(executable),
                                      std::filesystem::absolute(engine.dirs().documents), cl.device,
                                      programName(executable)},
                        engine.log());
        handOff->cancelPending();
    }
    if (cl.autoplay && !parts.autoplay) throw Failure{kExitFailure, "--autoplay: this build has no bot"};

    if (cl.gallery && !parts.gallery) throw Failure{kExitFailure, "--gallery: the art gallery is not available"};
    if (!cl.headless && !parts.runWindow)
        throw Failure{kExitFailure, "this build cannot open a window yet; run with --headless"};

    ScriptHooks hooks = parts.hooks ? parts.hooks(engine) : ScriptHooks{};
    std::unique_ptr<InputRecorder> recorder;
    if (!cl.record.empty()) {
        try {
            recorder = std::make_unique<InputRecorder>(engine, cl.record,
                                                       programName(executable) + " " + replayOptions(cl, startTime));
        } catch (const std::exception& e) {
            throw Failure{kExitFailure, e.what()};
        }
        hooks = recorder->wrap(std::move(hooks));
    }
    if (!cl.screenshot.empty() && !hooks.screenshot)
        throw Failure{kExitFailure, "--screenshot: this build cannot take screenshots yet"};
    const bool scriptEnds = hasExit(script);
    std::unique_ptr<ScriptPlayer> player;
    try {
        player = std::make_unique<ScriptPlayer>(engine, std::move(script), hooks, err);
    } catch (const ScriptError& e) {
        throw Failure{kExitBadInput, e.what()};
    }

    // The Exiting event comes once: from the window's close or the script's exit, else at the end.
    bool exiting = false;
    engine.app().add([&exiting](const AppEvent& e) { exiting = exiting || e.type == AppEventType::Exiting; });
    std::shared_ptr<void> app;  // declared after the engine: released before it
    if (cl.gallery)
        parts.gallery(engine);
    else if (parts.startApp)
        app = parts.startApp(engine);
    else if (parts.buildScene)
        parts.buildScene(engine);
    interrupted = 0;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    engine.frameEnds().add([&engine](const FrameEvent&) {
        if (interrupted && !engine.exitRequested()) {
            engine.app().raise(AppEventType::Exiting);
            engine.requestExit();
        }
    });
    std::shared_ptr<void> bot;
    if (cl.autoplay) bot = parts.autoplay(engine, AutoplayRequest{cl.seed, cl.restless, hooks, &err});
    engine.app().raise(AppEventType::Started);
    if (cl.headless) {
        if (!cl.frames && !scriptEnds)
            err << programName(executable) << ": headless without --frames or a script 'exit': running until interrupted\n";
        runHeadless(engine, cl.frames);
    } else {
        parts.runWindow(engine, cl.frames);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!exiting) engine.app().raise(AppEventType::Exiting);
    if (handOff && !engine.notifications().pending().empty())
        handOff->handOff(engine.notifications().pending().front().fireAt, engine.epochSeconds());
    if (!player->error().empty()) throw Failure{kExitFailure, player->error()};
    if (recorder && !recorder->error().empty()) throw Failure{kExitFailure, recorder->error()};
    if (!cl.screenshot.empty()) hooks.screenshot(cl.screenshot);  // the last frame drawn
    if (std::string error; !engine.writeAudioCapture(error)) throw Failure{kExitFailure, "--audio-out: " + error};
    // The player played on through failed writes; a file whose last write failed ends the run as a failure.
    if (const std::string unsaved = engine.files().writes().summary(); !unsaved.empty())
        throw Failure{kExitFailure, unsaved};
    return kExitOk;
}

}  // namespace

std::string programName(const std::filesystem::path& executable) {
    const std::string name = executable.filename().string();
    return name.empty() ? "program" : name;
}

int runProgram(const std::vector<std::string>& args, const std::filesystem::path& executable, const ProgramParts& parts,
               std::ostream& out, std::ostream& err) {
    const std::string name = programName(executable);
    CommandLine cl;
    try {
        cl = parseCommandLine(args);
    } catch (const CommandLineError& e) {
        err << name << ": " << e.what() << "\nTry '" << name << " --help'.\n";
        return kExitBadInput;
    }
    if (cl.help) {
        out << commandLineHelp(name, appNames(parts, executable).folder);
        return kExitOk;
    }
    try {
        return run(cl, executable, parts, err);
    } catch (const Failure& f) {
        err << name << ": " << f.message << "\n";
        return f.status;
    } catch (const std::exception& e) {
        err << name << ": " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace engine
