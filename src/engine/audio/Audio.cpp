#include "engine/audio/Audio.h"

#include "engine/audio/Mp3Stream.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {


// NaN needs its own case, as std::clamp would hand it back unchanged.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

std::int64_t msToFrames(double ms) { return std::llround(ms * AudioDevice::kRate / 1000.0); }

// With a real device: what its next buffers may read is decoded before anything else; a stream
// is kept decoded this far ahead of what plays, at most kDecodePerFrame more a frame (so a track
// change costs a frame a few milliseconds of decoding, never the whole track).
constexpr std::int64_t kDeviceMustFrames = 4096;
constexpr std::int64_t kAheadFrames = AudioDevice::kRate / 2;
constexpr std::int64_t kDecodePerFrame = 6 * AudioDevice::kStepFrames;

// A WAV file's samples in the mixer's format.
std::vector<std::int16_t> decodeWav(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) throw AudioError("audio: cannot open " + file.string() + ": " + SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) throw AudioError("audio: cannot decode " + file.string() + ": " + SDL_GetError());
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        AudioDevice::kOutputChannels, AudioDevice::kRate);
    if (built < 0) {
        SDL_FreeWAV(buf);
        throw AudioError("audio: cannot convert " + file.string() + ": " + SDL_GetError());
    }
    const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    cvt.len = static_cast<int>(len) / frameBytes * frameBytes;
    std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buf, buf + cvt.len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    if (built > 0 && SDL_ConvertAudio(&cvt) < 0) throw AudioError("audio: cannot convert " + file.string() + ": " + SDL_GetError());
    const int outBytes = built > 0 ? cvt.len_cvt : cvt.len;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(outBytes) / 2);
    std::copy_n(work.data(), samples.size() * 2, reinterpret_cast<Uint8*>(samples.data()));
    return samples;
}

std::unique_ptr<Mp3Stream> openMp3(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) throw AudioError("audio: cannot open " + file.string() + ": no such file");
    return std::make_unique<Mp3Stream>(file);
}

}  // namespace

// Game-side state is touched only on the game thread. `mix` is shared with the mixer's hooks
// and touched only while the device lock is held.
struct Audio::Channel final : Mixer::Hook {
    // Counted from 1 for the game; SDL_mixer's own channel is this number minus 1.
    int number = 0;
    Audio* owner = nullptr;

    PlayId play = 0;  // the play the game sees on this channel; 0 when idle
    // The setters keep minVolume <= maxVolume, which std::clamp requires.
    double volume = 1, minVolume = 0, maxVolume = 1;
    struct Ramp {
        bool on = false;
        double from = 0, to = 0, startMs = 0, endMs = 0;
        bool stopAtEnd = false;  // a fade-out
        double restore = 1;      // the volume a fade-out gives back once stopped
    } ramp;
    double fadeInStartMs = 0, fadeInEndMs = 0;  // envelope of the current play
    // Negative when no stop is pending.
    double stopAtMs = -1;                       // delayed stop, clock time

    struct Mix {
        PlayId play = 0;
        bool active = false;    // the mixer is playing it; its end has not been reported
        bool stopping = false;  // the game halted it: not completed
        bool limitReached = false;
        // The gain in use, the gain it is heading for, and the change per audio frame while
        // rampLeft counts down.
        double gain = 1, target = 1, step = 0;
        int rampLeft = 0;
        std::int64_t played = 0, limit = -1;  // frames played in this play, its duration limit
        std::int64_t frames = 0;              // frames of one pass
        // Where the current view began in the sound, and the frames mixed since. Their sum modulo
        // frames is the position.
        std::int64_t viewOffset = 0, consumed = 0;
        // Loops asked for when the view was started; seek works out from it how many remain.
        int loopsAtView = 0;
    } mix;

    // The fade-in factor, multiplied with the volume rather than stored in it. For a fade-in from
    // 1000 to 1400 ms it is 0.25 at 1100. Equal start and end mean no fade-in.
    double envelope(double now) const {
        if (fadeInEndMs <= fadeInStartMs || now >= fadeInEndMs) return 1;
        return std::clamp((now - fadeInStartMs) / (fadeInEndMs - fadeInStartMs), 0.0, 1.0);
    }
    void clampVolume() { volume = std::clamp(volume, minVolume, maxVolume); }

    void effect(std::int16_t* block, int frames) override;
    void done() override;
};

