// Engine: the platform the framework and the game run on. It owns every engine service (clock,
// timers, application events, device, content area, folders, random generator, and the display,
// input, audio and physics services as they are added) and runs one frame at a time.
// Create one per run (or per test): nothing in the engine is global.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppEvents.h"
#include "engine/app/Clock.h"
#include "engine/app/ContentArea.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Directories.h"
#include "engine/app/EngineLog.h"
#include "engine/app/FrameStatus.h"
#include "engine/app/Signal.h"
#include "engine/app/Timers.h"

namespace engine {

class Audio;
class WavWriter;
class Display;
class Input;
class PhysicsWorld;
class Random;
class Transitions;
class SystemServices;
class Files;
class Notifications;
class Notices;
class ModalPanels;
class Alerts;
class SharePopups;
class Urls;
class GameNetwork;
class Analytics;
class DeviceInfo;
class Window;
class MenuFocus;
class Gamepads;
class DesktopNotifier;
class PanelRenderer;
class NoticeRenderer;

struct EngineConfig {
    DeviceProfile device = defaultDeviceProfile();
    ContentSettings content;
    Directories dirs;          // empty: a fresh set of test folders
    bool headless = true;      // no window and no audio device
    double zoom = 1;           // window size: the device's pixels times this; 0: fit the screen
    bool fullscreen = false;   // the window starts in desktop fullscreen
    bool pixelPerfect = false; // the window's picture scales by whole multiples only
    std::uint64_t seed = 1;
    std::filesystem::path audioCapture;  // when set, everything mixed is streamed there as WAV
    double startEpochSeconds = 0;  // wall-clock time at start, seconds since the epoch; 0: the system's
    std::string title = "engine";  // the window's title (the program's name)
    bool launchedFromReminder = false;  // started through a reminder (--from-reminder)
    std::string displayName;   // the program's name as the desktop shows it ("Zarbix"); empty: title
    std::string desktopEntry;  // its desktop entry without ".desktop", the desktop's hint for its notifications
};

struct FrameEvent {
    double time;          // ms since start
    std::uint64_t frame;  // frames run so far, this one included
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame, in this order: input events, due timers, transitions, the physics step and
    // its collision events, the frame event, rendering. The clock first advances by exactly
    // 1000/60 ms, in a window as headless, so a run is determined by its seed and its input.
    // While the app is suspended (from its Suspended event to its Resumed event, whoever raises
    // them) a frame runs only its start (where scripted input arrives), the input events and the
    // drawing: the clock, reminders, timers, transitions, physics, frame loops, sound and sprite
    // animation stay frozen. Reminders that come meanwhile are delivered in the frame of the
    // resume, as opened while suspended ("inactive").
    void step();
    bool suspended() const { return suspended_; }
    void runFrames(std::uint64_t n);
    // One turn of a host's loop, without waiting: in a window its pending events are handled
    // first; then a frame runs (step) unless an exit was asked for or `limit` frames have run
    // (Over) or the window is suspended (Idle: minimised, nothing runs). After the frame it says
    // Over when the run is done, so the host stops at once. The host paces the calls: the
    // desktop's run() below, a web page's animation loop, a headless loop as fast as it can.
    FrameStatus hostFrame(std::optional<std::uint64_t> limit = std::nullopt);
    // The desktop's loop: hostFrame until an exit is requested or `maxFrames` frames have run
    // (0: no limit). In a window, frames are paced to real time at 60 a second (a frame that runs
    // late delays the next; none is skipped; engine/backend/FramePacer); headless, nothing waits.
    void run(std::uint64_t maxFrames = 0);
    std::uint64_t frameCount() const { return frame_; }
    // True while a frame runs (from its start to its end), false between frames.
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    Timers& timers() { return timers_; }
    Transitions& transitions() { return *transitions_; }
    AppEvents& app() { return app_; }
    Signal<FrameEvent>& frames() { return frames_; }
    // Around every frame: frameStarts before its input events (where scripted input joins the
    // device's), frameEnds after it was rendered (where a screenshot shows the finished frame).
    Signal<FrameEvent>& frameStarts() { return frameStarts_; }
    Signal<FrameEvent>& frameEnds() { return frameEnds_; }
    const DeviceProfile& device() const { return config_.device; }
    ContentArea& content() { return content_; }
    const ContentArea& content() const { return content_; }
    const Directories& dirs() const { return config_.dirs; }
    const std::string& title() const { return config_.title; }
    Random& random() { return *random_; }
    PhysicsWorld& physics() { return *physics_; }
    // The sound service, opened on first use (headless: mixed on the engine clock without a device;
    // in a window: the real device). Throws AudioError when the mixer cannot be opened.
    Audio& audio();
    bool hasAudio() const { return audio_ != nullptr; }
    // Finishes the configured audioCapture file with what was mixed so far (once; the engine's end
    // does it otherwise). False with `error` naming the file when it could not be written.
    bool writeAudioCapture(std::string& error);
    bool headless() const { return config_.headless; }
    // The display list, its renderer and the frame (engine/display); touches and keys (engine/input).
    Display& display() { return *display_; }
    Input& input() { return *input_; }
    // The keyboard's and gamepad's focus in menus and native dialogs (engine/input/MenuFocus).
    MenuFocus& menuFocus() { return *menuFocus_; }
    // The game controllers of a windowed run (null headless, or when SDL cannot start them).
    Gamepads* gamepads() { return gamepads_.get(); }
    // The desktop window (null headless).
    Window* window() { return window_.get(); }
    // The desktop's notifications, through which reminders that fall due while the window is
    // away reach the player (null headless, where what falls due is delivered with the resume).
    DesktopNotifier* desktopNotifier() { return desktopNotifier_.get(); }
    EngineLog& log() { return log_; }
    // Wall-clock time, seconds since the epoch: the start time plus the engine clock and the time
    // spent suspended, so a headless run sees time pass frame by frame, suspended or not.
    // In a window the time away counts as it passes, so reminders fall due while it is minimised.
    double epochSeconds() const;

