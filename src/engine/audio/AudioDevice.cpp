#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioError.h"

namespace engine {

namespace {

// SDL_mixer keeps one output per process.
std::atomic<bool> deviceOpen{false};

constexpr int kMaxSdlDevices = 16;  // SDL 2 hands out device ids 1..16

// SDL_mixer does not say which SDL device id it opened; it is the one that was not open before.
std::vector<unsigned> openDeviceIds() {
    std::vector<unsigned> ids;
    for (unsigned id = 1; id <= kMaxSdlDevices; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
    return ids;
}

unsigned newDeviceId(const std::vector<unsigned>& before) {
    for (unsigned id : openDeviceIds())
        if (std::find(before.begin(), before.end(), id) == before.end()) return id;
    return 0;
}

// Sets an environment variable for the duration of a scope: SDL's disk driver reads its write
// delay from the environment only, when the device opens.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The disk driver announces itself with critical log lines; headless runs want a quiet stderr.
class ScopedQuietAudioLog {
public:
    ScopedQuietAudioLog() : old_(SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO)) {
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, static_cast<SDL_LogPriority>(SDL_NUM_LOG_PRIORITIES));
    }
    ~ScopedQuietAudioLog() { SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, old_); }

private:
    SDL_LogPriority old_;
};

}  // namespace

AudioDevice::AudioDevice(bool realDevice, Log log) : log_(std::move(log)) {
    if (deviceOpen.exchange(true)) throw AudioError("audio: the mixer is already open for another engine in this process");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceOpen = false;
        throw AudioError(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    // MP3 decoding; a build without it fails later, naming the file that needed it.
    Mix_Init(MIX_INIT_MP3);
    try {
        if (!realDevice || !openRealtime()) openStepped();
    } catch (...) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        throw;
    }
    // SDL_mixer 2.6 records a pause as the tick count at the time; at tick 0 a pause does nothing.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_AllocateChannels(kMixerChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);  // channel gain is applied by the service's own effect
    Mix_SetPostMix(&AudioDevice::postMix, this);
}

bool AudioDevice::openRealtime() {
    const auto before = openDeviceIds();
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        note(std::string("audio: no audio device (") + Mix_GetError() + "); mixing without one");
        return false;
    }
    mode_ = Mode::Realtime;
    id_ = newDeviceId(before);
    return true;
}

void AudioDevice::openStepped() {
    {
        ScopedQuietAudioLog quiet;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::strcmp(driver, "disk") != 0) {
            if (SDL_AudioInit("disk") != 0)
                throw AudioError(std::string("audio: cannot start SDL's disk audio driver: ") + SDL_GetError());
        }
        ScopedEnv noDelay("SDL_DISKAUDIODELAY", "0");
        const auto before = openDeviceIds();
        // The disk driver takes the device name as the file it writes: the capture is ours.
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kOutputChannels, kStepFrames, "/dev/null", 0) != 0)
            throw AudioError(std::string("audio: cannot open the headless mixer: ") + Mix_GetError());
        id_ = newDeviceId(before);
    }
    if (id_ == 0) {
        Mix_CloseAudio();
        throw AudioError("audio: cannot find the device SDL_mixer opened");
    }
    mode_ = Mode::Stepped;
    SDL_LockAudioDevice(id_);
    holding_ = true;
    SDL_PauseAudioDevice(id_, 1);
}

void AudioDevice::note(const std::string& message) const {
    if (log_) log_(message);
    else std::fprintf(stderr, "%s\n", message.c_str());
}

AudioDevice::~AudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    if (holding_) SDL_UnlockAudioDevice(id_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool AudioDevice::mix(int steps) {
    if (mode_ != Mode::Stepped || broken_) return !broken_;
    if (steps <= 0) return true;
    {
        std::lock_guard lock(mutex_);
        pendingSteps_ = steps;
    }
    SDL_PauseAudioDevice(id_, 0);
    SDL_UnlockAudioDevice(id_);
    holding_ = false;
    bool done;
    int left;
    {
        std::unique_lock lock(mutex_);
        done = mixed_cv_.wait_for(lock, std::chrono::seconds(5), [&] { return pendingSteps_ == 0; });
        left = pendingSteps_;
        pendingSteps_ = 0;
    }
    SDL_LockAudioDevice(id_);
    holding_ = true;
    SDL_PauseAudioDevice(id_, 1);
    mixed_ += static_cast<std::int64_t>(steps - left) * kStepFrames;
    if (!done) {
        broken_ = true;
        note("audio: the headless mixer stopped answering; sound is off from now on");
    }
    return done;
}

void AudioDevice::postMix(void* self, std::uint8_t* stream, int len) {
    auto* d = static_cast<AudioDevice*>(self);
    std::lock_guard lock(d->mutex_);
    if (d->capturing_) {
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        d->capture_.insert(d->capture_.end(), s, s + len / 2);
    }
    if (d->mode_ == Mode::Stepped && d->pendingSteps_ > 0 && --d->pendingSteps_ == 0) {
        // Runs on SDL's audio thread with the device lock held (recursive): no further block is
        // mixed until the game thread asks for the next frame.
        SDL_PauseAudioDevice(d->id_, 1);
        d->mixed_cv_.notify_one();
    }
}

AudioDevice::Lock::Lock(const AudioDevice& d) : id_(d.id_) { SDL_LockAudioDevice(id_); }
AudioDevice::Lock::~Lock() { SDL_UnlockAudioDevice(id_); }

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

}  // namespace engine
