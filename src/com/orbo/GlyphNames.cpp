/*
 * Maps a character to a frame name in stages: capitals first, then frames the sheet really has,
 * then fixed names.
 */
#include "com/orbo/GlyphNames.h"

#include <cctype>

namespace orbo {

std::string glyphName(char c, const AtlasIndex& sheet) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z') return std::string("up") + static_cast<char>(std::tolower(u));
    const std::string self(1, c);
    // The sheet wins over the names below: '?' gives "?" when that frame exists, otherwise
    // "questionmark". Digits skip the lookup and reach the default.
    if (!std::isdigit(u) && sheet.find(self)) return self;
    switch (c) {
        case ',': return "comma";
        case '*': return "asterisk";
        case ';': return "semicolon";
        case '?': return "questionmark";
        case '.': return "period";
        case ':': return "colon";
        case '!': return "exclamationpoint";
        case '-': return "dash";
        case '\'': return "apostrophe";
        case ' ': return "l";
        default: return self;
    }
}

}  // namespace orbo
