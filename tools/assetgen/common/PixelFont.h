// PixelFont: the game's bitmap font "pixel", read from assets/art/font.txt (glyphs as grids of
// font units). It gives the glyph frames of the font sheet and draws words into painted images
// (buttons, titles, ads) with the same letters the game's texts use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Image.h"

namespace assetgen {

struct Glyph {
    std::string name;  // frame name on the font sheet
    char ch = 0;
    int width = 0;     // in font units
    int drop = 0;      // pixels the game's layout lowers this glyph by
    bool isPrivate = false;
    std::vector<std::string> rows;  // kRows rows of '#' and '.'
};

// How a painted text looks. `unit` is the size of one font unit in pixels; `spacing` the gap
// between glyphs in pixels (one unit when negative). `bands`, when given, colours glyph row i
// with bands[min(i, size - 1)] instead of `ink`, for shaded lettering.
struct TextStyle {
    int unit = 2;
    Rgba ink{255, 255, 255, 255};
    int spacing = -1;
    std::vector<Rgba> bands;
};

class PixelFont {
public:
    static constexpr int kRows = 7;
    static constexpr int kSheetUnit = 2;  // pixels per font unit on the base font sheet

    // Throws std::runtime_error naming the file and line of a malformed glyph.
    static PixelFont load(const std::filesystem::path& path);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // The glyph drawing c, or null; a space has none (it is measured as "l").
    const Glyph* find(char c) const;

    // The glyph's frame for the font sheet: white ink at kSheetUnit, its full box.
    Image frame(const Glyph& g) const;

    // Width in pixels of text drawn with style (no trailing gap).
    int measure(const std::string& text, const TextStyle& style) const;
    // The text's ink on a transparent image kRows * unit tall and measure() wide. Throws for a
    // character the font does not draw.
    Image render(const std::string& text, const TextStyle& style) const;

private:
    std::vector<Glyph> glyphs_;
};

}  // namespace assetgen
