// SurfaceRows: the start of a pixel row of a 32-bit surface, for the loops that read and write pixels directly.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

inline std::uint32_t* pixelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}
inline const std::uint32_t* pixelRow(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace engine
