/*
 * Keeps shared timer records and fires the due ones from update. Cancel, pause and resume only
 * change a record's flags and times; update alone removes ended records from the list.
 */
#include "engine/app/Timers.h"

#include <algorithm>

namespace engine {

Timers::~Timers() {
    // Marks handles held elsewhere as ended and breaks cycles where a callback holds its own
    // handle.
    for (auto& t : timers_) {
        t->done = true;
        t->callback = nullptr;
    }
}

TimerHandle Timers::after(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations) {
    auto t = std::make_shared<TimerRecord>();
    t->callback = std::move(fn);
    t->delayMs = delayMs < 0 ? 0 : delayMs;
    t->iterations = iterations;
    t->dueMs = clock_.nowMs() + t->delayMs;
    t->order = nextOrder_++;
    timers_.push_back(t);
    return t;
}

bool Timers::cancel(const TimerHandle& t) {
    if (!t || t->done) return false;
    t->done = true;
    return true;
}

bool Timers::pause(const TimerHandle& t) {
    if (!t || t->done || t->paused) return false;
    t->paused = true;
    // Stored as time left, so the pause does not count: due at 500, paused at 300 and resumed at
    // 900, it fires at 1100.
    t->remainingMs = std::max(0.0, t->dueMs - clock_.nowMs());
    return true;
}

bool Timers::resume(const TimerHandle& t) {
    if (!t || t->done || !t->paused) return false;
    t->paused = false;
    t->dueMs = clock_.nowMs() + t->remainingMs;
    return true;
}

void Timers::update() {
    const double now = clock_.nowMs();
    std::vector<TimerHandle> due;
    // Collected first, so callbacks may add timers without disturbing this loop.
    for (auto& t : timers_)
        if (!t->done && !t->paused && t->dueMs <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const TimerHandle& a, const TimerHandle& b) {
        return a->dueMs != b->dueMs ? a->dueMs < b->dueMs : a->order < b->order;
    });
    for (auto& t : due) {
        if (t->done || t->paused) continue;  // cancelled or paused by an earlier timer this frame
        ++t->count;
        // Set before the call, so cancelling from within the last firing returns false. Otherwise
        // the next due time builds on the old one and late frames cause no drift: a 100 ms timer
        // fired at 130 is next due at 200.
        if (t->iterations > 0 && t->count >= t->iterations)
            t->done = true;
        else
            t->dueMs += std::max(t->delayMs, 1e-9);
        auto fn = t->callback;
        fn(TimerEvent{t->count, now, t});
    }
    // An ended timer lets go of its callback: a handle kept elsewhere must not keep it alive.
    std::erase_if(timers_, [](const TimerHandle& t) {
        if (t->done) t->callback = nullptr;
        return t->done;
    });
}

size_t Timers::active() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->done; }));
}

}  // namespace engine
