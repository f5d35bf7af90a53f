// Texture: pixels the renderer can draw (an SDL texture), together with the surface they came
// from, which derived looks (the desaturated variants) are computed from. Owned through
// TextureRef by the images, sheets and texts that draw it; the renderer's cache holds weak
// references only. A texture that outlives its renderer is inert: SDL freed it with the renderer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/display/PixelOps.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }   // pixels
    int height() const { return height_; }
    SDL_Texture* sdl() const { return texture_; }
    SDL_Surface* surface() const { return surface_; }  // ARGB8888

private:
    friend class Renderer;
    Texture() = default;

    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::shared_ptr<bool> rendererAlive_;
    // The modulation and blending last set on the SDL texture, so unchanged draws skip the call.
    std::uint8_t modR_ = 255, modG_ = 255, modB_ = 255, modA_ = 255;
    bool blending_ = true;
    // What regions (packed x, y, w, h) hold: opaque ones draw without blending, and only the
    // visible part of a region is drawn.
    std::unordered_map<std::uint64_t, RegionInfo> regions_;
    // Desaturated variants by strength in hundredths.
    std::map<int, std::shared_ptr<Texture>> desaturated_;
    // Regions stored turned a quarter turn, upright, by region.
    std::map<std::tuple<int, int, int, int>, std::shared_ptr<Texture>> upright_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