Audio::Audio(const Clock& clock, AudioOptions options)
    : clock_(clock), device_(options.realDevice, std::move(options.log)), originFrames_(msToFrames(clock.nowMs())) {
    for (int i = 0; i < kChannels; ++i) {
        channels_[i] = std::make_unique<Channel>();
        channels_[i]->number = i + 1;
        channels_[i]->owner = this;
    }
}

Audio::~Audio() {
    AudioDevice::Lock lock(device_);
    for (auto& c : channels_) c->mix.active = false;  // the engine is going: no more notices
    for (int i = 0; i < kChannels; ++i) device_.mixer().halt(i);
}

// Also throws for 0. Methods that take 0 as every channel handle it before they come here.
Audio::Channel& Audio::at(int channel) const {
    if (channel < 1 || channel > kChannels)
        throw std::out_of_range("audio: channel " + std::to_string(channel) + " is not in 1.." + std::to_string(kChannels));
    return *channels_[channel - 1];
}

// ----- sounds

SoundHandle Audio::load(const std::filesystem::path& file, bool stream) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ext == ".mp3") {
        // Decoded whole now: the same samples a stream of the file gives as it plays.
        auto decoding = openMp3(file);
        decoding->decodeTo(decoding->frames());
        const std::int16_t* p = decoding->samples();
        return std::make_shared<Sound>(std::vector<std::int16_t>(p, p + 2 * decoding->decodedFrames()), file.string(), stream);
    }
    return std::make_shared<Sound>(decodeWav(file), file.string(), stream);
}

SoundHandle Audio::loadSound(const std::filesystem::path& file) { return load(file, false); }

SoundHandle Audio::loadStream(const std::filesystem::path& file) {
    // MP3 music is decoded while it plays; other formats are small enough to decode at once.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ext != ".mp3") return load(file, true);
    return std::make_shared<Sound>(openMp3(file), file.string());
}

void Audio::dispose(const SoundHandle& sound) {
    if (!sound) return;
    // Channels are stopped before the release because their views point into this sound's samples.
    // The notices still come at the next update, with completed false.
    for (auto& c : channels_) {
        auto it = plays_.find(c->play);
        if (c->play && it != plays_.end() && it->second.sound == sound) stop(c->number);
    }
    AudioDevice::Lock lock(device_);
    sound->release();
}

// ----- channels

void Audio::reserveChannels(int n) {
    reserved_ = std::clamp(n, 0, kChannels);
}

int Audio::findFreeChannel() const {
    for (int n = reserved_ + 1; n <= kChannels; ++n)
        if (!device_.mixer().playing(n - 1)) return n;
    return 0;
}

Playback Audio::play(const SoundHandle& sound, PlayOptions options) {
    if (options.channel != 0) at(options.channel);
    if (!sound || !sound->loaded()) return {};
    const int n = options.channel != 0 ? options.channel : findFreeChannel();
    if (n == 0) return {};
    Channel& c = at(n);
    const int loops = std::max(options.loops, -1);
    const double now = clock_.nowMs();

    AudioDevice::Lock lock(device_);
    if (device_.mixer().playing(n - 1)) haltLocked(c, false);
    endPlayState(c);

    const PlayId id = ++lastPlay_;
    auto& m = c.mix;
    m.play = id;
    m.active = m.stopping = m.limitReached = false;
    m.played = m.consumed = m.viewOffset = 0;
    m.frames = sound->frames();
    m.limit = options.durationMs >= 0 ? msToFrames(options.durationMs) : -1;
    m.loopsAtView = loops;
    if (options.fadeInMs > 0) {
        c.fadeInStartMs = now;
        c.fadeInEndMs = now + options.fadeInMs;
    }
    applyGain(c, true);

    prepareStream(*sound, 0);
    if (!device_.mixer().play(n - 1, sound->samples(), m.frames, 0, loops, &c)) return {};
    m.active = true;
    c.play = id;
    plays_[id] = PlayRecord{n, sound, std::move(options.onComplete)};
    return {n, id};
}

// Halts what the mixer plays on the channel; its notice is queued with `completed`.
void Audio::haltLocked(Channel& c, bool completed) {
    c.mix.stopping = !completed;
    c.mix.limitReached = completed;
    device_.mixer().halt(c.number - 1);
}

