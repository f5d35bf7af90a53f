// Reading a JSON source of the asset build and writing its output, with messages naming the file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

namespace assetgen {

// Reports trouble on stderr and hands the caller an empty optional or false, so neither a missing
// source, nor malformed JSON, nor a failed write needs handling beyond passing the failure on.
inline std::optional<nlohmann::json> readJsonSource(const std::filesystem::path& source) {
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", source.c_str());
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s: %s\n", source.c_str(), e.what());
        return std::nullopt;
    }
}

inline bool writeJson(const std::filesystem::path& target, const nlohmann::json& value) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream f(target, std::ios::trunc);
    f << value.dump(2) << '\n';
    // Closing flushes the buffer first, so the one test below catches a failed open, a folder that
    // could not be made (ec is not looked at) and a failed write.
    f.close();
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
