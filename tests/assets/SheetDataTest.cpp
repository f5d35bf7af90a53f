// The three sprite sheets as the game reads them: data and image of every variant agree, and
// every name the game asks for is there with the sizes its layout counts on.
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "assets/AssetFiles.h"

using namespace assettest;
using nlohmann::json;

namespace {

// Base names only: loadSheet adds the resolution suffix and the file extension. The first test
// walks all three, the later ones name the sheets they need.
const char* const kSheets[] = {"spritesGlobal", "spritesFont", "spritesEnding"};

// One resolution of a sheet. frames stays null when the data file gave no frame list, so
// is_array() tells whether there was any data.
struct Variant {
    json frames;
    Png image;
};

// Entries follow the order of kSuffixes, so index v here belongs to kSuffixes[v] and kFactors[v],
// and entry 0 is the base size the others are measured against. A variant without frame data still
// gets its entry, which keeps the later indices in step.
std::vector<Variant> loadSheet(const std::string& sheet) {
    std::vector<Variant> out;
    for (const char* suffix : kSuffixes) {
        const auto base = kAssets / "img" / (sheet + suffix);
        const json doc = loadJson(base.string() + ".json");
        Variant v;
        // contains() has to come first: on a const json, operator[] has no defined result for an
        // absent key.
        if (doc.is_object() && doc.contains("frames")) v.frames = doc["frames"];
        v.image = loadPng(base.string() + ".png");
        out.push_back(std::move(v));
    }
    return out;
}

// Searches in order for an exact, case-sensitive name, given without ".png". Lookups through
// SheetIndex use lower-case names instead.
json frameNamed(const json& frames, const std::string& name) {
    for (const auto& f : frames)
        if (f["name"] == name + ".png") return f;
    // No match gives a null json. Reading a size or rectangle out of it throws, so a missing frame
    // fails the test instead of passing for one of size zero.
    return {};
}

// x + w and y + h are exclusive edges: the first column and row past the box.
struct Box {
    int x, y, w, h;
};
// An absent key reads as 0, so a textureRect without a width fails the check for a width above 0.
Box rect(const json& r) {
    return {r.value("x", 0), r.value("y", 0), r.value("width", 0), r.value("height", 0)};
}

}  // namespace

