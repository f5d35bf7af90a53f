#include "engine/app/Engine.h"

#include <cstdio>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"

namespace engine {

static EngineConfig withFolders(EngineConfig c) {
    if (c.dirs.documents.empty()) c.dirs = Directories::forTest();
    c.dirs.create();
    return c;
}

Engine::Engine(EngineConfig config)
    : config_(withFolders(std::move(config))), content_(config_.device, config_.content), random_(config_.seed) {}

Engine::~Engine() {
    if (audio_ && !config_.audioCapture.empty()) {
        std::string error;
        if (!writeWav(config_.audioCapture, audio_->takeCapture(), AudioDevice::kRate, AudioDevice::kOutputChannels, &error))
            std::fprintf(stderr, "audio capture: %s\n", error.c_str());
    }
    audio_.reset();
}

Audio& Engine::audio() {
    if (!audio_) {
        audio_ = std::make_unique<Audio>(clock_, AudioOptions{.realDevice = !config_.headless});
        if (!config_.audioCapture.empty()) audio_->startCapture();
    }
    return *audio_;
}

void Engine::step() {
    ++frame_;
    // Computed from the frame count, so a long headless run does not drift.
    if (config_.headless) clock_.setNow(static_cast<double>(frame_) * Clock::kFrameMs);
    // input events
    timers_.update();
    // transitions
    // physics step and collision events
    frames_.emit(FrameEvent{clock_.nowMs(), frame_});
    // sound: fades and timed stops advance, the frame is mixed, completions are delivered
    if (audio_) audio_->update();
    // rendering
}

void Engine::runFrames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !exitRequested_; ++i) step();
}

}  // namespace engine
