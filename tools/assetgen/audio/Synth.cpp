/*
 * Parses layer settings and synthesises notes from them, sample by sample. parseLayer feeds words
 * through setLayerWord into a Layer, and renderNote plays that Layer into a Stereo buffer. There
 * the signal runs from the oscillator through crush, formants, high-pass and low-pass to the
 * envelope, and is then added to both channels. A note owns its phase, noise generator and filter
 * memories, so notes share nothing but the output buffer. Bad settings end in a SourceError that
 * carries the caller's place.
 */
#include "audio/Synth.h"

#include "common/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace assetgen::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: the same noise on every run and every machine.
struct Rng {
    std::uint32_t s;
    // Zero would stay zero under shifts and xors, so such a seed is replaced.
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    double next() {  // -1 .. 1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

// Band-limited step correction for the square and saw oscillators, so that high notes stay clean.
double polyBlep(double t, double dt) {
    // t is the phase and dt its advance per sample, both in periods; only the samples next to the
    // jump change. A saw at phase 0 is -1, the correction there is -1 too, and subtracting it
    // gives 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Second-order filter at the synthesiser's rate.
struct Biquad : assetgen::Biquad {
    // Changes the coefficients only and keeps the past samples, so a filter can be retuned in
    // mid-note without a restart.
    void set(Kind kind, double hz, double q) { assetgen::Biquad::set(kind, hz, q, kRate); }
};

// The level at time t of a note held for gate seconds. held gives a linear attack, then a fall
// towards sustain that has covered all but exp(-5), about 0.7 %, of the way after decay seconds.
// The release starts from held(gate), so a note let go during its attack fades from the level it
// had reached.
double envelopeAt(const Layer& l, double t, double gate) {
    auto held = [&](double u) {
        if (u < l.attack) return l.attack > 0 ? u / l.attack : 1.0;
        const double d = u - l.attack;
        return l.sustain + (1 - l.sustain) * (l.decay > 0 ? std::exp(-5.0 * d / l.decay) : 0.0);
    };
    if (t < gate) return held(t);
    const double r = t - gate;
    if (l.release <= 0 || r >= l.release) return 0;
    // Exponential fall that reaches exactly zero at the end of the release: no click.
    return held(gate) * std::exp(-4.0 * r / l.release) * (1 - r / l.release);
}

double number(const std::string& text, const std::string& key, const std::string& where) {
    return parseNumber(text, where + key + ": ");
}

std::vector<double> numberList(const std::string& text, const std::string& key, const std::string& where) {
    std::vector<double> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ':')) out.push_back(number(part, key, where));
    return out;
}

// "A" or "A>B": a fixed value or the two ends of a glide.
Sweep sweepOf(const std::string& text, const std::string& key, const std::string& where, double time) {
    const auto gt = text.find('>');
    if (gt == std::string::npos) {
        const double v = number(text, key, where);
        return {v, v, 0};
    }
    return {number(text.substr(0, gt), key, where), number(text.substr(gt + 1), key, where), time};
}

}  // namespace