// Checks each variant on its own (bounds, trimming, padding) and against variants[0] (names and
// scale). A failed ASSERT ends the whole test, while a failed EXPECT lets the remaining frames be
// reported too.
TEST(SpriteSheets, EveryVariantListsTheSameSortedFramesInsideItsImage) {
    for (const char* sheet : kSheets) {
        SCOPED_TRACE(sheet);
        const auto variants = loadSheet(sheet);
        ASSERT_TRUE(variants[0].frames.is_array()) << "no sheet data for " << sheet;
        ASSERT_FALSE(variants[0].frames.empty());
        for (std::size_t v = 0; v < variants.size(); ++v) {
            SCOPED_TRACE(kSuffixes[v]);
            const json& frames = variants[v].frames;
            const Png& img = variants[v].image;
            ASSERT_GT(img.w, 0) << "sheet image missing";
            // Equal counts are needed before the loop, which uses the same index i in this variant
            // and in the base one.
            ASSERT_EQ(frames.size(), variants[0].frames.size());
            for (std::size_t i = 0; i < frames.size(); ++i) {
                const json& f = frames[i];
                const std::string name = f["name"];
                SCOPED_TRACE(name);
                EXPECT_EQ(name, variants[0].frames[i]["name"].get<std::string>());
                if (i > 0) {
                    // Strictly ascending byte order, which also rules out duplicate names. The
                    // numbered frames of a clip lie side by side because of it: bubble1.png,
                    // bubble2.png and so on.
                    EXPECT_LT(std::strcmp(frames[i - 1]["name"].get<std::string>().c_str(), name.c_str()), 0);
                }
                // The six members are the name, the rotated and trimmed flags, the two rectangles
                // and the source size. An extra one fails here.
                EXPECT_EQ(f.size(), 6u);
                EXPECT_EQ(f["textureRotated"], false);
                // tex is the frame's place in the sheet image, colour the place of the same pixels
                // in the untrimmed frame. Their sizes must match, their origins need not.
                const Box tex = rect(f["textureRect"]), colour = rect(f["spriteColorRect"]);
                const int srcW = f["spriteSourceSize"]["width"], srcH = f["spriteSourceSize"]["height"];
                EXPECT_GT(tex.w, 0);
                EXPECT_GT(tex.h, 0);
                EXPECT_GE(tex.x, 0);
                EXPECT_GE(tex.y, 0);
                // The right edge is exclusive, so a texture in the last column may end exactly at
                // img.w.
                EXPECT_LE(tex.x + tex.w, img.w);
                EXPECT_LE(tex.y + tex.h, img.h);
                EXPECT_EQ(tex.w, colour.w);
                EXPECT_EQ(tex.h, colour.h);
                EXPECT_GE(colour.x, 0);
                EXPECT_GE(colour.y, 0);
                EXPECT_LE(colour.x + colour.w, srcW);
                EXPECT_LE(colour.y + colour.h, srcH);
                // The flag must follow from the sizes: 45 by 38 visible pixels in a 50 by 50 frame
                // count as trimmed, 32 by 32 in a 32 by 32 frame do not.
                EXPECT_EQ(f["spriteTrimmed"].get<bool>(), colour.w != srcW || colour.h != srcH);
                // Trimmed tight: the texture's edge rows and columns each hold a visible pixel.
                bool top = false, bottom = false, left = false, right = false;
                // One pass along the width covers the first and last row, the next pass along the
                // height the first and last column. Any alpha above 0 counts as visible.
                for (int x = tex.x; x < tex.x + tex.w; ++x) {
                    top = top || img.at(x, tex.y).a;
                    bottom = bottom || img.at(x, tex.y + tex.h - 1).a;
                }
                for (int y = tex.y; y < tex.y + tex.h; ++y) {
                    left = left || img.at(tex.x, y).a;
                    right = right || img.at(tex.x + tex.w - 1, y).a;
                }
                EXPECT_TRUE(top && bottom && left && right) << "texture not trimmed to its pixels";
                // Scaled from the base frame: sizes follow the variant's factor.
                const json& b = variants[0].frames[i];
                // One pixel of tolerance leaves room for rounding: a height of 41 at 1.5 times is
                // 61.5, so 61 and 62 both pass.
                EXPECT_NEAR(srcW, b["spriteSourceSize"]["width"].get<int>() * kFactors[v], 1.0);
                EXPECT_NEAR(srcH, b["spriteSourceSize"]["height"].get<int>() * kFactors[v], 1.0);
            }
            // Padding: no two textures touch or overlap.
            for (std::size_t i = 0; i < frames.size(); ++i)
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    const Box a = rect(frames[i]["textureRect"]), c = rect(frames[j]["textureRect"]);
                    // The strict comparison demands at least one free column or row between two
                    // textures. With a at x 0 and 45 wide, c may start at 46 but not at 45, where
                    // the two would touch.
                    const bool apart = a.x + a.w < c.x || c.x + c.w < a.x || a.y + a.h < c.y || c.y + c.h < a.y;
                    EXPECT_TRUE(apart) << frames[i]["name"] << " touches " << frames[j]["name"];
                }
        }
    }
}