    // System services (engine/system).
    SystemServices& system() { return *system_; }
    Files& files();
    Notifications& notifications();
    // What the engine tells the player on screen outside the dialogs (engine/system/Notices).
    Notices& notices();
    ModalPanels& panels();
    Alerts& alerts();
    SharePopups& share();
    Urls& urls();
    GameNetwork& gameNetwork();
    Analytics& analytics();
    DeviceInfo& deviceInfo();

    // An orderly end was asked for (window closed, script `exit`): the run loop stops after the frame.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

private:
    // Removes the engine's own temporary folder; declared first, so it goes last.
    struct ScratchFolder {
        std::filesystem::path root;
        ~ScratchFolder();
    };
    ScratchFolder scratch_;
    EngineConfig config_;
    Clock clock_;
    Timers timers_{clock_};
    std::unique_ptr<Transitions> transitions_;
    AppEvents app_;
    Signal<FrameEvent> frames_, frameStarts_, frameEnds_;
    ContentArea content_;
    std::unique_ptr<Random> random_;
    EngineLog log_;
    double startEpoch_;
    std::unique_ptr<SystemServices> system_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Window> window_;  // null headless
    std::unique_ptr<DesktopNotifier> desktopNotifier_;  // null headless
    void showRemindersOnDesktop();
    void bringBackThroughReminder();
    std::unique_ptr<Display> display_;
    std::unique_ptr<Input> input_;
    // Draws the open panel over every frame; goes before the display (its pictures are textures
    // of the display's renderer).
    std::unique_ptr<PanelRenderer> panelRenderer_;
    std::unique_ptr<NoticeRenderer> noticeRenderer_;  // the achievement banner and the notices
    void advanceClock();

    std::unique_ptr<MenuFocus> menuFocus_;
    std::unique_ptr<Gamepads> gamepads_;
    std::uint64_t frame_ = 0;
    std::uint64_t activeFrames_ = 0;  // frames run while not suspended
    bool exitRequested_ = false;
    bool suspended_ = false;
    double awayMs_ = 0;  // time spent suspended: frames headless, real time in a window
    std::chrono::steady_clock::time_point suspendedAt_;
    bool inFrame_ = false;
    bool captureWritten_ = false;
    std::unique_ptr<WavWriter> capture_;  // the audioCapture file, written as the mix is made
    std::unique_ptr<Audio> audio_;        // closed first when the engine ends
};

}  // namespace engine
