/*
 * Turns hexadecimal text, separate channels or a list of channels into one Colour. colourFromValue
 * chooses by type, sending text to colourFromText and a table's items to colourFromArgs. Input
 * that cannot be read gives nullopt, not an error, so callers must test the result.
 */
#include "com/orbo/Colour.h"

#include <cctype>

#include "engine/value/Table.h"

namespace orbo {

// Exactly 1 counts as a full fraction, so 1 stays 1 while 2 becomes 2/255, about 0.008.
double colourChannel(double v) { return v > 1 ? v / 255.0 : v; }

// Knows lower-case letters only; colourFromText lowers the text before calling it.
static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Colour> colourFromText(const std::string& text, double alpha) {
    std::string hex;
    for (char c : text)
        if (c != '#') hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : hex)
        if (hexDigit(c) < 0) return std::nullopt;
    double ch[3];
    if (hex.size() == 6) {
        // Two digits make one channel: "d1" is 13 * 16 + 1 = 209, later divided by 255 to about
        // 0.82.
        for (int i = 0; i < 3; ++i) ch[i] = hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]);
    } else if (hex.size() == 3) {
        for (int i = 0; i < 3; ++i) ch[i] = hexDigit(hex[i]) * 17;  // each digit doubled: "f" is "ff"
    } else {
        return std::nullopt;
    }
    return Colour{ch[0] / 255.0, ch[1] / 255.0, ch[2] / 255.0, colourChannel(alpha)};
}

std::optional<Colour> colourFromArgs(engine::Args args) {
    const engine::Value& first = engine::arg(args, 0);
    const engine::Value& alpha = engine::arg(args, 3);
    if (first.isString()) return colourFromText(first.asString(), alpha.isNumber() ? alpha.asNumber() : 1);
    // Once all three have tested as numbers, args[1] and args[2] can be indexed directly below.
    if (!first.isNumber() || !engine::arg(args, 1).isNumber() || !engine::arg(args, 2).isNumber()) return std::nullopt;
    return Colour{colourChannel(first.asNumber()), colourChannel(args[1].asNumber()), colourChannel(args[2].asNumber()),
                  alpha.isNumber() ? colourChannel(alpha.asNumber()) : 1.0};
}

std::optional<Colour> colourFromValue(const engine::Value& v) {
    if (v.isString()) return colourFromText(v.asString());
    if (v.isTable()) return colourFromArgs(v.asTable()->items());
    return std::nullopt;
}

}  // namespace orbo
