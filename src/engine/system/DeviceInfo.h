// DeviceInfo: what the platform tells about the device, from the simulated device profile: the
// environment ("simulator" on the desktop), the platform name ("iPhone OS", "Android", ...), the
// model and the orientation ("portrait" when the screen is at least as tall as wide, else
// "landscapeRight", until the device is turned). Owned by the Engine; reads the profile the Engine
// keeps. Turning the device (rotate) announces the new orientation to the orientation listeners.
#pragma once

#include <string>
#include <string_view>

#include "engine/app/DeviceProfile.h"
#include "engine/app/Signal.h"
#include "engine/value/Value.h"

namespace engine {

class DeviceInfo {
public:
    explicit DeviceInfo(const DeviceProfile& device) : device_(device) {}

    const std::string& environment() const { return device_.environment; }
    const std::string& platformName() const { return device_.platformName; }
    const std::string& model() const { return device_.model; }
    std::string orientation() const {
        if (!turnedTo_.empty()) return turnedTo_;
        return device_.pixelHeight >= device_.pixelWidth ? "portrait" : "landscapeRight";
    }
    // The device is turned: "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight",
    // "faceUp" or "faceDown". The screen's pixels do not change.
    void rotate(const std::string& orientation) {
        turnedTo_ = orientation;
        orientationChanges_.emit(orientation);
    }
    Signal<std::string>& orientationChanges() { return orientationChanges_; }

    // By name: "environment", "platformName", "model", "orientation". Throws std::invalid_argument
    // naming any other.
    Value info(std::string_view name) const;

private:
    const DeviceProfile& device_;
    std::string turnedTo_;
    Signal<std::string> orientationChanges_;
};

}  // namespace engine
