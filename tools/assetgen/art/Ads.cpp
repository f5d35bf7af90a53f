// The ads: pop-ups and banners of the kind everybody hates, each a short looping run (blinking
// words, chasing lights, scrolling stripes, a cursor going for the button). Every frame fills
// its whole box, 32 pixels a grid square, so the game's scaling keeps the squares exact.
#include <cmath>
#include <functional>

#include "art/Painters.h"
#include "common/Paint.h"

namespace assetgen {
namespace {

// Paints the ad pictures frame by frame, in code, from the colours, font and sprites of an ArtKit.
// AdPainter supplies the shared pieces, and a free function per ad lays them out on a fresh box,
// later pieces covering earlier ones. Frame numbers start at 1, and a picture depends on nothing
// but the kit and that number, so frames can be painted in any order. The kRuns table ties an ad's
// name and frame count to its function; paintAds walks it for the sheet, while paintEndingAd
// stands outside the table and is asked for single frames.
class AdPainter {
public:
    explicit AdPainter(const ArtKit& kit) : kit_(kit) {}

    Rgba c(const char* name) const { return kit_[name]; }

    // A filled box with a one-pixel bevel and an ink border.
    Image box(int w, int h, const char* light, const char* base, const char* dark) const {
        // The whole image starts as ink and the fills begin one pixel in, which leaves the border.
        // The dark edges come last, so they win the two corners they share with the light ones,
        // top right and bottom left.
        Image img(w, h, c("ink"));
        img.fill({1, 1, w - 2, h - 2}, c(base));
        img.fill({1, 1, w - 2, 1}, c(light));
        img.fill({1, 1, 1, h - 2}, c(light));
        img.fill({1, h - 2, w - 2, 1}, c(dark));
        img.fill({w - 2, 1, 1, h - 2}, c(dark));
        return img;
    }

    // Words one pixel a font unit, outlined in `edge` (no outline when null).
    Image tiny(const std::string& text, const char* ink, const char* edge = "ink") const {
        TextStyle s;
        s.unit = 1;
        s.ink = c(ink);
        Image t = kit_.font.render(text, s);
        if (!edge) return t;
        // The margin of one pixel on every side gives the outline room. Text without an edge
        // returns above with no margin, so it is two pixels smaller each way and its glyphs sit
        // one pixel further up and left for the same position.
        Image out(t.width() + 2, t.height() + 2);
        out.draw(t, 1, 1);
        outline(out, c(edge), true);
        return out;
    }

    // Words two pixels a font unit, outlined, with a one-pixel shadow.
    Image big(const std::string& text, const char* ink, const char* shadow = "ink") const {
        return letters(kit_, text, 2, {c(ink)}, c("ink"), c(shadow), 1);
    }

    // Centres across the width only; y is the piece's top edge. An odd spare pixel goes to the
    // right: a piece 19 wide in a box of 32 starts at 13 / 2 = 6 and leaves 7 after it.
    void centre(Image& img, const Image& piece, int y, int dx = 0) const {
        img.draw(piece, (img.width() - piece.width()) / 2 + dx, y);
    }

    // A fake close box: red with a white cross, 7 x 7.
    void closeBox(Image& img, int x, int y, bool lit) const {
        img.fill({x, y, 7, 7}, c("ink"));
        img.fill({x + 1, y + 1, 5, 5}, lit ? c("redLight") : c("red"));
        for (int i = 0; i < 3; ++i) {
            img.set(x + 2 + i, y + 2 + i, c("white"));
            img.set(x + 4 - i, y + 2 + i, c("white"));
        }
    }

    // A pop-up's title bar across the top with the close box at its right end.
    void titleBar(Image& img, const char* colour, bool closeLit, const std::string& title = "") const {
        // The bar takes rows 1 to 7 and its ink rule row 8, so an ad's own content starts at row
        // 9. The close box is drawn after the title and covers the end of one that is too long.
        img.fill({1, 1, img.width() - 2, 7}, c(colour));
        img.fill({1, 8, img.width() - 2, 1}, c("ink"));
        if (!title.empty()) img.draw(tiny(title, "white", nullptr), 3, 1);
        closeBox(img, img.width() - 9, 1, closeLit);
    }

    // Diagonal stripes inside r, moving with phase.
    void stripes(Image& img, Rect r, const char* a, const char* b, int phase, int period = 8) const {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                img.set(x, y, ((x + y + phase) % period + period) % period < period / 2 ? c(a) : c(b));
    }

