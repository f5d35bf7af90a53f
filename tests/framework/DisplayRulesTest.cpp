// The pure rules behind the atlas, colours, paragraphs and glyphs.
#include <gtest/gtest.h>

#include "com/orbo/AtlasIndex.h"
#include "com/orbo/Colour.h"
#include "com/orbo/Error.h"
#include "com/orbo/GlyphNames.h"
#include "com/orbo/ParagraphLayout.h"

using namespace orbo;

// Positions count from one in the order the names are given, so bubble1.png, third in the list,
// makes find("Bubble") return 3. Lookups ignore case, and the stem of a numbered run finds its
// first frame. A full frame name such as bubble3 finds that frame alone, with a run length of 0.
TEST(AtlasIndex, IndexesStillsAndRuns) {
    AtlasIndex idx({"baddie.png", "baddieDownRight.png", "bubble1.png", "bubble2.png", "bubble3.png", "bubble4.png",
                    "bubble5.png", "candyHud.png", "dust_1.png", "dust_2.png", "heart@2x.png", "a2b3.png", "x.y.png"});
    EXPECT_EQ(idx.find("Bubble"), 3);
    EXPECT_EQ(idx.find("bubble"), idx.find("BUBBLE"));
    EXPECT_EQ(idx.runLength("bubble"), 5);
    EXPECT_EQ(idx.find("bubble3"), 5);
    EXPECT_EQ(idx.runLength("bubble3"), 0);
    EXPECT_EQ(idx.find("dust_"), 9);
    EXPECT_EQ(idx.runLength("dust_"), 2);
    // The @2x tag is dropped from the indexed name, while x.y.png below loses only its last
    // extension and stays findable as x.y.
    EXPECT_EQ(idx.find("heart"), 11);
    EXPECT_EQ(idx.find("happycloud"), std::nullopt);
    EXPECT_EQ(idx.runLength("a2b"), 0);  // digits elsewhere in the name spoil the run
    EXPECT_EQ(idx.find("a2b3"), 12);
    EXPECT_EQ(idx.find("x.y"), 13);
    EXPECT_EQ(idx.findContaining("downright"), 2);
    EXPECT_EQ(idx.findContaining("nothing-like-it"), std::nullopt);
}

// The run wins over the single frame: bubble.png sits at position 1, yet the lookup gives 2, where
// bubble1.png starts the run.
TEST(AtlasIndex, ASingleFrameIsReplacedByTheStartOfARunOfItsName) {
    AtlasIndex idx({"bubble.png", "bubble1.png", "bubble2.png"});
    EXPECT_EQ(idx.find("bubble"), 2);
    EXPECT_EQ(idx.runLength("bubble"), 2);
}

TEST(AtlasIndex, RejectsNamesWithoutExtensionOrScaleTag) {
    try {
        AtlasIndex idx({"ok.png", "noextension"});
        // Reached only when the constructor accepts the list, so a missing exception fails the
        // test instead of passing silently.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid sprite name: noextension");
    }
}

TEST(Colour, TextAndNumbers) {
    auto near = [](std::optional<Colour> c, Colour want) {
        // The assertion leaves the lambda when there is no colour, which keeps the lines below
        // from reading an empty optional.
        ASSERT_TRUE(c);
        EXPECT_NEAR(c->r, want.r, 1e-9);
        EXPECT_NEAR(c->g, want.g, 1e-9);
        EXPECT_NEAR(c->b, want.b, 1e-9);
        EXPECT_NEAR(c->a, want.a, 1e-9);
    };
    near(colourFromText("ed582e"), {237 / 255.0, 88 / 255.0, 46 / 255.0, 1});
    near(colourFromText("000"), {0, 0, 0, 1});
    near(colourFromText("#FFFFFF"), {1, 1, 1, 1});
    // Three digits are each doubled, so f80 reads as ff8800 and green becomes 0x88 / 255. Four
    // digits are refused below.
    near(colourFromText("f80"), {1, 0x88 / 255.0, 0, 1});
    EXPECT_FALSE(colourFromText("ffff"));
    EXPECT_FALSE(colourFromText("zzz"));
    const engine::Value black80[] = {0, 0, 0, 0.8};
    near(colourFromArgs(black80), {0, 0, 0, 0.8});
    const engine::Value grey[] = {0.5, 0.5, 0.5};
    near(colourFromArgs(grey), {0.5, 0.5, 0.5, 1});
    // Channels above 1 are read on a 0 to 255 scale and divided by 255, alpha included, whereas
    // the 0.5 greys above pass through unchanged.
    const engine::Value blue[] = {28, 172, 237, 255};
    near(colourFromArgs(blue), {28 / 255.0, 172 / 255.0, 237 / 255.0, 1});
    // Alpha stays in fourth place even when the first argument is text, so two nil values fill the
    // gap.
    const engine::Value textAlpha[] = {"fff", engine::Value(), engine::Value(), 0.5};
    near(colourFromArgs(textAlpha), {1, 1, 1, 0.5});
    const engine::Value tooFew[] = {1, 1};
    EXPECT_FALSE(colourFromArgs(tooFew));
}

TEST(ParagraphLayout, BreaksByCharacterCount) {
    struct Case {
        std::vector<std::string> words;
        double width;
        std::vector<std::string> lines;
    };
    // The space after the last word does not count towards the width: "share your highscore" is
    // exactly 20 characters and fits 20, though the stored line has 21. Both a real newline and
    // the two characters backslash and n force a break and are not kept as words. A word wider
    // than the limit is not split; it moves to a new line and leaves an empty one before it.
    const Case cases[] = {
        {{"please", "log", "into", "game", "center"}, 16, {"please log into ", "game center "}},
        {{"share", "your", "highscore", "and", "receive", "+2000", "free", "coins"},
         20,
         {"share your highscore ", "and receive +2000 ", "free coins "}},
        {{"congrats!", "\n", "you", "just", "unlocked"}, 30, {"congrats! ", "you just unlocked "}},
        {{"a", "\\n", "b"}, 30, {"a ", "b "}},
        {{"enormous"}, 3, {"", "enormous "}},
    };
    for (const auto& c : cases) EXPECT_EQ(breakLines(c.words, c.width), c.lines);
}

TEST(GlyphNames, PicksTheFrameForEachCharacter) {
    AtlasIndex font({"$.png", "(.png", ").png", "+.png", "0.png", "1.png", "a.png", "comma.png", "dash.png", "l.png",
                     "upa.png"});
    // The font holds no frame for the question mark, the exclamation mark or the tilde, so a name
    // comes back even without a frame behind it. A space borrows the frame of the letter l, and a
    // capital gets the prefix up before its lower-case letter.
    const std::pair<char, const char*> cases[] = {{'A', "upa"}, {'a', "a"},         {'$', "$"},   {'(', "("},
                                                  {'0', "0"},   {',', "comma"},     {'-', "dash"}, {' ', "l"},
                                                  {'?', "questionmark"}, {'!', "exclamationpoint"}, {'~', "~"}};
    for (const auto& [c, want] : cases) EXPECT_EQ(glyphName(c, font), want) << c;
}
