// Clock: milliseconds since the application started. Headless runs use a virtual clock that the
// run loop advances by exactly 1000/60 ms a frame; a window run sets it from real time.
#pragma once

namespace engine {

class Clock {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    double nowMs() const { return now_; }
    void advance(double ms) {
        if (ms > 0) now_ += ms;
    }
    void setNow(double ms) {
        if (ms > now_) now_ = ms;
    }

private:
    double now_ = 0;
};

}  // namespace engine
