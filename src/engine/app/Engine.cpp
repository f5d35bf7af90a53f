#include "engine/app/Engine.h"

#include <SDL.h>

#include "engine/backend/Window.h"

namespace engine {

static EngineConfig withFolders(EngineConfig c) {
    if (c.dirs.documents.empty()) c.dirs = Directories::forTest();
    c.dirs.create();
    return c;
}

Engine::Engine(EngineConfig config)
    : config_(withFolders(std::move(config))), content_(config_.device, config_.content), random_(config_.seed) {
    const int w = config_.device.pixelWidth, h = config_.device.pixelHeight;
    std::unique_ptr<Renderer> renderer;
    if (config_.headless) {
        renderer = Renderer::createOffscreen(w, h);
    } else {
        window_ = std::make_unique<Window>(config_.device, config_.zoom, "zarbix");
        renderer = Renderer::createForWindow(window_->sdl(), w, h);
    }
    display_ = std::make_unique<Display>(std::move(renderer), content_, config_.dirs);
    input_ = std::make_unique<Input>(*display_, clock_);
}

Engine::~Engine() = default;

void Engine::step() {
    ++frame_;
    // Computed from the frame count, so a long headless run does not drift.
    if (config_.headless) clock_.setNow(static_cast<double>(frame_) * Clock::kFrameMs);
    else clock_.setNow(window_->runningMs());
    input_->dispatchQueued();
    timers_.update();
    // transitions
    // physics step and collision events
    frames_.emit(FrameEvent{clock_.nowMs(), frame_});
    display_->advanceSprites(clock_.nowMs());
    display_->render();
}

void Engine::runFrames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !exitRequested_; ++i) step();
}

void Engine::run(std::uint64_t maxFrames) {
    auto more = [&] { return !exitRequested_ && (maxFrames == 0 || frame_ < maxFrames); };
    if (!window_) {
        while (more()) step();
        return;
    }
    double due = window_->runningMs();
    while (more()) {
        window_->pumpEvents(*this);
        if (!more()) break;
        if (window_->suspended()) {
            SDL_WaitEventTimeout(nullptr, 100);
            due = window_->runningMs();
            continue;
        }
        step();
        due += Clock::kFrameMs;
        const double wait = due - window_->runningMs();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
        else if (wait < -100) due = window_->runningMs();  // far behind: do not race to catch up
    }
}

}  // namespace engine
