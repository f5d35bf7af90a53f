/*
 * Fills lines greedily, word by word, and hands back at least one line even for no words.
 */
#include "com/orbo/ParagraphLayout.h"

namespace orbo {

std::vector<std::string> breakLines(const std::vector<std::string>& words, double width) {
    std::vector<std::string> lines;
    std::string current;
    for (const auto& word : words) {
        if (word == "\n" || word == "\\n") {
            lines.push_back(current);
            current.clear();
        } else if (width < static_cast<double>(current.size() + word.size())) {
            // At width 10, "hello " (6) still takes "big" (9), but "hello big " (10) does not take
            // "world" (15).
            lines.push_back(current);
            current = word + " ";
        } else {
            current += word + " ";
        }
    }
    lines.push_back(current);
    return lines;
}

}  // namespace orbo
