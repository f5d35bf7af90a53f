// The audio extension (com.orbo.audio): background music that cross-fades between the reserved
// channels 1 and 2, sound effects that obey the player's `sfx` switch, ducking, and the play
// operation and sound loader that make the audio objects of AudioObjects.h. The player's switches
// and the music level are values of the data store (`music`, `sfx`, `volume`; the track last asked
// for is `musicPath`). The channel the music now uses is `currentBackgroundChannel` of the `audio`
// namespace (1 at start). Owned by the framework; game thread only; times in ms of the engine clock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "com/orbo/AudioObjects.h"
#include "com/orbo/Framework.h"

namespace orbo {

// How a sound effect plays (AudioExtension::sfx).
struct SfxDef {
    std::optional<double> delay{};  // ms before it starts; 0 still waits for the next timer round
    bool duck = false;            // the music drops to 0.3 over 500 ms, the effect starts 250 ms later;
                                  // when it ends, the music returns to 1 over 750 ms
    std::function<void(const TableRef& playing)> onComplete{};  // when the effect ends
    TableRef playOptions{};  // the platform's play options passed on (channel, loops, duration, fadein)
};

class AudioExtension {
public:
    static constexpr int kMusicChannels[2] = {1, 2};
    static constexpr double kCrossfadeMs = 500;

    AudioExtension(Framework& fw, TableRef moduleValue);

    // Switches the music to the track at `path` (nil: the store's `musicPath`), which is written
    // to `musicPath` first. Nothing plays while `music` is off. Returns false when that track is
    // already audible (its channel above 0.1), nil otherwise. options: `loops` (default -1),
    // `onComplete` (called with the playing object when the track ends).
    Value crossfadeBackground(const Value& path, const Value& options = {});
    // Plays an effect (a sound object, a loaded sound or a path) unless `sfx` is off. options:
    // `delay` (ms before it starts), `duck` (the music drops to 0.3 over 500 ms and the effect
    // starts 250 ms later; when it ends, the music returns to 1 over 750 ms), `onComplete`, and
    // the platform's play options. Returns the playing object when it started at once.
    Value sfx(const Value& sound, const Value& options = {});
    Value sfx(const Value& sound, const SfxDef& def);
    // Stores `volume` in the store's `volume` and fades the music channel to it.
    void duck(double volume, double timeMs = 250);
    // Starts a path (loaded first), a sound object or a loaded sound; returns its playing object.
    // options: channel, loops, duration, fadein, onComplete, disposeCompleted. Throws orbo::Error
    // for anything else.
    TableRef play(const Value& sound, const Value& options = {});
    // Loads a sound file (a path in the folder, default the resources) into a sound object.
    TableRef loadSound(const Value& path, const Value& baseDir = {});

    int currentBackgroundChannel() const { return current_; }
    const std::string& currentMusicPath() const { return currentPath_; }
    AudioObjects& objects() { return objects_; }

private:
    Value store(const char* key);
    void storeSet(const char* key, const Value& v);
    bool switchedOff(const char* key);
    TableRef playHandle(const Value& handle, const Value& options);

    Framework& fw_;
    AudioObjects objects_;
    TableRef moduleValue_;
    int current_ = kMusicChannels[0], other_ = kMusicChannels[1];
    std::string currentPath_;  // empty: no track started yet
    Value stream_;             // the loaded stream of the current track
};

// The audio extension of this framework, loading com.orbo.audio first.
AudioExtension& audioExtension(Framework& fw);

// Plays a sound effect (a sound object, a loaded sound or a path) unless `sfx` is off.
inline Value sfx(Framework& fw, const Value& sound, const SfxDef& def = {}) { return audioExtension(fw).sfx(sound, def); }

}  // namespace orbo
