// Scenery: the grass strip (tiles side by side), the parchment scrolls of the store and the
// notices, and the heart that closes the ending.
#include <cmath>
#include <cstdint>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

// A fixed hash, so "random" details are the same on every run and every machine.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A cylinder of rolled paper across the whole width, with wooden knobs at its ends.
void roll(const ArtKit& kit, Image& img, int y, int h) {
    const int w = img.width();
    Image m(w, img.height());
    fillRoundRect(m, {6, y, w - 12, h}, 4, kMask);
    Image r(w, img.height());
    ditherBands(r, {0, y, w, h}, {kit["parchDark"], kit["cream"], kit["parchment"], kit["parchDark"], kit["parchDeep"]});
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (!m.opaque(xx, yy)) r.at(xx, yy) = {};
    // The curl of the paper at each end.
    for (int side : {10, w - 12}) r.fill({side, y + 2, 2, h - 4}, kit["parchDeep"]);
    outline(r, kit["ink"]);
    img.draw(r, 0, 0);
    for (int cx : {4, w - 5}) {
        Image k(w, img.height());
        fillEllipse(k, cx + 0.5, y + h / 2.0, 4.5, h / 2.0 - 1, kMask);
        Image knob = shade(k, kit["tan"], kit["brown"], kit["brownDark"]);
        outline(knob, kit["ink"]);
        img.draw(knob, 0, 0);
    }
}

}  // namespace

Image paintScroll(const ArtKit& kit, int w, int h) {
    Image img(w, h);
    const int rollH = h >= 200 ? 24 : 20;
    Image sheet(w, h);
    sheet.fill({14, rollH / 2, w - 28, h - rollH}, kMask);
    Image paper = silhouette(sheet, kit["parchment"]);
    // Light in the middle, darker and dithered towards the edges, a few fibres.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!sheet.opaque(x, y)) continue;
            const int edge = std::min({x - 14, w - 15 - x});
            if (edge < 3 || (edge < 7 && dither(x, y, (7 - edge) / 5.0))) paper.at(x, y) = kit["parchDark"];
            else if (edge > 20 && dither(x, y, 0.12) && hash(x * 7919 + y * 104729) % 5 == 0) paper.at(x, y) = kit["cream"];
        }
    // A thin border rule inside the sheet.
    for (int x = 22; x < w - 22; ++x) {
        paper.set(x, rollH / 2 + 10, kit["parchDark"]);
        paper.set(x, h - rollH / 2 - 11, kit["parchDark"]);
    }
    for (int y = rollH / 2 + 10; y < h - rollH / 2 - 10; ++y) {
        paper.set(22, y, kit["parchDark"]);
        paper.set(w - 23, y, kit["parchDark"]);
    }
    outline(paper, kit["ink"]);
    img.draw(paper, 0, 0);
    roll(kit, img, 0, rollH);
    roll(kit, img, h - rollH, rollH);
    return img;
}

Image paintGrass(const ArtKit& kit) {
    const int w = 320, h = 125, turf = 12;
    Image img(w, h);
    // Soil: layers from the grass roots down, with pebbles.
    ditherBands(img, {0, turf, w, h - turf}, {kit["brown"], kit["brown"], kit["soil"], kit["soil"], kit["brownDark"], kit["brownDark"]});
    for (int i = 0; i < 26; ++i) {
        const std::uint32_t r = hash(i * 2654435761U + 17);
        const double px = r % w, py = turf + 22 + (r >> 9) % (h - turf - 30);
        const double rx = 2.5 + (r >> 17) % 3, ry = 2 + (r >> 21) % 2;
        for (int wrap : {0, -w, w}) {
            Image p(w, h);
            fillEllipse(p, px + wrap, py, rx, ry, kMask);
            Image stone = shade(p, kit["silver2"], kit["silver3"], kit["silver4"]);
            outline(stone, kit["brownDark"]);
            img.draw(stone, 0, 0);
        }
    }
    // Darker clods and the odd root in the soil.
    for (int i = 0; i < 60; ++i) {
        const std::uint32_t r = hash(i * 40503U + 5);
        const int x = static_cast<int>(r % w), y = turf + 14 + static_cast<int>((r >> 10) % (h - turf - 16));
        img.fill({x, y, 2, 1}, kit["brownDark"]);
        if (i % 5 == 0) img.fill({x, y + 1, 1, 2}, kit["tan"]);
    }
    // The turf, its scalloped lower edge hanging over the soil.
    for (int x = 0; x < w; ++x) {
        const int hang = turf + 8 + static_cast<int>(std::lround(2.5 * std::sin(x * 2 * 3.14159265358979 / 16)));
        for (int y = 4; y < hang; ++y) {
            Rgba c = kit["green"];
            if (y < 7) c = kit["greenLight"];
            else if (y >= hang - 2) c = kit["greenDark"];
            else if (dither(x, y, 0.18) && hash(x * 31 + y) % 3 == 0) c = kit["greenLight"];
            img.set(x, y, c);
        }
        img.set(x, hang, kit["greenDeep"]);
    }
    // Blades along the top edge, each a column of light green with a darker side.
    for (int x = 0; x < w; ++x) {
        const std::uint32_t r = hash(x + 991);
        const int blade = static_cast<int>(r % 5);
        for (int y = 4 - blade; y < 5; ++y) img.set(x, y, (r >> 8) % 3 == 0 ? kit["green"] : kit["greenLight"]);
    }
    // Little flowers here and there.
    for (int i = 0; i < 6; ++i) {
        const std::uint32_t r = hash(i * 7 + 3);
        const int fx = 20 + static_cast<int>(r % 280), fy = 6 + static_cast<int>((r >> 8) % 5);
        const Rgba petal = i % 2 ? kit["white"] : kit["yellow"];
        img.set(fx - 1, fy, petal);
        img.set(fx + 1, fy, petal);
        img.set(fx, fy - 1, petal);
        img.set(fx, fy + 1, petal);
        img.set(fx, fy, kit["orange"]);
    }
    return img;
}

Image paintHeartWipe(const ArtKit& kit) {
    // Painted at 80 x 80 and enlarged 16 times: a pixel-art heart as big as the screen.
    const int n = 80, scale = 16;
    Image m(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double u = (x + 0.5 - n / 2.0) / 33.0, v = -(y + 0.5 - 43) / 33.0;
            const double a = u * u + v * v - 1;
            if (a * a * a - u * u * v * v * v <= 0) m.at(x, y) = kMask;
        }
    Image heart = shade(m, kit["pinkLight"], kit["pink"], kit["pinkDeep"], 2);
    // The shine on the left lobe.
    fillEllipse(heart, 22, 24, 6, 3.5, kit["pinkLight"]);
    fillEllipse(heart, 20, 23, 2.5, 1.5, kit["white"]);
    outline(heart, kit["magenta"]);
    return heart.scaled(scale, 1);
}

}  // namespace assetgen
