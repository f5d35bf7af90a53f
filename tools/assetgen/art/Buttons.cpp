// Buttons and titles: chunky rounded buttons with their word in the pixel font, the game's
// logo and the "game over" title.
#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {

Image paintButton(const ArtKit& kit, int w, int h, const std::string& word, const ButtonColours& col, int unit) {
    const int depth = h >= 48 ? 5 : 4, r = h >= 48 ? 10 : 8;
    Image img(w, h);
    // The body: a darker slab, with the face on top of it, both inside a one-pixel outline.
    Image slab(w, h);
    fillRoundRect(slab, {1, 1, w - 2, h - 2}, r, kMask);
    img.draw(silhouette(slab, kit[col.deep]), 0, 0);
    Image face(w, h);
    fillRoundRect(face, {1, 1, w - 2, h - 2 - depth}, r, kMask);
    Image lit = silhouette(face, kit[col.base]);
    const int faceH = h - 2 - depth;
    // Light upper band, dithered into the base colour.
    for (int y = 1; y < 1 + faceH; ++y)
        for (int x = 0; x < w; ++x) {
            if (!face.opaque(x, y)) continue;
            const double t = (y - 1) / static_cast<double>(faceH);
            if (t < 0.32 || (t < 0.45 && dither(x, y, (0.45 - t) / 0.13))) lit.at(x, y) = kit[col.light];
        }
    rim(lit, face, 0, 1, kit[col.dark]);
    rim(lit, face, -1, -1, kit["white"]);
    img.draw(lit, 0, 0);
    outline(img, kit["ink"]);
    // A glint on the upper left corner.
    img.fill({r / 2 + 3, 4, 4, 2}, kit["white"]);
    img.fill({r / 2 + 1, 6, 2, 2}, kit["white"]);
    const Image text = letters(kit, word, unit, {kit["white"], kit["white"], kit["white"], kit["silver1"], kit["silver1"], kit["silver2"]},
                               kit["ink"], kit[col.deep], unit >= 3 ? 2 : 1);
    img.draw(text, (w - text.width()) / 2 + 1, (faceH - (text.height() - unit)) / 2 + 1);
    return img;
}

Image paintLogo(const ArtKit& kit) {
    Image img(277, 40);
    const int unit = 5;
    const Image word = letters(kit, "ZARBIX", unit,
                               {kit["white"], kit["yellow"], kit["yellow"], kit["gold"], kit["gold"], kit["goldDark"]},
                               kit["ink"], kit["redDark"], 3);
    const int x = (img.width() - word.width()) / 2, y = img.height() - word.height();
    img.draw(word, x, y);
    // The crown of the game sits on the "I" (after Z, A, R and B, each 6 units, and 4 gaps).
    const Image crown = kit.sprite("crown").scaled(2, 1);
    const int iLeft = x + 1 + unit * (4 * 6 + 4);
    img.draw(crown, iLeft + (unit * 4 - crown.width()) / 2, 0);
    // A four-pointed sparkle either side of the word.
    Image sparkles(img.width(), img.height());
    for (int cx : {x - 16, x + word.width() + 14}) {
        const int cy = y + 16;
        for (int i = -5; i <= 5; ++i) {
            const int a = i < 0 ? -i : i;
            sparkles.set(cx + i, cy, a <= 1 ? kit["white"] : kit["yellow"]);
            sparkles.set(cx, cy + i, a <= 1 ? kit["white"] : kit["yellow"]);
        }
        sparkles.fill({cx - 1, cy - 1, 3, 3}, kit["white"]);
    }
    outline(sparkles, kit["ink"]);
    img.draw(sparkles, 0, 0);
    return img;
}

Image paintGameOverTitle(const ArtKit& kit) {
    Image img(264, 26);
    const Image word = letters(kit, "GAME OVER", 3,
                               {kit["yellow"], kit["orange"], kit["orange"], kit["red"], kit["red"], kit["redDark"]},
                               kit["ink"], kit["redDark"], 3);
    img.draw(word, (img.width() - word.width()) / 2, (img.height() - word.height() + 3) / 2);
    // A light edge so the title reads on the dark dimmer too.
    Image lit(img.width(), img.height());
    lit.draw(img, 0, 0);
    outline(lit, kit["purpleDark"]);
    return lit;
}

}  // namespace assetgen
