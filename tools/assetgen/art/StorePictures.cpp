// The coin store's item pictures, each painted at the size the store shows it, and the
// picture the share overlay posts (with room near its bottom for the player's score line).
#include <cmath>
#include <cstdint>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

// Paints pictures from back to front on a clear canvas. A part usually starts as a white mask, is
// lit by shade() or coloured by hand, gets its ink outline on an image of its own, and is then
// drawn over what is already there, so the order of the draw calls decides what hides what. The
// small helpers for sweets, gems and sparkles draw into the caller's image; the item painters
// built on them return a finished picture. paintStorePictures() runs those painters and names the
// results, while paintShareGraphic() composes a whole scene from other painters and enlarged
// sprites.
const double kPi = 3.14159265358979;

// Takes the image by value, so the caller's own stays without ink and a freshly shaded part can be
// outlined and drawn in one expression.
Image withOutline(Image img, const ArtKit& kit) {
    outline(img, kit["ink"]);
    return img;
}

// A wrapped sweet: a round body with a candy-cane swirl and two pleated wrapper ends.
void candy(const ArtKit& kit, Image& img, double cx, double cy, double rx, double ry, double wing, const char* a,
           const char* b) {
    // The wrapper ends are mirror images, with side giving the direction. They go down before the
    // body so that it covers their inner ends.
    for (int side : {-1, 1}) {
        Image wrap(img.width(), img.height());
        // The wing starts 3 pixels inside the body, which leaves no gap at the join. With cx 64,
        // rx 30 and wing 31, the right wing runs from x 91 to 125 and the left from 37 to 3.
        const double x0 = cx + side * (rx - 3), x1 = cx + side * (rx + wing);
        // The middle point of the outer edge is pulled 3 pixels back towards the body, giving the
        // paper a notched end.
        fillPolygon(wrap, {{x0, cy - 3}, {x1, cy - ry * 0.95}, {x1 - side * 3, cy}, {x1, cy + ry * 0.95}, {x0, cy + 3}}, kMask);
        Image w = shade(wrap, kit["white"], kit["pinkLight"], kit["pink"]);
        // Three pairs of pleats fan out from the knot, ending a quarter, a half and three quarters
        // of the way along the wing and spreading in the same proportion.
        for (int i = 1; i < 4; ++i) {
            const double fx = x0 + (x1 - x0) * i / 4.0;
            drawLine(w, static_cast<int>(x0), static_cast<int>(cy), static_cast<int>(fx),
                     static_cast<int>(cy - ry * 0.9 * i / 4.0), kit["pink"]);
            drawLine(w, static_cast<int>(x0), static_cast<int>(cy), static_cast<int>(fx),
                     static_cast<int>(cy + ry * 0.9 * i / 4.0), kit["pink"]);
        }
        img.draw(withOutline(w, kit), 0, 0);
    }
    Image body(img.width(), img.height());
    fillEllipse(body, cx, cy, rx, ry, kMask);
    Image sweet(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!body.opaque(x, y)) continue;
            // Dividing by the radii turns the ellipse into a unit circle, so the stripes follow
            // its shape; dist runs from 0 in the middle to about 1 at the edge.
            const double ang = std::atan2((y - cy) / ry, (x - cx) / rx), dist = std::hypot((x - cx) / rx, (y - cy) / ry);
            // The stripe pair repeats every 72 degrees, five times round, so no seam shows where
            // atan2 jumps from pi to -pi. Adding dist * 3.2 twists the stripes into a swirl. The 4
            // * kPi keeps the value positive, since fmod of a negative number is negative and
            // would always pick colour a.
            const double swirl = std::fmod(ang + dist * 3.2 + 4 * kPi, kPi / 2.5);
            sweet.at(x, y) = swirl < kPi / 5 ? kit[a] : kit[b];
        }
    rim(sweet, body, 1, 1, kit["purpleDark"]);
    rim(sweet, body, -1, -1, kit["white"]);
    fillEllipse(sweet, cx - rx * 0.45, cy - ry * 0.45, rx * 0.18, ry * 0.12, kit["white"]);
    img.draw(withOutline(sweet, kit), 0, 0);
}

