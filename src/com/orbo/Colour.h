// Colour values as the framework's colour setters take them: hexadecimal colour text of 3 or 6
// digits ("fff", "d1c02e"; "#" ignored, any case) or channel numbers, where a value above 1 is on
// the 0-255 scale and 1 or less a fraction. Alpha defaults to 1.
#pragma once

#include <optional>
#include <string>

#include "engine/value/Function.h"

namespace orbo {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Colour&) const = default;
};

// Colour text; nothing when it is not 3 or 6 hexadecimal digits after removing "#".
std::optional<Colour> colourFromText(const std::string& text, double alpha = 1);
// (red, green, blue[, alpha]) or (colour text, ignored, ignored[, alpha]); nothing when neither.
std::optional<Colour> colourFromArgs(engine::Args args);
// A colour held in one value: colour text, or a list of channel numbers (red, green, blue[, alpha]).
std::optional<Colour> colourFromValue(const engine::Value& v);
// A channel as the 0-255 rule reads it.
double colourChannel(double v);

}  // namespace orbo
