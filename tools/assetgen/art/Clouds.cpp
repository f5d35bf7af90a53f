// Clouds: the ogre's cloud (with a face, outlined like the characters) and the three soft
// clouds that drift across the sky behind the play field.
#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

struct Puff {
    double x, y, r;
};

Image puffMask(int w, int h, const std::vector<Puff>& puffs, int flatBottom) {
    Image m(w, h);
    for (const Puff& p : puffs) fillCircle(m, p.x, p.y, p.r, kMask);
    m.fill({0, flatBottom, w, h - flatBottom}, {});
    return m;
}

// White on top, shaded towards the flat bottom: the lower rows of every puff take the shade
// colour, blended by dithering.
Image cloudBody(const ArtKit& kit, const Image& mask, int shadeFrom, int deepFrom) {
    Image img = silhouette(mask, kit["cloud"]);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!mask.opaque(x, y)) continue;
            if (y >= deepFrom && dither(x, y, (y - deepFrom + 1) / 4.0))
                img.at(x, y) = kit["cloudDeep"];
            else if (y >= shadeFrom && dither(x, y, (y - shadeFrom + 1) / 5.0))
                img.at(x, y) = kit["cloudShade"];
        }
    rim(img, mask, -1, -1, kit["white"]);
    return img;
}

}  // namespace

Image paintFaceCloud(const ArtKit& kit, bool happy) {
    const std::vector<Puff> puffs = {{42, 24, 20}, {22, 32, 15}, {62, 32, 15}, {10, 42, 9.5}, {74, 42, 9.5},
                                     {32, 44, 12}, {52, 44, 12}};
    const int w = 84, h = 57;
    const Image mask = puffMask(w, h, puffs, 55);
    Image img = cloudBody(kit, mask, 40, 50);
    const Image& face = kit.sprite(happy ? "cloudFaceHappy" : "cloudFaceSad");
    const Image big = face.scaled(2, 1);
    img.draw(big, (w - big.width()) / 2, 31);
    Image out(w + 2, h + 2);
    out.draw(img, 1, 1);
    outline(out, kit["ink"]);
    return out;
}

Image paintSkyCloud(const ArtKit& kit, int which) {
    std::vector<Puff> puffs;
    int w = 0, h = 0;
    switch (which) {
        case 1:
            w = 92, h = 36;
            puffs = {{30, 20, 14}, {52, 15, 14}, {70, 22, 11}, {14, 27, 8}, {82, 28, 7}};
            break;
        case 2:
            w = 66, h = 28;
            puffs = {{22, 16, 10}, {40, 12, 11}, {54, 19, 8}, {10, 21, 7}};
            break;
        default:
            w = 118, h = 42;
            puffs = {{28, 26, 15}, {52, 18, 17}, {78, 20, 15}, {98, 28, 11}, {12, 32, 9}, {110, 34, 7}};
            break;
    }
    const Image mask = puffMask(w, h, puffs, h - 2);
    Image img = cloudBody(kit, mask, h - 12, h - 5);
    outline(img, kit["cloudShade"]);
    return img;
}

}  // namespace assetgen