// A faceted gem: a polygon outline and an inner table, each facet its own shade.
void gem(const ArtKit& kit, Image& img, const std::vector<Point>& outer, const std::vector<Point>& inner,
         const std::vector<const char*>& facetColours, const char* table) {
    // Facet i lies between side i of the outer ring and side i of the inner one. Both rings
    // therefore need the same number of points, in the same direction and from the same corner; a
    // shorter inner ring would be read past its end.
    Image all(img.width(), img.height());
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        // The colours start again when there are fewer of them than facets, but the list must not
        // be empty.
        fillPolygon(all, {outer[i], outer[j], inner[j], inner[i]}, kit[facetColours[i % facetColours.size()]]);
    }
    fillPolygon(all, inner, kit[table]);
    // Facet edges, a shade lighter than ink.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        drawLine(all, static_cast<int>(outer[i].x), static_cast<int>(outer[i].y), static_cast<int>(inner[i].x),
                 static_cast<int>(inner[i].y), kit["white"].withAlpha(0.55));
        drawLine(all, static_cast<int>(inner[i].x), static_cast<int>(inner[i].y), static_cast<int>(inner[j].x),
                 static_cast<int>(inner[j].y), kit["white"].withAlpha(0.55));
    }
    img.draw(withOutline(all, kit), 0, 0);
}

// A plus sign with arms of r pixels, white in the middle and yellow at the tips. The division is
// in whole numbers: for r = 5 the white reaches 1 pixel from the centre and the yellow covers 2 to
// 5. It gets no ink, so it is drawn after the outlined parts.
void sparkle(const ArtKit& kit, Image& img, int x, int y, int r) {
    for (int i = -r; i <= r; ++i) {
        img.set(x + i, y, std::abs(i) <= r / 3 ? kit["white"] : kit["yellow"]);
        img.set(x, y + i, std::abs(i) <= r / 3 ? kit["white"] : kit["yellow"]);
    }
}

Image storeCandy(const ArtKit& kit) {
    Image img(129, 56);
    candy(kit, img, 64, 28, 30, 22, 31, "purple", "white");
    sparkle(kit, img, 100, 8, 3);
    return img;
}

Image storeCandyUnlimited(const ArtKit& kit) {
    Image img(111, 83);
    // A glass jar crammed with sweets, its lid on, an infinity label on the front.
    Image jar(111, 83);
    fillRoundRect(jar, {22, 16, 67, 65}, 12, kMask);
    // The glass is half clear and the sweets are drawn onto it, so the jar becomes one image that
    // is outlined once.
    Image glass = silhouette(jar, kit["aqua"].withAlpha(0.55));
    static const char* kinds[] = {"purple", "pink", "orange", "green", "red", "blueLight"};
    for (int i = 0; i < 26; ++i) {
        // Scatters the sweets without a random source. 37 and 52 share no factor, so the 26
        // columns all differ; rows of five rise by 10 pixels, and odd sweets sit 4 higher. Sweet 0
        // lands at (30, 72), sweet 1 at (67, 68) and sweet 25 at (71, 18).
        const double x = 30 + (i * 37) % 52, y = 72 - (i / 5) * 10 - (i % 2) * 4;
        Image s(111, 83);
        fillCircle(s, x, y, 5.5, kMask);
        Image sweet = shade(s, kit["white"], kit[kinds[i % 6]], kit["purpleDark"]);
        // Cuts off what sticks out of the jar before outlining, so that the ink follows the cut
        // edge.
        for (int yy = 0; yy < 83; ++yy)
            for (int xx = 0; xx < 111; ++xx)
                if (!jar.opaque(xx, yy)) sweet.at(xx, yy) = {};
        outline(sweet, kit["purpleDark"]);
        // The second cut removes any ink that the outline has put outside the glass.
        for (int yy = 0; yy < 83; ++yy)
            for (int xx = 0; xx < 111; ++xx)
                if (!jar.opaque(xx, yy)) sweet.at(xx, yy) = {};
        glass.draw(sweet, 0, 0);
    }
    rim(glass, jar, -2, 0, kit["white"].withAlpha(0.8));
    img.draw(withOutline(glass, kit), 0, 0);
    // The lid covers y 4 to 17 and the jar begins at 16, so the two overlap and the lid has to
    // come later.
    Image lid(111, 83);
    fillRoundRect(lid, {18, 4, 75, 14}, 4, kMask);
    img.draw(withOutline(shade(lid, kit["redLight"], kit["red"], kit["redDark"], 2), kit), 0, 0);
    // The label: a cream tag with the sign for "no end".
    Image tag(111, 83);
    fillRoundRect(tag, {36, 38, 39, 22}, 4, kMask);
    Image t = withOutline(shade(tag, kit["white"], kit["cream"], kit["parchDark"]), kit);
    // Traces a lying figure eight with a 3 x 3 brush. x swings 11 either side of 55.5, but y only
    // 3 either side of 49, as sin * cos peaks at one half. A step moves the brush by little more
    // than a tenth of a pixel, so the line has no gaps.
    for (double a = 0; a < 2 * kPi; a += 0.01) {
        const double x = 55.5 + 11 * std::sin(a), y = 49 + 6 * std::sin(a) * std::cos(a);
        t.fill({static_cast<int>(x) - 1, static_cast<int>(y) - 1, 3, 3}, kit["purple"]);
    }
    img.draw(t, 0, 0);
    return img;
}

