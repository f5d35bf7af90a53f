/*
 * Builds one sprite sheet at one scale and writes the PNG and its JSON. Frames are sorted, scaled,
 * trimmed to their visible pixels and packed, then copied to their places while their records are
 * made. The vectors sorted, sources, colour, sizes and pack.places share one index, so none may be
 * reordered alone. Problems come back as a message, and nothing is written until every frame has
 * passed its checks.
 */
#include "common/SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/Packer.h"
#include "common/Png.h"

namespace assetgen {
namespace {

// ordered_json keeps the keys in the order they are added, here and in the frame records.
nlohmann::ordered_json rectJson(const Rect& r) {
    nlohmann::ordered_json j;
    j["x"] = r.x;
    j["y"] = r.y;
    j["width"] = r.w;
    j["height"] = r.h;
    return j;
}

}  // namespace

std::string writeSheetVariant(const std::filesystem::path& dir, const std::string& name,
                              const std::vector<SheetFrame>& frames, const Variant& variant) {
    const std::string base = name + variant.suffix;
    std::vector<const SheetFrame*> sorted;
    for (const auto& f : frames) sorted.push_back(&f);
    // Sorting pointers avoids copying images, and puts equal names side by side for the check
    // below.
    std::sort(sorted.begin(), sorted.end(), [](const SheetFrame* a, const SheetFrame* b) { return a->name < b->name; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i]->name == sorted[i - 1]->name) return base + ": frame '" + sorted[i]->name + "' appears twice";

    std::vector<Image> sources;
    std::vector<Rect> colour, sizes;
    for (const SheetFrame* f : sorted) {
        Image scaled = f->image.scaled(variant.num, variant.den);
        // Measured after scaling, so the rectangles are in this variant's pixels.
        const Rect bounds = scaled.opaqueBounds();
        if (bounds.empty()) return base + ": frame '" + f->name + "' has no visible pixel";
        colour.push_back(bounds);
        sizes.push_back({0, 0, bounds.w, bounds.h});
        sources.push_back(std::move(scaled));
    }
    const PackResult pack = packRects(sizes, 1);
    Image sheet(pack.width, pack.height);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        sheet.copy(sources[i].crop(colour[i]), pack.places[i].x, pack.places[i].y);
        nlohmann::ordered_json f;
        f["name"] = sorted[i]->name + ".png";
        f["spriteColorRect"] = rectJson(colour[i]);
        f["textureRect"] = rectJson(pack.places[i]);
        f["spriteSourceSize"] = {{"width", sources[i].width()}, {"height", sources[i].height()}};
        // A 10 x 10 source with visible bounds of 8 x 10 counts as trimmed.
        f["spriteTrimmed"] = colour[i].w != sources[i].width() || colour[i].h != sources[i].height();
        f["textureRotated"] = false;
        list.push_back(std::move(f));
    }
    std::string error;
    if (!writePng(dir / (base + ".png"), sheet, error)) return error;
    nlohmann::ordered_json doc;
    doc["frames"] = std::move(list);
    const auto jsonPath = dir / (base + ".json");
    std::ofstream out(jsonPath, std::ios::binary);
    out << doc.dump(1) << "\n";
    // A failed open also shows here, because writing to a failed stream leaves it failed.
    if (!out) return jsonPath.string() + ": cannot write";
    return {};
}

}  // namespace assetgen
