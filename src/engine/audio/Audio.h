// Audio: the engine's sound service over its own mixer (Mixer) and, with a device, SDL's audio. Created by the engine (Engine::audio()), one per
// process at a time; every call is for the game thread. Channels are counted from 1 to 32; the
// first `reservedChannels()` are never chosen automatically. Volumes run from 0 to 1, times are
// milliseconds of the engine clock.
//
// Fades, fade-ins, duration limits and delayed stops run on the engine clock (update() advances
// them each frame) and are applied by the service's own per-channel gain, smoothed over a frame so
// that no change clicks. A completion notice is delivered exactly once per play, from update() on
// the game thread, never from SDL's audio thread and never from inside the call that stopped it.
// Completion callbacks may call back into the service.
//
// Headless, nothing needs an audio device yet the mixing happens: update() mixes the frame's share
// of samples before it reports completions, and what was mixed can be captured (startCapture).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Sound.h"

namespace engine {

using PlayId = std::uint64_t;  // one per play; 0 is never used

struct AudioCompletion {
    PlayId play = 0;
    int channel = 0;
    SoundHandle sound;
    bool completed = false;  // true: it played to its end (or its duration limit); false: stopped
};
using AudioCompletionFn = std::function<void(const AudioCompletion&)>;

struct PlayOptions {
    int channel = 0;           // 1..32; 0: the first free channel that is not reserved
    int loops = 0;             // passes after the first; -1: repeats without end
    double durationMs = -1;    // stops after this much playing time; negative: no limit
    double fadeInMs = 0;       // rises from silence to the channel's volume over this time
    AudioCompletionFn onComplete{};
};

struct Playback {
    int channel = 0;  // 0 when nothing started
    PlayId play = 0;
    explicit operator bool() const { return play != 0; }
};

struct AudioOptions {
    bool realDevice = false;  // false: headless, mixed on the engine clock without a device
    AudioDevice::Log log{};   // where notices go (no device, the mixer stopped); empty: stderr
};

class Audio {
public:
    static constexpr int kChannels = AudioDevice::kMixerChannels;

    Audio(const Clock& clock, AudioOptions options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Decode a whole file (WAV, MP3, ...). Throws AudioError naming the file when it cannot.
    SoundHandle loadSound(const std::filesystem::path& file);
    SoundHandle loadStream(const std::filesystem::path& file);  // music: the same, marked a stream
    // Stops every channel playing the sound and frees its data now; the handle stays, not loaded.
    void dispose(const SoundHandle& sound);

    // Channels 1..n are left out of the automatic choice (n is clamped to 0..32).
    void reserveChannels(int n);
    int reservedChannels() const { return reserved_; }
    int findFreeChannel() const;  // first channel above the reserved ones that is not active, or 0

    // Starts the sound; a channel still playing something else is stopped first (its play's
    // completion says not completed). Returns an empty Playback when the sound is not loaded or no
    // channel is free. Channel numbers outside 0..32 throw std::out_of_range in every call.
    Playback play(const SoundHandle& sound, PlayOptions options = {});

    // Each returns false when there was nothing to act on. Channel 0 means every channel for
    // stop, pause and resume.
    bool stop(int channel);
    bool stopAfter(int channel, double delayMs);  // stops once delayMs of clock time have passed
    bool pause(int channel);
    bool resume(int channel);
    bool rewind(int channel) { return seek(channel, 0); }
    bool seek(int channel, double ms);  // within the current pass; loops still left are kept

    // The channel's volume stays with the channel (idle or not), clamped to its limits.
    bool setVolume(int channel, double volume);
    double volume(int channel) const;
    bool setMinVolume(int channel, double v);
    bool setMaxVolume(int channel, double v);
    double minVolume(int channel) const;
    double maxVolume(int channel) const;
    // Ramps the channel's volume to `volume` over `ms` (at once when ms <= 0); a later fade,
    // setVolume or play on the channel replaces it.
    bool fade(int channel, double volume, double ms);
    // Ramps down to the channel's minimum over `ms`, then stops it; the volume it had before the
    // fade-out is restored once it has stopped, so the channel can be reused as it was.
    bool fadeOut(int channel, double ms);

    bool isActive(int channel) const;   // playing or paused
    bool isPlaying(int channel) const;  // active and not paused
    bool isPaused(int channel) const;
    SoundHandle soundOn(int channel) const;  // the sound of the channel's current play, if any
    PlayId playOn(int channel) const;
    double positionMs(int channel) const;  // within the current pass

    // Once a frame (Engine::step): advances fades and timed stops, mixes the frame headless, and
    // delivers the completion notices that arrived.
    void update();

    AudioDevice::Mode mode() const { return device_.mode(); }
    // The final mix from now on, as interleaved 16-bit stereo at 44100 Hz.
    void startCapture() { device_.setCapturing(true); }
    std::vector<std::int16_t> takeCapture() { return device_.takeCapture(); }
    void stopCapture() { device_.setCapturing(false); }
    // Every block of the final mix from now on also goes to `sink` as it is made (empty: none).
    void streamTo(AudioDevice::Sink sink) { device_.setSink(std::move(sink)); }

    struct Channel;  // per-channel state, shared with the mixer's effect callbacks

private:
    struct PlayRecord {
        int channel;
        SoundHandle sound;
        AudioCompletionFn onComplete{};
    };
    Channel& at(int channel) const;  // checks 1..32
    bool onEveryChannel(bool (Audio::*op)(int));
    SoundHandle load(const std::filesystem::path& file, bool stream);
    void haltLocked(Channel& c, bool completed);
    void endPlayState(Channel& c);
    void applyGain(Channel& c, bool immediate);
    std::vector<int> advanceChannels(double now);
    void deliverCompletions();
    // Decodes what every playing stream mixes in its next `frames` frames, at most `maxFrames`
    // more of each beyond what a device is about to read (negative: all of it).
    void decodeStreams(std::int64_t frames, std::int64_t maxFrames);
    void prepareStream(const Sound& sound, std::int64_t from);  // before a stream starts at `from`
    void queueCompletion(PlayId play, int channel, bool completed);

    const Clock& clock_;
    AudioDevice device_;
    std::array<std::unique_ptr<Channel>, kChannels> channels_;
    int reserved_ = 0;
    PlayId lastPlay_ = 0;
    std::unordered_map<PlayId, PlayRecord> plays_;

    std::mutex queueMutex_;  // the completion queue, filled where the mix runs (SDL's audio thread)
    std::vector<AudioCompletion> queue_;
    std::int64_t originFrames_ = 0;  // headless: the clock's time at creation, in frames
};

}  // namespace engine
