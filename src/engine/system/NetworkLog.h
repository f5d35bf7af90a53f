// NetworkLog: the desktop stand-in for the game network and analytics services. Every request is
// appended as one JSON line (an object with "service", "request", the request's fields and "time",
// seconds since the epoch) to "network.log" in the documents folder; nothing is contacted.
// Owned by the Engine. Each line is written with one append, so lines never interleave or split.
// The log is a record for the developer, not the player's data: a line that cannot be written (a
// full disk, a read-only folder) is reported to the engine's log once and the game plays on.
#pragma once

#include <filesystem>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/app/EngineLog.h"
#include "engine/system/Files.h"

namespace engine {

class NetworkLog {
public:
    static constexpr const char* kFile = "network.log";

    NetworkLog(const Files& files, std::function<double()> epochNow, EngineLog& log)
        : files_(files), now_(std::move(epochNow)), log_(log) {}

    // Adds "time" and appends the object as one line; false when it cannot (reported the first time).
    bool append(nlohmann::json request);
    std::filesystem::path path() const { return files_.path(kFile, BaseDir::Documents); }

private:
    const Files& files_;
    std::function<double()> now_;
    EngineLog& log_;
    bool failureReported_ = false;
};

}  // namespace engine
