/*
 * Reads glyph grids from a text file and draws them by filling one square for each '#' cell.
 * load() checks that a finished glyph has kRows rows of equal width, and the drawing code indexes
 * rows on that basis without further checks. frame() draws one glyph at the fixed sheet scale,
 * while render() draws a whole text at the style's scale on an image sized by measure(). Both text
 * methods must compute the gap and each glyph's advance alike, or the ink would not fit the image.
 */
#include "common/PixelFont.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

PixelFont PixelFont::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot read the font");
    PixelFont font;
    std::string line;
    // Null between glyphs, otherwise the glyph being read. It points into glyphs_, which grows
    // only while g is null, so the pointer stays valid until "end".
    Glyph* g = nullptr;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path.string() + ":" + std::to_string(lineNo) + ": ";
        if (!g) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string kw, name, ch, opt;
            words >> kw >> name >> ch;
            if (kw != "glyph" || name.empty() || ch.size() != 1)
                throw std::runtime_error(where + "expected 'glyph NAME CHAR [drop N] [private]'");
            Glyph fresh;
            fresh.name = name;
            fresh.ch = ch[0];
            while (words >> opt) {
                if (opt == "private") {
                    fresh.isPrivate = true;
                } else if (opt == "drop" && (words >> fresh.drop) && fresh.drop >= 0) {
                } else {
                    throw std::runtime_error(where + "unknown glyph option '" + opt + "'");
                }
            }
            for (const auto& other : font.glyphs_)
                if (other.name == fresh.name || other.ch == fresh.ch)
                    throw std::runtime_error(where + "glyph '" + name + "' repeats a name or character");
            font.glyphs_.push_back(fresh);
            g = &font.glyphs_.back();
            continue;
        }
        if (line == "end") {
            if (static_cast<int>(g->rows.size()) != kRows)
                throw std::runtime_error(where + "glyph '" + g->name + "' needs " + std::to_string(kRows) + " rows");
            g = nullptr;
            continue;
        }
        if (line.empty() || line.find_first_not_of("#.") != std::string::npos)
            throw std::runtime_error(where + "a glyph row holds only '#' and '.'");
        // The first row sets the width and each later row must match it.
        if (!g->rows.empty() && static_cast<int>(line.size()) != g->width)
            throw std::runtime_error(where + "the rows of glyph '" + g->name + "' differ in width");
        g->width = static_cast<int>(line.size());
        g->rows.push_back(line);
    }
    if (g) throw std::runtime_error(path.string() + ": glyph '" + g->name + "' has no 'end'");
    return font;
}

const Glyph* PixelFont::find(char c) const {
    for (const auto& g : glyphs_)
        if (g.ch == c) return &g;
    return nullptr;
}

Image PixelFont::frame(const Glyph& g) const {
    // A drop adds 2 * drop rows below the ink: a glyph 5 units wide with drop 1 gives 10 x 16
    // pixels, its lowest two rows empty.
    Image img(g.width * kSheetUnit, kRows * kSheetUnit + 2 * g.drop);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < g.width; ++c)
            if (g.rows[r][c] == '#') img.fill({c * kSheetUnit, r * kSheetUnit, kSheetUnit, kSheetUnit}, {255, 255, 255, 255});
    return img;
}

int PixelFont::measure(const std::string& text, const TextStyle& style) const {
    const int gap = style.spacing < 0 ? style.unit : style.spacing;
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = find(text[i] == ' ' ? 'l' : text[i]);
        if (!g) throw std::runtime_error(std::string("the pixel font has no glyph for '") + text[i] + "'");
        // With unit 2 and the default spacing, glyphs 5 and 4 units wide measure 10 + 2 + 8 = 20.
        w += g->width * style.unit + (i + 1 < text.size() ? gap : 0);
    }
    return w;
}

Image PixelFont::render(const std::string& text, const TextStyle& style) const {
    const int gap = style.spacing < 0 ? style.unit : style.spacing;
    // measure() throws for a character without a glyph, so find() in the loop below does not
    // return null.
    Image img(measure(text, style), kRows * style.unit);
    int x = 0;
    for (char ch : text) {
        const Glyph* g = find(ch == ' ' ? 'l' : ch);
        if (ch != ' ')
            for (int r = 0; r < kRows; ++r) {
                // Rows past the last band reuse it: with three bands, row 5 takes bands[2].
                const Rgba ink = style.bands.empty()
                                     ? style.ink
                                     : style.bands[std::min<std::size_t>(r, style.bands.size() - 1)];
                for (int c = 0; c < g->width; ++c)
                    if (g->rows[r][c] == '#') img.fill({x + c * style.unit, r * style.unit, style.unit, style.unit}, ink);
            }
        // A space only advances x. After the last glyph x also includes a gap, but nothing more is
        // drawn there.
        x += g->width * style.unit + gap;
    }
    return img;
}

}  // namespace assetgen
