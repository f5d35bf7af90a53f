#include "com/orbo/PlatformFlags.h"

#include "com/orbo/Framework.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/platform.h"

namespace orbo {

PlatformFlags platformFlags(Framework& fw) {
    // Once the framework has started, name the record as game code does, so its first use
    // defines the global `platform` (and counts its footprint); the record is the same either way.
    if (orboTable(fw)) fw.global("platform");
    const Platform& p = platform(fw);
    return {p.simulator, p.android, p.ios};
}

}  // namespace orbo
