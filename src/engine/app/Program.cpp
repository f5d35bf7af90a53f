#include "engine/app/Program.h"

#include "engine/app/InputRecorder.h"
#include "engine/app/NumberText.h"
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

// What ends a run early: its exit status and the message naming the cause.
struct ProgramFailure {
    int status;
    std::string message;
};
using Failure = ProgramFailure;

namespace {

// SIGINT or SIGTERM ends the run in order after the frame under way, as closing the window does,
// so the game saves and a sanitizer build still checks for leaks at the end.
volatile std::sig_atomic_t interrupted = 0;
// Only sets the flag, since little else is allowed in a signal handler; the frame-end listener in
// run acts on it.
void onInterrupt(int) { interrupted = 1; }

bool hasExit(const InputScript& s) {
    return std::any_of(s.commands.begin(), s.commands.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Exit; });
}

// The options a recording is replayed with: what decides the run besides its input.
std::string replayOptions(const CommandLine& cl, double startTime) {
    // The start time is written out even when it came from the clock, so a replay begins at the
    // same moment as the recorded run.
    return "--seed " + std::to_string(cl.seed) + " --device " + cl.device + " --start-time " + exactNumber(startTime);
}

AppNames appNames(const ProgramParts& parts, const std::filesystem::path& executable) {
    AppNames names = parts.names;
    // The fallback is filled in here for both the run and the help text, so the two name the same
    // folder.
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

}  // namespace

// What a run keeps from its start to its finish, declared in the order it is made, so it is
// released in reverse: the bot and the application before the script's player, the recorder and
// the engine.
struct ProgramRun::State {
    CommandLine cl;
    std::filesystem::path executable;
    const ProgramParts& parts;
    std::ostream& err;
    double startTime = 0;
    // The Exiting event comes once: from the window's close or the script's exit, else at the end.
    bool exiting = false;
    std::optional<Failure> failure;  // a frame that failed ends the run with this
    bool over = false;
    std::unique_ptr<Engine> engine;
    std::optional<ReminderHandOff> handOff;
    ScriptHooks hooks;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<ScriptPlayer> player;
    std::shared_ptr<void> app;
    std::shared_ptr<void> bot;

    State(CommandLine c, std::filesystem::path exe, const ProgramParts& p, std::ostream& e)
        : cl(std::move(c)), executable(std::move(exe)), parts(p), err(e) {}
    void start();
    void finish();
};

void ProgramRun::State::start() {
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
    startTime = config.startEpochSeconds;
    engine = std::make_unique<Engine>(std::move(config));
    // A windowed game hands its next reminder to the session when it ends, and takes back the one
    // a previous run handed over: while it runs it tells its reminders itself.
    if (!cl.headless && !cl.gallery && parts.startApp) {
        handOff.emplace(HandOffTarget{ReminderHandOff::runningBinary(executable),
                                      std::filesystem::absolute(engine->dirs().documents), cl.device,
                                      programName(executable)},
                        engine->log());
        handOff->cancelPending();
    }
    if (cl.autoplay && !parts.autoplay) throw Failure{kExitFailure, "--autoplay: this build has no bot"};

    if (cl.gallery && !parts.gallery) throw Failure{kExitFailure, "--gallery: the art gallery is not available"};
    if (!cl.headless && !parts.runWindow && !parts.hostDrivesWindow)
        throw Failure{kExitFailure, "this build cannot open a window yet; run with --headless"};

    hooks = parts.hooks ? parts.hooks(*engine) : ScriptHooks{};
    if (!cl.record.empty()) {
        try {
            recorder = std::make_unique<InputRecorder>(*engine, cl.record,
                                                       programName(executable) + " " + replayOptions(cl, startTime));
        } catch (const std::exception& e) {
            throw Failure{kExitFailure, e.what()};
        }
        hooks = recorder->wrap(std::move(hooks));
    }
    if (!cl.screenshot.empty() && !hooks.screenshot)
        throw Failure{kExitFailure, "--screenshot: this build cannot take screenshots yet"};
    const bool scriptEnds = hasExit(script);
    try {
        player = std::make_unique<ScriptPlayer>(*engine, std::move(script), hooks, err);
    } catch (const ScriptError& e) {
        throw Failure{kExitBadInput, e.what()};
    }

    engine->app().add([this](const AppEvent& e) { exiting = exiting || e.type == AppEventType::Exiting; });
    if (cl.gallery)
        parts.gallery(*engine);
    else if (parts.startApp)
        app = parts.startApp(*engine);
    else if (parts.buildScene)
        parts.buildScene(*engine);
    interrupted = 0;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    engine->frameEnds().add([e = engine.get()](const FrameEvent&) {
        if (interrupted && !e->exitRequested()) {
            e->app().raise(AppEventType::Exiting);
            e->requestExit();
        }
    });
    if (cl.autoplay) bot = parts.autoplay(*engine, AutoplayRequest{cl.seed, cl.restless, hooks, &err});
    engine->app().raise(AppEventType::Started);
    if (cl.headless && !cl.frames && !scriptEnds)
        err << programName(executable) << ": headless without --frames or a script 'exit': running until interrupted\n";
}

