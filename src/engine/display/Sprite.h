// Sprite: an image that plays sequences of frames from an image sheet. A sequence is a run of
// `count` frames from `start` (or an explicit frame list), `time` ms for one pass over them (0:
// one frame per display frame) and `loopCount` passes (0: without end). Playback follows the
// engine clock: the display advances every sprite once a frame, just before drawing, so a
// headless run shows exactly the same frames every time. Listeners hear "began" (playback
// started), "next" (a new frame), "loop" (a pass began again) and "ended" (the last pass ended;
// the sprite stays on its last frame).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Signal.h"
#include "engine/display/Image.h"

namespace engine {

struct SpriteSequence {
    std::string name;
    size_t start = 1;            // first sheet frame (from 1)
    size_t count = 1;            // number of consecutive frames
    std::vector<size_t> frames;  // explicit sheet frames; used instead of start/count when given
    double time = 0;             // ms for one pass; 0: one frame per display frame
    int loopCount = 0;           // passes before the sequence ends; 0: without end
};

class Sprite;

struct SpriteEvent {
    enum class Phase { Began, Next, Loop, Ended } phase;
    std::shared_ptr<Sprite> target;
    const char* phaseName() const;  // "began", "next", "loop", "ended"
};

class Sprite : public Image {
public:
    // Shows frame 1 of the first sequence, not playing. Throws std::invalid_argument without
    // sequences or for a sequence that names frames the sheet does not hold.
    Sprite(ImageSheetRef sheet, std::vector<SpriteSequence> sequences);
    const char* typeName() const override { return "sprite"; }

    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Switches to the named sequence at its first frame, paused. Throws for an unknown name.
    void setSequence(const std::string& name);
    const std::string& sequence() const { return seq().name; }
    // Shows frame n (from 1, clamped) of the current sequence; playback goes on from there.
    void setFrame(size_t n);
    size_t frame() const { return index_ + 1; }  // within the sequence, from 1
    size_t numFrames() const { return frames_.size(); }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s);

    ListenerId addListener(std::function<void(const SpriteEvent&)> fn) { return events_.add(std::move(fn)); }
    void removeListener(ListenerId id) { events_.remove(id); }

    // Brings the frame up to the engine time (ms); called by the display once a frame.
    void advance(double nowMs);

    void markRemoved() override;
    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

private:
    const SpriteSequence& seq() const { return sequences_[current_]; }
    double frameMs() const;
    void show(size_t index);
    void emit(SpriteEvent::Phase p);

    std::vector<SpriteSequence> sequences_;
    size_t current_ = 0;
    std::vector<size_t> frames_;  // sheet frames of the current sequence
    size_t index_ = 0;
    bool playing_ = false, ended_ = false;
    bool rebase_ = false, began_ = false;  // timing restarts (and "began" is due) at the next advance
    double startMs_ = 0;
    double position_ = 0;  // sequence time played, ms (all passes)
    long passes_ = 0;
    double timeScale_ = 1;
    Signal<SpriteEvent> events_;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