Image storeBubble(const ArtKit& kit) {
    Image img(90, 90);
    const Image knight = kit.sprite("playerIdle1").scaled(2, 1);
    img.draw(knight, (90 - knight.width()) / 2 + 2, 90 - knight.height() - 2);
    // The film goes over the knight, so he is seen through it.
    img.draw(paintBubbleFilm(kit, 90, 90, 43, 42, 1), 0, -1);
    return img;
}

Image storeCoin(const ArtKit& kit, const std::string& value, const char* light, const char* base, const char* dark,
                const char* digitColour, const char* digitEdge) {
    const Image digits = letters(kit, value, 4, {kit[digitColour]}, kit[digitEdge], kit[digitEdge], 2);
    // Cropping to the painted pixels drops the blank margin of the lettering, which would
    // otherwise push the number off the middle of the coin.
    Image img = paintMedal(kit, 92, light, base, dark, digits.crop(digits.opaqueBounds()));
    Image out(94, 94);
    out.draw(img, 1, 1);
    sparkle(kit, out, 76, 16, 4);
    return out;
}

Image storeRuby(const ArtKit& kit) {
    Image img(94, 115);
    // Both rings start at the top corner and go round the same way, as gem() needs; the six
    // colours give one to each facet.
    gem(kit, img, {{47, 3}, {90, 30}, {90, 85}, {47, 112}, {4, 85}, {4, 30}},
        {{47, 30}, {68, 42}, {68, 73}, {47, 85}, {26, 73}, {26, 42}},
        {"redLight", "red", "redDark", "magenta", "redDark", "red"}, "red");
    // A glint on the table, painted straight onto the finished gem so that it lies over the facet
    // lines and has no outline.
    fillPolygon(img, {{34, 40}, {46, 33}, {40, 50}}, kit["redLight"]);
    sparkle(kit, img, 22, 22, 5);
    sparkle(kit, img, 74, 94, 3);
    return img;
}

Image storeDiamond(const ArtKit& kit) {
    Image img(94, 84);
    Image all(94, 84);
    // Crown (upper part) facets, then the pavilion below the girdle.
    const std::vector<std::pair<std::vector<Point>, const char*>> facets = {
        {{{24, 4}, {47, 4}, {35, 28}}, "aqua"},
        {{{47, 4}, {70, 4}, {59, 28}}, "aquaDeep"},
        {{{24, 4}, {35, 28}, {2, 28}}, "white"},
        {{{47, 4}, {35, 28}, {59, 28}}, "aqua"},
        {{{70, 4}, {92, 28}, {59, 28}}, "blueLight"},
        {{{2, 28}, {35, 28}, {47, 81}}, "aqua"},
        {{{35, 28}, {59, 28}, {47, 81}}, "blueLight"},
        {{{59, 28}, {92, 28}, {47, 81}}, "aquaDeep"},
    };
    // All the fills come before the lines, because a neighbour's fill would cover part of a line
    // on a shared side. Facets meet at repeated coordinates: (35, 28) appears in five of them, so
    // moving a corner means changing every copy or a gap opens.
    for (const auto& [pts, colour] : facets) fillPolygon(all, pts, kit[colour]);
    for (const auto& [pts, colour] : facets)
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            drawLine(all, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
                     kit["white"].withAlpha(0.6));
        }
    img.draw(withOutline(all, kit), 0, 0);
    sparkle(kit, img, 16, 12, 5);
    sparkle(kit, img, 66, 48, 3);
    return img;
}

