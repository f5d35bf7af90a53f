/*
 * Exposes the audio service to scripts as a table of functions. A loaded sound travels as a table
 * carrying its SoundHandle: soundValue wraps it and soundOf gets it back. bindAudio registers the
 * functions, several groups of them from small arrays of member pointers that share one argument
 * check. Arguments of the wrong kind throw std::invalid_argument naming the function, while a file
 * that cannot be loaded is logged and yields an empty value.
 */
#include "engine/bindings/AudioBinding.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/bindings/Listener.h"

namespace engine {

SoundHandle soundOf(const Value& v) { return v.isTable() ? v.asTable()->native<Sound>() : nullptr; }

// The table holds a shared reference, so the samples are not freed for want of an owner while a
// script keeps the table. The text is built once and stored in the closure, independent of the
// name passed in.
TableRef soundValue(SoundHandle sound, const std::string& name) {
    auto t = Table::make();
    t->setNative(std::move(sound));
    t->behaviour = std::make_shared<Table::Behaviour>();
    t->behaviour->toText = [text = "sound: " + name](const Table&) { return text; };
    return t;
}

Value loadSoundValue(Engine& engine, const Value& path, const Value& baseDir, bool stream) {
    const char* name = stream ? "audio.loadStream" : "audio.loadSound";
    if (!path.isString())
        throw std::invalid_argument(std::string(name) + ": expects the path of a sound file, got a " + path.typeName());
    // Stays at the resource folder unless the second argument is a table that carries a BaseDir.
    BaseDir dir = BaseDir::Resource;
    if (baseDir.isTable())
        if (auto d = baseDir.asTable()->native<BaseDir>()) dir = *d;
    const auto file = engine.dirs().path(path.asString(), dir);
    try {
        auto& audio = engine.audio();
        return Value(soundValue(stream ? audio.loadStream(file) : audio.loadSound(file), path.asString()));
    } catch (const AudioError& e) {
        engine.log().info(std::string(name) + ": " + e.what());
        return {};
    }
}

// Accepts a plain number or a table with a numeric channel field, and drops fractions: 2.9 means
// channel 2. Anything else gives the fallback, so each caller decides what a missing channel
// means.
int channelOf(const Value& v, int fallback) {
    if (v.isNumber()) return static_cast<int>(v.asNumber());
    if (v.isTable()) {
        const Value c = v.asTable()->get("channel");
        if (c.isNumber()) return static_cast<int>(c.asNumber());
    }
    return fallback;
}

PlayOptions playOptionsOf(const Value& options) {
    PlayOptions o;
    if (!options.isTable()) return o;
    const Table& t = *options.asTable();
    o.channel = static_cast<int>(t.get("channel").asNumber(0));
    o.loops = static_cast<int>(t.get("loops").asNumber(0));
    o.durationMs = t.get("duration").asNumber(-1);
    o.fadeInMs = t.get("fadein").asNumber(0);
    return o;
}

namespace {

// A channel the operation cannot do without.
int requiredChannel(const Value& v, const char* name) {
    const int c = channelOf(v, -1);
    if (c < 1)
        throw std::invalid_argument(std::string(name) + ": give the channel as a number 1..32 or {channel = n}");
    return c;
}

SoundHandle requiredSound(const Value& v, const char* name) {
    SoundHandle s = soundOf(v);
    if (!s) throw std::invalid_argument(std::string(name) + ": expects a loaded sound, got a " + v.typeName());
    return s;
}

Value play(Engine& engine, Args a) {
    const Value sound = arg(a, 0);
    SoundHandle s = requiredSound(sound, "audio.play");
    PlayOptions o = playOptionsOf(arg(a, 1));
    const Value listener = arg(a, 1)[Value("onComplete")];
    // The closure keeps the script's own sound value, so the event's handle is the very table that
    // was played, and the table stays alive as long as the callback does.
    if (isListener(listener))
        o.onComplete = [listener, sound](const AudioCompletion& c) {
            auto event = Table::make(
                {{"name", "audio"}, {"channel", c.channel}, {"handle", sound}, {"completed", c.completed}});
            callListener(listener, "audio", {Value(event)});
        };
    return Value(engine.audio().play(s, std::move(o)).channel);
}

// Applies a fade to one channel, or to every channel for 0.
template <class Op>
bool onChannels(int channel, Op op) {
    if (channel != 0) return op(channel);
    bool any = false;
    // op comes first on purpose: written as any || op(c), the loop would skip every channel after
    // the first success.
    for (int c = 1; c <= Audio::kChannels; ++c) any = op(c) || any;
    return any;
}

}  // namespace

void bindAudio(Engine& engine, Table& ns) {
    auto def = [&ns](const char* key, Function::Body body) {
        ns.set(key, Value(makeFunction(std::move(body), std::string("audio.") + key)));
    };
    // The registered functions keep this pointer, so the engine must outlive them; ns is used only
    // while binding.
    Engine* e = &engine;
    def("loadSound", [e](Args a) { return loadSoundValue(*e, arg(a, 0), arg(a, 1), false); });
    def("loadStream", [e](Args a) { return loadSoundValue(*e, arg(a, 0), arg(a, 1), true); });
    def("play", [e](Args a) { return play(*e, a); });

    using ChannelOp = bool (Audio::*)(int);
    // These go through channelOf without requiredChannel, so a call that names no channel uses its
    // default instead of throwing.
    const std::pair<const char*, ChannelOp> everyChannel[] = {
        {"stop", &Audio::stop}, {"pause", &Audio::pause}, {"resume", &Audio::resume}};
    for (const auto& [key, member] : everyChannel)
        def(key, [e, member = member](Args a) { return Value((e->audio().*member)(channelOf(arg(a, 0)))); });
    def("rewind", [e](Args a) { return Value(e->audio().rewind(requiredChannel(arg(a, 0), "audio.rewind"))); });

    using TimedOp = bool (Audio::*)(int, double);
    // Scripts give the number first and the channel second, the reverse of the Audio members:
    // seek(5000, {channel = 2}) becomes Audio::seek(2, 5000).
    const std::pair<const char*, TimedOp> timed[] = {{"seek", &Audio::seek},
                                                     {"stopWithDelay", &Audio::stopAfter},
                                                     {"setVolume", &Audio::setVolume},
                                                     {"setMaxVolume", &Audio::setMaxVolume},
                                                     {"setMinVolume", &Audio::setMinVolume}};
    for (const auto& [key, member] : timed) {
        const std::string label = std::string("audio.") + key;
        def(key, [e, member = member, label](Args a) {
            if (!arg(a, 0).isNumber())
                throw std::invalid_argument(label + ": expects a number first, got a " + arg(a, 0).typeName());
            return Value((e->audio().*member)(requiredChannel(arg(a, 1), label.c_str()), arg(a, 0).asNumber()));
        });
    }

    using ReadOp = double (Audio::*)(int) const;
    const std::pair<const char*, ReadOp> reads[] = {
        {"getVolume", &Audio::volume}, {"getMaxVolume", &Audio::maxVolume}, {"getMinVolume", &Audio::minVolume}};
    for (const auto& [key, member] : reads) {
        const std::string label = std::string("audio.") + key;
        def(key, [e, member = member, label](Args a) { return Value((e->audio().*member)(requiredChannel(arg(a, 0), label.c_str()))); });
    }
    using StateOp = bool (Audio::*)(int) const;
    const std::pair<const char*, StateOp> states[] = {{"isChannelActive", &Audio::isActive},
                                                      {"isChannelPlaying", &Audio::isPlaying},
                                                      {"isChannelPaused", &Audio::isPaused}};
    for (const auto& [key, member] : states) {
        const std::string label = std::string("audio.") + key;
        def(key, [e, member = member, label](Args a) { return Value((e->audio().*member)(requiredChannel(arg(a, 0), label.c_str()))); });
    }

    // A missing volume counts as 0, so the sound fades to silence. Channel 0 fades each channel in
    // turn, and the result is true if at least one of them accepted.
    def("fade", [e](Args a) {
        const Value& o = arg(a, 0);
        const double volume = o[Value("volume")].asNumber(0), ms = o[Value("time")].asNumber(kDefaultFadeMs);
        Audio& audio = e->audio();
        return Value(onChannels(channelOf(o), [&](int c) { return audio.fade(c, volume, ms); }));
    });
    def("fadeOut", [e](Args a) {
        const Value& o = arg(a, 0);
        const double ms = o[Value("time")].asNumber(kDefaultFadeMs);
        Audio& audio = e->audio();
        return Value(onChannels(channelOf(o), [&](int c) { return audio.fadeOut(c, ms); }));
    });

    def("reserveChannels", [e](Args a) {
        e->audio().reserveChannels(static_cast<int>(arg(a, 0).asNumber(0)));
        // Answers with the count read back from the service, not the number that was asked for.
        return Value(e->audio().reservedChannels());
    });
    def("findFreeChannel", [e](Args) { return Value(e->audio().findFreeChannel()); });
    // The script's table keeps its handle after dispose, so a disposed sound passes the check and
    // gives a duration of 0 instead of an error.
    def("getDuration", [](Args a) { return Value(requiredSound(arg(a, 0), "audio.getDuration")->durationMs()); });
    def("dispose", [e](Args a) {
        e->audio().dispose(requiredSound(arg(a, 0), "audio.dispose"));
        return Value();
    });
    ns.set("totalChannels", Value(Audio::kChannels));
}

}  // namespace engine
