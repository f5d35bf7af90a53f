// The game's settings (settings.json): the deployment's values, copied from assets/settings.json
// once it reads as a JSON object.
#include "Build.h"

#include <nlohmann/json.hpp>
#include "JsonFile.h"

namespace assetgen {

bool buildSettings(const std::filesystem::path& src, const std::filesystem::path& out) {
    const auto source = src / "settings.json";
    const std::optional<nlohmann::json> settings = readJsonSource(source);
    if (!settings) return false;
    if (!settings->is_object()) {
        std::fprintf(stderr, "assetgen: %s: not a JSON object\n", source.c_str());
        return false;
    }
    return writeJson(out / "settings.json", *settings);
}

}  // namespace assetgen
