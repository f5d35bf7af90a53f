#include "engine/backend/PicturesFolder.h"

#include <cstdlib>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a shell assignment whose value is
// quoted and starts with $HOME/ or /. Empty when the file or the line is missing or malformed.
std::string picturesEntry(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        if (value.starts_with("/")) return value;
    }
    return {};
}

}  // namespace

fs::path picturesFolder() {
    const std::string home = env("HOME").empty() ? "." : env("HOME");
    const fs::path config = env("XDG_CONFIG_HOME").empty() ? fs::path(home) / ".config" : fs::path(env("XDG_CONFIG_HOME"));
    const std::string entry = picturesEntry(config / "user-dirs.dirs", home);
    // An entry that is just the home folder means "no pictures folder" to the desktop.
    if (!entry.empty() && fs::path(entry) != fs::path(home) && fs::path(entry) != fs::path(home + "/")) return entry;
    return fs::path(home) / "Pictures";
}

std::string screenshotFileName(const std::string& program, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "-%Y-%m-%d-%H-%M-%S.png", &local);
    return program + buf;
}

fs::path freshScreenshotPath(const fs::path& folder, const std::string& program, std::time_t when) {
    const std::string name = screenshotFileName(program, when);
    const std::string stem = name.substr(0, name.size() - 4);  // without ".png"
    std::error_code ec;
    fs::path file = folder / name;
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / (stem + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace engine