// Resolves names through indexFrames in each variant. names gives a frame's position counted from
// 1, or for a clip the position of its first frame; runLength gives the number of frames in the
// clip. Keys are lower case, hence lower() on each name asked for.
TEST(SpriteSheets, NamesTheGameAsksForResolve) {
    struct Ask {
        const char* sheet;
        std::vector<std::string> stills;
        std::vector<std::pair<std::string, int>> clips;  // run name, frames (0: at least two)
    };
    // A clip with a fixed count must have exactly that many frames; 0 leaves the length open
    // within the limits checked below.
    const std::vector<Ask> asks = {
        {"spritesGlobal",
         {"baddie", "baddieDownRight", "happyCloud", "sadCloud", "pow", "princessTitle", "cloud_1", "cloud_2", "cloud_3",
          "gear", "music", "sfx", "gameCenter", "uiCoin", "leftArrow", "controls_jump", "controls_move", "coinHud",
          "candyHud", "coin_gold", "coin_silver", "coin_purple", "ruby", "diamond", "iconTwitter", "iconFacebook"},
         {{"bubble", 5}, {"dust_", 0}, {"playerWalk", 0}, {"playerWalkCrown", 0}, {"playerIdle", 0},
          {"playerIdleCrown", 0}, {"greenAd", 0}, {"purpleAd", 0}, {"mediumOrange", 0}, {"mediumPurple", 0},
          {"mediumRed", 0}, {"mediumBlue", 0}, {"largeOrange", 0}, {"largeBlue", 0}, {"largeGreen", 0},
          {"largeRed", 0}, {"verticalOrange", 0}, {"verticalPurple", 0}}},
        {"spritesEnding", {}, {{"adEnding", 4}, {"heart", 6}, {"playerEnding", 2}, {"princessEnding", 2}}},
    };
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.sheet);
        for (const auto& v : loadSheet(ask.sheet)) {
            ASSERT_TRUE(v.frames.is_array());
            const SheetIndex idx = indexFrames(v.frames);
            for (const auto& s : ask.stills) EXPECT_TRUE(idx.names.count(lower(s))) << "still " << s;
            for (const auto& [run, count] : ask.clips) {
                SCOPED_TRACE(run);
                const std::string key = lower(run);
                // Has to stop the test here, since runLength.at() below would throw for a run that
                // is absent.
                ASSERT_TRUE(idx.runLength.count(key)) << "no run " << run;
                const int n = idx.runLength.at(key);
                if (count) {
                    EXPECT_EQ(n, count);
                } else {
                    EXPECT_GE(n, 2);
                }
                // In byte order a tenth frame comes right after the first: x1.png, x10.png,
                // x2.png. Nine is therefore the longest run whose sheet order is its playing
                // order.
                EXPECT_LT(n, 10) << "a run of ten frames would not sort in playing order";
                // The clip plays a block of consecutive frames: they must be frame 1 to n.
                const int first = idx.names.at(key);
                for (int k = 0; k < n; ++k)
                    EXPECT_EQ(lower(baseName(v.frames[first - 1 + k]["name"])), key + std::to_string(k + 1));
            }
        }
    }
    // The jump pose is the idle run's third frame.
    const SheetIndex global = indexFrames(loadSheet("spritesGlobal")[0].frames);
    // The idle entries above accept two frames, so the third one needs its own check, with and
    // without the crown.
    EXPECT_GE(global.runLength.at("playeridle"), 3);
    EXPECT_GE(global.runLength.at("playeridlecrown"), 3);
}

// Looks at the base variant alone, since the first test holds the other variants to the same
// names.
TEST(SpriteSheets, FontHoldsAGlyphForEveryCharacterOfTheGamesTexts) {
    const json frames = loadSheet("spritesFont")[0].frames;
    ASSERT_TRUE(frames.is_array());
    // These two positions follow from the byte order: $ ( ) + come before 0 and take entries 0 to
    // 3. Another glyph whose name sorts before 0 would move the digits along and fail here.
    EXPECT_EQ(frames[0]["name"], "$.png");
    EXPECT_EQ(frames[4]["name"], "0.png");
    const SheetIndex idx = indexFrames(frames);
    // Characters whose frames are named with a word instead of the character itself.
    const std::map<char, std::string> marks = {{',', "comma"},         {'*', "asterisk"},     {';', "semicolon"},
                                               {'?', "questionmark"},  {'.', "period"},       {':', "colon"},
                                               {'!', "exclamationpoint"}, {'-', "dash"},      {'\'', "apostrophe"}};
    // Turns a character into a frame name, and the order of the cases matters. Capitals go first
    // with the prefix "up", because lookups ignore case and "A" would otherwise find the glyph of
    // "a": A becomes "upa".
    auto glyph = [&](char c) -> std::string {
        if (c >= 'A' && c <= 'Z') return std::string("up") + static_cast<char>(c - 'A' + 'a');
        // A frame named after the character itself, such as "$" or "+", wins over the word in
        // marks.
        if (!std::isdigit(static_cast<unsigned char>(c)) && idx.names.count(std::string(1, c))) return std::string(1, c);
        if (auto m = marks.find(c); m != marks.end()) return m->second;
        // A space has no glyph of its own and resolves to that of the letter l.
        if (c == ' ') return "l";
        return std::string(1, c);
    };
    const std::string used = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $()+,*;?.:!-'";
    for (char c : used) EXPECT_TRUE(idx.names.count(lower(glyph(c)))) << "no glyph for '" << c << "'";
}

