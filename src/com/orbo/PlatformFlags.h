// PlatformFlags: which of the platforms the logger and `print` care about the framework runs on.
// This is the one place that reads it, so the rest of the framework does not depend on how.
#pragma once

namespace orbo {

class Framework;

struct PlatformFlags {
    bool simulator = false;
    bool android = false;
    bool ios = false;
};

// Read from the platform record (`platform`, loaded on first use).
PlatformFlags platformFlags(Framework& fw);

}  // namespace orbo
