/*
 * Reads a song's text into timed note events and renders them to a stereo loop. parseSong first
 * collects instruments, kit, patterns and order, then lays the ordered patterns end to end with
 * addPattern, which turns tokens into events counted in steps from the song's start. renderSong
 * converts steps to seconds, plays each event through the layers of its instrument, adds the echo,
 * then filters and levels the result. Mistakes in the text are thrown as SourceError with the
 * place they came from.
 */
#include "audio/Song.h"

#include "audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundFile.h"

namespace assetgen::audio {

namespace {

constexpr double kArticulation = 0.12;   // of a step: the gap before the next note

// One track line of a pattern, groups already expanded. `where` is kept because its notes are
// checked only later, when the order places the pattern.
struct Track {
    std::string name;
    std::vector<std::string> tokens;
    std::string where;
};
// Every track has exactly `steps` tokens, one a step; the first track line sets the number.
struct Pattern {
    std::vector<Track> tracks;
    std::size_t steps = 0;
};

double number(const std::string& text, const std::string& where) { return parseNumber(text, where); }

// The comparison with floor turns away fractions such as 2.5, and NaN as well, before the cast to
// int.
int count(const std::string& text, const std::string& where) {
    const double v = number(text, where);
    if (v < 1 || v > 256 || v != std::floor(v)) throw SourceError(where + "'" + text + "' is not a count from 1 to 256");
    return static_cast<int>(v);
}

// Expands "(A B)*2" groups and drops bar lines.
std::vector<std::string> expandTokens(const std::vector<std::string>& words, const std::string& where) {
    // stack[0] is the finished line and each '(' opens a list above it. For "(A B)*2", the word
    // "(A" opens a list holding A; "B)*2" adds B, closes the list and appends A B twice to the one
    // below.
    std::vector<std::vector<std::string>> stack(1);
    for (std::string w : words) {
        while (!w.empty() && w[0] == '(') stack.emplace_back(), w.erase(0, 1);
        std::size_t close = w.find(')');
        const std::string token = w.substr(0, close);
        if (!token.empty() && token != "|") stack.back().push_back(token);
        // One word may close several groups: in "B)*2)*3" the inner one is doubled, then the outer
        // tripled. After a ')' and its optional count only another ')' may follow.
        while (close != std::string::npos) {
            std::size_t q = close + 1;
            int times = 1;
            if (q < w.size() && w[q] == '*') {
                std::size_t e = q + 1;
                while (e < w.size() && std::isdigit(static_cast<unsigned char>(w[e]))) ++e;
                times = count(w.substr(q + 1, e - q - 1), where);
                q = e;
            }
            if (stack.size() == 1) throw SourceError(where + "')' without '('");
            auto group = std::move(stack.back());
            stack.pop_back();
            for (int k = 0; k < times; ++k) stack.back().insert(stack.back().end(), group.begin(), group.end());
            if (q < w.size() && w[q] != ')') throw SourceError(where + "unexpected '" + w.substr(q) + "' after a group");
            close = q < w.size() ? q : std::string::npos;
        }
    }
    if (stack.size() != 1) throw SourceError(where + "'(' without ')'");
    return stack[0];
}

// Splits an accent mark off a token.
double velocityOf(std::string& token) {
    // The mark is removed so that the caller sees bare notes or drum letters; it applies to the
    // whole token, so all notes of a chord share it.
    if (!token.empty() && token.back() == '!') return token.pop_back(), 1.0;
    if (!token.empty() && token.back() == '?') return token.pop_back(), 0.5;
    return 0.8;
}

// Adds the events of one playing of the pattern, starting at song step `at`. On melodic tracks a
// note sounds through '.' until a '-', the next note or the end of the pattern; it does not carry
// over into the next pattern. `transpose` is in semitones and leaves drums alone.
void addPattern(Song& song, const Pattern& p, std::int64_t at, int transpose) {
    for (const auto& track : p.tracks) {
        const bool drums = track.name == "drums";
        std::vector<SongEvent> open;  // the notes now sounding on this track
        auto closeAll = [&](std::size_t step) {
            for (auto& e : open) {
                // e.step counts from the song's start and `step` from the pattern's, hence the
                // subtraction of `at`. A note on step 0 closed at step 3 gets 3 - 0.12 = 2.88
                // steps.
                e.gateSteps = static_cast<double>(static_cast<std::int64_t>(step) - (e.step - at)) - kArticulation;
                song.events.push_back(e);
            }
            open.clear();
        };
        for (std::size_t i = 0; i < track.tokens.size(); ++i) {
            std::string token = track.tokens[i];
            if (token == ".") continue;
            if (drums) {
                const double velocity = velocityOf(token);
                // Letters in one token strike together, each for 0.88 of a step. '-' has no
                // special meaning here and is looked up in the kit like any letter.
                for (char letter : token) {
                    auto hit = song.kit.find(letter);
                    if (hit == song.kit.end())
                        throw SourceError(track.where + "drum letter '" + std::string(1, letter) + "' is not in the kit");
                    song.events.push_back({at + static_cast<std::int64_t>(i), 1 - kArticulation, hit->second, 0, velocity});
                }
                continue;
            }
            closeAll(i);
            if (token == "-") continue;
            const double velocity = velocityOf(token);
            std::size_t from = 0;
            // Splits a chord at '+': "C4+E4" gives C4, then E4. The <= lets an empty token or a
            // trailing '+' reach noteFrequency as an empty note instead of being skipped.
            while (from <= token.size()) {
                const std::size_t plus = std::min(token.find('+', from), token.size());
                const std::string note = token.substr(from, plus - from);
                double hz;
                if (!noteFrequency(note, hz)) throw SourceError(track.where + "'" + note + "' is not a note, '.' or '-'");
                // The gate of 1 is a placeholder that closeAll replaces. Twelve semitones double
                // the frequency.
                open.push_back({at + static_cast<std::int64_t>(i), 1, track.name, hz * std::exp2(transpose / 12.0), velocity});
                from = plus + 1;
            }
        }
        closeAll(track.tokens.size());
    }
}

}  // namespace

Song parseSong(const std::filesystem::path& file) {
    Song song;
    song.name = file.stem().string();
    std::map<std::string, Pattern> patterns;
    // The pattern that track lines go to. Any other statement clears it, so a pattern's tracks
    // must follow its line directly. The pointer stays valid as patterns are added, because a
    // std::map does not move its elements.
    Pattern* current = nullptr;
    struct OrderItem {
        std::string pattern, where;
        int transpose, times;
    };
    std::vector<OrderItem> order;
    forEachStatement(file, [&](const std::string& where, const std::string& head, std::vector<std::string>& words) {
        if (head.size() > 1 && head.back() == ':') {
            if (!current) throw SourceError(where + "a track line outside a pattern");
            Track t{head.substr(0, head.size() - 1), expandTokens(words, where), where};
            if (t.name != "drums" && !song.instruments.count(t.name))
                throw SourceError(where + "no instrument '" + t.name + "' (declare it before the patterns)");
            if (!current->tracks.empty() && t.tokens.size() != current->steps)
                throw SourceError(where + "track '" + t.name + "' has " + std::to_string(t.tokens.size()) +
                                  " steps, the pattern has " + std::to_string(current->steps));
            current->steps = t.tokens.size();
            current->tracks.push_back(std::move(t));
            return;
        }
        current = nullptr;
        if (head == "tempo" && words.size() == 1) {
            song.tempo = number(words[0], where);
            if (song.tempo < 30 || song.tempo > 300) throw SourceError(where + "tempo must be 30 to 300");
        } else if (head == "steps" && words.size() == 1) {
            song.stepsPerBeat = count(words[0], where);
        } else if (head == "swing" && words.size() == 1) {
            song.swing = std::clamp(number(words[0], where), 0.0, 0.5);
        } else if (head == "echo") {
            for (const auto& w : words) {
                const auto eq = w.find('=');
                const std::string key = w.substr(0, eq), v = eq == std::string::npos ? "" : w.substr(eq + 1);
                if (key == "steps") song.echoSteps = number(v, where);
                else if (key == "feedback") song.echoFeedback = std::clamp(number(v, where), 0.0, 0.9);
                else if (key == "mix") song.echoMix = std::clamp(number(v, where), 0.0, 1.0);
                else throw SourceError(where + "echo takes steps=, feedback= and mix=, not '" + w + "'");
            }
        } else if ((head == "instrument" || head == "layer") && !words.empty()) {
            const std::string name = words[0];
            words.erase(words.begin());
            if (name == "drums") throw SourceError(where + "'drums' names the kit track, not an instrument");
            // Looking the name up creates an empty entry, so an empty list means the instrument is
            // not declared yet. `instrument` needs that, `layer` the opposite.
            auto& layers = song.instruments[name];
            if (head == "instrument" && !layers.empty()) throw SourceError(where + "instrument '" + name + "' again");
            if (head == "layer" && layers.empty()) throw SourceError(where + "layer for an unknown instrument '" + name + "'");
            layers.push_back(parseLayer(words, where));
        } else if (head == "kit") {
            for (const auto& w : words) {
                if (w.size() < 3 || w[1] != '=') throw SourceError(where + "kit wants LETTER=INSTRUMENT, got '" + w + "'");
                if (!song.instruments.count(w.substr(2))) throw SourceError(where + "no instrument '" + w.substr(2) + "'");
                song.kit[w[0]] = w.substr(2);
            }
        } else if (head == "pattern" && words.size() == 1) {
            if (patterns.count(words[0])) throw SourceError(where + "pattern '" + words[0] + "' again");
            current = &patterns[words[0]];
        } else if (head == "order") {
            for (const auto& w : words) {
                // The form is NAME, then a transposition, then a repeat: "A-5*2" splits at '*'
                // into 2 times and "A-5", then into pattern A and -5 semitones. A pattern whose
                // name holds '+', '-' or '*' therefore cannot be ordered.
                OrderItem item{w, where, 0, 1};
                const auto star = item.pattern.find('*');
                if (star != std::string::npos) {
                    item.times = count(item.pattern.substr(star + 1), where);
                    item.pattern.resize(star);
                }
                const auto sign = item.pattern.find_first_of("+-");
                if (sign != std::string::npos) {
                    item.transpose = static_cast<int>(number(item.pattern.substr(sign), where));
                    item.pattern.resize(sign);
                }
                order.push_back(item);
            }
        } else {
            throw SourceError(where + "unknown statement '" + head + "'");
        }
    });
    if (order.empty()) throw SourceError(file.string() + ": no order line");
    // Done after the whole file is read, so order and kit lines may come before or after the
    // patterns. The notes of a pattern that is not in the order go unchecked.
    for (const auto& item : order) {
        auto it = patterns.find(item.pattern);
        if (it == patterns.end()) throw SourceError(item.where + "no pattern '" + item.pattern + "'");
        for (int k = 0; k < item.times; ++k) {
            addPattern(song, it->second, song.totalSteps, item.transpose);
            song.totalSteps += static_cast<std::int64_t>(it->second.steps);
        }
    }
    if (song.totalSteps == 0) throw SourceError(file.string() + ": the order plays no steps");
    return song;
}

Stereo renderSong(const Song& song) {
    const double step = song.stepSeconds();
    const auto frames = static_cast<std::size_t>(std::llround(song.seconds() * kRate));
    Stereo out(frames);
    std::uint32_t seed = 1;
    for (const auto& e : song.events) {
        const auto& layers = song.instruments.at(e.instrument);
        // Swing delays the odd steps, counted from the song's start and not the pattern's. With
        // steps of 0.125 s and swing 0.2 they come 0.025 s late; the gate keeps its length.
        const double late = (e.step % 2) ? song.swing * step : 0.0;
        NoteOn note;
        note.start = std::llround((static_cast<double>(e.step) * step + late) * kRate);
        note.gate = e.gateSteps * step;
        note.pitchHz = e.pitchHz;
        note.velocity = e.velocity;
        for (const auto& layer : layers) {
            note.seed = seed++;
            renderNote(layer, note, out, true);
        }
    }
    const auto delay = static_cast<std::size_t>(std::llround(song.echoSteps * step * kRate));
    if (delay > 0 && delay < frames && song.echoMix > 0) {
        // Ping-pong echo round the loop: a few turns and it has settled to what a loop playing
        // for ever would hold.
        std::vector<float> el(frames, 0), er(frames, 0);
        // Enough turns for the feedback to fall to 1/10000, within 2 to 12: 0.3 gives 7.65, so 8
        // turns, while 0.5 would need 14 and gets 12. Zero is handled apart because its logarithm
        // is infinite.
        const int turns = song.echoFeedback > 0
                              ? std::clamp(static_cast<int>(std::ceil(std::log(1e-4) / std::log(song.echoFeedback))), 2, 12)
                              : 2;
        const auto fb = static_cast<float>(song.echoFeedback);
        for (int t = 0; t < turns; ++t)
            for (std::size_t n = 0; n < frames; ++n) {
                // Adding `frames` first keeps the unsigned difference from wrapping below zero.
                // Each side takes the other's sound, so repeats alternate. Early frames read the
                // end of the loop, which holds echo only from the second turn on.
                const std::size_t src = (n + frames - delay) % frames;
                el[n] = out.right[src] + fb * er[src];
                er[n] = out.left[src] + fb * el[src];
            }
        const auto mix = static_cast<float>(song.echoMix);
        // Mixed in only after the last turn, since the turns above must read the dry sound.
        for (std::size_t n = 0; n < frames; ++n) out.left[n] += mix * el[n], out.right[n] += mix * er[n];
    }
    // Filtering can change the peaks, so it comes before the levelling that holds them under the
    // ceiling.
    cleanBand(out, true);
    levelTrack(out);
    return out;
}

}  // namespace assetgen::audio
