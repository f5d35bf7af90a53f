// com.orbo.platform: detects the platform once, from the engine's device description.
#include "com/orbo/platform.h"

#include <algorithm>
#include <cctype>

#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Engine.h"

namespace orbo {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 may give.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

// `simulator` is set apart from the system, so a simulator on a desktop can have both `mac` and
// `simulator` true. An unlisted system keeps the name "unknown" and four false flags.
Platform Platform::detect(std::string_view platformName, std::string_view deviceModel, std::string_view environment) {
    Platform p;
    p.simulator = environment == "simulator";

    const std::string os = lower(platformName);
    if (os == "android") {
        p.name = "android";
        p.android = true;
    } else if (os == "iphone os") {
        p.name = "ios";
        p.ios = true;
    } else if (os == "win") {
        p.name = "win";
        p.win = true;
    } else if (os == "mac os x") {
        p.name = "mac";
        p.mac = true;
    }

    // Exact names first, then the e-reader families by substring; everything else on Android (or in
    // the simulator) counts as a generic Android device, and an iOS device of another kind has none.
    const std::string model = lower(deviceModel);
    // The generic case must stay last, or a Kindle on Android would come out as "android" instead
    // of "amazon". Model and flags may differ: model "Nexus" in a simulator on "Mac OS X" gives
    // model "android" while `android` stays false.
    if (model == "iphone")
        p.model = "iphone";
    else if (model == "ipad")
        p.model = "ipad";
    else if (model.find("kindle") != std::string::npos)
        p.model = "amazon";
    else if (model.find("nook") != std::string::npos)
        p.model = "nook";
    else if (p.android || p.simulator)
        p.model = "android";
    return p;
}

Platform Platform::detect(const engine::DeviceProfile& device) {
    return detect(device.platformName, device.model, device.environment);
}

// Builds a new table on each call, so changes a script makes to it don't reach the Platform
// record. An empty model becomes false, which scripts can test directly.
engine::TableRef Platform::toTable() const {
    auto t = Table::make({{"name", name},
                          {"android", android},
                          {"ios", ios},
                          {"win", win},
                          {"mac", mac},
                          {"simulator", simulator},
                          {"model", model.empty() ? Value(false) : Value(model)}});
    t->behaviour = std::make_shared<Table::Behaviour>();
    t->behaviour->toText = [](const Table& self) { return self.get("name").toText(); };
    return t;
}

const Platform& platform(Framework& fw) { return fw.loaded<Platform>("com.orbo.platform"); }

namespace modules {

// The record is kept in the framework for platform() to find, while scripts receive the table made
// from it.
engine::Value orbo_platform(Framework& fw) {
    const Platform& p = fw.emplace<Platform>(Platform::detect(fw.engine().device()));
    return p.toTable();
}

}  // namespace modules

}  // namespace orbo
