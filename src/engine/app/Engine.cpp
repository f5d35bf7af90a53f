#include "engine/app/Engine.h"

#include <chrono>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/app/Random.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/Window.h"
#include "engine/display/Display.h"
#include "engine/display/Renderer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/transition/Transitions.h"
#include "engine/input/Gamepads.h"
#include "engine/input/MenuFocus.h"
#include "engine/system/DesktopNotifier.h"
#include "engine/system/NoticeRenderer.h"
#include "engine/system/PanelRenderer.h"
#include "engine/system/SystemServices.h"

namespace engine {

// Without folders the engine makes its own below a fresh temporary folder, and removes that
// folder when it ends. Folders handed in are the caller's and stay.
static EngineConfig withFolders(EngineConfig c) {
    if (c.dirs.documents.empty())
        c.dirs = Directories::forTest();
    else
        c.dirs.scratchRoot.clear();
    c.dirs.create();
    return c;
}

Engine::ScratchFolder::~ScratchFolder() {
    if (root.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

Engine::Engine(EngineConfig config)
    : config_(withFolders(std::move(config))),
      transitions_(std::make_unique<Transitions>(clock_)),
      content_(config_.device, config_.content),
      random_(std::make_unique<Random>(config_.seed)),
      startEpoch_(config_.startEpochSeconds > 0
                      ? config_.startEpochSeconds
                      : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()),
      physics_(std::make_unique<PhysicsWorld>()) {
    scratch_.root = config_.dirs.scratchRoot;
    system_ = std::make_unique<SystemServices>(
        SystemServicesConfig{config_.dirs, config_.device, [this] { return epochSeconds(); }, config_.headless, log_,
                             config_.launchedFromReminder});
    system_->setVisibleArea(content_);
    const int w = config_.device.pixelWidth, h = config_.device.pixelHeight;
    std::unique_ptr<Renderer> renderer;
    if (config_.headless) {
        renderer = Renderer::createOffscreen(w, h);
    } else {
        window_ = std::make_unique<Window>(config_.device, config_.zoom, config_.title, config_.fullscreen);
        renderer = Renderer::createForWindow(window_->sdl(), w, h);
        renderer->setPixelPerfect(config_.pixelPerfect);
    }
    display_ = std::make_unique<Display>(std::move(renderer), content_, config_.dirs);
    input_ = std::make_unique<Input>(*display_, clock_);
    // A notice is dismissed before anything else sees the tap or key; an open dialog goes first.
    input_->addOverlayListener(
        [this](const TouchEvent& e) { return !system_->panels.current() && system_->notices.touch(e); },
        [this](const KeyEvent& e) { return !system_->panels.current() && system_->notices.key(e); });
    // The platform's dialogs are drawn by the engine over the game, in every frame one is open.
    panelRenderer_ = std::make_unique<PanelRenderer>();
    display_->overlays().add(OverlayLayer::Panels, [this](SDL_Renderer* r) {
        panelRenderer_->draw(r, system_->panels, content_);
    });
    noticeRenderer_ = std::make_unique<NoticeRenderer>();
    display_->overlays().add(OverlayLayer::Banners, [this](SDL_Renderer* r) {
        noticeRenderer_->drawBanner(r, system_->gameNetwork.banners(), content_);
    });
    display_->overlays().add(OverlayLayer::Notices, [this](SDL_Renderer* r) {
        noticeRenderer_->drawNotice(r, system_->notices, content_);
    });
    // Its key listener comes first, so menu keys reach the game only where no menu is shown.
    menuFocus_ = std::make_unique<MenuFocus>(*display_, content_, *input_, system_->panels, app_);
    if (!config_.headless) {
        try {
            gamepads_ = std::make_unique<Gamepads>(*input_, *menuFocus_);
        } catch (const std::runtime_error& e) {
            log_.info(std::string("no gamepads: ") + e.what());  // the keyboard and mouse still play
        }
    }
    if (!config_.headless) showRemindersOnDesktop();
    // Whoever raises the suspend (the window, the input script, a lost focus) freezes the app.
    app_.add([this](const AppEvent& e) {
        if (e.type == AppEventType::Suspended && !suspended_) {
            suspended_ = true;
            suspendedAt_ = std::chrono::steady_clock::now();
            system_->notifications.setAppActive(false);
        }
        if (e.type == AppEventType::Resumed && suspended_) {
            suspended_ = false;
            if (!config_.headless)
                awayMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - suspendedAt_).count();
            system_->notifications.setAppActive(true);
        }
    });
}

double Engine::epochSeconds() const {
    double away = awayMs_;
    if (suspended_ && !config_.headless)
        away += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - suspendedAt_).count();
    return startEpoch_ + (clock_.nowMs() + away) / 1000.0;
}

void Engine::showRemindersOnDesktop() {
    const std::string name = config_.displayName.empty() ? config_.title : config_.displayName;
    desktopNotifier_ = std::make_unique<DesktopNotifier>(name, config_.desktopEntry, log_);
    system_->notifications.setPresenter(ReminderPresenter{
        .show = [this, name](const Notification& n, std::function<void()> open) {
            return desktopNotifier_->post(n.id, name, n.alert, std::move(open));
        },
        .withdraw = [this](NotificationId id) { desktopNotifier_->withdraw(id); },
    });
    system_->notifications.openedWhileAway().add([this](NotificationId) { bringBackThroughReminder(); });
}

void Engine::bringBackThroughReminder() {
    if (window_ && window_->suspended()) window_->bringBack(*this);
    if (suspended_) app_.raise(AppEventType::Resumed);  // suspended by other means (a script)
}

Files& Engine::files() { return system_->files; }
Notifications& Engine::notifications() { return system_->notifications; }
Notices& Engine::notices() { return system_->notices; }
ModalPanels& Engine::panels() { return system_->panels; }
Alerts& Engine::alerts() { return system_->alerts; }
SharePopups& Engine::share() { return system_->share; }
Urls& Engine::urls() { return system_->urls; }
GameNetwork& Engine::gameNetwork() { return system_->gameNetwork; }
Analytics& Engine::analytics() { return system_->analytics; }
DeviceInfo& Engine::deviceInfo() { return system_->deviceInfo; }

Engine::~Engine() {
    std::string error;
    if (!writeAudioCapture(error)) log_.info("audio capture: " + error);
    audio_.reset();
}

bool Engine::writeAudioCapture(std::string& error) {
    if (config_.audioCapture.empty() || captureWritten_) return true;
    captureWritten_ = true;
    if (audio_) audio_->streamTo({});
    // A run that never opened the sound service writes a file without samples.
    if (!capture_) capture_ = std::make_unique<WavWriter>(config_.audioCapture, AudioDevice::kRate, AudioDevice::kOutputChannels);
    if (capture_->finish()) return true;
    error = capture_->error();
    return false;
}

Audio& Engine::audio() {
    if (!audio_) {
        audio_ = std::make_unique<Audio>(
            clock_, AudioOptions{.realDevice = !config_.headless, .log = [this](const std::string& m) { log_.info(m); }});
        if (!config_.audioCapture.empty() && !captureWritten_) {
            capture_ = std::make_unique<WavWriter>(config_.audioCapture, AudioDevice::kRate, AudioDevice::kOutputChannels);
            if (!capture_->ok()) log_.info("audio capture: " + capture_->error());
            audio_->streamTo([w = capture_.get()](const std::int16_t* s, std::size_t n) { w->write(s, n); });
        }
    }
    return *audio_;
}

void Engine::advanceClock() {
    // Computed from the frames that ran unsuspended, so a long run does not drift; a window paces
    // frames to real time (run) but never lets the game clock jump.
    clock_.setNow(static_cast<double>(++activeFrames_) * Clock::kFrameMs);
}

void Engine::step() {
    ++frame_;
    inFrame_ = true;
    const bool wasSuspended = suspended_;
    if (!wasSuspended) advanceClock();
    frameStarts_.emit(FrameEvent{clock_.nowMs(), frame_});  // a script's suspend or resume comes here
    if (desktopNotifier_) desktopNotifier_->pump();  // a reminder opened on the desktop resumes here
    input_->dispatchQueued();
    menuFocus_->update();
    if (suspended_) {
        // Frozen: no reminders, timers, transitions, physics, frame loops, sound or sprite
        // animation; the frame is still drawn (the same picture), so screenshots work.
        if (config_.headless) awayMs_ += Clock::kFrameMs;
        system_->notifications.update();  // notes what arrives; it is delivered after the resume
        display_->render();
        frameEnds_.emit(FrameEvent{clock_.nowMs(), frame_});
        inFrame_ = false;
        return;
    }
    if (wasSuspended) advanceClock();  // resumed at this frame's start
    system_->setVisibleArea(content_);  // the status bar or an orientation swap may have moved it
    system_->update(clock_.nowMs());    // due reminders, game network answers, banners
    timers_.update();
    transitions_->update();
    physics_->step();  // and its collision events
    frames_.emit(FrameEvent{clock_.nowMs(), frame_});
    // sound: fades and timed stops advance, the frame is mixed, completions are delivered
    if (audio_) audio_->update();
    display_->advanceSprites(clock_.nowMs());
    display_->render();
    frameEnds_.emit(FrameEvent{clock_.nowMs(), frame_});
    inFrame_ = false;
}

void Engine::runFrames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !exitRequested_; ++i) step();
}

FrameStatus Engine::hostFrame(std::optional<std::uint64_t> limit) {
    auto over = [&] { return exitRequested_ || (limit && frame_ >= *limit); };
    if (over()) return FrameStatus::Over;
    if (window_) {
        window_->pumpEvents(*this);
        if (over()) return FrameStatus::Over;
        if (window_->suspended()) {
            // Away: no frame runs, but reminders still fall due and are shown on the desktop, and
            // opening one brings the window back (the host waits for that between calls).
            system_->notifications.update();
            if (desktopNotifier_) desktopNotifier_->pump();
            return FrameStatus::Idle;
        }
    }
    step();
    return over() ? FrameStatus::Over : FrameStatus::Ran;
}

void Engine::run(std::uint64_t maxFrames) {
    const std::optional<std::uint64_t> limit = maxFrames ? std::optional(maxFrames) : std::nullopt;
    if (!window_) {
        while (hostFrame(limit) != FrameStatus::Over) {}
        return;
    }
    runPaced(*window_, [&] { return hostFrame(limit); });
}

}  // namespace engine
