// com.orbo.string: adds `split` to the engine's `string` namespace.
#include <cctype>

#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/StringExtension.h"

namespace orbo {

namespace {

// After "%": a (letters), d (digits), l (lower), u (upper), s (space), w (alphanumerics),
// x (hexadecimal digits), p (punctuation), c (control), upper case negating; any other
// character stands for itself ("%." is a dot).
bool matchClass(char cls, unsigned char c) {
    bool r;
    // Lower case picks the class here; the original case is looked at again after the switch to
    // decide on negation. "%D" against '7' finds a digit, then returns false.
    switch (std::tolower(static_cast<unsigned char>(cls))) {
        case 'a': r = std::isalpha(c); break;
        case 'd': r = std::isdigit(c); break;
        case 'l': r = std::islower(c); break;
        case 'u': r = std::isupper(c); break;
        case 's': r = std::isspace(c); break;
        case 'w': r = std::isalnum(c); break;
        case 'x': r = std::isxdigit(c); break;
        case 'p': r = std::ispunct(c); break;
        case 'c': r = std::iscntrl(c); break;
        default: return static_cast<unsigned char>(cls) == c;  // "%." and the like: the character itself
    }
    return std::isupper(static_cast<unsigned char>(cls)) ? !r : r;
}

// Length of the single item at p[i] inside a set ("%x", "a-z" or one character).
size_t setItemLength(std::string_view p, size_t i) {
    // The caller must make sure that a character follows the "%". A '-' without an end character
    // after it is an ordinary item: "a-" is read as 'a' and then '-'.
    if (p[i] == '%') return 2;
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') return 3;
    return 1;
}

// Expects the text between the brackets, already accepted by isOneCharPattern, so the reads past i
// stay inside. For "^a-c" and 'b' the range hits and the negation returns false. Bytes are
// compared unsigned, which keeps those above 127 in order within ranges.
bool matchSet(std::string_view set, unsigned char c) {
    bool negate = !set.empty() && set[0] == '^';
    size_t i = negate ? 1 : 0;
    bool hit = false;
    while (i < set.size()) {
        size_t n = setItemLength(set, i);
        if (n == 2)
            hit = hit || matchClass(set[i + 1], c);
        else if (n == 3)
            hit = hit || (static_cast<unsigned char>(set[i]) <= c && c <= static_cast<unsigned char>(set[i + 2]));
        else
            hit = hit || static_cast<unsigned char>(set[i]) == c;
        i += n;
    }
    return negate ? !hit : hit;
}

// Accepts a plain character, "%" with one character, or a bracketed set. "," and "%s" pass; ", "
// fails because it would need two characters of text.
bool isOneCharPattern(std::string_view p) {
    if (p.size() == 1) return p[0] != '%' && p[0] != '[';
    if (p.size() == 2) return p[0] == '%';
    if (p.size() < 3 || p.front() != '[' || p.back() != ']') return false;
    std::string_view inner = p.substr(1, p.size() - 2);
    size_t i = !inner.empty() && inner[0] == '^' ? 1 : 0;
    if (i == inner.size()) return false;  // "[]" and "[^]" hold nothing
    while (i < inner.size()) {
        // Catches "[%]", where the "%" has nothing to escape; "[%]]" passes, since its inner "%]"
        // is one item.
        if (inner[i] == '%' && i + 1 >= inner.size()) return false;
        if (inner[i] == ']') return false;
        i += setItemLength(inner, i);
    }
    return i == inner.size();
}

}  // namespace

// Refusing bad patterns here lets matches() index into the pattern without further checks.
CharPattern::CharPattern(std::string_view pattern) : pattern_(pattern) {
    if (!isOneCharPattern(pattern))
        throw Error("split: the separator '" + std::string(pattern) + "' is not a pattern of one character");
}

// A lone "." matches any character, so splitting at dots needs "%.".
bool CharPattern::matches(unsigned char c) const {
    if (pattern_.size() == 1) return pattern_[0] == '.' || static_cast<unsigned char>(pattern_[0]) == c;
    if (pattern_[0] == '%') return matchClass(pattern_[1], c);
    return matchSet(std::string_view(pattern_).substr(1, pattern_.size() - 2), c);
}

// An empty piece is dropped at the very start and at the end but kept in between: ",a,,b," gives
// "a", "" and "b". Empty text gives an empty list, though the separator is still checked.
std::vector<std::string> split(std::string_view s, std::string_view separator) {
    const CharPattern sep(separator);
    std::vector<std::string> pieces;
    size_t pos = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!sep.matches(static_cast<unsigned char>(s[i]))) continue;
        if (!(pos == 0 && i == 0)) pieces.emplace_back(s.substr(pos, i - pos));
        pos = i + 1;
    }
    if (pos < s.size()) pieces.emplace_back(s.substr(pos));
    return pieces;
}

namespace modules {

engine::Value orbo_string(Framework& fw) {
    auto ops = Table::make();
    ops->set("split", op(
                          [](Args a) {
                              const Value& s = engine::arg(a, 0);
                              // Checked first because toText() below would be applied to whatever
                              // value came in.
                              if (!s.isString() && !s.isNumber())
                                  throw Error(std::string("split: the text to split must be a text, got a ") + s.typeName());
                              const Value& sep = engine::arg(a, 1);
                              auto list = Table::make();
                              // Without a separator, the text is split at single spaces, so two
                              // spaces in a row inside it give an empty piece.
                              for (auto& piece : split(s.toText(), sep.isNil() ? std::string(" ") : sep.toText()))
                                  list->append(Value(std::move(piece)));
                              return Value(list);
                          },
                          "string.split"));
    return addToEngineNamespace(fw, "string", ops);
}

}  // namespace modules

}  // namespace orbo
