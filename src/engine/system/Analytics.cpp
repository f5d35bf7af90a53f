/*
 * Turns analytics requests into JSON records in the network log. start has to succeed before
 * logEvent is accepted, and started_ is the only state kept between calls.
 */
#include "engine/system/Analytics.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/system/Digest.h"
#include "engine/system/JsonValue.h"

namespace engine {

std::string Analytics::keyFingerprint(std::string_view key) {
    return "sha256:" + digestHex(DigestAlgorithm::Sha256, key).substr(0, 12);
}

void Analytics::start(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("analytics: the application key is empty");
    log_.append({{"service", "analytics"}, {"request", "start"}, {"keyFingerprint", keyFingerprint(key)}});
    // Set last, so a start that throws leaves the service not started.
    started_ = true;
}

void Analytics::logEvent(const std::string& name, const TableRef& parameters) {
    if (!started_) throw std::logic_error("analytics: event \"" + name + "\" logged before the service was started");
    if (name.empty()) throw std::invalid_argument("analytics: an event needs a name");
    // Converted before the append, so parameters that cannot be converted throw and leave no
    // record. A null table is logged as an empty object.
    nlohmann::json params = parameters ? valueToJson(Value(parameters), "the parameters of event \"" + name + "\"")
                                       : nlohmann::json::object();
    log_.append({{"service", "analytics"}, {"request", "logEvent"}, {"event", name}, {"parameters", params}});
}

}  // namespace engine
