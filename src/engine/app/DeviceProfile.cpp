/*
 * Holds the table of simulated devices and looks profiles up in it by name.
 */
#include "engine/app/DeviceProfile.h"

namespace engine {

// The table is built on the first call and stays unchanged until the program ends, so pointers and
// references into it can be kept. The first entry is the default device, so the order matters
// there. CommandLine starts out with the name "phone", which must stay in the table.
const std::vector<DeviceProfile>& deviceProfiles() {
    static const std::vector<DeviceProfile> profiles = {
        {"phone", "640 x 960 phone (iPhone OS, iPhone)", 640, 960, "iPhone OS", "iPhone", "simulator", 40},
        {"tablet", "768 x 1024 tablet (iPhone OS, iPad)", 768, 1024, "iPhone OS", "iPad", "simulator", 40},
        {"ipod", "640 x 960 music player (iPhone OS, iPod touch)", 640, 960, "iPhone OS", "iPod touch", "simulator", 40},
        {"android", "480 x 800 Android phone", 480, 800, "Android", "Nexus One", "simulator", 38},
        {"android-large", "960 x 1600 large Android screen", 960, 1600, "Android", "Galaxy Tab", "simulator", 76},
        {"kindle", "600 x 1024 Kindle (Android, Kindle Fire)", 600, 1024, "Android", "Kindle Fire", "simulator", 40},
        {"nook", "600 x 1024 Nook (Android, Nook Color)", 600, 1024, "Android", "Nook Color", "simulator", 40},
        {"mac", "640 x 960 window on a Mac", 640, 960, "Mac OS X", "Mac", "simulator", 0},
        {"win", "640 x 960 window on Windows", 640, 960, "Win", "PC", "simulator", 0},
    };
    return profiles;
}

// Names must match exactly, including case; with duplicates the first entry would win.
const DeviceProfile* findDeviceProfile(const std::string& name) {
    for (const auto& p : deviceProfiles())
        if (p.name == name) return &p;
    return nullptr;
}

const DeviceProfile& defaultDeviceProfile() { return deviceProfiles().front(); }

}  // namespace engine