    // Light bulbs every four pixels round the border; every third one lit, chasing with phase.
    void bulbs(Image& img, int phase, const char* on, const char* off) const {
        // The spots are listed clockwise from the top left, hence the two loops that count down,
        // so that neighbours in the list are neighbours on the border and the lit bulb appears to
        // travel.
        const int w = img.width(), h = img.height();
        std::vector<std::pair<int, int>> spots;
        for (int x = 3; x <= w - 4; x += 4) spots.push_back({x, 2});
        for (int y = 6; y <= h - 4; y += 4) spots.push_back({w - 3, y});
        for (int x = w - 7; x >= 3; x -= 4) spots.push_back({x, h - 3});
        for (int y = h - 7; y >= 6; y -= 4) spots.push_back({2, y});
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // Phase 1 lights bulbs 2, 5, 8 and phase 2 lights 1, 4, 7, so the light runs
            // anticlockwise. Phase 4 repeats phase 1, which makes three frames a full loop.
            const bool lit = (static_cast<int>(i) + phase) % 3 == 0;
            img.fill({spots[i].first - 1, spots[i].second - 1, 2, 2}, lit ? c(on) : c(off));
        }
    }

    // A rounded button with a label, lit or not.
    Image button(int w, int h, const std::string& label, const char* base, bool lit) const {
        // The mask gives the shape and shade colours it. The result is two pixels larger each way
        // than asked, for the outline: a 20 x 9 button comes back as 22 x 11, which callers allow
        // for when placing it.
        Image mask(w, h);
        fillRoundRect(mask, {0, 0, w, h}, 3, {255, 255, 255, 255});
        Image img = shade(mask, lit ? "white" : "yellow", base, "goldDark");
        Image out(w + 2, h + 2);
        out.draw(img, 1, 1);
        outline(out, c("ink"));
        const Image t = tiny(label, lit ? "red" : "white");
        out.draw(t, (out.width() - t.width()) / 2, (out.height() - t.height()) / 2 + 1);
        return out;
    }

    // Sparkles: small white crosses at the given spots.
    void sparkle(Image& img, const std::vector<std::pair<int, int>>& spots) const {
        for (auto [x, y] : spots) {
            img.set(x, y, c("white"));
            img.set(x - 1, y, c("yellow"));
            img.set(x + 1, y, c("yellow"));
            img.set(x, y - 1, c("yellow"));
            img.set(x, y + 1, c("yellow"));
        }
    }

    const Image& sprite(const char* name) const { return kit_.sprite(name); }

private:
    Image shade(const Image& mask, const char* light, const char* base, const char* dark) const {
        // The qualifier is needed: a plain shade would find this member, which takes colour names,
        // and hide the free function that takes colours.
        return assetgen::shade(mask, c(light), c(base), c(dark));
    }

