// FontLibrary: the TrueType fonts texts are drawn with, opened once per file and pixel size.
// Font names: "" or "native.systemFont" is the system font (DejaVu Sans), "native.systemFontBold"
// its bold face; any other name is a font file in the resources (with or without ".ttf"), and a
// name that is neither falls back to the system font. Owned by the display (shared with the
// texts, which hold it weakly); engine thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path resources);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    std::filesystem::path resolve(const std::string& name) const;
    // The names this library takes: the two system faces, then every font file among the
    // resources (relative path without ".ttf"), sorted.
    std::vector<std::string> names() const;
    // The font at that pixel size (at least 1). Throws naming the file when it cannot be opened.
    _TTF_Font* font(const std::string& name, int pixelSize);

private:
    std::filesystem::path resources_;
    std::map<std::pair<std::string, int>, _TTF_Font*> open_;
};

}  // namespace engine
