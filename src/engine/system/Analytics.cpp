/*
 * Records analytics requests in the network log after checking them. A successful start opens the
 * gate that logEvent tests, so start has to come first. The key passes through keyFingerprint on
 * its way to the log.
 */
#include "engine/system/Analytics.h"

#include <openssl/evp.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/system/JsonValue.h"

namespace engine {

std::string Analytics::keyFingerprint(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(key.data(), key.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("analytics: cannot compute the key's digest");
    static const char* hex = "0123456789abcdef";
    std::string out = "sha256:";
    // Six digest bytes give twelve digits, high half first: a byte 0x3f adds "3f".
    for (unsigned int i = 0; i < 6 && i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

void Analytics::start(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("analytics: the application key is empty");
    log_.append({{"service", "analytics"}, {"request", "start"}, {"keyFingerprint", keyFingerprint(key)}});
    // Set last, so if the log or the digest throws, the service still counts as not started.
    started_ = true;
}

void Analytics::logEvent(const std::string& name, const TableRef& parameters) {
    if (!started_) throw std::logic_error("analytics: event \"" + name + "\" logged before the service was started");
    if (name.empty()) throw std::invalid_argument("analytics: an event needs a name");
    // Converted before the append, so parameters without a JSON form throw with no event logged. A
    // null table becomes an empty object.
    nlohmann::json params = parameters ? valueToJson(Value(parameters), "the parameters of event \"" + name + "\"")
                                       : nlohmann::json::object();
    log_.append({{"service", "analytics"}, {"request", "logEvent"}, {"event", name}, {"parameters", params}});
}

}  // namespace engine
