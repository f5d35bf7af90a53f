// The font registry (module com.orbo.fonts, the lazy global `fonts`): `bitmap` registers a bitmap
// font, whose glyphs are frames of a sprite sheet, as a record in `_C` under the font's exact name
// (so it reads as a global: `pixel`) and, the first time, adds `newBitmapText` and
// `newBitmapParagraph` to the display namespace; `init` defines a system font record with
// per-platform offsets for plain texts; `print` lists the platform's fonts.
// The vertical glyph offsets (a downward shift per character, in glyph units; 1 unit is one content
// unit at font size 12) are one table for the whole module, replaced by each registration that
// passes options. Owned by the framework (module state); engine thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "com/orbo/Framework.h"

namespace orbo {

class Fonts {
public:
    static constexpr double kDefaultKerning = 4;

    explicit Fonts(Framework& fw) : fw_(fw) {}

    // Opens the sheet with the atlas, stores the record {name, sheet, kerning} in `_C` under `name`
    // (replacing an earlier one), replaces the offsets with `options.heights` when options are
    // given (other option fields are ignored) and defines the two display constructors if they are
    // not defined yet. Returns the record.
    TableRef bitmap(const std::string& sheetPath, const std::string& name, std::optional<double> kerning = {},
                    const TableRef& options = nullptr);
    // Defines the global `globalName` as {name = fontName, xOffset, yOffset}; the offsets count on
    // iOS only (0 when missing there), elsewhere both are 0.
    void init(const std::string& fontName, const std::string& globalName, std::optional<double> xOffset = {},
              std::optional<double> yOffset = {});
    // Writes the platform's font names through the framework's `print`, one per line.
    void printFonts();

    // The downward shift of a character, in glyph units.
    double offset(char c) const { return offsets_[static_cast<unsigned char>(c)]; }

private:
    void defineConstructors();

    Framework& fw_;
    std::array<double, 256> offsets_{};
};

// The registry of this framework, loading com.orbo.fonts first (so its body ran once).
Fonts& fonts(Framework& fw);

}  // namespace orbo
