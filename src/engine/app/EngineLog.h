// EngineLog: where engine services report what a developer should know but no caller is waiting
// for (a save file moved aside, a web address that a headless run only notes). Owned by the Engine.
// Each line goes to the sink (standard error unless replaced) and the latest lines are kept, so a
// test can read what was reported.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>

namespace engine {

class EngineLog {
public:
    using Sink = std::function<void(const std::string&)>;
    static constexpr size_t kKept = 256;

    void setSink(Sink s) { sink_ = std::move(s); }
    void info(const std::string& line) {
        if (sink_) sink_(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
        lines_.push_back(line);
        if (lines_.size() > kKept) lines_.pop_front();
    }
    const std::deque<std::string>& lines() const { return lines_; }

private:
    Sink sink_;
    std::deque<std::string> lines_;
};

}  // namespace engine
