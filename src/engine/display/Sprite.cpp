/*
 * Turns the engine time given to advance() into a frame of the current sequence and tells
 * listeners what changed. The position is a time counted over all passes, and pass and frame are
 * worked out from it afresh, so a late call skips frames rather than slowing playback. play(),
 * setFrame() and setTimeScale() do not know the time; they raise a flag, and the next advance()
 * moves the start time to fit the stored position. Listeners run inside advance() and may change
 * the playback state.
 */
#include "engine/display/Sprite.h"

#include <cmath>
#include <stdexcept>

#include "engine/app/Clock.h"

namespace engine {

namespace {

// Frame boundaries fall on sums of 1000/60 ms; a little slack keeps a boundary from being missed
// by rounding.
constexpr double kSlack = 1e-7;

// An explicit list wins; otherwise start 3 and count 4 give 3, 4, 5, 6. A count of 0 gives an
// empty list, which firstFrame() rejects.
std::vector<size_t> framesOf(const SpriteSequence& s) {
    if (!s.frames.empty()) return s.frames;
    std::vector<size_t> f;
    for (size_t i = 0; i < s.count; ++i) f.push_back(s.start + i);
    return f;
}

}  // namespace

const char* SpriteEvent::phaseName() const {
    switch (phase) {
        case Phase::Began: return "began";
        case Phase::Next: return "next";
        case Phase::Loop: return "loop";
        case Phase::Ended: return "ended";
    }
    return "";
}

// The sheet frame a new sprite shows, once the sequences are known to be sound.
static size_t firstFrame(const ImageSheetRef& sheet, const std::vector<SpriteSequence>& seqs) {
    if (!sheet) throw std::invalid_argument("sprite: no image sheet");
    if (seqs.empty()) throw std::invalid_argument("sprite: no sequence");
    // Every sequence is checked up front, so frames_ is never empty later, where the code divides
    // by its size and takes its last index.
    for (const auto& s : seqs) {
        const auto f = framesOf(s);
        if (f.empty()) throw std::invalid_argument("sprite: sequence '" + s.name + "' has no frames");
        for (size_t n : f)
            if (n < 1 || n > sheet->frameCount())
                throw std::invalid_argument("sprite: sequence '" + s.name + "' names frame " + std::to_string(n) +
                                            " but the sheet has " + std::to_string(sheet->frameCount()));
    }
    return framesOf(seqs.front()).front();
}

// The base class is built before the members, so firstFrame() reads the sequences before they are
// moved away.
Sprite::Sprite(ImageSheetRef sheet, std::vector<SpriteSequence> sequences)
    : Image(sheet, firstFrame(sheet, sequences)), sequences_(std::move(sequences)) {
    frames_ = framesOf(sequences_.front());
}

// A time of 800 ms over 8 frames gives 100 ms each.
double Sprite::frameMs() const { return seq().time > 0 ? seq().time / frames_.size() : Clock::kFrameMs; }

void Sprite::show(size_t index) {
    index_ = index;
    showFrame(frames_[index]);
}

void Sprite::emit(SpriteEvent::Phase p) {
    // The event shares ownership of the sprite, so the sprite must itself be held by a shared_ptr.
    events_.emit(SpriteEvent{p, std::static_pointer_cast<Sprite>(shared_from_this())});
}

void Sprite::play() {
    // Calling this during playback does nothing, so "began" is not repeated. After a pause the
    // stored position is kept; after an end playback starts over.
    if (playing_ || !isLive()) return;
    if (ended_) {
        ended_ = false;
        passes_ = 0;
        position_ = 0;
        show(0);
    }
    playing_ = true;
    rebase_ = began_ = true;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setSequence(const std::string& name) {
    for (size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i].name == name) {
            current_ = i;
            // The new frame list must be in place before show(0) indexes it. If names repeat, the
            // first match wins.
            frames_ = framesOf(sequences_[i]);
            playing_ = ended_ = false;
            position_ = 0;
            passes_ = 0;
            show(0);
            return;
        }
    throw std::invalid_argument("sprite: no sequence named '" + name + "'");
}

void Sprite::setFrame(size_t n) {
    const size_t i = n < 1 ? 0 : std::min(n - 1, frames_.size() - 1);
    ended_ = false;
    // Finished passes are kept, so the loop count carries on. With four frames of 100 ms and one
    // pass done, frame 3 sets the position to 400 + 200 = 600 ms.
    position_ = passes_ * frameMs() * frames_.size() + i * frameMs();
    rebase_ = true;
    show(i);
}

void Sprite::setTimeScale(double s) {
    timeScale_ = s > 0 ? s : timeScale_;
    // Without a new start time, the new scale would also apply to time already played and make the
    // position jump.
    rebase_ = true;
}

void Sprite::advance(double nowMs) {
    if (!playing_) return;
    if (rebase_) {
        // This is the position formula below solved for the start, so the first advance after a
        // restart lands on the stored position and paused time does not count.
        startMs_ = nowMs - position_ / timeScale_;
        rebase_ = false;
    }
    if (began_) {
        began_ = false;
        emit(SpriteEvent::Phase::Began);
        if (!playing_) return;  // a listener paused it
    }
    position_ = (nowMs - startMs_) * timeScale_;
    const double frame = frameMs(), pass = frame * frames_.size();
    // The slack counts a ratio such as 2.99999999 as 3 finished passes.
    const long passes = static_cast<long>(std::floor(position_ / pass + kSlack));
    const int loops = seq().loopCount;
    if (loops > 0 && passes >= loops) {
        playing_ = false;
        ended_ = true;
        // Staying in the last pass lets setFrame() after the end resume within it instead of
        // ending again at once.
        passes_ = loops - 1;
        position_ = loops * pass;
        if (index_ != frames_.size() - 1) show(frames_.size() - 1);
        // The state is settled before listeners run, so one of them can call play() to start
        // again; that takes effect at the next advance.
        emit(SpriteEvent::Phase::Ended);
        return;
    }
    // With four 100 ms frames, position 650 is one pass plus 250 ms, which gives index 2. The
    // minimum stops rounding from running past the last frame.
    const size_t index =
        std::min(frames_.size() - 1, static_cast<size_t>(std::floor((position_ - passes * pass) / frame + kSlack)));
    const bool looped = passes > passes_;
    passes_ = passes;
    // Several passes crossed in one advance give a single "loop", sent before any "next".
    if (looped) emit(SpriteEvent::Phase::Loop);
    if (index != index_) {
        show(index);
        emit(SpriteEvent::Phase::Next);
    }
}

void Sprite::markRemoved() {
    Image::markRemoved();
    // Later advance() calls then return at once.
    playing_ = false;
    events_.clear();
}

Value Sprite::get(std::string_view name) const {
    if (name == "frame") return frame();
    if (name == "numFrames") return numFrames();
    if (name == "isPlaying") return playing_;
    if (name == "sequence") return sequence();
    if (name == "timeScale") return timeScale_;
    return Image::get(name);
}

void Sprite::set(std::string_view name, const Value& v) {
    if (name == "timeScale") return setTimeScale(v.asNumber(timeScale_));
    // These names are read-only and end here, so they do not reach Image.
    if (name == "frame" || name == "numFrames" || name == "isPlaying" || name == "sequence") return;
    Image::set(name, v);
}

}  // namespace engine