double Sweep::at(double t) const {
    if (!sweeping()) return from;
    const double u = std::min(t / time, 1.0);
    // Equal ratios in equal times: 100 to 400 is at 200 halfway. A ratio needs both ends above
    // zero, so other glides run linearly, as 100 to 0 passing 50.
    if (from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

// Applies one word to the layer; a repeated key overwrites, except detune, which adds. The return
// void(...) form does the assignment and leaves in one statement.
void setLayerWord(Layer& l, const std::string& word, const std::string& where) {
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw SourceError(where + "expected key=value, got '" + word + "'");
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    auto num = [&] { return number(value, key, where); };
    if (key == "wave") {
        static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"triangle", Wave::Triangle},
                                                             {"saw", Wave::Saw},
                                                             {"noise", Wave::Noise}};
        for (auto& [name, w] : waves)
            if (value == name) return void(l.wave = w);
        throw SourceError(where + "unknown wave '" + value + "' (sine, square, triangle, saw, noise)");
    }
    if (key == "duty") return void(l.duty = std::clamp(num(), 0.01, 0.99));
    // Glide times may come before or after their glide.
    if (key == "freq") return void(l.freq = sweepOf(value, key, where, l.freq.time));
    if (key == "sweep") return void(l.freq.time = num());
    if (key == "lowpass") return void(l.lowpass = sweepOf(value, key, where, l.lowpass.time));
    if (key == "lpsweep") return void(l.lowpass.time = num());
    if (key == "highpass") return void(l.highpass = sweepOf(value, key, where, l.highpass.time));
    if (key == "hpsweep") return void(l.highpass.time = num());
    if (key == "semis") return void(l.semis = num());
    if (key == "detune") return void(l.semis += num() / 100.0);
    if (key == "bend") return void(l.bend = num());
    if (key == "bendtime") return void(l.bendTime = num());
    if (key == "vib") {
        const auto v = numberList(value, key, where);
        if (v.size() != 2) throw SourceError(where + "vib wants RATE:SEMITONES, got '" + value + "'");
        l.vibRate = v[0], l.vibDepth = v[1];
        return;
    }
    if (key == "vibdelay") return void(l.vibDelay = num());
    if (key == "arp") return void(l.arp = numberList(value, key, where));
    if (key == "arprate") return void(l.arpRate = num());
    if (key == "attack") return void(l.attack = std::max(0.0, num()));
    if (key == "decay") return void(l.decay = std::max(0.0, num()));
    if (key == "sustain") return void(l.sustain = std::clamp(num(), 0.0, 1.0));
    if (key == "release") return void(l.release = std::max(0.0, num()));
    if (key == "gain") return void(l.gain = num());
    if (key == "db") return void(l.gain = std::pow(10.0, num() / 20.0));
    if (key == "pan") return void(l.pan = std::clamp(num(), -1.0, 1.0));
    // The filter divides by q, so it is kept off zero.
    if (key == "q") return void(l.q = std::max(0.1, num()));
    if (key == "formants") return void(l.formants = numberList(value, key, where));
    if (key == "fwidth") return void(l.formantWidth = std::max(10.0, num()));
    if (key == "noiserate") return void(l.noiseRate = std::max(0.0, num()));
    if (key == "crush") return void(l.crush = std::max(0.0, num()));
    throw SourceError(where + "unknown setting '" + key + "'");
}

Layer parseLayer(const std::vector<std::string>& words, const std::string& where) {
    Layer l;
    for (const auto& w : words) setLayerWord(l, w, where);
    return l;
}

double noteLength(const Layer& l, double gate) { return gate + l.release; }

