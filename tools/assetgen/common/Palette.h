// Palette: the game's one set of colours, read from assets/art/palette.txt. Each colour has a
// one-character key (used in sprite grids) and a name (used by painting code). Lookups of a key
// or name that the file does not define throw, naming it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "common/Image.h"

namespace assetgen {

class Palette {
public:
    // Throws std::runtime_error naming the file and line of a malformed entry.
    static Palette load(const std::filesystem::path& path);

    Rgba operator[](const std::string& name) const;
    // '.' and ' ' are always transparent.
    Rgba key(char c) const;
    bool hasKey(char c) const { return c == '.' || c == ' ' || byKey_.count(c) != 0; }

private:
    std::map<char, Rgba> byKey_;
    std::map<std::string, Rgba> byName_;
};

// Parses "rrggbb" or "rrggbbaa"; returns false when text is neither.
bool parseHexColour(const std::string& text, Rgba& out);

}  // namespace assetgen
