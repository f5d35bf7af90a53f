// Coins, menu icons, touch buttons, share icons and the pow block: round and square shapes
// painted here, with the emblems and pictograms of assets/art/sprites/items.txt on them.
#include <algorithm>
#include <cmath>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

// Palette colour names, looked up in the kit only when a coin is painted.
struct Metal {
    const char *light, *base, *dark, *deep;
};
const Metal kGoldMetal{"yellow", "gold", "goldDark", "bronze"};
const Metal kSilverMetal{"white", "silver2", "silver3", "silver4"};
const Metal kPurpleMetal{"purpleLight", "purple", "purpleDark", "purpleDeep"};

// The canvas is taken by value, so the caller's image stays as it was unless moved in. An odd
// remainder goes to the right and bottom: a piece 7 wide on 22 has 7 pixels before it and 8 after.
// A positive dy moves the piece down.
Image centred(Image canvas, const Image& piece, int dy = 0) {
    canvas.draw(piece, (canvas.width() - piece.width()) / 2, (canvas.height() - piece.height()) / 2 + dy);
    return canvas;
}

Image coin(const ArtKit& kit, int size, const Metal& m, const Image& emblem) {
    return paintMedal(kit, size, m.light, m.base, m.dark, emblem);
}

// Gives the emblem of a numbered coin, cut to its outlined pixels so that centring goes by the
// visible digits.
Image digits(const ArtKit& kit, const std::string& text, const std::string& colour, const std::string& edge) {
    TextStyle s;
    s.unit = 1;
    s.ink = kit[colour];
    Image ink = kit.font.render(text, s);
    Image out(ink.width() + 2, ink.height() + 2);
    out.draw(ink, 1, 1);
    outline(out, kit[edge]);
    // The glyph box keeps an empty row above and below the digits; drop them.
    return out.crop(out.opaqueBounds());
}

// A round touch button: a white disc with a dark ring and a pictogram.
Image touchButton(const ArtKit& kit, const std::vector<Point>& arrow) {
    // The arrow's points are in the coordinates of this 46-pixel square, whose centre is (23, 23).
    const int size = 46;
    Image disc(size, size);
    fillCircle(disc, 23, 23, 21, kMask);
    Image img = shade(disc, kit["white"], kit["silver1"], kit["silver2"], 2);
    Image ring(size, size);
    fillCircle(ring, 23, 23, 21, kMask);
    rim(img, ring, 2, 2, kit["silver3"]);
    fillPolygon(img, arrow, kit["navy"]);
    outline(img, kit["ink"]);
    // The larger canvas makes room for a second outline around the first, which gives a dark ring
    // two pixels thick.
    Image out(size + 2, size + 2);
    out.draw(img, 1, 1);
    outline(out, kit["ink"]);
    return out;
}

// The 26-pixel tile sits in a canvas of 28, leaving the margin for the outline that callers add
// once the emblem is on.
Image roundTile(const ArtKit& kit, const char* light, const char* base, const char* dark) {
    Image tile(26, 26);
    fillRoundRect(tile, {0, 0, 26, 26}, 6, kMask);
    Image img = shade(tile, kit[light], kit[base], kit[dark], 2);
    Image out(28, 28);
    out.draw(img, 1, 1);
    return out;
}

}  // namespace

// For a coin of 22 the disc has radius 10, the rim is 2 wide and the inner face has radius 7. The
// radius stays one short of half the size so that the outline fits.
Image paintMedal(const ArtKit& kit, int size, const char* light, const char* base, const char* dark, const Image& emblem) {
    // A lit disc with a raised rim and the emblem in the middle; rims grow with the size.
    const double c = size / 2.0, r = c - 1;
    const int rimW = std::max(1, size / 11), inset = std::max(2, size / 7);
    Image disc(size, size);
    fillCircle(disc, c, c, r, kMask);
    Image img = shade(disc, kit[light], kit[base], kit[dark], rimW);
    // Smaller discs have no room for an inner face, so the 14-pixel HUD coin stays plain.
    if (size >= 16) {
        Image face(size, size);
        fillCircle(face, c, c, r - inset, kMask);
        // Light and dark are swapped against the disc, so the face looks sunk in and the rim
        // raised.
        img.draw(shade(face, kit[dark], kit[base], kit[light], std::max(1, rimW / 2)), 0, 0);
    }
    img = centred(img, emblem);
    // A glint on the upper left.
    const int gx = static_cast<int>(c - r * 0.55), gy = static_cast<int>(c - r * 0.5), g = std::max(1, size / 22);
    // The glint is two squares stepping up to the right, drawn after the emblem so that it stays
    // on top.
    img.fill({gx, gy, g, g}, kit["white"]);
    img.fill({gx + g, gy - g, g, g}, kit["white"]);
    outline(img, kit["ink"]);
    return img;
}

