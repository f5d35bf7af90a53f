// Where F12 puts screenshots: the user's pictures folder as the desktop names it (XDG_PICTURES_DIR
// in $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs, as `xdg-user-dir PICTURES`
// reads it), else ~/Pictures; and a file name from the local date and time.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

std::filesystem::path picturesFolder();
// "PROGRAM-2026-12-26-01-45-30.png" for that local time.
std::string screenshotFileName(const std::string& program, std::time_t when);
// The file in `folder` for a screenshot taken then that no earlier one has: that name, else with
// "-2", "-3", ... before ".png" (two within one second each keep their picture).
std::filesystem::path freshScreenshotPath(const std::filesystem::path& folder, const std::string& program, std::time_t when);

}  // namespace engine
