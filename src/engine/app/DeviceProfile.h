// The simulated device: screen pixels, the platform's name and model, and the environment.
// The desktop build picks one with --device; the default is a 640 x 960 phone.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct DeviceProfile {
    std::string name;          // what --device takes: "phone", "tablet", ...
    std::string description;   // one line for --help
    int pixelWidth = 640;
    int pixelHeight = 960;
    std::string platformName = "iPhone OS";  // "iPhone OS", "Android", "Mac OS X", "Win"
    std::string model = "iPhone";
    std::string environment = "simulator";   // "simulator" on the desktop, "device" otherwise
    double statusBarPixels = 40;             // height of the status bar in screen pixels
};

const std::vector<DeviceProfile>& deviceProfiles();
// The profile of that name, or nullptr.
const DeviceProfile* findDeviceProfile(const std::string& name);
const DeviceProfile& defaultDeviceProfile();

}  // namespace engine
