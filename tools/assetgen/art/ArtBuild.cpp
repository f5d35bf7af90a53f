// The art half of the asset build: loads the art sources, paints every frame and image, and
// writes the three sprite sheets and the single images into img/, each at four resolutions.
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "Build.h"
#include "art/ArtKit.h"
#include "common/Png.h"
#include "common/Tasks.h"

namespace assetgen {

ArtKit ArtKit::load(const std::filesystem::path& artDir) {
    ArtKit kit{Palette::load(artDir / "palette.txt"), {}, PixelFont::load(artDir / "font.txt")};
    kit.sprites = SpriteLibrary::load(artDir / "sprites", kit.palette);
    return kit;
}

bool buildArt(const std::filesystem::path& src, const std::filesystem::path& out) {
    const auto img = out / "img";
    const auto start = std::chrono::steady_clock::now();
    try {
        const ArtKit kit = ArtKit::load(src / "art");
        // Painting is quick next to scaling and compressing, so the frames are made up front
        // and the files written in parallel.
        struct Sheet {
            const char* name;
            std::vector<SheetFrame> frames;
        };
        const std::vector<Sheet> sheets = {{"spritesGlobal", globalSheetFrames(kit)},
                                           {"spritesFont", fontSheetFrames(kit)},
                                           {"spritesEnding", endingSheetFrames(kit)}};
        const std::vector<NamedImage> images = singleImages(kit);
        std::vector<Task> tasks;
        for (const auto& sheet : sheets)
            for (const Variant& v : kVariants)
                tasks.push_back([&, v] { return writeSheetVariant(img, sheet.name, sheet.frames, v); });
        for (const auto& single : images)
            for (const Variant& v : kVariants)
                tasks.push_back([&, v] {
                    std::string error;
                    writePng(img / (single.name + v.suffix + ".png"), single.image.scaled(v.num, v.den), error);
                    return error;
                });
        const auto errors = runTasks(tasks);
        for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu sheets and %zu images, 4 sizes each, in %.2f s\n", sheets.size(), images.size(), seconds);
        return errors.empty();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return false;
    }
}

}  // namespace assetgen
