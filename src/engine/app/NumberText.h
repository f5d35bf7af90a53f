// NumberText: decimal numbers as the command line, the input script and a recording read and
// write them. The texts are those of the C++ standard's from_chars/to_chars (the forms recorded
// scripts already hold), but made from the C library's exactly rounded conversions, so every
// standard library reads and writes them alike, including those without floating-point charconv.
// Both expect the program's "C" numeric locale (the program never changes it).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reads the whole of `text` as a decimal number: an optional '-', digits with an optional point
// and an optional exponent (e or E, optional sign, digits), or inf, infinity or nan (any case; nan
// may carry a parenthesised tag). No leading '+', blanks or hexadecimal. Correctly rounded. False
// (and `out` untouched) for anything else, and for a finite text out of the double's range (one
// that would read as infinite, or as zero though its digits are not all zero).
bool readNumber(std::string_view text, double& out);

// The shortest decimal text that reads back as the same double: plain digits ("100", "0.001",
// "1798249623.87") or scientific ("1e-04", "1.5e+22"), whichever is shorter, plain on a tie;
// "inf", "-inf", "nan" for the others.
std::string exactNumber(double v);

}  // namespace engine
