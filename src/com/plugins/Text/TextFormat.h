// The Text plugin's number formats: thousands separators, money with two decimals, rounding down
// to decimal places and minutes:seconds:hundredths. Pure functions of their arguments.
#pragma once

#include <string>

#include "engine/value/Value.h"

namespace orbo::text {

// 1000000 -> "1,000,000"; nil -> "0"; the text "25000" -> "25,000"; a fraction is left alone.
// Throws orbo::Error naming the value when it is neither a number nor a text holding one.
std::string thousands(const engine::Value& v);
// 10 -> "10.00", 0.9 -> "0.90", 2.999 -> "2.999".
std::string dollars(const engine::Value& v);
// 3.14159, 2 -> 3.14 (with the small error of repeated multiplication by 0.1).
double decimalPlaces(double value, int places);
// 12345 -> "02:03:45".
std::string formatAsCentiseconds(double centiseconds);

}  // namespace orbo::text
