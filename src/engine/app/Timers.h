// Timers: one-shot and repeating timers in milliseconds of the engine clock. Due timers fire on
// frame boundaries (update), in due order, each at most once a frame; a timer made while timers
// fire is first considered in the next frame. Handles stay valid after the timer ended.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Clock.h"

namespace engine {

struct TimerRecord;
using TimerHandle = std::shared_ptr<TimerRecord>;

struct TimerEvent {
    int count;         // how many times this timer has fired, this call included
    double time;       // engine time of the firing, in ms
    TimerHandle source;
};

struct TimerRecord {
    std::function<void(const TimerEvent&)> callback;
    double delayMs = 0;
    int iterations = 1;  // 0 or less: without end
    int count = 0;
    double dueMs = 0;
    double remainingMs = 0;  // while paused
    std::uint64_t order = 0;
    bool paused = false;
    bool done = false;
};

class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    // Pending timers let go of their callbacks (which may hold their own handles).
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Calls fn after delayMs, `iterations` times (0 or less repeats without end).
    TimerHandle after(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1);
    // Each returns false when the timer had already ended (or was not paused / running).
    bool cancel(const TimerHandle& t);
    bool pause(const TimerHandle& t);
    bool resume(const TimerHandle& t);

    // Fires every timer due at the clock's current time, in due order.
    void update();
    size_t active() const;

private:
    const Clock& clock_;
    std::vector<TimerHandle> timers_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
