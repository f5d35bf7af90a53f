// Mastering: what every rendered sound goes through before it is written. The low end below the
// hearing range is taken out (a high-pass at 15 Hz: no DC offset, which would push the mix off
// centre and click where a sound starts or stops), and so is the top of the band, where the
// synthesiser's steps fold back as aliasing (a low-pass at 16 kHz). Tracks are then levelled to
// one integrated loudness, their rare peaks held under a ceiling by a gentle look-ahead limiter,
// and effects to one loudness of their loudest 400 ms, so that none is much louder than another
// and every effect sits the same way over the music.
#pragma once

#include "audio/Synth.h"

namespace assetgen::audio {

constexpr double kMusicLufs = -16.3;        // integrated loudness of every track (their median before)
constexpr double kMusicPeak = 0.72;         // tracks' ceiling: room for the effects on top
constexpr double kEffectLufs = -13.5;       // loudness of an effect's loudest 400 ms (a recipe's level adds)
constexpr double kEffectPeak = 0.85;

// Filters the sound in place. A loop is filtered as the loop playing round, so its end still leads
// into its start.
void cleanBand(Stereo& s, bool loop);
// Brings a loop to kMusicLufs with its peaks at most kMusicPeak.
void levelTrack(Stereo& s);
// Scales an effect so that its loudest 400 ms reach `lufs`, its peak at most kEffectPeak.
void levelEffect(Stereo& s, double lufs);

}  // namespace assetgen::audio