// Tinting multiplies colours, so a white pixel takes on exactly the tint. Alpha must be 255 as
// well: a pixel is either fully opaque or fully clear, with no soft edges.
TEST(SpriteSheets, FontGlyphsAreWhiteSoTextsCanBeTinted) {
    const auto base = loadSheet("spritesFont")[0];
    ASSERT_GT(base.image.w, 0);
    int opaque = 0;
    for (const assettest::Rgba& p : base.image.px)
        if (p.a) {
            ++opaque;
            EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255);
        }
    // Without this an image of nothing but clear pixels would pass, as the checks in the loop
    // would never run.
    EXPECT_GT(opaque, 0);
}

// Works at base size throughout. texture() gives the trimmed size in the sheet, source() the size
// of the whole frame with its clear border.
TEST(SpriteSheets, SizesTheLayoutCountsOn) {
    const auto global = loadSheet("spritesGlobal")[0].frames;
    const auto font = loadSheet("spritesFont")[0].frames;
    const auto ending = loadSheet("spritesEnding")[0].frames;
    auto texture = [](const json& frames, const std::string& name) { return rect(frameNamed(frames, name)["textureRect"]); };
    auto source = [](const json& frames, const std::string& name) {
        const json f = frameNamed(frames, name);
        return std::pair<int, int>(f["spriteSourceSize"].value("width", 0), f["spriteSourceSize"].value("height", 0));
    };
    struct Size {
        const json* frames;
        const char* name;
        int w, h;
    };
    // Textures: the visible pixels of each frame at base size.
    for (const Size& s : {Size{&global, "candyHud", 13, 13}, Size{&font, "0", 12, 10}, Size{&font, "1", 6, 10},
                          Size{&font, "$", 12, 14}, Size{&ending, "adEnding1", 128, 90}, Size{&global, "bubble3", 45, 38}}) {
        const Box t = texture(*s.frames, s.name);
        EXPECT_EQ(t.w, s.w) << s.name;
        EXPECT_EQ(t.h, s.h) << s.name;
    }
    EXPECT_EQ(source(global, "bubble3"), std::make_pair(50, 50));
    // With the sizes above this fixes the border of bubble3: 2 + 45 leaves 3 clear columns on the
    // right, 7 + 38 leaves 5 clear rows at the bottom.
    const Box bubble = rect(frameNamed(global, "bubble3")["spriteColorRect"]);
    EXPECT_EQ(bubble.x, 2);
    EXPECT_EQ(bubble.y, 7);
    // The same frame size throughout keeps the bubble in place while its clip plays, however each
    // frame is trimmed.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(source(global, "bubble" + std::to_string(i)), std::make_pair(50, 50));

    // Coins and gems fit the 22-point square of their bodies.
    for (const char* coin : {"coin_gold", "coin_silver", "coin_purple", "ruby", "diamond"}) {
        const auto [w, h] = source(global, coin);
        // source() reads an absent width as 0, which would slip through the upper limit.
        EXPECT_GT(w, 0) << coin;
        EXPECT_LE(w, 22) << coin;
        EXPECT_LE(h, 22) << coin;
    }

    // Ads: exactly 32 pixels a grid square, filled to the edges.
    const std::vector<std::tuple<const char*, int, int>> ads = {
        {"greenAd", 1, 1},       {"purpleAd", 1, 1},      {"mediumOrange", 2, 1},   {"mediumPurple", 2, 1},
        {"mediumRed", 2, 1},     {"mediumBlue", 2, 1},    {"verticalOrange", 1, 2}, {"verticalPurple", 1, 2},
        {"largeOrange", 2, 2},   {"largeBlue", 2, 2},     {"largeGreen", 2, 2},     {"largeRed", 2, 2}};
    const SheetIndex idx = indexFrames(global);
    for (const auto& [ad, xs, ys] : ads)
        for (int i = 1; i <= idx.runLength.at(lower(ad)); ++i) {
            const std::string name = ad + std::to_string(i);
            // Frame and texture must both have the full size, so an ad has no clear border to
            // trim: mediumOrange is 64 by 32 in both, verticalOrange 32 by 64.
            EXPECT_EQ(source(global, name), std::make_pair(32 * xs, 32 * ys)) << name;
            const Box t = texture(global, name);
            EXPECT_EQ(t.w, 32 * xs) << name;
            EXPECT_EQ(t.h, 32 * ys) << name;
        }

    // The knight: 32 wide (the game scales to 32 points), his feet 12.5 points below the
    // frame's centre where his body ends; idle frames are shown 2 points higher, and crowned
    // ones stand 5 points lower in their frames.
    for (const auto& [run, feet] : std::vector<std::pair<std::string, int>>{
             {"playerWalk", 33}, {"playerIdle", 35}, {"playerWalkCrown", 38}, {"playerIdleCrown", 40}})
        for (int i = 1; i <= idx.runLength.at(lower(run)); ++i) {
            const std::string name = run + std::to_string(i);
            const json f = frameNamed(global, name);
            EXPECT_EQ(f["spriteSourceSize"]["width"], 32) << name;
            EXPECT_EQ(f["spriteSourceSize"]["height"], 41) << name;
            const Box c = rect(f["spriteColorRect"]);
            // c.y + c.h is the lower edge of the visible pixels. The centre of a 41-pixel frame is
            // at 20.5, so walking feet at 33 are 12.5 below it. Idle: 35 - 20.5 - 2 = 12.5.
            // Crowned walk: 38 - 20.5 - 5 = 12.5. Crowned idle: 40 - 20.5 - 5 - 2 = 12.5.
            EXPECT_EQ(c.y + c.h, feet) << name;
            EXPECT_GE(c.h, 30) << name << " should stand about as tall as his 35-point body";
        }
    EXPECT_EQ(source(global, "princessTitle").first, 32);
    EXPECT_EQ(source(ending, "playerEnding1").first, 28);
    EXPECT_EQ(source(ending, "princessEnding1").first, 32);
}

