// The ogre who throws the ads: painted from round shapes (head, belly, arms), each lit and
// outlined, with his face from the grid parts "ogreFace" and "ogreFaceDown".
#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

Image limb(int w, int h, double x0, double y0, double x1, double y1, double r, double fistR) {
    Image m(w, h);
    strokeLine(m, x0, y0, x1, y1, r, kMask);
    fillCircle(m, x1, y1, fistR, kMask);
    return m;
}

// Head with ears and a tuft of hair, centred at (cx, cy).
void drawHead(const ArtKit& kit, Image& img, double cx, double cy, const std::string& face) {
    Image ears(img.width(), img.height());
    fillEllipse(ears, cx - 12.5, cy + 1, 3.5, 4.5, kMask);
    fillEllipse(ears, cx + 12.5, cy + 1, 3.5, 4.5, kMask);
    img.draw(inked(kit, ears, "ogreLight", "ogre", "ogreDark"), 0, 0);
    Image head(img.width(), img.height());
    fillEllipse(head, cx, cy, 12, 11, kMask);
    fillEllipse(head, cx, cy + 6, 11, 6, kMask);  // a heavy jaw
    img.draw(inked(kit, head, "ogreLight", "ogre", "ogreDark", 2), 0, 0);
    // Three stiff hairs on top.
    const Rgba hair = kit["brownDark"];
    for (int i = -1; i <= 1; ++i) drawLine(img, static_cast<int>(cx) + i * 2, static_cast<int>(cy) - 11,
                                           static_cast<int>(cx) + i * 3, static_cast<int>(cy) - 14, hair);
    const Image& f = kit.sprite(face);
    img.draw(f, static_cast<int>(cx) - f.width() / 2, static_cast<int>(cy) - 5);
}

// Belly in a brown vest, centred at (cx, cy).
void drawBody(const ArtKit& kit, Image& img, double cx, double cy) {
    Image body(img.width(), img.height());
    fillEllipse(body, cx, cy, 13, 11, kMask);
    Image lit = shade(body, kit["ogreLight"], kit["ogre"], kit["ogreDark"], 2);
    // The vest: two brown panels over the sides of the belly, a belt below.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!body.opaque(x, y)) continue;
            const double dx = x + 0.5 - cx;
            if (dx < -4.5 - (y - cy) * 0.25 || dx > 4.5 + (y - cy) * 0.25)
                lit.at(x, y) = dx < 0 ? kit["tan"] : kit["brown"];
            if (y >= cy + 6 && y <= cy + 7) lit.at(x, y) = kit["brownDark"];
        }
    lit.set(static_cast<int>(cx), static_cast<int>(cy) + 6, kit["gold"]);
    outline(lit, kit["ink"]);
    img.draw(lit, 0, 0);
}

}  // namespace

Image paintOgreThrowing(const ArtKit& kit) {
    Image img(52, 46);
    // Both arms flung up and out, fists ready to hurl the next ad.
    img.draw(inked(kit, limb(52, 46, 16, 30, 6, 8, 3.2, 4.5), "ogreLight", "ogre", "ogreDark"), 0, 0);
    img.draw(inked(kit, limb(52, 46, 36, 30, 46, 8, 3.2, 4.5), "ogreLight", "ogre", "ogreDark"), 0, 0);
    drawBody(kit, img, 26, 35);
    drawHead(kit, img, 26, 17, "ogreFace");
    return img;
}

Image paintOgreStanding(const ArtKit& kit) {
    Image img(44, 54);
    // Short, thick legs with big feet.
    Image legs(44, 54);
    legs.fill({13, 40, 7, 9}, kMask);
    legs.fill({24, 40, 7, 9}, kMask);
    img.draw(inked(kit, legs, "ogre", "ogreDark", "ogreDark"), 0, 0);
    Image feet(44, 54);
    fillEllipse(feet, 15.5, 50.5, 5.5, 2.6, kMask);
    fillEllipse(feet, 28.5, 50.5, 5.5, 2.6, kMask);
    img.draw(inked(kit, feet, "tan", "brown", "brownDark"), 0, 0);
    // Arms hanging, fists at the hips.
    img.draw(inked(kit, limb(44, 54, 10, 27, 6, 40, 3.2, 4.2), "ogreLight", "ogre", "ogreDark"), 0, 0);
    img.draw(inked(kit, limb(44, 54, 34, 27, 38, 40, 3.2, 4.2), "ogreLight", "ogre", "ogreDark"), 0, 0);
    drawBody(kit, img, 22, 34);
    drawHead(kit, img, 22, 16, "ogreFaceDown");
    return img;
}

}  // namespace assetgen