void ProgramRun::State::finish() {
    if (!exiting) engine->app().raise(AppEventType::Exiting);
    if (handOff && !engine->notifications().pending().empty())
        handOff->handOff(engine->notifications().pending().front().fireAt, engine->epochSeconds());
    if (!player->error().empty()) throw Failure{kExitFailure, player->error()};
    if (recorder && !recorder->error().empty()) throw Failure{kExitFailure, recorder->error()};
    if (!cl.screenshot.empty()) hooks.screenshot(cl.screenshot);  // the last frame drawn
    if (std::string error; !engine->writeAudioCapture(error)) throw Failure{kExitFailure, "--audio-out: " + error};
}

ProgramRun::ProgramRun(std::unique_ptr<State> state) : state_(std::move(state)) {}
ProgramRun::~ProgramRun() = default;

namespace {

// What a failed step prints and returns. Callers release the run's state first (the engine ends
// and logs what it logs), so the message is the user's last line.
int report(const std::string& name, std::ostream& err, const Failure& f) {
    err << name << ": " << f.message << "\n";
    return f.status;
}

}  // namespace

std::unique_ptr<ProgramRun> ProgramRun::start(const std::vector<std::string>& args,
                                              const std::filesystem::path& executable, const ProgramParts& parts,
                                              std::ostream& out, std::ostream& err, int& status) {
    const std::string name = programName(executable);
    CommandLine cl;
    try {
        cl = parseCommandLine(args);
    } catch (const CommandLineError& e) {
        err << name << ": " << e.what() << "\nTry '" << name << " --help'.\n";
        status = kExitBadInput;
        return nullptr;
    }
    if (cl.help) {
        out << commandLineHelp(name, appNames(parts, executable).folder);
        status = kExitOk;
        return nullptr;
    }
    Failure failure{kExitFailure, {}};
    if (cl.postReminder) {
        try {
            status = postReminder(cl, executable, parts, err);
            return nullptr;
        } catch (const Failure& f) {
            failure = f;
        } catch (const std::exception& e) {
            failure = Failure{kExitFailure, e.what()};
        }
        status = report(name, err, failure);
        return nullptr;
    }
    auto state = std::make_unique<State>(std::move(cl), executable, parts, err);
    try {
        state->start();
        status = kExitOk;
        return std::unique_ptr<ProgramRun>(new ProgramRun(std::move(state)));
    } catch (const Failure& f) {
        failure = f;
    } catch (const std::exception& e) {
        failure = Failure{kExitFailure, e.what()};
    }
    state.reset();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    status = report(name, err, failure);
    return nullptr;
}

FrameStatus ProgramRun::frame() {
    State& s = *state_;
    if (s.over) return FrameStatus::Over;
    try {
        const FrameStatus status = s.engine->hostFrame(s.cl.frames);
        s.over = status == FrameStatus::Over;
        return status;
    } catch (const std::exception& e) {
        s.failure = Failure{kExitFailure, e.what()};
        s.over = true;
        return FrameStatus::Over;
    }
}

bool ProgramRun::windowed() const { return !state_->cl.headless; }

Engine& ProgramRun::engine() { return *state_->engine; }

int ProgramRun::finish() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    const std::string name = programName(state_->executable);
    std::ostream& err = state_->err;
    std::optional<Failure> failure = state_->failure;
    if (!failure) {
        try {
            state_->finish();
        } catch (const Failure& f) {
            failure = f;
        } catch (const std::exception& e) {
            failure = Failure{kExitFailure, e.what()};
        }
    }
    state_.reset();
    return failure ? report(name, err, *failure) : kExitOk;
}

std::string programName(const std::filesystem::path& executable) {
    const std::string name = executable.filename().string();
    // A path with no last part, such as "dir/", has an empty file name.
    return name.empty() ? "program" : name;
}

int runProgram(const std::vector<std::string>& args, const std::filesystem::path& executable, const ProgramParts& parts,
               std::ostream& out, std::ostream& err) {
    int status = kExitOk;
    std::unique_ptr<ProgramRun> run = ProgramRun::start(args, executable, parts, out, err, status);
    if (!run) return status;
    if (run->windowed())
        parts.runWindow(run->engine(), [&run] { return run->frame(); });
    else
        while (run->frame() != FrameStatus::Over) {}
    return run->finish();
}

}  // namespace engine
