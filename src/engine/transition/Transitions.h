// Transitions: numeric properties of a display object moved over time along an easing curve,
// addressed by name (x, y, rotation, xScale, yScale, alpha, width, height, extra numeric fields).
// Times are milliseconds of the engine clock, so a headless run is exact and repeatable.
//
// Lifetime: a running transition holds its object; it lets go when it ends (finished, cancelled,
// or its object was removed). Handles stay valid after the end and report it (done).
// Frame order: update() runs once a frame after the timers; a transition made during update
// (in onStart or onComplete, say) is first advanced by the next one. Every operation here may be
// called from inside onStart and onComplete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/display/DisplayObject.h"
#include "engine/transition/Easing.h"

namespace engine {

struct TransitionDef {
    // The properties to move and their values: the end values for `to`, the start values for `from`.
    std::vector<std::pair<std::string, double>> targets;
    double time = 500;   // ms from start to end
    double delay = 0;    // ms before the start
    Easing easing;       // empty: linear
    // Called with the object when the transition starts (after the delay) and after the end
    // values are set. Not called for a transition that is cancelled or whose object was removed.
    std::function<void(const ObjectRef&)> onStart;
    std::function<void(const ObjectRef&)> onComplete;
};

struct TransitionRecord;
using TransitionHandle = std::shared_ptr<TransitionRecord>;

struct TransitionRecord {
    struct Track {
        std::string name;
        double from = 0, to = 0;
    };
    ObjectRef target;  // null once the transition has ended
    std::vector<Track> tracks;
    double time = 500;
    double startMs = 0;     // engine time at which the motion starts (creation + delay)
    double pausedAtMs = 0;  // while paused
    Easing easing;
    std::function<void(const ObjectRef&)> onStart, onComplete;
    bool fromValuesKnown = false;  // `from` knows its start values at creation, `to` at the start
    bool started = false;
    bool paused = false;
    bool done = false;
    bool fresh = true;  // made during the running update: first advanced by the next one
};

class Transitions {
public:
    explicit Transitions(const Clock& clock) : clock_(clock) {}
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // Moves the properties from their values at the start to the given values.
    // Throws std::invalid_argument naming the property when the object has no numeric value of
    // that name; a null object gives a null handle and does nothing.
    TransitionHandle to(const ObjectRef& object, TransitionDef def);
    // Sets the properties to the given values now and moves them back to the values they had.
    TransitionHandle from(const ObjectRef& object, TransitionDef def);

    // Each returns false (or 0) when there was nothing to do: the transition had ended, was not
    // paused, was already paused. Cancelling never calls onComplete; the object stays where it is.
    bool cancel(const TransitionHandle& t);
    size_t cancel(const DisplayObject& object);  // every transition of the object
    size_t cancelAll();
    // A paused transition stands still; resuming it shifts its remaining delay and motion by the
    // time it was paused.
    bool pause(const TransitionHandle& t);
    size_t pause(const DisplayObject& object);
    size_t pauseAll();
    bool resume(const TransitionHandle& t);
    size_t resume(const DisplayObject& object);
    size_t resumeAll();

    // Advances every running transition to the clock's current time.
    void update();
    // Transitions not yet ended.
    size_t active() const;

private:
    TransitionHandle start(const ObjectRef& object, TransitionDef def, bool isFrom);
    void finish(TransitionRecord& t);
    template <class Op>
    size_t forObject(const DisplayObject* object, Op op);

    const Clock& clock_;
    std::vector<TransitionHandle> running_;
    bool updating_ = false;
};

}  // namespace engine
