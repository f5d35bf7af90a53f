// Pixel helpers for display tests: PNG fixtures written with SDL_image and pixels read back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    // Compares channel by channel, leaving room for rounding in blends: with a tolerance of 2, 191
    // matches 193 but not 194.
    bool near(const Rgba& o, int tol = 2) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol && std::abs(a - o.a) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// With no colour given every pixel starts fully transparent. The fixed ARGB8888 format is what
// lets setPixel and pixel treat a pixel as one 32-bit number.
inline SurfacePtr surface(int w, int h, std::uint32_t argb = 0) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

inline void setPixel(SDL_Surface* s, int x, int y, std::uint32_t argb) {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast. x and y are
    // not checked and must lie inside the surface.
    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] = argb;
}

inline void fill(SDL_Surface* s, int x, int y, int w, int h, std::uint32_t argb) {
    SDL_Rect r{x, y, w, h};
    // Overwrites alpha too, without blending.
    SDL_FillRect(s, &r, argb);
}

// Writes a w x h PNG of one colour (making the folder).
inline void writePng(const std::filesystem::path& file, int w, int h, std::uint32_t argb) {
    std::filesystem::create_directories(file.parent_path());
    auto s = surface(w, h, argb);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0) << IMG_GetError();
}

// Reads a PNG as ARGB8888; null (with a test failure) when it cannot.
inline SurfacePtr readPng(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    EXPECT_NE(raw, nullptr) << "cannot read " << file << ": " << IMG_GetError();
    if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
    SurfacePtr s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    // The conversion made a new surface, so the loaded one is freed here.
    SDL_FreeSurface(raw);
    return s;
}

inline Rgba pixel(const SDL_Surface* s, int x, int y) {
    const std::uint32_t p =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    // 0xff204060 gives red 32, green 64, blue 96 and alpha 255.
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), int(p >> 24)};
}

}  // namespace testsupport