// Forgets the timed state of the channel's current play (the volume stays with the channel).
void Audio::endPlayState(Channel& c) {
    // A fade-out gives the volume back however it ends: cut short at 0.3 on its way down from 0.8,
    // the channel returns to 0.8. An ordinary fade belongs to the channel and runs on.
    if (c.ramp.on && c.ramp.stopAtEnd) {
        c.volume = c.ramp.restore;
        c.ramp.on = false;
    }
    c.play = 0;
    c.stopAtMs = -1;
    c.fadeInStartMs = c.fadeInEndMs = 0;
}

bool Audio::onEveryChannel(bool (Audio::*op)(int)) {
    bool any = false;
    // op stands before any, so || does not skip the remaining channels after the first success.
    for (int n = 1; n <= kChannels; ++n) any = (this->*op)(n) || any;
    return any;
}

bool Audio::stop(int channel) {
    if (channel == 0) return onEveryChannel(&Audio::stop);
    Channel& c = at(channel);
    AudioDevice::Lock lock(device_);
    if (!device_.mixer().playing(channel - 1)) return false;
    haltLocked(c, false);
    endPlayState(c);
    return true;
}

bool Audio::stopAfter(int channel, double delayMs) {
    Channel& c = at(channel);
    if (!isActive(channel)) return false;
    // Carried out by the first update at or after this time; a negative delay counts as 0.
    c.stopAtMs = clock_.nowMs() + std::max(0.0, delayMs);
    return true;
}

bool Audio::pause(int channel) {
    if (channel == 0) return onEveryChannel(&Audio::pause);
    at(channel);
    if (!isPlaying(channel)) return false;
    AudioDevice::Lock lock(device_);
    device_.mixer().pause(channel - 1);
    return true;
}

bool Audio::resume(int channel) {
    if (channel == 0) return onEveryChannel(&Audio::resume);
    at(channel);
    if (!isPaused(channel)) return false;
    AudioDevice::Lock lock(device_);
    device_.mixer().resume(channel - 1);
    return true;
}

bool Audio::seek(int channel, double ms) {
    Channel& c = at(channel);
    auto rec = plays_.find(c.play);
    if (!c.play || rec == plays_.end() || !rec->second.sound->loaded()) return false;
    AudioDevice::Lock lock(device_);
    auto& m = c.mix;
    if (!m.active || m.frames <= 0) return false;
    const Sound& sound = *rec->second.sound;
    const std::int64_t pass = (m.viewOffset + m.consumed) / m.frames;
    const int loopsLeft = m.loopsAtView < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, m.loopsAtView - pass));
    const std::int64_t to = std::clamp<std::int64_t>(msToFrames(ms), 0, m.frames - 1);
    const bool wasPaused = isPaused(channel);

    m.active = false;  // restarting at another place is not the end of the play
    device_.mixer().halt(channel - 1);
    m.viewOffset = to;
    m.consumed = 0;
    m.loopsAtView = loopsLeft;
    prepareStream(sound, to);
    // The first pass starts at the new place; the passes the loops add play the whole sound.
    if (!device_.mixer().play(channel - 1, sound.samples(), m.frames, to, loopsLeft, &c)) {
        queueCompletion(c.play, channel, false);
        endPlayState(c);
        return false;
    }
    m.active = true;
    if (wasPaused) device_.mixer().pause(channel - 1);
    return true;
}

// ----- volume

void Audio::applyGain(Channel& c, bool immediate) {
    const double target = c.volume * c.envelope(clock_.nowMs());
    AudioDevice::Lock lock(device_);
    auto& m = c.mix;
    // For a channel with nothing sounding there is no click to avoid, so the gain jumps.
    if (immediate) {
        m.gain = m.target = target;
        m.rampLeft = 0;
    } else if (target != m.target) {
        // Reached over one frame, so a fade is a continuous line and a jump does not click.
        m.target = target;
        m.rampLeft = AudioDevice::kStepFrames;
        m.step = (target - m.gain) / m.rampLeft;
    }
}

bool Audio::setVolume(int channel, double volume) {
    Channel& c = at(channel);
    const double v = std::clamp(clamp01(volume), c.minVolume, c.maxVolume);
    // During a fade-out the new volume is only kept for afterwards; otherwise setting a volume
    // cancels the running fade.
    if (c.ramp.on && c.ramp.stopAtEnd) {
        c.ramp.restore = v;  // the channel is on its way out: this is the volume it comes back with
        return true;
    }
    c.ramp.on = false;
    c.volume = v;
    applyGain(c, !isActive(channel));
    return true;
}

double Audio::volume(int channel) const { return at(channel).volume; }
double Audio::minVolume(int channel) const { return at(channel).minVolume; }
double Audio::maxVolume(int channel) const { return at(channel).maxVolume; }