Image storeJump(const ArtKit& kit) {
    Image img(105, 97);
    // Two puffs where he kicked off the ground and off the air, and the knight in his leap.
    img.draw(paintDust(kit, 3).scaled(2, 1), 2, 60);
    img.draw(paintDust(kit, 2), 44, 66);
    const Image knight = kit.sprite("playerIdle3").scaled(2, 1).flippedX();
    img.draw(knight, 14, -4);
    const Image twice = letters(kit, "x2", 3, {kit["white"], kit["yellow"], kit["yellow"], kit["gold"]}, kit["ink"], kit["redDark"], 2);
    // Placed from its right edge, so the lettering ends one pixel short of the canvas whatever its
    // width.
    img.draw(twice, 104 - twice.width(), 40);
    return img;
}

Image storeTreasure(const ArtKit& kit) {
    Image img(74, 109);
    // A heap of coins and gems spilling out of an open chest.
    const Image gold = paintCoin(kit, "coin_gold"), silver = paintCoin(kit, "coin_silver");
    const Image ruby = kit.sprite("ruby"), diamond = kit.sprite("diamond");
    // The lid, open behind the heap.
    Image lid(74, 109);
    fillRoundRect(lid, {6, 52, 62, 18}, 6, kMask);
    img.draw(withOutline(shade(lid, kit["tan"], kit["brown"], kit["brownDark"], 2), kit), 0, 0);
    // Each entry is x, y and kind: 0 gold, 1 silver, 2 ruby, and anything else a diamond. Later
    // pieces lie over earlier ones, so the list builds the heap from the back.
    static const int heap[][3] = {{26, 4, 0}, {14, 14, 1}, {38, 12, 0}, {8, 28, 0}, {26, 24, 2}, {46, 26, 1},
                                  {2, 42, 1}, {18, 38, 0}, {34, 36, 3}, {50, 40, 0}, {10, 52, 0}, {28, 50, 1}, {44, 52, 0}};
    for (const auto& c : heap) {
        const Image& piece = c[2] == 0 ? gold : c[2] == 1 ? silver : c[2] == 2 ? ruby : diamond;
        img.draw(piece, c[0], c[1]);
    }
    // The chest: planks with gold bands and a lock.
    Image chest(74, 109);
    // The front of the chest is drawn after the heap and hides whatever hangs below y 68, which
    // makes the treasure seem to sit inside.
    chest.fill({3, 68, 68, 38}, kMask);
    Image box = shade(chest, kit["tan"], kit["brown"], kit["brownDark"], 2);
    // Plank joints at y 78, 87, 96 and 105. The gold goes on afterwards and covers them where they
    // cross, with the keyhole last on top of the lock.
    for (int y = 78; y < 106; y += 9) box.fill({4, y, 66, 1}, kit["brownDark"]);
    for (int x : {9, 61}) box.fill({x, 68, 4, 38}, kit["gold"]);
    box.fill({3, 68, 68, 4}, kit["gold"]);
    box.fill({32, 74, 10, 11}, kit["gold"]);
    box.fill({36, 78, 2, 4}, kit["ink"]);
    img.draw(withOutline(box, kit), 0, 0);
    sparkle(kit, img, 60, 10, 4);
    sparkle(kit, img, 8, 20, 3);
    return img;
}

