// The audio extension's objects: sound objects (made by its sound loader: `handle`, the platform's
// loaded sound, and while playing `channel`) and playing objects (made by its play operation:
// `channel` while playing, `handle`, `onComplete`, `disposeCompleted`). Both are tables whose
// behaviour answers reads of `pause`, `resume`, `rewind` (actions), `stop`, `dispose` (actions
// while there is a channel), `isActive`, `isPlaying`, `isPaused`, `duration`, `maxVolume`,
// `minVolume` and `volume` (while there is a channel); writes of `volume`, `maxVolume` and
// `minVolume` go to the channel, writes of fields the object does not have are ignored. Their
// operations take the object first: `play` (sound objects), `seek`, `fade`, `fadeOut`,
// `stopWithDelay`. As text a sound object reads as its handle or "AudioObject: no handle yet
// loaded", a playing object as its channel or "AudioObject: no channel yet loaded".
//
// Owned by the audio extension; objects may outlive it only while no frame runs. Game thread only;
// completion notices arrive from the engine's audio update.
#pragma once

#include <memory>

#include "com/orbo/Framework.h"
#include "engine/audio/Audio.h"

namespace orbo {

class AudioObjects {
public:
    explicit AudioObjects(engine::Engine& engine);

    // A sound object around a loaded sound (nil when the file failed to load).
    TableRef makeSound(const Value& handle);
    // A playing object for the loaded sound (nil: it will never play).
    TableRef makePlaying(const Value& handle);

    // Starts the object's loaded sound with the platform's options (channel, loops, duration,
    // fadein). On success the object gets the channel; when the play ends, however it ends, the
    // channel is cleared, the object's `onComplete` is called with the object and, with
    // `disposeCompleted` set, the loaded sound is released. Returns the channel, 0 when nothing
    // started (no handle, not loaded, no free channel).
    int start(const TableRef& object, const Value& options);

    // True for a table made by makeSound or makePlaying.
    static bool isAudioObject(const Value& v);
    static bool isSoundObject(const Value& v);

private:
    struct State;
    TableRef make(const Value& handle, bool sound);
    void finished(const TableRef& object, const engine::AudioCompletion& c);
    Value read(Table& object, const std::string& key);
    bool write(Table& object, const std::string& key, const Value& v);
    void defineMethods();

    engine::Engine& engine_;
    std::shared_ptr<Table::Behaviour> soundBehaviour_, playingBehaviour_;
    TableRef methods_;  // the operations every object holds
};

}  // namespace orbo
