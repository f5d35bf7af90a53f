// The platform's `audio` namespace as dynamic values, for code that addresses the engine's sound
// service by name. Channels are numbers 1..32; volumes run 0..1; times are ms of the engine clock.
// Wherever an operation takes a channel, `ch` below is a number or a table {channel = n}. The
// service is opened on the first call that needs it, not when the namespace is bound.
//
//   audio.loadSound(path [, baseDir]) / audio.loadStream(path [, baseDir]) -> loaded sound, or nil
//       when the file cannot be loaded (the engine log says why). path is relative to the folder
//       (a folder value of the framework; default the resources). A loaded sound is a table whose
//       native<Sound> is set; its text form is "sound: " and the path.
//   audio.play(sound [, {channel, loops, duration, fadein, onComplete}]) -> the channel, 0 when
//       nothing started. channel 0 or absent: the first free channel above the reserved ones;
//       loops: passes after the first (-1: without end); duration: ms of playing before it stops;
//       fadein: ms of rising from silence. onComplete is called once when the play ends, stopped
//       or finished, with {name = "audio", channel, handle = sound, completed}.
//   audio.stop([ch]) / audio.pause([ch]) / audio.resume([ch]) -> true when something changed;
//       no channel (or 0) acts on every channel.
//   audio.rewind(ch) / audio.seek(ms, ch) / audio.stopWithDelay(ms, ch) -> true when it acted.
//   audio.setVolume(v, ch) / setMaxVolume(v, ch) / setMinVolume(v, ch) -> true;
//       audio.getVolume(ch) / getMaxVolume(ch) / getMinVolume(ch) -> number.
//   audio.fade({channel = 0, time = 1000, volume = 0}) / audio.fadeOut({channel = 0, time = 1000})
//       -> true when a channel was faded; channel 0 fades every channel.
//   audio.reserveChannels(n) -> n; audio.findFreeChannel() -> channel or 0;
//   audio.isChannelActive(ch) / isChannelPlaying(ch) / isChannelPaused(ch) -> boolean;
//   audio.getDuration(sound) -> ms; audio.dispose(sound): stops it everywhere and frees it;
//   audio.totalChannels: 32.
//
// Bad input (a channel outside 0..32, a sound that is no loaded sound, a missing channel where
// one is needed) throws std::invalid_argument or std::out_of_range naming the operation or the
// channel. Callable from inside completion listeners.
#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/value/Table.h"

namespace engine {

class Engine;

void bindAudio(Engine& engine, Table& ns);

// The time of a fade or fade-out whose caller gives none, in ms.
inline constexpr double kDefaultFadeMs = 1000;

// The sound a loaded-sound value stands for (null for anything else), and such a value.
SoundHandle soundOf(const Value& v);
TableRef soundValue(SoundHandle sound, const std::string& name);
// Loads the file named by `path` in the folder `baseDir`: a loaded-sound value, or nil (logged).
Value loadSoundValue(Engine& engine, const Value& path, const Value& baseDir, bool stream);
// The channel of a number or of a table's `channel` field; `fallback` when there is none.
int channelOf(const Value& v, int fallback = 0);
// channel, loops, duration and fadein of an options table (no completion).
PlayOptions playOptionsOf(const Value& options);

}  // namespace engine