Image storePrincess(const ArtKit& kit) {
    Image img(68, 74);
    const Image heart = kit.sprite("heartBig").scaled(5, 1);
    img.draw(heart, (68 - heart.width()) / 2, 2);
    // The crop skips the top 5 rows of the sprite. The 32 x 37 piece doubles to 64 x 74, which
    // fills the height of the canvas and leaves 2 pixels on either side.
    const Image p = kit.sprite("princessTitle").crop({0, 5, 32, 37}).scaled(2, 1);
    img.draw(p, 2, 0);
    return img;
}

}  // namespace

Image paintShareGraphic(const ArtKit& kit) {
    const int w = 512, h = 420, ground = 318;
    Image img(w, h);
    ditherBands(img, {0, 0, w, ground}, {kit["skyDeep"], kit["sky"], kit["sky"], kit["aqua"]});
    img.draw(paintSkyCloud(kit, 3), 12, 70);
    img.draw(paintSkyCloud(kit, 1), 390, 112);
    img.draw(paintSkyCloud(kit, 2), 300, 58);
    // The castle is 174 high and starts at 148, so its foot reaches 322, below the top of the
    // grass at 314. The grass is drawn next and buries it.
    img.draw(paintCastle(kit, true), (w - 106) / 2, ground - 170);
    const Image grass = paintGrass(kit);
    img.draw(grass, 0, ground - 4);
    // One grass tile is 320 wide, so a second is needed to fill 512; the rest runs off the right
    // side, and the last 19 rows run off the bottom.
    img.draw(grass, 320, ground - 4);
    // 415 is used as the width of the enlarged logo for centring, so it must be changed along with
    // the logo's size.
    img.draw(paintLogo(kit).scaled(3, 2), (w - 415) / 2, 8);
    // The crowned knight on his pile of coins, the princess beside him.
    const Image gold = paintCoin(kit, "coin_gold").scaled(2, 1);
    static const int pile[][2] = {{96, 286}, {136, 290}, {176, 288}, {116, 266}, {156, 268}, {136, 248}, {76, 300}, {196, 302}};
    const Image knight = kit.sprite("playerIdleCrown1").scaled(3, 1).flippedX();
    for (const auto& c : pile) img.draw(gold, c[0], c[1]);
    // The knight comes after the coins and stands in front of them. 40 counts as his height before
    // enlarging, which puts his feet at y 266, 18 pixels into the topmost coin at 248.
    img.draw(knight, 112, 248 - 40 * 3 + 18);
    const Image princess = kit.sprite("princessTitle").scaled(3, 1);
    img.draw(princess, 300, ground - 36 * 3 + 6);
    img.draw(kit.sprite("heartSmall").scaled(3, 1), 262, 150);
    // The ribbon for the line "i collected ... coins", centred 16 points above the bottom.
    Image band(w, h);
    band.fill({4, h - 38, w - 8, 36}, kMask);
    Image ribbon = shade(band, kit["cream"], kit["parchment"], kit["parchDark"], 2);
    // Two thin rules, 4 pixels in from the ribbon's edges on all sides.
    for (int x = 8; x < w - 8; ++x) {
        ribbon.set(x, h - 34, kit["parchDark"]);
        ribbon.set(x, h - 7, kit["parchDark"]);
    }
    img.draw(withOutline(ribbon, kit), 0, 0);
    return img;
}

std::vector<NamedImage> paintStorePictures(const ArtKit& kit) {
    // The elements of a braced list are const, so the pictures are copied into the vector here.
    return {
        {"storeCandy", storeCandy(kit)},
        {"storeCandyUnlimited", storeCandyUnlimited(kit)},
        {"storeBubble", storeBubble(kit)},
        {"storeNickel", storeCoin(kit, "5", "white", "silver2", "silver3", "silver1", "silver4")},
        {"storeDime", storeCoin(kit, "10", "purpleLight", "purple", "purpleDark", "purpleLight", "purpleDeep")},
        {"storeRuby", storeRuby(kit)},
        {"storeDiamond", storeDiamond(kit)},
        {"storeJump", storeJump(kit)},
        {"storeTreasure", storeTreasure(kit)},
        {"storeCastle", paintStoreCastle(kit)},
        {"storePrincess", storePrincess(kit)},
    };
}

}  // namespace assetgen
