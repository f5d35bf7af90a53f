/*
 * Turns a sound effect recipe into an Effect and renders it to a Stereo with equal sides.
 * parseEffect checks each statement as it is read and throws with its place in the recipe.
 * renderEffect sizes the buffer, adds the voices, folds them to mono, filters, fades the end and
 * sets the level last, so that the loudness is measured on the finished sound.
 */
#include "audio/Effect.h"

#include "audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundFile.h"

namespace assetgen::audio {

namespace {

constexpr double kTailFade = 0.004;       // seconds: the very end always closes to silence

}  // namespace

Effect parseEffect(const std::filesystem::path& file) {
    Effect e;
    e.name = file.stem().string();
    forEachStatement(file, [&](const std::string& where, const std::string& head, std::vector<std::string>& words) {
        if (head == "level" && words.size() == 1) {
            e.levelDb = parseNumber(words[0], where);
        } else if (head == "length" && words.size() == 1) {
            e.length = parseNumber(words[0], where);
            if (e.length <= 0 || e.length > 10) throw SourceError(where + "length must be between 0 and 10 seconds");
        } else if (head == "voice") {
            EffectVoice v;
            std::vector<std::string> rest;
            // at= and dur= may stand anywhere among the words; the rest go to parseLayer in their
            // order.
            for (const auto& w : words) {
                if (w.rfind("at=", 0) == 0) v.at = parseNumber(w.substr(3), where);
                else if (w.rfind("dur=", 0) == 0) v.dur = parseNumber(w.substr(4), where);
                else rest.push_back(w);
            }
            if (v.at < 0 || v.dur <= 0) throw SourceError(where + "a voice needs at >= 0 and dur > 0");
            v.layer = parseLayer(rest, where);
            e.voices.push_back(std::move(v));
        } else {
            throw SourceError(where + "expected 'level DB', 'length SECONDS' or 'voice ...', got '" + head + "'");
        }
    });
    if (e.voices.empty()) throw SourceError(file.string() + ": no voice");
    return e;
}

Stereo renderEffect(const Effect& e) {
    // A length in the recipe wins over the voices; without one, the note that ends last decides. A
    // voice at 0.1 s lasting 0.3 s needs 0.4 s.
    double end = e.length;
    if (end <= 0)
        for (const auto& v : e.voices) end = std::max(end, v.at + noteLength(v.layer, v.dur));
    Stereo out(static_cast<std::size_t>(std::ceil(end * kRate)));
    std::uint32_t seed = 1;
    for (const auto& v : e.voices) {
        NoteOn note;
        note.start = std::llround(v.at * kRate);
        note.gate = v.dur;
        note.seed = seed++;
        renderNote(v.layer, note, out, false);
    }
    // Effects are mono: centre every voice.
    for (std::size_t i = 0; i < out.frames(); ++i) out.left[i] = out.right[i] = (out.left[i] + out.right[i]) / 2;
    cleanBand(out, false);
    const std::size_t fade = std::min(out.frames(), static_cast<std::size_t>(kTailFade * kRate));
    // Runs backwards from the last frame, which gets gain 0. It follows the filters, so their
    // ringing is faded too.
    for (std::size_t k = 0; k < fade; ++k) {
        const auto i = out.frames() - 1 - k;
        const float g = static_cast<float>(k) / static_cast<float>(fade);
        out.left[i] *= g, out.right[i] *= g;
    }
    levelEffect(out, kEffectLufs + e.levelDb);
    return out;
}

}  // namespace assetgen::audio
