// PNG output for the asset build: 8-bit RGBA, no ancillary chunks (no time, gamma or text),
// fixed compression settings, so the same image always gives the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "common/Image.h"

namespace assetgen {

// Writes img to path, creating the folder. On failure returns false and fills error with a
// message that names the file.
bool writePng(const std::filesystem::path& path, const Image& img, std::string& error);

}  // namespace assetgen
