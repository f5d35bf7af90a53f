#include "com/orbo/PlatformFlags.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "com/orbo/Framework.h"

namespace orbo {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

PlatformFlags platformFlags(Framework& fw) {
    // The platform record is built from the engine's device description; until the record's
    // module is part of the build, the same three facts are read from the device directly.
    if (fw.loader().knows("com.orbo.platform")) {
        try {
            Value p = fw.global("platform");
            if (!p.isTable()) p = fw.require("com.orbo.platform");
            if (p.isTable())
                return {p["simulator"].truthy(), p["android"].truthy(), p["ios"].truthy()};
        } catch (const Error&) {
        }
    }
    const auto& d = fw.engine().device();
    const std::string name = lower(d.platformName);
    return {d.environment == "simulator", name == "android", name == "iphone os"};
}

}  // namespace orbo
