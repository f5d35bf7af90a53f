// Placeholder until the audio build lands: writes nothing yet.
#include "Build.h"
namespace assetgen {
bool buildAudio(const std::filesystem::path&, const std::filesystem::path&) { return true; }
bool buildModel(const std::filesystem::path&, const std::filesystem::path&) { return true; }
}  // namespace assetgen