TEST(SpriteSheets, ScaledVariantsKeepTheBaseArtsProportions) {
    // Each variant is the base art enlarged pixel for pixel and trimmed again, so the visible
    // part of a frame scales with the variant (rounded to whole pixels).
    struct Row {
        const char* sheet;
        const char* frame;
        int x[4], y[4], w[4], h[4];  // colour rect offset and texture size per variant
    };
    // Halves round up in the second column: for bubble3 at 1.5 times, 7 becomes 10.5 and then 11,
    // and 45 becomes 67.5 and then 68. The last two columns are exact multiples by 2 and 4.
    const Row rows[] = {
        {"spritesGlobal", "bubble3", {2, 3, 4, 8}, {7, 11, 14, 28}, {45, 68, 90, 180}, {38, 57, 76, 152}},
        {"spritesFont", "$", {0, 0, 0, 0}, {0, 0, 0, 0}, {12, 18, 24, 48}, {14, 21, 28, 56}},
        {"spritesEnding", "adEnding1", {0, 0, 0, 0}, {0, 0, 0, 0}, {128, 192, 256, 512}, {90, 135, 180, 360}},
    };
    for (const Row& r : rows) {
        const auto variants = loadSheet(r.sheet);
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(std::string(r.frame) + kSuffixes[v]);
            const json f = frameNamed(variants[v].frames, r.frame);
            // frameNamed gives null for an absent frame, and the reads below would throw on it.
            ASSERT_TRUE(f.is_object());
            const Box c = rect(f["spriteColorRect"]), t = rect(f["textureRect"]);
            EXPECT_EQ(c.x, r.x[v]);
            EXPECT_EQ(c.y, r.y[v]);
            EXPECT_EQ(t.w, r.w[v]);
            EXPECT_EQ(t.h, r.h[v]);
        }
    }
}
