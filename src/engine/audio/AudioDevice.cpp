/*
 * Produces the engine's mix in one of two ways: block by block on the calling thread, or on demand
 * from SDL's audio callback. Both paths meet in render(), which runs the mixer, then hands the
 * block to the capture and the sink under the mutex. A nonzero id_ marks an open device, which the
 * destructor and Lock go by.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/audio/AudioError.h"

namespace engine {

namespace {

// One output per process: the service's channels are the process's channels.
std::atomic<bool> deviceOpen{false};

// About 23 ms at 44100 Hz; Audio's 4096 frames of urgent decoding cover four such buffers.
constexpr int kDeviceBufferFrames = 1024;

}  // namespace

AudioDevice::AudioDevice(bool realDevice, Log log) : log_(std::move(log)), block_(2 * kStepFrames) {
    // Tests and claims in one step; a throw here skips the destructor, so the first owner's claim
    // stands.
    if (deviceOpen.exchange(true)) throw AudioError("audio: the mixer is already open for another engine in this process");
    if (realDevice && openRealtime()) mode_ = Mode::Realtime;
}

bool AudioDevice::openRealtime() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note(std::string("audio: no audio device (") + SDL_GetError() + "); mixing without one");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &AudioDevice::onDevice;
    want.userdata = this;
    // Anything else is converted by SDL: the mixer always makes this format.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    // id_ stays 0, so the destructor will not undo the subsystem's start; it is undone here.
    if (id_ == 0) {
        note(std::string("audio: no audio device (") + SDL_GetError() + "); mixing without one");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; callbacks begin only now.
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void AudioDevice::note(const std::string& message) const {
    if (log_) log_(message);
    else std::fprintf(stderr, "%s\n", message.c_str());
}

AudioDevice::~AudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceOpen = false;
}

void AudioDevice::mix(int steps) {
    if (mode_ != Mode::Stepped) return;
    for (int i = 0; i < steps; ++i) {
        render(block_.data(), kStepFrames);
        mixed_ += kStepFrames;
    }
}

void AudioDevice::onDevice(void* self, std::uint8_t* stream, int len) {
    // SDL counts bytes: 4096 of them are 1024 stereo frames.
    static_cast<AudioDevice*>(self)->render(reinterpret_cast<std::int16_t*>(stream), len / kFrameBytes);
}

void AudioDevice::render(std::int16_t* out, int frames) {
    mixer_.mix(out, frames);
    const std::size_t count = static_cast<std::size_t>(frames) * kOutputChannels;
    // Held through the sink call, so a sink that calls setSink() or takeCapture() would deadlock.
    std::lock_guard lock(mutex_);
    if (capturing_) capture_.insert(capture_.end(), out, out + count);
    if (sink_) sink_(out, count);
}

AudioDevice::Lock::Lock(const AudioDevice& d) : id_(d.id_) {
    if (id_ != 0) SDL_LockAudioDevice(id_);
}
AudioDevice::Lock::~Lock() {
    if (id_ != 0) SDL_UnlockAudioDevice(id_);
}

void AudioDevice::setCapturing(bool on) {
    std::lock_guard lock(mutex_);
    capturing_ = on;
}

bool AudioDevice::capturing() const {
    std::lock_guard lock(mutex_);
    return capturing_;
}

std::vector<std::int16_t> AudioDevice::takeCapture() {
    std::lock_guard lock(mutex_);
    return std::exchange(capture_, {});
}

void AudioDevice::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace engine
