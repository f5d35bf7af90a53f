/*
 * Reads colour entries from a text file into two maps, one by single-character key and one by
 * name, and looks colours up in them. Palette::load() passes each entry's hex text to
 * parseHexColour() and stores the colour in both maps only once the entry is checked. A lookup
 * that misses throws rather than giving a default colour.
 */
#include "common/Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

bool parseHexColour(const std::string& text, Rgba& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so "ff8000" gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const std::string pair = text.substr(i * 2, 2);
        // std::stoul alone would accept pairs such as "+f", so the digits are checked first. out
        // is written only after every pair passes.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        v[i] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
    }
    out = {static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
           static_cast<std::uint8_t>(v[3])};
    return true;
}

Palette Palette::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot read the palette");
    Palette p;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, name, hex;
        fields >> key >> name >> hex;
        const auto where = path.string() + ":" + std::to_string(lineNo) + ": ";
        Rgba c;
        // "." is refused because key() answers it before searching byKey_.
        if (key.size() != 1 || key == "." || name.empty() || !parseHexColour(hex, c))
            throw std::runtime_error(where + "expected 'KEY NAME RRGGBB[AA]', got '" + line + "'");
        if (p.byKey_.count(key[0]) || p.byName_.count(name))
            throw std::runtime_error(where + "colour '" + key + " " + name + "' is defined twice");
        p.byKey_[key[0]] = c;
        p.byName_[name] = c;
    }
    return p;
}

Rgba Palette::operator[](const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) throw std::runtime_error("palette has no colour named '" + name + "'");
    return it->second;
}

Rgba Palette::key(char c) const {
    if (c == '.' || c == ' ') return {};
    auto it = byKey_.find(c);
    if (it == byKey_.end()) throw std::runtime_error(std::string("palette has no colour key '") + c + "'");
    return it->second;
}

}  // namespace assetgen
