// NetworkLog: the desktop stand-in for the game network and analytics services. Every request is
// appended as one JSON line (an object with "service", "request", the request's fields and "time",
// seconds since the epoch) to "network.log" in the documents folder; nothing is contacted.
// Owned by the Engine. Each line is written with one append, so lines never interleave or split.
#pragma once

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/system/Files.h"

namespace engine {

class NetworkLog {
public:
    static constexpr const char* kFile = "network.log";

    NetworkLog(const Files& files, std::function<double()> epochNow) : files_(files), now_(std::move(epochNow)) {}

    // Adds "time" and appends the object as one line; throws std::runtime_error when it cannot.
    void append(nlohmann::json request) const;
    std::filesystem::path path() const { return files_.path(kFile, BaseDir::Documents); }

private:
    const Files& files_;
    std::function<double()> now_;
};

}  // namespace engine
