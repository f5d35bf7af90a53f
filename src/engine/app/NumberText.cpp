#include "engine/app/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

bool isTagChar(char c) { return isDigit(c) || c == '_' || (lower(c) >= 'a' && lower(c) <= 'z'); }

// inf, infinity, nan or nan(tag), the whole of `t`.
bool isSpecial(std::string_view t) {
    if (t.size() == 3 && (startsWithWord(t, "inf") || startsWithWord(t, "nan"))) return true;
    if (t.size() == 8 && startsWithWord(t, "infinity")) return true;
    if (t.size() < 5 || !startsWithWord(t, "nan(") || t.back() != ')') return false;
    for (char c : t.substr(4, t.size() - 5))
        if (!isTagChar(c)) return false;
    return true;
}

// Digits, an optional point and an optional exponent, the whole of `t`; `nonZero` tells whether a
// digit before the exponent is not 0.
bool isDecimal(std::string_view t, bool& nonZero) {
    std::size_t i = 0, digits = 0;
    nonZero = false;
    for (; i < t.size() && isDigit(t[i]); ++i, ++digits) nonZero = nonZero || t[i] != '0';
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && isDigit(t[i]); ++i, ++digits) nonZero = nonZero || t[i] != '0';
    if (digits == 0) return false;
    if (i == t.size()) return true;
    if (t[i] != 'e' && t[i] != 'E') return false;
    if (++i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (!isDigit(t[i])) return false;
    return true;
}

// The shortest significant digits that read back as v (finite, not zero), in scientific form
// with `digits` significant digits: "d.ddde[+-]XX".
std::string shortestScientific(double v, int& digits) {
    char text[40];
    for (digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
        if (std::strtod(text, nullptr) == v) return text;
    }
    std::snprintf(text, sizeof text, "%.16e", v);  // 17 digits always read back
    return text;
}

}  // namespace

bool readNumber(std::string_view text, double& out) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    bool nonZero = false;
    const bool special = isSpecial(body);
    if (!special && !isDecimal(body, nonZero)) return false;
    const std::string copy(text);  // strtod wants the end marked
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (!special && (std::isinf(v) || (v == 0 && nonZero))) return false;  // out of range
    out = v;
    return true;
}

std::string exactNumber(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    int n = 0;
    const std::string sci = shortestScientific(v, n);
    // sci is [-]d[.ddd]e(+|-)XX[X]: the decimal exponent follows the 'e'.
    const std::size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const std::size_t sciLength = sci.size() - (v < 0 ? 1 : 0);
    std::size_t fixedLength;
    if (exponent >= n - 1)
        fixedLength = static_cast<std::size_t>(exponent) + 1;  // an integer, zeros after the digits
    else if (exponent >= 0)
        fixedLength = static_cast<std::size_t>(n) + 1;  // the point inside the digits
    else
        fixedLength = static_cast<std::size_t>(n + 1 - exponent);  // "0.", zeros, the digits
    if (sciLength < fixedLength) return sci;
    char text[400];
    if (exponent >= n - 1) {
        // An integer: its exact digits, which for a value past 2^53 can differ from the shortest
        // ones followed by zeros.
        std::snprintf(text, sizeof text, "%.0f", v);
        return text;
    }
    // Fractional: the shortest digits with the point placed.
    std::string digits = sci.substr(v < 0 ? 1 : 0, e - (v < 0 ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point after the first digit
    std::string fixed = v < 0 ? "-" : "";
    if (exponent >= 0)
        fixed += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                 digits.substr(static_cast<std::size_t>(exponent) + 1);
    else
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return fixed;
}

}  // namespace engine
