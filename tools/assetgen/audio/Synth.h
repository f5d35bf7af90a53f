// The synthesiser shared by the sound effects and the music: a Layer is one oscillator (or noise)
// with its pitch, envelope, filters and place in the stereo field, written in the sources as
// `key=value` words. Rendering is deterministic: noise comes from a seeded generator, never from
// the clock. Times are seconds, frequencies hertz, levels linear (1 = full scale).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen::audio {

constexpr int kRate = 44100;

// A fault in a source file; the message starts with "FILE:LINE: ".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Sweep {  // a value that glides from `from` to `to` over `time` seconds (exponentially)
    double from = 0, to = 0, time = 0;
    bool sweeping() const { return time > 0 && from != to; }
    double at(double t) const;
};

struct Layer {
    Wave wave = Wave::Square;
    double duty = 0.5;          // square: share of the period spent high
    Sweep freq;                 // fixed frequency (drums, effects); 0: the note's pitch
    double semis = 0;           // transposition of the note, semitones (fractions are cents)
    double bend = 0, bendTime = 0;  // pitch change in semitones, reached after bendTime
    double vibRate = 0, vibDepth = 0, vibDelay = 0;  // hertz, semitones, seconds
    std::vector<double> arp;    // semitone offsets stepped through at arpRate
    double arpRate = 0;
    double attack = 0.002, decay = 0.1, sustain = 1, release = 0.05;
    double gain = 1, pan = 0;   // pan: -1 left .. 1 right
    Sweep lowpass, highpass;    // cut-off frequencies; 0: off
    double q = 0.707;
    std::vector<double> formants;  // centre frequencies of vowel-like band-pass resonators
    double formantWidth = 90;      // their bandwidth, hertz
    double noiseRate = 0;          // noise: sample-and-hold rate (0: white)
    double crush = 0;              // quantise to this many levels (0: off), for a grittier tone
};

// Reads `key=value` words into a layer. Throws SourceError prefixed with `where` on a bad word.
void setLayerWord(Layer& layer, const std::string& word, const std::string& where);
Layer parseLayer(const std::vector<std::string>& words, const std::string& where);

// Stereo float buffer: frames of left, right.
struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t frames() const { return left.size(); }
};

struct NoteOn {
    std::int64_t start = 0;   // frame
    double gate = 0.1;        // seconds held before the release
    double pitchHz = 440;     // the note's frequency (unused when the layer has a fixed one)
    double velocity = 1;
    std::uint32_t seed = 1;   // noise seed
};

// Adds one note of the layer into `out`. With `wrap`, what runs past the end continues at the
// start, so that a loop rendered once joins itself seamlessly.
void renderNote(const Layer& layer, const NoteOn& note, Stereo& out, bool wrap);

// Seconds a note of this layer sounds, release included.
double noteLength(const Layer& layer, double gate);

// Frequency of a note name such as "A4", "C#3" or "Bb2" (A4 = 440 Hz); false when it is not one.
bool noteFrequency(const std::string& name, double& hz);

// Reads a decimal number; throws SourceError prefixed with `where` when `text` is not one.
double parseNumber(const std::string& text, const std::string& where);

// Splits a line into words at spaces and tabs, dropping a comment (a word starting with '#').
std::vector<std::string> splitWords(const std::string& line);

}  // namespace assetgen::audio
