// Analytics: the platform's analytics service: started once with the application's key, then
// told named events with a record of parameters. Owned by the Engine. The desktop provider
// appends each request to the NetworkLog and contacts nothing. The key is a secret: the log holds
// only its fingerprint (the first 12 hexadecimal digits of its SHA-256 digest), never the key.
#pragma once

#include <string>
#include <string_view>

#include "engine/system/NetworkLog.h"
#include "engine/value/Table.h"

namespace engine {

class Analytics {
public:
    explicit Analytics(NetworkLog& log) : log_(log) {}

    // Throws std::invalid_argument for an empty key.
    void start(std::string_view key);
    bool started() const { return started_; }
    // Throws std::logic_error before start, std::invalid_argument for an empty name or parameters
    // without a JSON form (operations, display objects).
    void logEvent(const std::string& name, const TableRef& parameters = nullptr);

    static std::string keyFingerprint(std::string_view key);

private:
    NetworkLog& log_;
    bool started_ = false;
};

}  // namespace engine
