/*
 * Keeps one voice per channel and sums the active ones into each output block. A voice is active
 * while it has frames left in its pass or passes still to come, and every query and control relies
 * on that same test. Plays that run out inside mix() and plays that are halted both end through
 * finish(), which is how a hook hears of either.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool Mixer::play(int channel, const std::int16_t* samples, std::int64_t frames, std::int64_t startFrame, int loops,
                 Hook* hook) {
    // Halting comes before the arguments are checked, so a rejected call still ends the old play
    // and leaves the channel idle.
    halt(channel);
    if (!samples || frames <= 0 || startFrame < 0 || startFrame >= frames) return false;
    Voice& v = voices_[channel];
    v = Voice{samples, frames, startFrame, frames - startFrame, std::max(loops, -1), false, hook};
    return true;
}

void Mixer::finish(Voice& v) {
    // The voice is cleared before done() runs, so the hook already finds the channel idle.
    Hook* hook = v.hook;
    v = Voice{};
    if (hook) hook->done();
}

void Mixer::halt(int channel) {
    Voice& v = voices_[channel];
    if (v.left > 0 || v.loops != 0) finish(v);
    else v = Voice{};
}

bool Mixer::playing(int channel) const {
    const Voice& v = voices_[channel];
    return v.left > 0 || v.loops != 0;
}

bool Mixer::paused(int channel) const { return playing(channel) && voices_[channel].paused; }

void Mixer::pause(int channel) {
    if (playing(channel)) voices_[channel].paused = true;
}

void Mixer::resume(int channel) {
    if (playing(channel)) voices_[channel].paused = false;
}

// Adds `frames` frames of the voice's samples from `from` to out, through its hook, saturating.
void Mixer::addBlock(Voice& v, std::int16_t* out, std::int64_t from, int frames) {
    const int piece = static_cast<int>(scratch_.size() / 2);
    for (int done = 0; done < frames; done += piece) {
        const int n = std::min(piece, frames - done);
        std::memcpy(scratch_.data(), v.samples + 2 * (from + done), sizeof(std::int16_t) * 2 * n);
        if (v.hook) v.hook->effect(scratch_.data(), n);
        std::int16_t* o = out + 2 * done;
        // Clamping after each channel makes their order matter: 30000 + 10000 stops at 32767, and
        // a following -10000 gives 22767, not 30000.
        for (int i = 0; i < 2 * n; ++i)
            o[i] = static_cast<std::int16_t>(std::clamp(int(o[i]) + int(scratch_[i]), -32768, 32767));
    }
}

void Mixer::mix(std::int16_t* out, int frames) {
    std::fill(out, out + 2 * frames, std::int16_t{0});
    for (Voice& v : voices_) {
        if (v.paused || !(v.left > 0 || v.loops != 0)) continue;
        int index = 0;
        while (v.left > 0 && index < frames) {
            const int n = static_cast<int>(std::min<std::int64_t>(v.left, frames - index));
            addBlock(v, out + 2 * index, v.at, n);
            v.at += n;
            v.left -= n;
            index += n;
            if (v.left == 0 && v.loops == 0) finish(v);
        }
        // A looping sound shorter than what is left of the block plays again within it.
        while (v.loops != 0 && index < frames) {
            // With 300 frames, loops 2 and a block of 1000, passes start at 0, 300 and 600; the
            // play finishes at 900 and the rest gets nothing from it.
            const int n = static_cast<int>(std::min<std::int64_t>(v.frames, frames - index));
            addBlock(v, out + 2 * index, 0, n);
            if (v.loops > 0) --v.loops;
            v.at = n;
            v.left = v.frames - n;
            index += n;
        }
        if (v.left == 0 && v.loops != 0) {
            if (v.loops > 0) --v.loops;
            v.at = 0;
            v.left = v.frames;
        } else if (v.left == 0 && v.samples) {
            finish(v);  // the last pass ended exactly with the block
        }
    }
}

}  // namespace engine
