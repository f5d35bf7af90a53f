/*
 * Turns font names into TrueType files and keeps one open SDL_ttf font per file and pixel size.
 * The cache key is the resolved path, so different names for one path share a font. The library
 * owns the fonts, and callers must not close them.
 */
#include "engine/display/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#ifndef ENGINE_SYSTEM_FONT
#define ENGINE_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace fs = std::filesystem;

FontLibrary::FontLibrary(fs::path resources) : resources_(std::move(resources)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit() shuts the font renderer down.
    for (auto& [key, f] : open_) TTF_CloseFont(f);
    TTF_Quit();
}

fs::path FontLibrary::resolve(const std::string& name) const {
    const fs::path system(ENGINE_SYSTEM_FONT);
    if (name.empty() || name == "native.systemFont") return system;
    std::error_code ec;
    if (name == "native.systemFontBold") {
        // DejaVuSans.ttf becomes DejaVuSans-Bold.ttf in the same folder; without that file the
        // regular face is used.
        fs::path bold = system.parent_path() / (system.stem().string() + "-Bold" + system.extension().string());
        return fs::exists(bold, ec) ? bold : system;
    }
    // The name is tried as a path first, then within the resources, then there with ".ttf" added.
    for (const fs::path& p : {fs::path(name), resources_ / name, resources_ / (name + ".ttf")})
        if (fs::is_regular_file(p, ec)) return p;
    return system;
}

std::vector<std::string> FontLibrary::names() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(resources_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".ttf") continue;
        // fonts/Main.ttf under the resources is listed as "fonts/Main", which resolve() completes
        // again.
        fs::path rel = it->path().lexically_relative(resources_);
        rel.replace_extension();
        files.push_back(rel.generic_string());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> all{"native.systemFont", "native.systemFontBold"};
    all.insert(all.end(), files.begin(), files.end());
    return all;
}

_TTF_Font* FontLibrary::font(const std::string& name, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const std::string file = resolve(name).string();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    // Nothing is cached on failure, so a later call tries to open the file again.
    if (!f) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
    open_[key] = f;
    return f;
}

}  // namespace engine
