// The castles on the horizon: the small one, and the big one the castle upgrade buys. Built
// from stone walls with battlements, round-roofed towers with flags, a gate and windows.
#include <algorithm>
#include <vector>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

// Builds a castle up on one canvas. Walls, towers and gates are each painted and outlined on a
// full-size layer of their own and then laid over what is there, so the ink line runs round each
// part and later calls cover earlier ones. The kit is held by reference and must outlive the
// Mason.
class Mason {
public:
    Mason(const ArtKit& kit, int w, int h) : kit_(kit), img_(w, h) {}

    // A block of stone with battlements along its top, brick joints and an ink outline.
    void wall(Rect r, int merlon = 5) {
        Image m(img_.width(), img_.height());
        // The body starts four rows down, which leaves the top four rows of the rectangle to the
        // merlons alone.
        m.fill({r.x, r.y + 4, r.w, r.h - 4}, kMask);
        // The step of merlon * 2 - 1 leaves gaps one pixel narrower than a merlon: 5 gives a step
        // of 9 and gaps of 4.
        for (int x = r.x; x + merlon <= r.x + r.w; x += merlon * 2 - 1) m.fill({x, r.y, merlon, 4}, kMask);
        // A last merlon is set flush with the right end, since the step seldom lands there. A wall
        // 20 wide at x = 4 gets merlons at 4 and 13 from the loop, and this one at 19.
        m.fill({r.x + r.w - merlon, r.y, merlon, 4}, kMask);
        Image stone = shade(m, kit_["silver1"], kit_["silver2"], kit_["silver3"]);
        // Bricks: a joint line every five rows, vertical joints staggered.
        for (int y = r.y + 8; y < r.y + r.h - 1; y += 5)
            for (int x = r.x + 1; x < r.x + r.w - 1; ++x) {
                if (!m.opaque(x, y)) continue;
                // Only the base tone is darkened, so the light and dark edges that shade() gave
                // the stone stay whole.
                if (stone.at(x, y) == kit_["silver2"]) stone.at(x, y) = kit_["silver3"];
                // Each row shifts the joints by 4 in a cycle of 9. Row 1 has them 5, 14, ...
                // pixels from the left end, row 2 at 1, 10, ... and row 3 at 6, 15, ...
                const int row = (y - r.y) / 5;
                for (int j = 1; j < 5; ++j)
                    if ((x - r.x + row * 4) % 9 == 0 && m.opaque(x, y + j) && stone.at(x, y + j) == kit_["silver2"])
                        stone.at(x, y + j) = kit_["silver3"];
            }
        outline(stone, kit_["ink"]);
        img_.draw(stone, 0, 0);
    }

    // A tower: a wall of width w with a pointed roof of height roofH and a flag on top.
    void tower(int x, int y, int w, int h, int roofH, const char* roof, const char* roofDark, const char* flag) {
        wall({x, y, w, h});
        Image m(img_.width(), img_.height());
        // The eaves overhang the wall by two pixels on both sides and reach two rows into the
        // battlements, so the roof must be drawn after the wall.
        fillPolygon(m, {{x - 2.0, y + 2.0}, {x + w + 2.0, y + 2.0}, {x + w / 2.0, y - roofH + 0.0}}, kMask);
        Image r = shade(m, kit_["redLight"], kit_[roof], kit_[roofDark]);
        // Shingle rows.
        for (int yy = y - roofH + 4; yy < y + 2; yy += 4)
            for (int xx = 0; xx < img_.width(); ++xx)
                if (m.opaque(xx, yy) && r.at(xx, yy) == kit_[roof]) r.at(xx, yy) = kit_[roofDark];
        outline(r, kit_["ink"]);
        img_.draw(r, 0, 0);
        // Flag pole and pennant.
        const int px = x + w / 2, top = y - roofH - 9;
        // The pole's nine rows end just above the roof's tip: with y = 44 and roofH = 30 it fills
        // rows 5 to 13 and the tip is at 14.
        img_.fill({px, top, 1, 9}, kit_["ink"]);
        Image f(img_.width(), img_.height());
        fillPolygon(f, {{px + 1.0, top + 0.0}, {px + 9.0, top + 2.5}, {px + 1.0, top + 5.0}}, kit_[flag]);
        outline(f, kit_["ink"]);
        img_.draw(f, 0, 0);
    }

    // Paints straight onto the canvas, with x and y as the top left corner of a 4 by 7 frame, so
    // the wall behind must already be there.
    void window(int x, int y, bool lit) {
        img_.fill({x, y, 4, 7}, kit_["ink"]);
        img_.fill({x + 1, y + 1, 2, 5}, lit ? kit_["yellow"] : kit_["navy"]);
        img_.set(x, y, {});
        img_.set(x + 3, y, {});
        img_.set(x + 1, y, kit_["ink"]);
        img_.set(x + 2, y, kit_["ink"]);
    }

