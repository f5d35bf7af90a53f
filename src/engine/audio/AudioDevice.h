// AudioDevice: the process's one audio output: 16-bit stereo at 44100 Hz, 32 mixer channels, mixed
// by the engine's own Mixer. Owned by the audio service; only one may be open in a process at a time.
//
// Two modes. Realtime: a real SDL audio device pulls the mix on SDL's audio thread (or, where there
// are no threads, from the browser's audio callback). Stepped (headless): no device at all; the
// game thread mixes exactly the frames it asks for (mix(steps)), so a headless run mixes as fast as
// it runs, and what is mixed depends only on what the game did, never on wall time.
//
// Everything mixed can be captured (the final output, after every channel and volume) into memory
// and streamed to a sink as it is mixed. All calls are for the game thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice {
public:
    static constexpr int kRate = 44100;                 // frames per second
    static constexpr int kOutputChannels = 2;           // interleaved left, right
    static constexpr int kFrameBytes = kOutputChannels * 2;  // 16-bit samples
    static constexpr int kMixerChannels = Mixer::kChannels;
    static constexpr int kStepFrames = kRate / 60;      // one headless frame: 735 frames
    enum class Mode { Stepped, Realtime };

    using Log = std::function<void(const std::string&)>;
    // Receives every block of the final mix as it is made (interleaved samples); on the thread
    // that mixes, with the device lock held.
    using Sink = std::function<void(const std::int16_t* samples, std::size_t count)>;

    // Stepped when `realDevice` is false, or when no real device can be opened (said in the log).
    // Throws AudioError when another device is open in this process.
    AudioDevice(bool realDevice, Log log = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mode mode() const { return mode_; }
    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    // Stepped mode: mixes `steps` blocks of kStepFrames frames now, on the calling thread.
    void mix(int steps);
    std::int64_t mixedFrames() const { return mixed_; }

    // Realtime: holds SDL's audio lock, so the mixer does not run while a Lock lives (recursive).
    // Stepped: the mixer runs only inside mix(), so there is nothing to hold.
    class Lock {
    public:
        explicit Lock(const AudioDevice& d);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        unsigned id_;
    };

    // Capture of the final mix into memory, interleaved stereo samples.
    void setCapturing(bool on);
    bool capturing() const;
    std::vector<std::int16_t> takeCapture();
    // Every block mixed from now on also goes to `sink` (empty: none).
    void setSink(Sink sink);

private:
    static void onDevice(void* self, std::uint8_t* stream, int len);
    void render(std::int16_t* out, int frames);
    bool openRealtime();

    void note(const std::string& message) const;

    Log log_;
    Mode mode_ = Mode::Stepped;
    unsigned id_ = 0;  // SDL's id of the real device; 0 when stepped
    std::int64_t mixed_ = 0;
    Mixer mixer_;
    std::vector<std::int16_t> block_;

    mutable std::mutex mutex_;  // guards what follows, shared with SDL's audio thread
    bool capturing_ = false;
    std::vector<std::int16_t> capture_;
    Sink sink_;
};

}  // namespace engine
