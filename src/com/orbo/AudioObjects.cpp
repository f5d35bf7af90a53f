/*
 * Makes the tables through which game code controls audio, and keeps each tied to the channel it
 * plays on. The `channel` field is that link: start sets it, and stopping or the end of the play
 * clears it. Operations copied from `methods_` sit on the object as fields, while properties such
 * as `volume` are answered by the behaviour through read and write. The play id in State tells
 * finished whether a completion still concerns the object.
 */
#include "com/orbo/AudioObjects.h"

#include "engine/app/Engine.h"
#include "engine/bindings/AudioBinding.h"
#include "engine/bindings/Listener.h"

namespace orbo {

struct AudioObjects::State {
    bool sound = false;      // a sound object (else a playing object)
    engine::PlayId play = 0;  // the play whose end this object waits for; 0: none
};

namespace {

// The object's channel, 0 when it has none.
int channelOf(const Table& object) {
    const Value c = object.get("channel");
    return c.isNumber() ? static_cast<int>(c.asNumber()) : 0;
}

// The callable ignores its arguments, so `object:pause()` and `object.pause()` do the same.
Value action(std::function<void()> fn, const char* label) {
    return op(
        [fn = std::move(fn)](Args) {
            fn();
            return Value();
        },
        label);
}

}  // namespace

// The behaviours capture a bare `this`, so this AudioObjects must outlive every use of the objects
// it makes.
AudioObjects::AudioObjects(engine::Engine& engine) : engine_(engine) {
    for (bool sound : {true, false}) {
        auto b = std::make_shared<Table::Behaviour>();
        b->index = [this](Table& t, const Value& key) { return key.isString() ? read(t, key.asString()) : Value(); };
        b->newIndex = [this](Table& t, const Value& key, const Value& v) {
            // Non-string keys follow the same rule as unknown names in write: an absent field is
            // reported as handled and so not added.
            return key.isString() ? write(t, key.asString(), v) : !t.has(key);
        };
        if (sound)
            b->toText = [](const Table& t) {
                const Value h = t.get("handle");
                return h.isNil() ? std::string("AudioObject: no handle yet loaded") : h.toText();
            };
        else
            b->toText = [](const Table& t) {
                const Value c = t.get("channel");
                return c.isNil() ? std::string("AudioObject: no channel yet loaded") : c.toText();
            };
        (sound ? soundBehaviour_ : playingBehaviour_) = std::move(b);
    }
    // Must run before the first make, which copies the operations out of `methods_`.
    defineMethods();
}

// The native State marks a table as an audio object; its fields are not consulted.
bool AudioObjects::isAudioObject(const Value& v) { return v.isTable() && v.asTable()->native<State>() != nullptr; }

bool AudioObjects::isSoundObject(const Value& v) {
    auto s = v.isTable() ? v.asTable()->native<State>() : nullptr;
    return s && s->sound;
}

// Each object gets its own State, with no play awaited. A playing object is made without `play`,
// so it cannot be started again through that operation.
TableRef AudioObjects::make(const Value& handle, bool sound) {
    auto t = Table::make();
    t->setNative(std::make_shared<State>(State{sound, 0}));
    t->set("handle", handle);
    methods_->forEach([&](const Value& k, const Value& v) {
        if (sound || k != "play") t->set(k, v);
    });
    t->behaviour = sound ? soundBehaviour_ : playingBehaviour_;
    return t;
}

TableRef AudioObjects::makeSound(const Value& handle) { return make(handle, true); }
TableRef AudioObjects::makePlaying(const Value& handle) { return make(handle, false); }

// Returns the channel, or 0 when the handle holds no sound, the table is no audio object or the
// engine starts nothing. On 0 the object's channel and awaited play stay as they were.
int AudioObjects::start(const TableRef& object, const Value& options) {
    engine::SoundHandle sound = engine::soundOf(object->get("handle"));
    auto state = object->native<State>();
    if (!sound || !state) return 0;
    engine::PlayOptions o = engine::playOptionsOf(options);
    // The engine reports the end to finished, which looks up the listener on the object itself.
    // Capturing `object` keeps the table alive as long as the engine holds this callback.
    o.onComplete = [this, object](const engine::AudioCompletion& c) { finished(object, c); };
    const engine::Playback p = engine_.audio().play(sound, std::move(o));
    if (!p) return 0;
    state->play = p.play;
    object->set("channel", Value(p.channel));
    return p.channel;
}

void AudioObjects::finished(const TableRef& object, const engine::AudioCompletion& c) {
    auto state = object->native<State>();
    // If play 7 ends after the object has started play 8, the ids differ and the new channel is
    // left alone.
    if (!state || state->play != c.play) return;  // the object has been played again since
    // Play id and channel are cleared before the listener runs, so a listener that calls `play` on
    // the object starts it anew instead of being handed the old channel.
    state->play = 0;
    object->set("channel", Value());
    engine::callListener(object->get("onComplete"), "onComplete", {Value(object)});
    if (object->get("disposeCompleted").truthy() && c.sound) engine_.audio().dispose(c.sound);
}

// Without a channel, `pause`, `resume` and `rewind` still read as callables that do nothing, while
// the names below them read as nil.
Value AudioObjects::read(Table& object, const std::string& key) {
    const int ch = channelOf(object);
    engine::Audio* audio = ch ? &engine_.audio() : nullptr;
    TableRef self = object.shared_from_this();
    using Control = bool (engine::Audio::*)(int);
    const std::pair<const char*, Control> controls[] = {
        {"pause", &engine::Audio::pause}, {"resume", &engine::Audio::resume}, {"rewind", &engine::Audio::rewind}};
    for (const auto& [name, member] : controls)
        if (key == name)
            return action(
                [this, self, member = member] {
                    // The channel is looked up at the call, not at the read, since a callable may
                    // be kept after the sound has ended or moved to another channel.
                    if (int c = channelOf(*self)) (engine_.audio().*member)(c);
                },
                name);
    if (!audio) return {};
    if (key == "stop" || key == "dispose") {
        const bool dispose = key == "dispose";
        return action(
            [this, self, dispose] {
                // The channel is copied first because the field is cleared below. The awaited play
                // id is kept, so a completion reported for the stopped play still reaches the
                // listener.
                const int c = channelOf(*self);
                if (!c) return;
                engine_.audio().stop(c);
                self->set("channel", Value());
                if (dispose) engine_.audio().dispose(engine::soundOf(self->get("handle")));
            },
            dispose ? "dispose" : "stop");
    }
    if (key == "isActive") return Value(audio->isActive(ch));
    if (key == "isPlaying") return Value(audio->isPlaying(ch));
    if (key == "isPaused") return Value(audio->isPaused(ch));
    if (key == "volume") return Value(audio->volume(ch));
    if (key == "maxVolume") return Value(audio->maxVolume(ch));
    if (key == "minVolume") return Value(audio->minVolume(ch));
    if (key == "duration") {
        auto sound = engine::soundOf(object.get("handle"));
        return sound ? Value(sound->durationMs()) : Value();
    }
    return {};
}

// Returning true means the write is dealt with. The three volume names are never stored as fields:
// they go to the channel, or are dropped when there is none or the value is not a number.
bool AudioObjects::write(Table& object, const std::string& key, const Value& v) {
    using Setter = bool (engine::Audio::*)(int, double);
    const std::pair<const char*, Setter> setters[] = {{"volume", &engine::Audio::setVolume},
                                                      {"maxVolume", &engine::Audio::setMaxVolume},
                                                      {"minVolume", &engine::Audio::setMinVolume}};
    for (const auto& [name, member] : setters)
        if (key == name) {
            if (int ch = channelOf(object); ch && v.isNumber()) (engine_.audio().*member)(ch, v.asNumber());
            return true;
        }
    return !object.has(Value(key));  // handled (ignored) unless the object already has the field
}

// Each wrapper checks the object, then hands the body its current channel (0 for none) and the
// arguments after the object.
void AudioObjects::defineMethods() {
    methods_ = Table::make();
    // Every operation takes the object first (object:seek(ms)); a call on anything else is a mistake.
    auto method = [this](const char* name, std::function<Value(const TableRef&, int channel, Args)> body) {
        const std::string label = std::string("AudioObject.") + name;
        methods_->set(name, op(
                                [body = std::move(body), label](Args a) {
                                    // For `seek` the label is "AudioObject.seek"; the part after
                                    // the dot gives the hint "object:seek(...)".
                                    if (!isAudioObject(engine::arg(a, 0)))
                                        throw Error(label + ": call it on an audio object (object:" +
                                                    label.substr(label.find('.') + 1) + "(...))");
                                    const TableRef& self = a[0].asTable();
                                    return body(self, channelOf(*self), a.subspan(1));
                                },
                                label));
    };
    method("play", [this](const TableRef& self, int ch, Args a) {
        auto& audio = engine_.audio();
        // An object that already has a channel is not started twice: it resumes if paused, the
        // options are ignored and the same channel is returned.
        if (ch) {
            if (audio.isPaused(ch)) audio.resume(ch);
            return Value(ch);
        }
        const Value& options = engine::arg(a, 0);
        // Both fields are set before start, since finished reads them from the object. Options
        // without them overwrite what an earlier play left.
        self->set("onComplete", options[Value("onComplete")]);
        self->set("disposeCompleted", options[Value("disposeCompleted")]);
        return Value(start(self, options));
    });
    method("seek", [this](const TableRef&, int ch, Args a) {
        // With channel 0 the `&&` stops before the engine is called, and the result is false.
        return Value(ch && engine_.audio().seek(ch, engine::arg(a, 0).asNumber(0)));
    });
    method("fade", [this](const TableRef&, int ch, Args a) {
        const Value& v = engine::arg(a, 0);
        // A number sets the volume alone; a table may give `volume` and `time`. What is left out
        // falls back to volume 1 and the default time.
        double volume = 1, ms = engine::kDefaultFadeMs;
        if (v.isNumber())
            volume = v.asNumber();
        else if (v.isTable()) {
            volume = v[Value("volume")].asNumber(1);
            ms = v[Value("time")].asNumber(ms);
        }
        return Value(ch && engine_.audio().fade(ch, volume, ms));
    });
    method("fadeOut", [this](const TableRef&, int ch, Args a) {
        return Value(ch && engine_.audio().fadeOut(ch, engine::arg(a, 0).asNumber(engine::kDefaultFadeMs)));
    });
    method("stopWithDelay", [this](const TableRef& self, int ch, Args a) {
        if (!ch) return Value(false);
        engine_.audio().stopAfter(ch, engine::arg(a, 0).asNumber(500));
        // The object lets go of the channel at once, although the sound goes on until the delay is
        // over. During that time `volume` reads as nil and `play` starts a new play.
        self->set("channel", Value());
        return Value(true);
    });
}

}  // namespace orbo