Image paintCoin(const ArtKit& kit, const std::string& kind) {
    if (kind == "coin_silver") return coin(kit, 22, kSilverMetal, digits(kit, "5", "silver4", "white"));
    if (kind == "coin_purple") return coin(kit, 22, kPurpleMetal, digits(kit, "10", "purpleLight", "purpleDeep"));
    // Small coins carry the classic upright slot instead of a number.
    Image slot(3, 7, kit["goldDark"]);
    slot.fill({0, 0, 1, 7}, kit["bronze"]);
    if (kind == "uiCoin") return coin(kit, 16, kGoldMetal, slot);
    // The slot loses a row here: 6 rows on a coin of 14 leave 4 above and 4 below, where 7 could
    // not be centred.
    if (kind == "coinHud") return coin(kit, 14, kGoldMetal, slot.crop({0, 0, 3, 6}));
    // Catches "coin_gold" and any kind not matched above.
    return coin(kit, 22, kGoldMetal, digits(kit, "1", "bronze", "yellow"));
}

Image paintGear(const ArtKit& kit) {
    const int size = 30;
    const double c = size / 2.0;
    Image mask(size, size);
    fillCircle(mask, c, c, 10, kMask);
    for (int t = 0; t < 8; ++t) {
        const double a = t * 3.14159265358979 / 4, ca = std::cos(a), sa = std::sin(a);
        // Turns a point given along and across the tooth into canvas coordinates. For t = 0,
        // at(13.5, -2.2) is (28.5, 12.8).
        auto at = [&](double along, double across) { return Point{c + ca * along - sa * across, c + sa * along + ca * across}; };
        // The roots start at 8, inside the body's radius of 10, so no gap opens between tooth and
        // body. The tips reach about 13.7 from the centre, within the 15 available.
        fillPolygon(mask, {at(8, -3), at(13.5, -2.2), at(13.5, 2.2), at(8, 3)}, kMask);
    }
    Image img = shade(mask, kit["white"], kit["silver1"], kit["silver3"], 2);
    Image hole(size, size);
    fillCircle(hole, c, c, 4, kMask);
    // The hole is cut after shading, so the shading takes no account of it, and before outlining,
    // so that its edge counts as part of the shape.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (hole.opaque(x, y)) img.at(x, y) = {};
    outline(img, kit["ink"]);
    return img;
}

// Grid sprites are returned just as they were drawn, while the painted tiles get their outline
// here, after the emblem.
Image paintIcon(const ArtKit& kit, const std::string& name) {
    if (name == "music") {
        Image img = kit.sprite("note");
        return img;
    }
    if (name == "sfx") return kit.sprite("speaker");
    if (name == "gameCenter") return kit.sprite("trophy");
    if (name == "leftArrow") return kit.sprite("arrowLeft");
    if (name == "controls_move")
        return touchButton(kit, {{15, 13}, {15, 33}, {33, 23}});
    // Rows count downwards, so the point at y = 12 makes this triangle point up.
    if (name == "controls_jump")
        return touchButton(kit, {{13, 29}, {33, 29}, {23, 12}});
    if (name == "iconTwitter") {
        Image img = roundTile(kit, "white", "blueLight", "blue");
        img = centred(img, kit.sprite("bird"), 1);
        outline(img, kit["ink"]);
        return img;
    }
    if (name == "iconFacebook") {
        Image img = roundTile(kit, "blueLight", "blue", "navy");
        TextStyle s;
        s.unit = 2;
        const Image f = kit.font.render("f", s);
        img.draw(f, 14, 6);
        outline(img, kit["ink"]);
        return img;
    }
    if (name == "pow") {
        Image block(32, 32);
        // The block keeps one pixel free on each side of the 32-pixel canvas for the outline.
        fillRoundRect(block, {1, 1, 30, 30}, 3, kMask);
        Image img = shade(block, kit["blueLight"], kit["blue"], kit["navy"], 2);
        img = centred(img, kit.sprite("powLetters"), 0);
        outline(img, kit["ink"]);
        return img;
    }
    // A name without a branch is taken as the name of a grid sprite.
    return kit.sprite(name);
}

}  // namespace assetgen
