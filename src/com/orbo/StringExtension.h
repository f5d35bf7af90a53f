// The text extension (com.orbo.string): `split`, added to the engine's `string` namespace.
// The separator is a pattern that matches one character: a plain character, "." (any
// character), a class such as "%d" or "%.", or a set such as "[.]" or "[^a-z]".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbo {

class CharPattern {
public:
    // Throws orbo::Error naming the pattern when it is not a one-character pattern.
    explicit CharPattern(std::string_view pattern);
    bool matches(unsigned char c) const;

private:
    std::string pattern_;
};

// The pieces of s between separators: a leading separator gives no empty first piece and a
// trailing one no empty last piece; two adjacent separators give an empty piece between them.
std::vector<std::string> split(std::string_view s, std::string_view separator = " ");

}  // namespace orbo