    void gate(int cx, int bottom, int w, int h) {
        Image m(img_.width(), img_.height());
        // The shape is made w / 2 taller than the gate so that its lower rounded corners fall
        // below bottom, where the next line cuts them off. What is left has an arched top and a
        // straight foot.
        fillRoundRect(m, {cx - w / 2, bottom - h, w, h + w / 2}, w / 2, kMask);
        m.fill({0, bottom, img_.width(), img_.height() - bottom}, {});
        Image g = silhouette(m, kit_["brownDark"]);
        for (int x = cx - w / 2 + 2; x < cx + w / 2; x += 3)
            for (int y = bottom - h; y < bottom; ++y)
                if (m.opaque(x, y)) g.at(x, y) = kit_["brown"];
        for (int y = bottom - h + 4; y < bottom; y += 4)
            for (int x = cx - w / 2; x < cx + w / 2; ++x)
                if (m.opaque(x, y)) g.at(x, y) = kit_["brown"];
        outline(g, kit_["ink"]);
        img_.draw(g, 0, 0);
    }

    // Moves the canvas out, so this has to be the last call on a Mason.
    Image take() { return std::move(img_); }

private:
    const ArtKit& kit_;
    Image img_;
};

// A castle as a plan: what to build, back to front.
struct Tower {
    // x and y are the top left corner of the stone wall; the roof and flag rise above y, so a plan
    // needs room for them over the tower.
    int x, y, w, h, roofH;
    const char *roof, *roofDark, *flag;
};
struct Window {
    int x, y;
    bool lit;
};
struct Plan {
    int w, h;
    std::vector<Tower> backTowers;
    std::vector<Rect> walls;  // drawn over the back towers
    std::vector<Tower> frontTowers;
    // gateX is the middle of the gate, not its left edge.
    int gateX, gateW;
    std::vector<Window> windows;
};

// The order is the depth: each step covers the one before, and the gate and windows come last
// because they sit on finished stone.
Image build(const ArtKit& kit, const Plan& plan) {
    Mason m(kit, plan.w, plan.h);
    for (const Tower& t : plan.backTowers) m.tower(t.x, t.y, t.w, t.h, t.roofH, t.roof, t.roofDark, t.flag);
    // Low walls get narrower merlons, as the 14-row parapet of the upgraded castle does.
    for (const Rect& r : plan.walls) m.wall(r, r.h < 20 ? 4 : 5);
    for (const Tower& t : plan.frontTowers) m.tower(t.x, t.y, t.w, t.h, t.roofH, t.roof, t.roofDark, t.flag);
    // The gate is as high as it is wide, and it stops one row above the canvas edge to leave that
    // row for the ink line.
    m.gate(plan.gateX, plan.h - 1, plan.gateW, plan.gateW);
    for (const Window& wdw : plan.windows) m.window(wdw.x, wdw.y, wdw.lit);
    return m.take();
}

}  // namespace

Image paintCastle(const ArtKit& kit, bool big) {
    // Every part stands on the same ground line: y + h is 98 for the towers and the wall, one row
    // short of the canvas height, which the outline needs. Keep that sum when moving a part.
    static const Plan small{106, 99,
                            {{41, 30, 24, 68, 22, "red", "redDark", "yellow"}},
                            {{16, 56, 74, 42}},
                            {{4, 44, 20, 54, 17, "purple", "purpleDark", "pink"}, {82, 44, 20, 54, 17, "purple", "purpleDark", "pink"}},
                            53, 16,
                            {{51, 38, true}, {12, 56, false}, {90, 56, false}, {30, 70, true}, {73, 70, true}}};
    // Same width as the small castle, but 75 rows taller. Here y + h is 173 for all parts but the
    // second wall, a parapet across the middle tower that ends at row 92.
    static const Plan upgraded{106, 174,
                               {{40, 44, 26, 129, 30, "red", "redDark", "yellow"},
                                {22, 84, 18, 89, 16, "purple", "purpleDark", "pink"},
                                {66, 84, 18, 89, 16, "purple", "purpleDark", "pink"}},
                               {{12, 122, 82, 51}, {34, 78, 38, 14}},
                               {{2, 110, 18, 63, 15, "red", "redDark", "pink"}, {86, 110, 18, 63, 15, "red", "redDark", "pink"}},
                               53, 18,
                               {{51, 56, true}, {51, 100, false}, {29, 100, true}, {73, 100, false}, {9, 126, true},
                                {93, 126, true}, {28, 138, false}, {75, 138, false}}};
    return build(kit, big ? upgraded : small);
}

Image paintStoreCastle(const ArtKit& kit) {
    // There are no separate walls: the gate at 32 is centred on the middle tower, which spans 17
    // to 46. The side towers come after it and overlap it by one pixel each.
    static const Plan keep{64, 104,
                           {},
                           {},
                           {{17, 34, 30, 69, 24, "red", "redDark", "yellow"}, {2, 66, 16, 37, 13, "purple", "purpleDark", "pink"},
                            {46, 66, 16, 37, 13, "purple", "purpleDark", "pink"}},
                           32, 14,
                           {{30, 46, true}, {30, 64, true}, {8, 76, true}, {52, 76, true}}};
    return build(kit, keep);
}

}  // namespace assetgen
