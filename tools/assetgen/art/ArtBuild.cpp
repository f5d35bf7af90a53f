// Placeholder until the art build lands: writes nothing yet.
#include "Build.h"
namespace assetgen {
bool buildArt(const std::filesystem::path&, const std::filesystem::path&) { return true; }
}  // namespace assetgen
