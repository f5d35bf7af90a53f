// InputRecorder: writes every input of a session as an input script (--record FILE): touches with
// their ids, keys, suspend and resume (minimise and restore), exit, and the notifications, alert
// answers and share answers given through the script services it wraps. Each line carries the
// frame at whose input point the event was handled, so `--script FILE` with the options named on
// the first line (seed, device, start time) replays the session frame for frame.
// Lines are written and flushed as they happen, so a crash keeps what led up to it.
// Owned by the program; must be destroyed before its engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/ScriptPlayer.h"

namespace engine {

class InputRecorder {
public:
    // `replayOptions` is the first line's command line after its '#' ("game --seed 11 --device phone ...").
    // Throws std::runtime_error naming the file when it cannot be written.
    InputRecorder(Engine& engine, const std::filesystem::path& file, const std::string& replayOptions);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The same services, each use of notify, alert and share written down first.
    ScriptHooks wrap(ScriptHooks hooks);
    // The first write that failed, or empty.
    const std::string& error() const { return error_; }

private:
    // The frame whose input point an event arriving now belongs to: the current one during a
    // frame's start, else the next one.
    std::uint64_t inputFrame() const;
    void line(std::uint64_t frame, const std::string& command);

    Engine& engine_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::string error_;
    ListenerId appListener_ = 0;
    bool exitWritten_ = false;
};

}  // namespace engine
