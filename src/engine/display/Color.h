// Color: red, green, blue and alpha, each from 0 to 1 (the display list's colour values).
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
    static std::uint8_t byte(double v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0 + 0.5);
    }
};

}  // namespace engine
