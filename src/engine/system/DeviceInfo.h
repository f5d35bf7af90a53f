// DeviceInfo: what the platform tells about the device, from the simulated device profile: the
// environment ("simulator" on the desktop), the platform name ("iPhone OS", "Android", ...), the
// model and the orientation ("portrait" when the screen is at least as tall as wide, else
// "landscapeRight"). Owned by the Engine; reads the profile the Engine keeps.
#pragma once

#include <string>
#include <string_view>

#include "engine/app/DeviceProfile.h"
#include "engine/value/Value.h"

namespace engine {

class DeviceInfo {
public:
    explicit DeviceInfo(const DeviceProfile& device) : device_(device) {}

    const std::string& environment() const { return device_.environment; }
    const std::string& platformName() const { return device_.platformName; }
    const std::string& model() const { return device_.model; }
    std::string orientation() const { return device_.pixelHeight >= device_.pixelWidth ? "portrait" : "landscapeRight"; }

    // By name: "environment", "platformName", "model", "orientation". Throws std::invalid_argument
    // naming any other.
    Value info(std::string_view name) const;

private:
    const DeviceProfile& device_;
};

}  // namespace engine
