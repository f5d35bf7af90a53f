/*
 * Formats engine values and plain numbers for display. thousands and dollars read a value through
 * numberOf, which takes nil as 0 and puts the operation's name into its error; dollars skips that
 * step for a string and edits its characters directly. The other two work on doubles alone.
 */
#include "com/plugins/Text/TextFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "com/orbo/Error.h"

namespace orbo::text {

static double numberOf(const engine::Value& v, const char* op) {
    if (v.isNil()) return 0;
    double d;
    if (!v.toNumber(d)) throw Error(std::string("Text.") + op + ": not a number: " + v.toText());
    return d;
}

std::string thousands(const engine::Value& v) {
    std::string s = engine::numberToText(numberOf(v, "thousands"));
    // Each pass takes the digit run at the front, after any minus sign, and splits off its last
    // three digits. The new comma ends the run for the next pass: 1234567 becomes 1234,567 and
    // then 1,234,567. A decimal point ends the run too, so the fraction is not touched.
    for (;;) {
        size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
        size_t end = start;
        while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
        if (end - start < 4) break;
        s.insert(end - 3, ",");
    }
    return s;
}

std::string dollars(const engine::Value& v) {
    std::string s = v.isString() ? v.asString() : engine::numberToText(numberOf(v, "dollars"));
    size_t dot = s.find('.');
    if (dot == std::string::npos) return s + ".00";
    std::string before = s.substr(0, dot), after = s.substr(dot + 1);
    if (after.size() < 2) after += "0";
    return before + "." + after;
}

double decimalPlaces(double value, int places) {
    for (int i = 0; i < places; ++i) value *= 10;
    // Goes down below zero as well: -1.25 to one place becomes -13 here and then -1.3.
    value = std::floor(value);
    for (int i = 0; i < places; ++i) value *= 0.1;
    return value;
}

std::string formatAsCentiseconds(double centiseconds) {
    const double seconds = centiseconds * 0.01;
    const double whole = std::floor(seconds);
    // A hair of tolerance: 12345 * 0.01 may land just below .45.
    const int hundredths = static_cast<int>(std::floor((seconds - whole) * 100 + 1e-6)) % 100;
    const long total = static_cast<long>(whole);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02d", (total / 60) % 60, total % 60, hundredths);
    return buf;
}

}  // namespace orbo::text
