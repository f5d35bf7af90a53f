// Platform: the platform record of module com.orbo.platform (lazy name `platform`): which operating
// system and device family the game runs on, and whether it runs in the engine's desktop simulator.
// Built once from the engine's device description when the module loads; it never changes after.
// The record's table form has `name`, `android`, `ios`, `win`, `mac`, `simulator`, `model`
// (a text or false) and reads as its `name` when turned into text.
#pragma once

#include <string>
#include <string_view>

#include "engine/value/Table.h"

namespace engine {
struct DeviceProfile;
}

namespace orbo {

class Framework;

struct Platform {
    std::string name = "unknown";  // "android", "ios", "win", "mac" or "unknown"
    bool android = false, ios = false, win = false, mac = false;
    bool simulator = false;
    std::string model;  // "iphone", "ipad", "amazon", "nook", "android"; empty: no family (false)

    // Detection from the engine's platform name, device model and environment (any case).
    static Platform detect(std::string_view platformName, std::string_view deviceModel, std::string_view environment);
    static Platform detect(const engine::DeviceProfile& device);

    // The record as the framework's modules see it.
    engine::TableRef toTable() const;

};

// The platform record of this framework, loading com.orbo.platform first (so its body ran once).
const Platform& platform(Framework& fw);

}  // namespace orbo
