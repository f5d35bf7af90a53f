// The single images of img/: every one the game loads, in all four resolutions, at the size
// the game shows it.
#include <algorithm>
#include <cmath>

#include "assets/AssetFiles.h"

using namespace assettest;

TEST(SingleImages, EachComesInFourResolutionsAtItsDisplaySize) {
    struct Expect {
        const char* name;
        int w, h;
    };
    // Display sizes in points; the base file has one pixel a point (39.5 rounds up).
    const Expect images[] = {
        {"logo", 277, 40},           {"playButton", 171, 55},     {"storeTitleButton", 171, 55},
        {"endingButton", 171, 55},   {"retryButton", 171, 55},    {"storeButton", 123, 40},
        {"shareButton", 123, 40},    {"closeButton", 123, 40},    {"buyButton", 154, 49},
        {"scroll", 283, 311},        {"miniScroll", 284, 162},    {"castle1", 106, 99},
        {"castle2", 106, 174},       {"grass", 320, 125},         {"gameOver", 264, 26},
        {"storeCandy", 129, 56},     {"storeCandyUnlimited", 111, 83}, {"storeBubble", 90, 90},
        {"storeNickel", 94, 94},     {"storeDime", 94, 94},       {"storeRuby", 94, 115},
        {"storeDiamond", 94, 84},    {"storeJump", 105, 97},      {"storeTreasure", 74, 109},
        {"storeCastle", 64, 104},    {"storePrincess", 68, 74},   {"heartWipe", 1280, 1280},
    };
    for (const Expect& e : images)
        for (int v = 0; v < 4; ++v) {
            const auto path = kAssets / "img" / (std::string(e.name) + kSuffixes[v] + ".png");
            SCOPED_TRACE(path.string());
            const Png img = loadPng(path);
            ASSERT_GT(img.w, 0) << "missing or unreadable";
            EXPECT_EQ(img.w, static_cast<int>(e.w * kFactors[v]));
            EXPECT_EQ(img.h, static_cast<int>(e.h * kFactors[v]));
            if (v == 3) continue;  // the largest files are only checked for size
            int opaque = 0;
            for (const assettest::Rgba& p : img.px) opaque += p.a ? 1 : 0;
            EXPECT_GT(opaque, img.w * img.h / 5) << "mostly empty";
        }
}

TEST(SingleImages, ShareGraphicIsABannerWiderThanTall) {
    const Png img = loadPng(kAssets / "img" / "shareGraphic.png");
    ASSERT_GT(img.w, 0);
    EXPECT_GT(img.w, img.h);
    EXPECT_LT(img.w, img.h * 2);
    // The score line is drawn by the game 16 points above the bottom edge, across the middle:
    // that strip must be plain light parchment, or brown text would not read on it.
    for (int x = img.w / 4; x < img.w * 3 / 4; x += 7) {
        const assettest::Rgba& p = img.at(x, img.h - 16);
        EXPECT_EQ(p.a, 255);
        EXPECT_GT(p.r + p.g + p.b, 3 * 190) << "at x " << x;
    }
}

TEST(SingleImages, HeartWipeCoversTheWholeScreenWhenFull) {
    const Png img = loadPng(kAssets / "img" / "heartWipe.png");
    ASSERT_EQ(img.w, 1280);
    // Centred on the screen at full size: the tallest phones show about 346 points either side
    // of the centre vertically and 180 across (tablets less).
    const int cx = img.w / 2, cy = img.h / 2;
    for (int dy = -346; dy <= 346; dy += 2)
        for (int dx : {-180, -90, 0, 90, 179}) EXPECT_EQ(img.at(cx + dx, cy + dy).a, 255) << dx << ", " << dy;
    // ...and it is a heart, not a square: the corners are clear.
    EXPECT_EQ(img.at(0, 0).a, 0);
    EXPECT_EQ(img.at(img.w - 1, img.h - 1).a, 0);
}

TEST(SingleImages, GrassTilesSideBySide) {
    const Png img = loadPng(kAssets / "img" / "grass.png");
    ASSERT_EQ(img.w, 320);
    // The tiles meet without a seam: where the last column meets the first of the next tile,
    // the two differ no more than neighbouring columns inside the tile ever do.
    auto differing = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < img.h; ++y) {
            const assettest::Rgba& a = img.at(x0, y);
            const assettest::Rgba& b = img.at(x1, y);
            n += (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ? 1 : 0;
        }
        return n;
    };
    int inside = 0;
    for (int x = 0; x + 1 < img.w; ++x) inside = std::max(inside, differing(x, x + 1));
    EXPECT_LE(differing(img.w - 1, 0), inside);
    // The turf is solid from a few rows below its top edge, so nothing shows through.
    for (int x = 0; x < img.w; ++x)
        for (int y = 6; y < img.h; ++y) ASSERT_EQ(img.at(x, y).a, 255) << x << ", " << y;
}
