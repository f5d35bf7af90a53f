// The asset build's parts. Each reads its sources below `src` (the repository's assets/ folder)
// and writes its files below `out` (the resources folder), returning false after printing a
// message that names the bad source.
#pragma once

#include <filesystem>

namespace assetgen {

bool buildArt(const std::filesystem::path& src, const std::filesystem::path& out);    // img/
bool buildAudio(const std::filesystem::path& src, const std::filesystem::path& out);  // sfx/, music/
bool buildModel(const std::filesystem::path& src, const std::filesystem::path& out);  // model/
bool buildSettings(const std::filesystem::path& src, const std::filesystem::path& out);  // settings.json
// icons/hicolor/NxN/apps/zarbix.png for the desktop, in these sizes.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
bool buildDesktopIcons(const std::filesystem::path& src, const std::filesystem::path& out);

}  // namespace assetgen