bool Audio::setMinVolume(int channel, double v) {
    Channel& c = at(channel);
    c.minVolume = clamp01(v);
    // The newer bound wins: with a maximum of 0.5, setting the minimum to 0.7 raises both to 0.7.
    // setMaxVolume does the same the other way round.
    c.maxVolume = std::max(c.maxVolume, c.minVolume);
    c.clampVolume();
    applyGain(c, !isActive(channel));
    return true;
}

bool Audio::setMaxVolume(int channel, double v) {
    Channel& c = at(channel);
    c.maxVolume = clamp01(v);
    c.minVolume = std::min(c.minVolume, c.maxVolume);
    c.clampVolume();
    applyGain(c, !isActive(channel));
    return true;
}

bool Audio::fade(int channel, double volume, double ms) {
    Channel& c = at(channel);
    const double to = std::clamp(clamp01(volume), c.minVolume, c.maxVolume);
    // The volume stays where the old fade had brought it, and the new fade starts from there.
    c.ramp = {};  // replaces a running fade, a fade-out included (the channel keeps playing)
    if (ms <= 0) {
        c.volume = to;
        applyGain(c, !isActive(channel));
        return true;
    }
    const double now = clock_.nowMs();
    c.ramp = Channel::Ramp{true, c.volume, to, now, now + ms, false, to};
    return true;
}

bool Audio::fadeOut(int channel, double ms) {
    Channel& c = at(channel);
    if (!isActive(channel)) return false;
    if (ms <= 0) return stop(channel);
    const double now = clock_.nowMs();
    // The volume to come back with: that of a fade-out already running, else the goal of an
    // ordinary fade, else the present volume. Fading from 0.2 to 0.9 and then out, the channel
    // returns at 0.9.
    const double restore = c.ramp.on && c.ramp.stopAtEnd ? c.ramp.restore : c.ramp.on ? c.ramp.to : c.volume;
    // Goes down to minVolume, which need not be silence; the stop at the end does the rest.
    c.ramp = Channel::Ramp{true, c.volume, c.minVolume, now, now + ms, true, restore};
    return true;
}

// ----- state

bool Audio::isActive(int channel) const {
    at(channel);
    AudioDevice::Lock lock(device_);
    return device_.mixer().playing(channel - 1);
}

bool Audio::isPaused(int channel) const {
    at(channel);
    AudioDevice::Lock lock(device_);
    return device_.mixer().paused(channel - 1);
}
bool Audio::isPlaying(int channel) const { return isActive(channel) && !isPaused(channel); }

PlayId Audio::playOn(int channel) const { return at(channel).play; }

// A play that ran out by itself is still reported here and by playOn until update delivers its
// notice.
SoundHandle Audio::soundOn(int channel) const {
    auto it = plays_.find(at(channel).play);
    return it == plays_.end() ? nullptr : it->second.sound;
}

double Audio::positionMs(int channel) const {
    const Channel& c = at(channel);
    AudioDevice::Lock lock(device_);
    if (!c.mix.active || c.mix.frames <= 0) return 0;
    // Wraps at the end of a pass: 1000 frames, an offset of 900 and 250 consumed give 150.
    const std::int64_t pos = (c.mix.viewOffset + c.mix.consumed) % c.mix.frames;
    return static_cast<double>(pos) * 1000.0 / AudioDevice::kRate;
}

// ----- the frame

std::vector<int> Audio::advanceChannels(double now) {
    std::vector<int> due;
    AudioDevice::Lock lock(device_);
    for (auto& cp : channels_) {
        Channel& c = *cp;
        if (c.ramp.on) {
            const double span = c.ramp.endMs - c.ramp.startMs;
            const double t = span > 0 ? std::clamp((now - c.ramp.startMs) / span, 0.0, 1.0) : 1.0;
            c.volume = c.ramp.from + (c.ramp.to - c.ramp.from) * t;
            if (t >= 1) {
                // The ramp stays on here, because endPlayState needs it to restore the volume.
                if (c.ramp.stopAtEnd) due.push_back(c.number);  // stopped once this frame is mixed
                else c.ramp.on = false;
            }
        }
        // May list a channel a second time; the second stop then returns false and endPlayState
        // merely repeats its clearing.
        if (c.stopAtMs >= 0 && now >= c.stopAtMs) due.push_back(c.number);
        applyGain(c, !isActive(c.number));
    }
    return due;
}

