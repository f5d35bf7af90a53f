// A music track written as note patterns (assets/music/NAME.song), rendered as a seamless loop.
//
// The text has one statement a line; '#' starts a comment:
//   tempo BPM                  beats a minute
//   steps N                    steps a beat (default 4: sixteenth notes)
//   swing F                    off-steps come F of a step late (0 .. 0.5)
//   echo steps=N feedback=F mix=F    a ping-pong echo N steps long
//   instrument NAME WORDS...   an instrument: one synthesiser layer of key=value words (Synth.h)
//   layer NAME WORDS...        one more layer sounding with instrument NAME
//   kit L=NAME L=NAME ...      letters for the drum track: each letter plays instrument NAME
//   pattern NAME               starts a pattern; the track lines under it belong to it:
//     TRACK: TOKENS...         TRACK is an instrument name, or "drums" for the kit letters
//   order ITEMS...             the patterns in playing order (several order lines add up);
//                              ITEM is NAME, NAME*N (N times), NAME+T or NAME-T (transposed by T
//                              semitones; drums stay), or NAME+T*N
// Tokens, one a step: a note ("C4", "F#3", "Bb5"), several at once ("C4+E4+G4"), "." holds the
// sound before, "-" silences it; on the drum track letters ("k", "kh" for two at once) or ".".
// A token may end in "!" (accent) or "?" (soft). "|" marks bars and counts for nothing, and
// "(TOKENS)*N" repeats a group. Every track of a pattern has the same number of steps.
//
// The loop is rendered once with every tail that runs past the end wrapped to the start, and the
// echo runs round the loop until it settles, so the last sample leads into the first without a
// seam.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/Synth.h"

namespace assetgen::audio {

struct SongEvent {
    std::int64_t step = 0;
    double gateSteps = 1;
    std::string instrument;
    double pitchHz = 0;
    double velocity = 0.8;
};

struct Song {
    std::string name;
    double tempo = 120;
    int stepsPerBeat = 4;
    double swing = 0;
    double echoSteps = 0, echoFeedback = 0, echoMix = 0;
    std::map<std::string, std::vector<Layer>> instruments;
    std::map<char, std::string> kit;
    std::vector<SongEvent> events;
    std::int64_t totalSteps = 0;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double seconds() const { return static_cast<double>(totalSteps) * stepSeconds(); }
};

Song parseSong(const std::filesystem::path& file);  // throws SourceError "FILE:LINE: ..."
Stereo renderSong(const Song& song);               // the loop, normalised

}  // namespace assetgen::audio
