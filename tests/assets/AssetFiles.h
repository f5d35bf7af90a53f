// Reading what the asset build wrote: sheet data (JSON), PNG images (through SDL2_image, as
// RGBA), and the name index a sheet gets when the game opens it (base names and numbered runs,
// lower-cased). Paths are below the build's resources folder, ZARBIX_TEST_ASSET_DIR.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assettest {

inline const std::filesystem::path kAssets = ZARBIX_TEST_ASSET_DIR;
inline const char* const kSuffixes[] = {"", "@1_5x", "@2x", "@4x"};
inline const double kFactors[] = {1.0, 1.5, 2.0, 4.0};
// The sound effects (sfx/NAME.wav) and the music (music/NAME.mp3) the build writes.
inline const char* const kEffects[] = {"jump", "crush", "select", "coin", "ad_close", "ad_land", "ad_launch", "oh_no", "cha_ching"};
inline const char* const kTracks[] = {"menu_beach", "sunday_im_in_love", "beach_riot", "fario", "helicop", "rocket_skates",
                                      "scenic_drive", "spikey_turtle_shell", "tennessee_tennis", "unicycle_tightrope_act"};

struct Rgba {
    std::uint8_t r, g, b, a;
};

struct Png {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Empty (w == 0) when the file cannot be read.
inline Png loadPng(const std::filesystem::path& path) {
    Png out;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.w = s->w;
    out.h = s->h;
    out.px.resize(static_cast<std::size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        std::memcpy(&out.px[static_cast<std::size_t>(y) * out.w], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(out.w) * 4);
    SDL_FreeSurface(s);
    return out;
}

inline nlohmann::json loadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

struct SheetIndex {
    std::map<std::string, int> names;      // lower-cased base and run names -> frame number from 1
    std::map<std::string, int> runLength;  // lower-cased run name -> frames
};

inline std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The frame's base name: before a scale tag, else before the extension's dot.
inline std::string baseName(const std::string& name) {
    if (auto at = name.find('@'); at != std::string::npos) return name.substr(0, at);
    const std::size_t from = name.size() > 4 ? name.size() - 4 : 0;
    const auto dot = name.find('.', from);
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// Indexes a sheet's frames the way the game does: runs are base names ending in the digits
// that make up all the digits of the name, started by frame number 1.
inline SheetIndex indexFrames(const nlohmann::json& frames) {
    SheetIndex idx;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string base = baseName(frames[i]["name"].get<std::string>());
        int digits = 0;
        for (char c : base) digits += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
        if (digits > 0 && digits <= static_cast<int>(base.size())) {
            const std::string tail = base.substr(base.size() - digits);
            bool number = true;
            for (char c : tail) number = number && std::isdigit(static_cast<unsigned char>(c));
            if (number) {
                const std::string seq = lower(base.substr(0, base.size() - digits));
                const int run = std::stoi(tail);
                if (run == 1) {
                    idx.names[seq] = static_cast<int>(i) + 1;
                    idx.runLength[seq] = 1;
                } else if (idx.runLength.count(seq)) {
                    ++idx.runLength[seq];
                }
            }
        }
        idx.names[lower(base)] = static_cast<int>(i) + 1;
    }
    return idx;
}

}  // namespace assettest
