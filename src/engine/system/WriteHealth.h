// WriteHealth: whether the files the program keeps for the player (the save, the scores, the
// reminders) could be written the last time they were. A failed write is not the end of the run:
// the player plays on, is told once, and the next write of the file tries again. What is still
// failing when the run ends makes the program's exit status a failure naming the file.
// Owned by Files (and so by the engine); game thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class WriteHealth {
public:
    // The latest write of `file` failed for `reason` (the system's message, naming the file). The
    // first failure of the run is passed to onFirstFailure, as "progress cannot be saved: REASON".
    void failed(const std::filesystem::path& file, const std::string& reason);
    // The latest write of `file` reached the disk.
    void succeeded(const std::filesystem::path& file);

    // The files whose latest write failed, with the reason.
    const std::map<std::filesystem::path, std::string>& failing() const { return failing_; }
    // One line per failing file, "FILE was not saved: REASON"; empty when all are written.
    std::string summary() const;

    // Told once a run, at the first failure (the engine logs it; a game may also show it).
    std::function<void(const std::string& message)> onFirstFailure;

private:
    std::map<std::filesystem::path, std::string> failing_;
    bool told_ = false;
};

}  // namespace engine
