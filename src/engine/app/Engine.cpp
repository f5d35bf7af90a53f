#include "engine/app/Engine.h"

namespace engine {

static EngineConfig withFolders(EngineConfig c) {
    if (c.dirs.documents.empty()) c.dirs = Directories::forTest();
    c.dirs.create();
    return c;
}

Engine::Engine(EngineConfig config)
    : config_(withFolders(std::move(config))), content_(config_.device, config_.content), random_(config_.seed) {}

Engine::~Engine() = default;

void Engine::step() {
    ++frame_;
    // Computed from the frame count, so a long headless run does not drift.
    if (config_.headless) clock_.setNow(static_cast<double>(frame_) * Clock::kFrameMs);
    frameStarts_.emit(FrameEvent{clock_.nowMs(), frame_});
    // input events
    timers_.update();
    transitions_.update();
    // physics step and collision events
    frames_.emit(FrameEvent{clock_.nowMs(), frame_});
    // rendering
    frameEnds_.emit(FrameEvent{clock_.nowMs(), frame_});
}

void Engine::runFrames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !exitRequested_; ++i) step();
}

}  // namespace engine
