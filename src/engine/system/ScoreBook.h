// ScoreBook: the player's own leaderboards and achievements as the desktop game network keeps
// them, in "scores.json" in the documents folder: the best value reported per leaderboard and the
// achievements unlocked with the date (UTC, "YYYY-MM-DD") of their first unlock. Read on first
// use; every change is written at once, atomically. A file that cannot be read is moved aside
// (said so in the engine's log) and the book starts empty, as the save does. Owned with the
// GameNetwork; game thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/app/EngineLog.h"
#include "engine/system/Files.h"
#include "engine/system/Notices.h"

namespace engine {

class ScoreBook {
public:
    static constexpr const char* kFile = "scores.json";

    // A file set aside is also told to the player through `notices`, when given.
    ScoreBook(const Files& files, std::function<double()> epochNow, EngineLog& log, Notices* notices = nullptr)
        : files_(files), now_(std::move(epochNow)), log_(log), notices_(notices) {}

    // Reads the file now rather than at first use (at start, so that a file set aside is told on
    // the title).
    void open() { load(); }

    // Keeps the value when it beats the best so far (or is the first); true when it was kept.
    bool record(const std::string& leaderboard, double value);
    // Marks the achievement unlocked today, unless it already was; true when it was not.
    bool unlock(const std::string& achievement);

    std::optional<double> best(const std::string& leaderboard);
    // The date of the unlock, or nothing while it is locked.
    std::optional<std::string> unlockedOn(const std::string& achievement);

private:
    void load();
    void save();

    const Files& files_;
    std::function<double()> now_;
    EngineLog& log_;
    Notices* notices_;
    bool loaded_ = false;
    bool kept_ = false;  // an unreadable file that could not be moved aside: never written over
    std::map<std::string, double> best_;
    std::map<std::string, std::string> unlocked_;
};

}  // namespace engine
