/*
 * Answers a lookup by textual name by forwarding to the matching accessor, so orientation reflects
 * the last rotate; a name outside the four throws.
 */
#include "engine/system/DeviceInfo.h"

#include <stdexcept>

namespace engine {

Value DeviceInfo::info(std::string_view name) const {
    if (name == "environment") return environment();
    if (name == "platformName") return platformName();
    if (name == "model") return model();
    if (name == "orientation") return orientation();
    throw std::invalid_argument("unknown device information \"" + std::string(name) +
                                "\" (known: environment, platformName, model, orientation)");
}

}  // namespace engine