    // Held by reference, so the kit must outlive the painter.
    const ArtKit& kit_;
};

using AdFrame = std::function<Image(const AdPainter&, int frame)>;

// The paint function is called with 1 up to frames. Several painters index a table with f - 1, so
// raising the count means extending those tables too.
struct AdRun {
    const char* name;
    int frames;
    AdFrame paint;
};

Image greenAd(const AdPainter& p, int f) {
    Image img = p.box(32, 32, "greenLight", "green", "greenDark");
    p.titleBar(img, "greenDark", f == 2);
    p.centre(img, p.tiny("BUY", f == 1 ? "white" : "yellow"), 10);
    p.centre(img, p.tiny("NOW", f == 1 ? "yellow" : "white"), 20);
    return img;
}

Image purpleAd(const AdPainter& p, int f) {
    Image img = p.box(32, 32, "purpleLight", "purple", "purpleDark");
    p.centre(img, p.tiny("win!", "yellow"), 2);
    const Image btn = p.button(20, 9, "OK", "orange", f == 4);
    img.draw(btn, 6, 15);
    // The cursor's path to the button, one entry a frame. In frame 4 the hand replaces it three
    // pixels further left, at x = 12, just as the button lights up.
    static const int cx[] = {24, 21, 17, 15}, cy[] = {22, 20, 19, 20};
    img.draw(p.sprite(f == 4 ? "hand" : "cursor"), cx[f - 1] - (f == 4 ? 3 : 0), cy[f - 1]);
    return img;
}

Image mediumOrange(const AdPainter& p, int f) {
    Image img = p.box(64, 32, "yellow", "orange", "orangeDark");
    // Two pixels a frame over four frames is 8, one whole stripe period, so the run loops without
    // a jump. The negative phase makes the stripes slide downwards.
    p.stripes(img, {1, 1, 6, 30}, "yellow", "orangeDark", -2 * f);
    p.stripes(img, {57, 1, 6, 30}, "yellow", "orangeDark", -2 * f);
    img.fill({7, 1, 1, 30}, p.c("ink"));
    img.fill({56, 1, 1, 30}, p.c("ink"));
    p.centre(img, p.big("50%", "white"), 2);
    p.centre(img, p.tiny("OFF!", f % 2 ? "yellow" : "white"), 20);
    return img;
}

Image mediumPurple(const AdPainter& p, int f) {
    Image img = p.box(64, 32, "purpleLight", "purple", "purpleDark");
    p.centre(img, p.big("FREE", f == 1 ? "yellow" : "white", "purpleDeep"), 1);
    p.centre(img, p.tiny("$ coins $", f == 1 ? "white" : "yellow", "purpleDeep"), 21);
    if (f == 1)
        p.sparkle(img, {{5, 5}, {58, 24}, {55, 6}});
    else
        p.sparkle(img, {{7, 25}, {58, 8}, {4, 14}});
    return img;
}

Image mediumRed(const AdPainter& p, int f) {
    Image img = p.box(64, 32, "redLight", "red", "redDark");
    img.fill({4, 4, 56, 24}, p.c("redDark"));
    img.fill({5, 5, 54, 22}, p.c("red"));
    // The bulbs lie in the outer columns and rows, clear of the inner frame that starts at 4, and
    // the run's three frames match their step of three.
    p.bulbs(img, f, "yellow", "orangeDark");
    p.centre(img, p.big("SALE", f == 2 ? "yellow" : "white"), 6);
    return img;
}

Image mediumBlue(const AdPainter& p, int f) {
    Image img = p.box(64, 32, "blueLight", "blue", "navy");
    p.titleBar(img, "navy", f == 2, "winner");
    p.centre(img, p.tiny("YOU WON!", f == 1 ? "white" : "yellow"), 13);
    if (f == 2) p.sparkle(img, {{6, 14}, {57, 23}});
    else p.sparkle(img, {{57, 13}, {6, 24}});
    return img;
}

Image verticalOrange(const AdPainter& p, int f) {
    Image img = p.box(32, 64, "yellow", "orange", "orangeDark");
    // Three frames of two pixels make up the period of 6, so the stripes loop evenly.
    p.stripes(img, {1, 1, 30, 4}, "yellow", "red", f * 2, 6);
    img.fill({1, 5, 30, 1}, p.c("ink"));
    p.centre(img, p.tiny("HOT", f == 2 ? "yellow" : "white"), 8);
    p.centre(img, p.tiny("DEAL", "white"), 17);
    static const int bounce[] = {0, 2, 4};
    p.centre(img, p.sprite("downArrow"), 28 + bounce[f - 1]);
    p.centre(img, p.tiny("GO!", f == 3 ? "yellow" : "white"), 48);
    return img;
}

Image verticalPurple(const AdPainter& p, int f) {
    Image img = p.box(32, 64, "purpleLight", "purple", "purpleDark");
    p.centre(img, p.tiny("NEW", f == 1 ? "yellow" : "white"), 2);
    p.centre(img, p.sprite("phone"), 12);
    if (f == 2) p.sparkle(img, {{22, 14}, {9, 28}});
    img.draw(p.button(20, 9, "BUY", "orange", f == 2), 5, 50);
    return img;
}

Image largeOrange(const AdPainter& p, int f) {
    Image img = p.box(64, 64, "yellow", "orange", "orangeDark");
    std::vector<Point> burst;
    // Points alternate between radius 30 and 20, giving 16 spikes. Turning by one point, 11.25
    // degrees, puts the spikes where the notches were, and another such turn would give the first
    // shape again, so two frames are enough.
    const double turn = f == 1 ? 0 : 3.14159265358979 / 16;
    for (int i = 0; i < 32; ++i) {
        const double a = i * 3.14159265358979 / 16 + turn, r = i % 2 ? 20 : 30;
        burst.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    // The star gets an image of its own so that the outline follows its edge and not the box
    // behind it.
    Image star(64, 64);
    fillPolygon(star, burst, p.c(f == 1 ? "yellow" : "redLight"));
    outline(star, p.c("ink"));
    img.draw(star, 0, 0);
    p.centre(img, p.big("SALE", "white"), 18);
    p.centre(img, p.tiny("only $9", f == 1 ? "red" : "navy", "white"), 36);
    return img;
}

Image largeBlue(const AdPainter& p, int f) {
    Image img = p.box(64, 64, "silver1", "silver2", "silver3");
    p.titleBar(img, "blue", f % 2 == 0, "WARNING");
    img.draw(p.sprite("warnSign"), 4, 13);
    img.draw(p.tiny("PC", "navy", nullptr), 23, 13);
    img.draw(p.tiny("slow?", "navy", nullptr), 23, 21);
    // A progress bar that fills and never finishes.
    img.fill({5, 33, 54, 8}, p.c("ink"));
    img.fill({6, 34, 52, 6}, p.c("white"));
    // Frame 1 shows 4 blocks and frame 4 shows 13, the last on columns 55 to 57, where the white
    // ends. A fifth frame would run past the bar.
    for (int i = 0; i < f * 3 + 1; ++i) img.fill({7 + i * 4, 35, 3, 4}, p.c("green"));
    img.draw(p.button(30, 10, "FIX", "blue", f == 4), 16, 47);
    return img;
}

Image largeGreen(const AdPainter& p, int f) {
    Image img = p.box(64, 64, "greenLight", "green", "greenDark");
    p.centre(img, p.tiny("DOWNLOAD", "white"), 3);
    static const int bounce[] = {0, 3, 5};
    p.centre(img, p.sprite("downArrow").scaled(2, 1), 14 + bounce[f - 1]);
    p.centre(img, p.tiny("FREE!!", f == 2 ? "yellow" : "white"), 52);
    return img;
}

Image largeRed(const AdPainter& p, int f) {
    Image img = p.box(64, 64, "redLight", "red", "redDark");
    // Three pixels is half the period of 6, so the two frames swap the stripe colours.
    p.stripes(img, {1, 1, 62, 5}, "white", "red", f * 3, 6);
    img.fill({1, 6, 62, 1}, p.c("ink"));
    p.closeBox(img, 55, 8, f == 1);
    p.closeBox(img, 2, 8, f == 2);  // a second one, just as fake
    p.centre(img, p.big("BUY", f == 1 ? "white" : "yellow"), 14);
    p.centre(img, p.big("NOW", f == 1 ? "yellow" : "white"), 30);
    p.centre(img, p.sprite("gift"), f == 1 ? 47 : 46);
    return img;
}

// The order here is the order of the frames paintAds returns, and the names become the stems of
// the frame names.
const AdRun kRuns[] = {
    {"greenAd", 2, greenAd},           {"purpleAd", 4, purpleAd},         {"mediumOrange", 4, mediumOrange},
    {"mediumPurple", 2, mediumPurple}, {"mediumRed", 3, mediumRed},       {"mediumBlue", 2, mediumBlue},
    {"verticalOrange", 3, verticalOrange}, {"verticalPurple", 2, verticalPurple}, {"largeOrange", 2, largeOrange},
    {"largeBlue", 4, largeBlue},       {"largeGreen", 3, largeGreen},     {"largeRed", 2, largeRed},
};

}  // namespace

std::vector<SheetFrame> paintAds(const ArtKit& kit) {
    const AdPainter p(kit);
    std::vector<SheetFrame> frames;
    // Yields greenAd1, greenAd2, purpleAd1 and so on, with the frame number counted from 1 as the
    // painters expect.
    for (const AdRun& run : kRuns)
        for (int f = 1; f <= run.frames; ++f) frames.push_back({run.name + std::to_string(f), run.paint(p, f)});
    return frames;
}

Image paintEndingAd(const ArtKit& kit, int frame) {
    const AdPainter p(kit);
    // Wraps a running frame count onto the four pictures: 4 stays 4 and 5 becomes 1. The count
    // must be at least 1, since f - 1 indexes the sparkle table below.
    const int f = (frame - 1) % 4 + 1;
    Image img = p.box(128, 90, "yellow", "gold", "goldDark");
    p.titleBar(img, "red", f % 2 == 0, "CONGRATULATIONS!");
    p.stripes(img, {1, 9, 126, 3}, "white", "red", f * 2, 6);
    img.fill({1, 12, 126, 1}, p.c("ink"));
    p.centre(img, p.big("YOU WIN!", f % 2 ? "white" : "redLight", "redDark"), 16);
    p.centre(img, p.tiny("1,000,000th visitor", "navy", nullptr), 36);
    p.centre(img, p.tiny("claim your prize", "navy", nullptr), 45);
    // The button turns from orange to red in frame 3 and lights up in frame 4, so the press seems
    // to build before the loop restarts.
    p.centre(img, p.button(56, 13, "CLAIM", f >= 3 ? "red" : "orange", f == 4), 58);
    static const std::vector<std::pair<int, int>> spots[] = {
        {{8, 20}, {118, 40}}, {{14, 42}, {112, 18}}, {{10, 62}, {117, 64}}, {{20, 30}, {106, 30}}};
    p.sparkle(img, spots[f - 1]);
    return img;
}

}  // namespace assetgen
