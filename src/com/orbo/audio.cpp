// com.orbo.audio: reserves the music channels and adds `crossfadeBackground`, `sfx`, `duck` and
// `currentBackgroundChannel` to the engine's `audio` namespace, replacing its `play` and
// `loadSound` with the forms that make audio objects.
#include "com/orbo/Access.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "engine/app/Engine.h"
#include "engine/bindings/AudioBinding.h"
#include "engine/bindings/Listener.h"

namespace orbo {

// The module's table is kept because crossfadeBackground() must update the channel number in it.
AudioExtension::AudioExtension(Framework& fw, TableRef moduleValue)
    : fw_(fw), objects_(fw.engine()), moduleValue_(std::move(moduleValue)) {}

Value AudioExtension::store(const char* key) { return callField(fw_.global("data"), "get", {Value(key)}); }
void AudioExtension::storeSet(const char* key, const Value& v) { callField(fw_.global("data"), "set", {Value(key), v}); }
// An explicit false is needed to switch something off; a setting that was never stored counts as
// on.
bool AudioExtension::switchedOff(const char* key) { return store(key) == Value(false); }

// The common end of the play paths. The completion settings are put on the object before start(),
// so they are in place when the sound begins.
TableRef AudioExtension::playHandle(const Value& handle, const Value& options) {
    TableRef object = objects_.makePlaying(handle);
    object->set("onComplete", options[Value("onComplete")]);
    object->set("disposeCompleted", options[Value("disposeCompleted")]);
    objects_.start(object, options);
    return object;
}

// A path is loaded on each call. A sound object is reduced to its `handle`, so playing it
// repeatedly makes a new playing object each time while the sound object itself stays as it is.
TableRef AudioExtension::play(const Value& sound, const Value& options) {
    if (sound.isString()) return playHandle(engine::loadSoundValue(fw_.engine(), sound, {}, false), options);
    if (AudioObjects::isSoundObject(sound)) return playHandle(sound.asTable()->get("handle"), options);
    if (engine::soundOf(sound)) return playHandle(sound, options);
    throw Error(std::string("audio.play: expects a path, a sound object or a loaded sound, got a ") + sound.typeName());
}

TableRef AudioExtension::loadSound(const Value& path, const Value& baseDir) {
    return objects_.makeSound(engine::loadSoundValue(fw_.engine(), path, baseDir, false));
}

Value AudioExtension::crossfadeBackground(const Value& pathArg, const Value& options) {
    const Value path = pathArg.truthy() ? pathArg : store("musicPath");
    // Stored before the switch is tested, so a track asked for while music is off is remembered,
    // and a later call without a path picks it up.
    storeSet("musicPath", path);
    if (switchedOff("music")) return {};
    if (!path.isString()) return {};  // no track was ever asked for: nothing to play
    auto& audio = fw_.engine().audio();
    // The same track is left running while it can be heard. At a volume of 0.1 or less, for
    // instance after it was faded away, the call goes on and starts it again.
    if (path.asString() == currentPath_ && audio.volume(current_) > 0.1) return Value(false);
    audio.fadeOut(current_, kCrossfadeMs);
    // The two music channels trade places: the old track fades out on what is now other_, and the
    // new one fades in on current_. The fade-out must come before the swap, or it would hit the
    // wrong channel.
    std::swap(current_, other_);
    // The number was copied into both tables as a plain value, so each swap has to be written to
    // both.
    fw_.engineNamespace("audio")->set("currentBackgroundChannel", Value(current_));
    moduleValue_->set("currentBackgroundChannel", Value(current_));
    // duck() stores its target under "volume", so a track that starts while the music is ducked to
    // 0.3 begins at 0.3 as well; without a stored number it is 1.
    audio.setVolume(current_, store("volume").asNumber(1));
    stream_ = engine::loadSoundValue(fw_.engine(), path, {}, true);
    // A number given for `loops` is passed on, 0 included; anything else becomes -1.
    const Value loops = options[Value("loops")];
    auto playOptions = Table::make({{"channel", current_},
                                    {"loops", loops.isNumber() ? loops : Value(-1)},
                                    {"fadein", kCrossfadeMs},
                                    {"onComplete", options[Value("onComplete")]}});
    playHandle(stream_, Value(playOptions));
    // Set last, so that a track which failed to load or start is not taken for the running one by
    // the next call.
    currentPath_ = path.asString();
    return {};
}

// Translates the script's options into an SfxDef. The option table itself goes along as
// playOptions, and the typed form copies it before changing anything.
Value AudioExtension::sfx(const Value& sound, const Value& options) {
    SfxDef def;
    if (options.isTable()) {
        def.playOptions = options.asTable();
        if (const Value delay = options[Value("delay")]; delay.truthy()) def.delay = delay.asNumber(0);
        def.duck = options[Value("duck")].truthy();
        if (const Value caller = options[Value("onComplete")]; !caller.isNil())
            def.onComplete = [caller](const TableRef& playing) {
                engine::callListener(caller, "onComplete", {playing ? Value(playing) : Value()});
            };
    }
    return sfx(sound, def);
}

Value AudioExtension::sfx(const Value& sound, const SfxDef& def) {
    // Tested when the call is made, not when the sound starts: switching effects off during a
    // delay does not stop one already scheduled.
    if (switchedOff("sfx")) return {};
    // A copy, so that the caller's record is not changed.
    auto opts = Table::make();
    if (def.playOptions) def.playOptions->forEach([&](const Value& k, const Value& v) { opts->set(k, v); });
    std::function<void(const TableRef&)> done = def.onComplete;
    // With ducking, the caller's completion runs first and then the music rises to 1 over 750 ms.
    if (def.duck)
        done = [this, caller = def.onComplete](const TableRef& playing) {
            if (caller) caller(playing);
            duck(1, 750);
        };
    // Set after the copy, so it replaces an `onComplete` that came along in the caller's options
    // and the caller is not called twice.
    if (done)
        opts->set("onComplete", op(
                                    [done](Args a) {
                                        const Value& playing = engine::arg(a, 0);
                                        done(playing.isTable() ? playing.asTable() : nullptr);
                                        return Value();
                                    },
                                    def.duck ? "audio.sfx.unduck" : "audio.sfx.onComplete"));
    std::function<Value()> playStep = [this, sound, opts] { return Value(play(sound, Value(opts))); };
    std::function<Value()> startStep = playStep;
    // The sound starts 250 ms into the 500 ms fade, when the music is already lower. With a delay
    // of 1000 the fade begins at 1000 ms and the sound at 1250 ms.
    if (def.duck)
        startStep = [this, playStep] {
            duck(0.3, 500);
            fw_.engine().timers().after(250, [playStep](const engine::TimerEvent&) { playStep(); });
            return Value();
        };
    // With a delay or with ducking the sound has not started yet, so the result is nil; otherwise
    // it is the playing object.
    if (def.delay) {
        fw_.engine().timers().after(*def.delay, [startStep](const engine::TimerEvent&) { startStep(); });
        return {};
    }
    return startStep();
}

// Fades the current music channel alone; the stored value is what carries the level over to the
// next track.
void AudioExtension::duck(double volume, double timeMs) {
    storeSet("volume", Value(volume));
    fw_.engine().audio().fade(current_, volume, timeMs);
}

AudioExtension& audioExtension(Framework& fw) { return fw.loaded<AudioExtension>("com.orbo.audio"); }

namespace modules {

engine::Value orbo_audio(Framework& fw) {
    auto ops = Table::make();
    // The table is created first because the extension keeps it, and it is filled afterwards.
    auto& ext = fw.emplace<AudioExtension>(fw, ops);
    // One channel for the track that fades out and one for the track that fades in.
    fw.engine().audio().reserveChannels(2);
    ops->set("crossfadeBackground", op([&ext](Args a) { return ext.crossfadeBackground(engine::arg(a, 0), engine::arg(a, 1)); },
                                       "audio.crossfadeBackground"));
    ops->set("sfx", op([&ext](Args a) { return ext.sfx(engine::arg(a, 0), engine::arg(a, 1)); }, "audio.sfx"));
    // Without arguments the music returns to volume 1 within 250 ms.
    ops->set("duck", op(
                         [&ext](Args a) {
                             ext.duck(engine::arg(a, 0).asNumber(1), engine::arg(a, 1).asNumber(250));
                             return Value();
                         },
                         "audio.duck"));
    ops->set("play", op([&ext](Args a) { return Value(ext.play(engine::arg(a, 0), engine::arg(a, 1))); }, "audio.play"));
    ops->set("loadSound",
             op([&ext](Args a) { return Value(ext.loadSound(engine::arg(a, 0), engine::arg(a, 1))); }, "audio.loadSound"));
    ops->set("currentBackgroundChannel", Value(ext.currentBackgroundChannel()));
    return addToEngineNamespace(fw, "audio", ops);
}

}  // namespace modules

}  // namespace orbo