// Adds the note frame by frame to what out already holds, without clamping, so a sum of notes may
// pass full scale. An empty buffer returns at once, which also keeps the modulo by total valid.
void renderNote(const Layer& l, const NoteOn& note, Stereo& out, bool wrap) {
    const auto total = static_cast<std::int64_t>(out.frames());
    if (total == 0) return;
    const auto frames = static_cast<std::int64_t>(std::ceil(noteLength(l, note.gate) * kRate));
    // Pan only lowers the far side: pan=0.5 leaves the right at full gain and halves the left,
    // while the centre has both at full.
    const double gl = l.gain * note.velocity * std::min(1.0, 1.0 - l.pan);
    const double gr = l.gain * note.velocity * std::min(1.0, 1.0 + l.pan);
    const bool fixed = l.freq.from > 0;
    // Without any of these the pitch is constant, and dt is computed just once, before the loop.
    const bool modulated = l.freq.sweeping() || l.bend != 0 || l.vibDepth != 0 || !l.arp.empty();
    const double base = (fixed ? l.freq.from : note.pitchHz) * std::exp2(l.semis / 12.0);

    Rng rng(note.seed * 2654435761u + 17u);
    double phase = 0, noisePhase = 0, held = rng.next();
    Biquad lp, hp;
    const bool useLp = l.lowpass.from > 0, useHp = l.highpass.from > 0;
    if (useLp) lp.set(Biquad::Kind::Low, l.lowpass.from, l.q);
    if (useHp) hp.set(Biquad::Kind::High, l.highpass.from, l.q);
    std::vector<Biquad> formants(l.formants.size());
    for (std::size_t k = 0; k < formants.size(); ++k)
        formants[k].set(Biquad::Kind::Band, l.formants[k], l.formants[k] / l.formantWidth);
    double dt = base / kRate;

    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = envelopeAt(l, t, note.gate);
        if (modulated) {
            double f = fixed ? l.freq.at(t) * std::exp2(l.semis / 12.0) : base;
            double semis = 0;
            if (l.bend != 0) semis += l.bend * (l.bendTime > 0 ? std::min(t / l.bendTime, 1.0) : 1.0);
            // The sine starts from zero when the delay ends, so the pitch does not jump.
            if (l.vibDepth != 0 && t > l.vibDelay) semis += l.vibDepth * std::sin(2 * kPi * l.vibRate * (t - l.vibDelay));
            // With arp=0:4:7 and arprate=10, t=0.25 picks entry 2, 7 semitones, and t=0.35 is back
            // at entry 0.
            if (!l.arp.empty() && l.arpRate > 0)
                semis += l.arp[static_cast<std::size_t>(t * l.arpRate) % l.arp.size()];
            dt = f * std::exp2(semis / 12.0) / kRate;
        }
        if ((useLp && l.lowpass.sweeping()) || (useHp && l.highpass.sweeping())) {
            // Retuning costs a sine and a cosine, so it happens every 32 frames, about 0.7 ms. A
            // filter that does not sweep gets its from value again.
            if (i % 32 == 0) {
                if (useLp) lp.set(Biquad::Kind::Low, l.lowpass.at(t), l.q);
                if (useHp) hp.set(Biquad::Kind::High, l.highpass.at(t), l.q);
            }
        }
        double s = 0;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(2 * kPi * phase); break;
            case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Saw: s = 2 * phase - 1 - polyBlep(phase, dt); break;
            case Wave::Square: {
                s = phase < l.duty ? 1.0 : -1.0;
                s += polyBlep(phase, dt);
                // p2 is the phase counted from the falling edge: with duty 0.25, phase 0.3 gives
                // 0.05. The correction is subtracted because this edge goes down.
                double p2 = phase + 1 - l.duty;
                if (p2 >= 1) p2 -= 1;
                s -= polyBlep(p2, dt);
                break;
            }
            case Wave::Noise:
                if (l.noiseRate > 0) {
                    // noiserate=11025 adds 0.25 a frame, so a new value is drawn every fourth
                    // frame.
                    noisePhase += l.noiseRate / kRate;
                    if (noisePhase >= 1) noisePhase -= std::floor(noisePhase), held = rng.next();
                    s = held;
                } else {
                    s = rng.next();
                }
                break;
        }
        phase += dt;
        // floor takes off whole periods, even several at once when dt passes 1.
        if (phase >= 1) phase -= std::floor(phase);
        // Rounds to multiples of 1/crush: with crush=4, 0.6 becomes 0.5.
        if (l.crush > 0) s = std::round(s * l.crush) / l.crush;
        if (!formants.empty()) {
            double sum = 0, weight = 1;
            for (auto& f : formants) {
                sum += f.run(s) * weight;
                weight *= 0.55;  // higher formants are weaker, as in a voice
            }
            s = sum * 2.5;
        }
        if (useHp) s = hp.run(s);
        if (useLp) s = lp.run(s);
        // The envelope is applied after the filters so that their ringing also ends at zero with
        // the note.
        s *= env;

        std::int64_t at = note.start + i;
        // A tail may go round more than once: in a loop of 100 frames, start 90 and i 125 land on
        // 15.
        if (wrap) at %= total;
        else if (at >= total) break;
        if (at < 0) continue;
        out.left[at] += static_cast<float>(s * gl);
        out.right[at] += static_cast<float>(s * gr);
    }
}

double parseNumber(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, as strtod then stops on the closing zero as if it had read
    // everything. Trailing characters, infinity and nan are refused too.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) throw SourceError(where + "'" + text + "' is not a number");
    return v;
}

// Reads letter, accidental, optional minus and one digit, and leaves hz alone unless all fit. C#3
// is (3+1)*12+1 = 49, twenty semitones below A4's 69, about 138.6 Hz; Cb4 gets semitone -1 and
// lands on B3.
bool noteFrequency(const std::string& name, double& hz) {
    if (name.size() < 2) return false;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = offsets[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    if (i >= name.size()) return false;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') negative = true, ++i;
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    octave = (name[i] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    hz = 440.0 * std::exp2((midi - 69) / 12.0);
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string w;
    for (char c : line) {
        if (c == '#' && w.empty()) break;  // a comment starts a word; "F#4" is a note
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!w.empty()) words.push_back(std::move(w)), w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(std::move(w));
    return words;
}

}  // namespace assetgen::audio
