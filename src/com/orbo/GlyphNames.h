// The frame of the font sheet that draws a character of bitmap text: "upa" for "A", the
// character itself when the sheet holds it (letters, "$", "(", ")", "+"), a named frame for
// punctuation ("comma", "period", ...), "l" for a space (drawn hidden, so a space is as wide as an
// l), and the character itself for anything else, digits included.
#pragma once

#include <string>

#include "com/orbo/AtlasIndex.h"

namespace orbo {

std::string glyphName(char c, const AtlasIndex& sheet);

}  // namespace orbo