void Audio::update() {
    const double now = clock_.nowMs();
    const auto due = advanceChannels(now);
    if (device_.mode() == AudioDevice::Mode::Stepped) {
        const std::int64_t behind = msToFrames(now) - originFrames_ - device_.mixedFrames();
        if (behind >= AudioDevice::kStepFrames) {
            const int steps = static_cast<int>(behind / AudioDevice::kStepFrames);
            decodeStreams(static_cast<std::int64_t>(steps) * AudioDevice::kStepFrames, -1);
            device_.mix(steps);
        }
    } else {
        decodeStreams(kAheadFrames, kDecodePerFrame);
    }
    for (int n : due)
        if (!stop(n)) endPlayState(at(n));
    {
        AudioDevice::Lock lock(device_);
        for (auto& c : channels_) {
            auto& m = c->mix;
            if (m.active && m.limit >= 0 && m.played >= m.limit) {
                haltLocked(*c, true);
                endPlayState(*c);
            }
        }
    }
    deliverCompletions();
}

void Audio::decodeStreams(std::int64_t frames, std::int64_t maxFrames) {
    AudioDevice::Lock lock(device_);  // the device may be reading the samples just decoded
    for (auto& c : channels_) {
        const auto rec = plays_.find(c->play);
        const auto& m = c->mix;
        if (!c->play || rec == plays_.end() || !m.active || m.frames <= 0) continue;
        const Sound& sound = *rec->second.sound;
        if (sound.decodedFrames() >= sound.frames()) continue;
        const std::int64_t at = (m.viewOffset + m.consumed) % m.frames;
        // Mixing past the end goes round to the start again (a loop): then the whole track is needed.
        const std::int64_t want = at + frames < m.frames ? at + frames : m.frames;
        // With a device, what its next buffers read is decoded whatever it costs; the rest of the
        // way ahead a little each frame.
        if (maxFrames >= 0) sound.decodeTo(std::min(want, at + kDeviceMustFrames));
        sound.decodeTo(want, maxFrames);
    }
}

void Audio::prepareStream(const Sound& sound, std::int64_t from) {
    // Headless, update() decodes what it is about to mix; a device may read the start at once.
    if (device_.mode() == AudioDevice::Mode::Realtime) sound.decodeTo(from + kDeviceMustFrames);
}

// May run on the mixer's thread, so it touches only the queue under its own mutex. The sound is
// left null because plays_ belongs to the game thread; deliverCompletions fills it in.
void Audio::queueCompletion(PlayId play, int channel, bool completed) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(AudioCompletion{play, channel, nullptr, completed});
}

void Audio::deliverCompletions() {
    std::vector<AudioCompletion> ready;
    {
        std::lock_guard lock(queueMutex_);
        // Swapped out so callbacks run without the mutex. A notice queued by a callback waits for
        // the next delivery.
        ready.swap(queue_);
    }
    for (auto& notice : ready) {
        auto it = plays_.find(notice.play);
        if (it == plays_.end()) continue;
        // Moved out and erased before the callback, which may start another play and so change
        // plays_.
        PlayRecord rec = std::move(it->second);
        plays_.erase(it);
        Channel& c = at(rec.channel);
        // The channel may already carry a newer play, whose state must stay. Otherwise it is
        // cleared first, so onComplete sees an idle channel.
        if (c.play == notice.play) endPlayState(c);
        notice.sound = rec.sound;
        if (rec.onComplete) rec.onComplete(notice);
    }
}

// ----- the mixer's hooks, where the mix runs (with the device lock held)

void Audio::Channel::effect(std::int16_t* s, int frames) {
    auto& m = mix;
    if (m.rampLeft == 0 && m.gain == 1.0 && m.limit < 0) {
        m.played += frames;
        m.consumed += frames;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (m.rampLeft > 0 && --m.rampLeft == 0) m.gain = m.target;
        else if (m.rampLeft > 0) m.gain += m.step;
        const double g = (m.limit >= 0 && m.played >= m.limit) ? 0.0 : m.gain;
        ++m.played;
        s[2 * i] = static_cast<std::int16_t>(std::lrint(s[2 * i] * g));
        s[2 * i + 1] = static_cast<std::int16_t>(std::lrint(s[2 * i + 1] * g));
    }
    m.consumed += frames;
}

void Audio::Channel::done() {
    if (!mix.active) return;
    mix.active = false;
    owner->queueCompletion(mix.play, number, !mix.stopping || mix.limitReached);
}

}  // namespace engine
