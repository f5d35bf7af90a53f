// Breaking paragraph text into lines by a character count. Words are the pieces of the text split
// at single spaces; a word that is a line-break character or a backslash followed by "n" ends the
// line; a word that would take the line past `width` characters starts a new one. Every word is
// followed by one space in its line, and that trailing space does not count against the width.
#pragma once

#include <string>
#include <vector>

namespace orbo {

std::vector<std::string> breakLines(const std::vector<std::string>& words, double width);

}  // namespace orbo
