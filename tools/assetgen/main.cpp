// assetgen SRC OUT: writes the game's resources (sheets, images, sounds, music, model, settings,
// desktop icons) into OUT.
#include <cstdio>
#include <filesystem>

#include "Build.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path src = argv[1], out = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = assetgen::buildArt(src, out);
    ok = assetgen::buildAudio(src, out) && ok;
    ok = assetgen::buildModel(src, out) && ok;
    ok = assetgen::buildSettings(src, out) && ok;
    ok = assetgen::buildDesktopIcons(src, out) && ok;
    return ok ? 0 : 1;
}
