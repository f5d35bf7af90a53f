// A sound effect recipe (assets/sfx/NAME.sfx) and its rendering to mono samples.
//
// The recipe is text, one statement a line, '#' starts a comment:
//   level DB        loudness against the other effects (0: the common level; negative: quieter)
//   length SECONDS  total length (default: when the last voice has died away)
//   voice at=S dur=S WORDS...   a voice starting at `at`, held for `dur`, then released; WORDS
//                   are the synthesiser's key=value settings (see Synth.h), for example
//                   wave=square duty=0.25 freq=988 attack=0.002 decay=0.05 sustain=0.4 release=0.03
// Every effect is normalised to the same loudness of its loudest 50 ms, with the peak kept well
// under full scale, so that none clips or drowns the others.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "audio/Synth.h"

namespace assetgen::audio {

struct EffectVoice {
    double at = 0, dur = 0.1;
    Layer layer;
};

struct Effect {
    std::string name;
    double levelDb = 0;
    double length = 0;  // 0: from the voices
    std::vector<EffectVoice> voices;
};

Effect parseEffect(const std::filesystem::path& file);  // throws SourceError "FILE:LINE: ..."
Stereo renderEffect(const Effect& e);                   // normalised, both sides equal

}  // namespace assetgen::audio
