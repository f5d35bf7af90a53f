// The command line: the input is the arguments, separated by NUL bytes. Every list either parses
// or is refused with a CommandLineError; an accepted zoom gives a window within the limit.
#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    try {
        const engine::CommandLine c = engine::parseCommandLine(args);
        const engine::DeviceProfile* d = engine::findDeviceProfile(c.device);
        fuzz::require(d != nullptr, "an unknown device accepted");
        fuzz::require(c.zoom > 0 && std::max(d->pixelWidth, d->pixelHeight) * c.zoom <= engine::kMaxWindowPixels,
                      "a zoom past the window limit accepted");
    } catch (const engine::CommandLineError&) {
    }
    return 0;
}
