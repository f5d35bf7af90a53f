// AudioDevice: the process's one SDL_mixer output: 16-bit stereo at 44100 Hz, 32 mixer channels.
// Owned by the audio service; only one may be open in a process at a time (SDL_mixer is global).
//
// Two modes. Realtime: a real audio device pulls the mix on SDL's audio thread. Stepped (headless):
// SDL's disk driver writes to /dev/null and the game thread meters the mix: it keeps the device lock
// and the device paused between frames, and mix(frames) lets SDL_mixer run exactly that many frames
// of its own mixing before returning. So a headless run mixes as fast as it runs, and what is mixed
// depends only on what the game did, never on wall time.
//
// Everything mixed can be captured (the final output, after every channel and volume). All calls
// are for the game thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    static constexpr int kRate = 44100;                 // frames per second
    static constexpr int kOutputChannels = 2;           // interleaved left, right
    static constexpr int kFrameBytes = kOutputChannels * 2;  // 16-bit samples
    static constexpr int kMixerChannels = 32;
    static constexpr int kStepFrames = kRate / 60;      // one headless frame: 735 frames
    enum class Mode { Stepped, Realtime };

    using Log = std::function<void(const std::string&)>;

    // Stepped when `realDevice` is false, or when no real device can be opened (said in the log).
    // Throws AudioError when SDL_mixer cannot be opened at all or another device is open.
    AudioDevice(bool realDevice, Log log = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mode mode() const { return mode_; }

    // Stepped mode: mixes `steps` blocks of kStepFrames frames, returns when they are mixed.
    // Returns false (and mixes nothing more) when the mixer stopped answering.
    bool mix(int steps);
    std::int64_t mixedFrames() const { return mixed_; }

    // Holds SDL's audio lock: the mixer, the channel effects and the channel-finished callbacks do
    // not run while a Lock lives. Recursive; never held across mix().
    class Lock {
    public:
        explicit Lock(const AudioDevice& d);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        unsigned id_;
    };

    // Capture of the final mix, interleaved stereo samples.
    void setCapturing(bool on);
    bool capturing() const;
    std::vector<std::int16_t> takeCapture();

private:
    static void postMix(void* self, std::uint8_t* stream, int len);
    void openStepped();
    bool openRealtime();

    void note(const std::string& message) const;

    Log log_;
    Mode mode_ = Mode::Stepped;
    unsigned id_ = 0;       // SDL's id of the device SDL_mixer opened
    bool holding_ = false;  // stepped: the game thread holds the device lock between frames
    bool broken_ = false;
    std::int64_t mixed_ = 0;

    mutable std::mutex mutex_;  // guards what follows, shared with SDL's audio thread
    std::condition_variable mixed_cv_;
    int pendingSteps_ = 0;
    bool capturing_ = false;
    std::vector<std::int16_t> capture_;
};

}  // namespace engine
