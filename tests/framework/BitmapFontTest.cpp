// Bitmap fonts on the real font sheet, headless: registration, glyph layout (names, kerning,
// vertical offsets, shadows, colours, anchors, scale), the text object's read-through to its
// glyph row, bitmap paragraphs, system font records and the font listing.
#include <gtest/gtest.h>

#include <algorithm>

#include "SheetHarness.h"
#include "com/orbo/BitmapParagraph.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/Constants.h"
#include "com/orbo/DisplayMethods.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/Print.h"

using namespace test;

namespace {

// A copy of one glyph image's state, so a snapshot taken before a text is laid out again can still
// be compared with one taken after. Positions and widths are in the glyph row's own units, before
// the row's font-size scale applies.
struct Glyph {
    size_t frame;
    double x, y, width, scale;
    bool visible, shadow;
    engine::Color fill;
};

// Each harness registers the font while it is being constructed, so a test can create texts at
// once. The layout numbers in the tests rest on the spacing of 1.5 and the three vertical offsets
// given here.
struct FontHarness : SheetHarness {
    explicit FontHarness(const std::string& device = "phone") : SheetHarness(device) {
        fonts = fw.global("fonts");
        pixel = registerPixel();
    }

    // Returns the new record without storing it in the pixel field; a test that wants text() to
    // use it must assign it. Passing an explicit nil for either argument differs from leaving it
    // out, because the nil reaches the registry and brings its own defaults into play.
    Value registerPixel(Value kerning = 1.5, Value options = Value(Table::make({{"heights",
                                                                                   Value(Table::make({{"-", 1}, {"(", 2}, {")", 2}}))}}))) {
        return call(fonts, "bitmap", {"img/spritesFont", "pixel", kerning, options});
    }

    Value display(const char* name, std::initializer_list<Value> args) {
        return fw.engineNamespace("display")->get(name).asFunction()->call(args);
    }

    // The extra options are copied in last, so they win over the text, font and size set here. A
    // nil font size leaves the row at scale 1, the same as size 12.
    Value text(const std::string& s, Value fontSize = Value(), TableRef extra = nullptr) {
        auto o = Table::make({{"text", Value(s)}, {"font", pixel}, {"fontSize", fontSize}});
        if (extra) extra->forEach([&](const Value& k, const Value& v) { o->set(k, v); });
        return display("newBitmapText", {Value(o)});
    }

    // The frame number of a glyph name in the font sheet.
    size_t frameOf(const std::string& glyph) {
        // Takes the sheet's names, such as "dash" or "upa", rather than characters. The name must
        // exist in the sheet, since the lookup result is dereferenced directly.
        return static_cast<size_t>(*orbo::atlasHandle(pixel["sheet"])->index().find(glyph));
    }

    // The text object keeps its glyph row under "child". The cast relies on that entry being a
    // group, so pass only bitmap text objects, including the lines of a paragraph.
    static engine::Group& row(const Value& text) { return static_cast<engine::Group&>(*text.asObject()->get("child").asObject()); }

    // Entries follow the row's child order. With a shadow colour each character gives two entries,
    // shadow first; a character without a frame gives none, so indexes match the string only when
    // neither case applies.
    static std::vector<Glyph> glyphs(const Value& text) {
        std::vector<Glyph> out;
        for (const auto& c : row(text).children()) {
            auto& g = static_cast<engine::Image&>(*c);
            // The width is multiplied by the glyph's own scale to bring it into the same units as
            // x. That makes "x + width + spacing" the expected x of the next glyph, whatever the
            // font size.
            out.push_back({g.sheetFrame(), g.x(), g.y(), g.width() * g.xScale(), g.xScale(), g.isVisible(),
                           g.fields().get(orbo::kShadowField).truthy(), g.fillColor()});
        }
        return out;
    }

    // text() reads pixel at each call, so assigning a new record here changes the font of texts
    // created afterwards.
    Value fonts, pixel;
};

// The tolerance absorbs rounding in channels computed as n / 255. Alpha is expected to be opaque
// unless a test says otherwise.
void expectColour(const engine::Color& got, double r, double g, double b, double a = 1) {
    EXPECT_NEAR(got.r, r, 1e-9);
    EXPECT_NEAR(got.g, g, 1e-9);
    EXPECT_NEAR(got.b, b, 1e-9);
    EXPECT_NEAR(got.a, a, 1e-9);
}

}  // namespace

TEST(BitmapFontRegistry, TheRecordLivesInTheConstantsUnderItsExactName) {
    FontHarness h;
    Value pixel = h.fw.global("pixel");
    ASSERT_TRUE(pixel.isTable());
    EXPECT_EQ(pixel, h.pixel);
    EXPECT_EQ(pixel["name"], "pixel");
    EXPECT_EQ(pixel["kerning"], Value(1.5));
    // The sheet was registered as "img/spritesFont"; on this harness's phone the double-density
    // variant is the one loaded.
    EXPECT_EQ(orbo::atlasHandle(pixel["sheet"])->path(), "img/spritesFont@2x");
    EXPECT_TRUE(orbo::constants(h.fw).get(Value("PIXEL")).isNil());  // not upper-cased

    // A second registration replaces the first without the constants' write-once error; the
    // display constructors stay the ones defined first.
    Value constructor = h.fw.engineNamespace("display")->get("newBitmapText");
    ASSERT_TRUE(constructor.isFunction());
    // Both nils are deliberate: they ask for the default spacing and leave the offsets alone. The
    // result stays out of h.pixel, so the old and new records can be compared.
    Value again = h.registerPixel(Value(), Value());
    EXPECT_NE(again, pixel);
    EXPECT_EQ(h.fw.global("pixel"), again);
    EXPECT_EQ(again["kerning"], Value(4));  // the default spacing
    EXPECT_EQ(h.fw.engineNamespace("display")->get("newBitmapText"), constructor);
    EXPECT_TRUE(h.fw.engineNamespace("display")->get("newBitmapParagraph").isFunction());
}

TEST(BitmapFontRegistry, OptionsReplaceTheVerticalOffsetsAndNoOptionsKeepThem) {
    FontHarness h;
    // Builds a new text on each call and captures the harness by reference, so it measures
    // whichever record h.pixel holds at that moment.
    auto dashY = [&] { return FontHarness::glyphs(h.text("-"))[0].y; };
    EXPECT_EQ(dashY(), 1);
    h.pixel = h.registerPixel(1.5, Value());  // no options: the offsets stay
    EXPECT_EQ(dashY(), 1);
    // An options table counts as a full replacement even when it has no heights, so the dash drops
    // back from 1 to 0. Passing nil is what preserves the earlier offsets.
    h.pixel = h.registerPixel(1.5, Value(Table::make({{"widths", Value(Table::make())}})));  // options without heights
    EXPECT_EQ(dashY(), 0);
}

TEST(BitmapTextLayout, OneDashOneAtSize19) {
    FontHarness h;
    Value t = h.text("1-1", 19);
    const auto g = FontHarness::glyphs(t);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].frame, h.frameOf("1"));
    EXPECT_EQ(g[1].frame, h.frameOf("dash"));
    EXPECT_EQ(g[2].frame, h.frameOf("1"));
    EXPECT_EQ(g[0].y, 0);
    EXPECT_EQ(g[1].y, 1);  // one glyph unit lower
    EXPECT_EQ(g[2].y, 0);
    EXPECT_DOUBLE_EQ(g[0].x, 0);
    EXPECT_DOUBLE_EQ(g[1].x, g[0].width + 1.5);
    EXPECT_DOUBLE_EQ(g[2].x, g[1].x + g[1].width + 1.5);
    // "1" is 6 x 10 in the base sheet: at font size 12 as many content units.
    EXPECT_DOUBLE_EQ(g[0].width, 6);
    EXPECT_DOUBLE_EQ(FontHarness::row(t).xScale(), 19.0 / 12);
    EXPECT_DOUBLE_EQ(FontHarness::row(t).yScale(), 19.0 / 12);
    EXPECT_EQ(t.asObject()->get("text"), "1-1");
}

// A space borrows the frame of "l" and is hidden, which gives it a width without needing a blank
// frame in the sheet. It therefore still has an entry, and all 14 characters line up with the
// string's indexes.
TEST(BitmapTextLayout, ParenthesesSitLowerAndASpaceIsAHiddenL) {
    FontHarness h;
    Value t = h.text("bubble (1 use)");
    const auto g = FontHarness::glyphs(t);
    ASSERT_EQ(g.size(), 14u);
    const std::string s = "bubble (1 use)";
    for (size_t i = 0; i < s.size(); ++i) {
        const bool paren = s[i] == '(' || s[i] == ')';
        EXPECT_EQ(g[i].y, paren ? 2 : 0) << i;
        EXPECT_EQ(g[i].visible, s[i] != ' ') << i;
        if (s[i] == ' ') {
            EXPECT_EQ(g[i].frame, h.frameOf("l")) << i;
        }
        if (i > 0) {
            EXPECT_DOUBLE_EQ(g[i].x, g[i - 1].x + g[i - 1].width + 1.5) << i;  // hidden ones take room too
        }
    }
    EXPECT_EQ(g[7].frame, h.frameOf("("));
    EXPECT_EQ(g[8].frame, h.frameOf("1"));
}

// Capitals, some punctuation and the dash have spelled-out frame names, while "+", "$" and the
// digits are found under the character itself.
TEST(BitmapTextLayout, GlyphNamesOfLettersMarksAndDigits) {
    FontHarness h;
    const auto g = FontHarness::glyphs(h.text("Az,.!?+$0"));
    std::vector<size_t> frames;
    for (const auto& x : g) frames.push_back(x.frame);
    EXPECT_EQ(frames, (std::vector<size_t>{h.frameOf("upa"), h.frameOf("z"), h.frameOf("comma"), h.frameOf("period"),
                                           h.frameOf("exclamationpoint"), h.frameOf("questionmark"), h.frameOf("+"),
                                           h.frameOf("$"), h.frameOf("0")}));
    // A character the sheet cannot show at all is skipped; the rest keep their spacing.
    const auto skipped = FontHarness::glyphs(h.text("a~b"));
    ASSERT_EQ(skipped.size(), 2u);
    // The skipped "~" adds neither a width nor a gap: "b" follows "a" after a single 1.5, not
    // after two.
    EXPECT_DOUBLE_EQ(skipped[1].x, skipped[0].width + 1.5);
}

// A text's own kerning is added to the font's, it does not replace it: 1.5 from the record plus 4
// written gives gaps of 5.5. The kerningValue property reports just the text's share, 4.
TEST(BitmapTextLayout, WritingKerningWidensEveryGapAndKeepsTheText) {
    FontHarness h;
    const std::string s = "i collected 5 coins";
    Value t = h.text(s);
    const auto before = FontHarness::glyphs(t);
    t.asObject()->set("kerning", Value(4));
    const auto after = FontHarness::glyphs(t);
    ASSERT_EQ(after.size(), s.size());
    EXPECT_EQ(t.asObject()->get("text"), Value(s));
    EXPECT_EQ(t.asObject()->get("kerningValue"), Value(4));
    for (size_t i = 1; i < after.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].x - after[i - 1].x - after[i - 1].width, 5.5) << i;
        // Compares the distance between glyph starts before and after, which cancels the glyph
        // widths and leaves exactly the added 4.
        EXPECT_DOUBLE_EQ((after[i].x - after[i - 1].x) - (before[i].x - before[i - 1].x), 4) << i;
    }
    // setKerning, called method style, does the same.
    h.method(t, "setKerning", {0});
    // Writing 0 brings back the first layout, so a kerning write sets the value and does not
    // accumulate on the previous 4.
    EXPECT_DOUBLE_EQ(FontHarness::glyphs(t)[1].x, before[1].x);
    // A kerning given at creation is the text's own spacing.
    const auto wide = FontHarness::glyphs(h.text("ab", Value(), Table::make({{"kerning", 2}})));
    // The font's 1.5 plus the text's own 2.
    EXPECT_DOUBLE_EQ(wide[1].x, wide[0].width + 3.5);
}

TEST(BitmapTextLayout, TheFontSizeScalesTheRow) {
    FontHarness h;
    // Size 12 is the unit size, so the row's scale is the font size divided by 12: 24 gives 2, and
    // no size at all gives 1.
    EXPECT_DOUBLE_EQ(FontHarness::row(h.text("7")).xScale(), 1);
    EXPECT_DOUBLE_EQ(FontHarness::row(h.text("7", 24)).xScale(), 2);
    EXPECT_DOUBLE_EQ(h.text("7", 24).asObject()->get("yScale").asNumber(), 2);  // read through the text object
}

TEST(BitmapTextLayout, TheBottomRightCornerLiesAtThePosition) {
    FontHarness h;
    // Runs at scale 1 and scale 2, since the corner must stay on the position however large the
    // row is drawn.
    for (Value size : {Value(), Value(24)}) {
        Value t = h.text("12 coins", size);
        t.asObject()->set("x", Value(100));
        t.asObject()->set("y", Value(50));
        // Measured as content bounds because the row's x and y alone do not show which corner the
        // anchor puts there.
        const auto b = FontHarness::row(t).contentBounds();
        EXPECT_NEAR(b.xMax, 100, 1e-9);
        EXPECT_NEAR(b.yMax, 50, 1e-9);
        EXPECT_DOUBLE_EQ(t.asObject()->x(), 0);  // the text object itself stays put
        // The anchors are changed after the position is set, and the row moves around the same
        // point: (100, 50) turns from its bottom right corner into its top left.
        t.asObject()->set("anchorX", Value(0));
        t.asObject()->set("anchorY", Value(0));
        const auto topLeft = FontHarness::row(t).contentBounds();
        EXPECT_NEAR(topLeft.xMin, 100, 1e-9);
        EXPECT_NEAR(topLeft.yMin, 50, 1e-9);
    }
}

TEST(BitmapTextColour, TheFillColourStaysForGlyphsLaidOutLater) {
    FontHarness h;
    Value t = h.text("0");
    EXPECT_TRUE(t.asObject()->get("getFillColor").isNil());  // the sheet's own colours until one is set
    expectColour(FontHarness::glyphs(t)[0].fill, 1, 1, 1);
    // Channels given as 0 to 255 are stored as fractions, so 28 becomes 28 / 255, about 0.11, and
    // the alpha of 255 reads back as 1.
    h.method(t, "setFillColor", {28, 172, 237, 255});
    expectColour(FontHarness::glyphs(t)[0].fill, 28 / 255.0, 172 / 255.0, 237 / 255.0);
    // A new text of a different length forces new glyphs, which must pick up the stored colour.
    // The number is accepted and laid out as its four digits.
    t.asObject()->set("text", Value(1234));
    const auto g = FontHarness::glyphs(t);
    ASSERT_EQ(g.size(), 4u);
    for (const auto& x : g) expectColour(x.fill, 28 / 255.0, 172 / 255.0, 237 / 255.0);
    Value read = h.method(t, "getFillColor");
    ASSERT_TRUE(read.isTable());
    EXPECT_NEAR(read[Value(2)].asNumber(), 172 / 255.0, 1e-9);
    EXPECT_EQ(read[Value(4)], Value(1));
    EXPECT_TRUE(FontHarness::row(t).fields().get("getFillColor").isFunction());  // kept on the glyph row
    // A hex string fills the three colour channels by itself; the nils keep alpha in the fourth
    // argument's place.
    h.method(t, "setFillColor", {"fff", Value(), Value(), 0.5});
    expectColour(FontHarness::glyphs(t)[0].fill, 1, 1, 1, 0.5);
}

TEST(BitmapTextColour, ShadowsAreFullSizeBehindSmallerGlyphsAndKeepTheirColour) {
    FontHarness h;
    Value t = h.text("a b", Value(), Table::make({{"shadowColor", "000"}}));
    const auto g = FontHarness::glyphs(t);
    // Three characters, the space included, each with a shadow directly before its glyph: even
    // indexes are shadows and odd ones the glyphs drawn over them.
    ASSERT_EQ(g.size(), 6u);
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_TRUE(g[i].shadow);
        EXPECT_FALSE(g[i + 1].shadow);
        EXPECT_EQ(g[i].frame, g[i + 1].frame);
        EXPECT_EQ(g[i].x, g[i + 1].x);
        EXPECT_DOUBLE_EQ(g[i].scale, 0.5);
        // The shadow keeps the normal glyph scale of 0.5 while the glyph in front shrinks to 0.4,
        // letting the shadow show around it.
        EXPECT_DOUBLE_EQ(g[i + 1].scale, 0.5 * 0.8);
        expectColour(g[i].fill, 0, 0, 0);
    }
    EXPECT_FALSE(g[2].visible);  // the space's shadow is hidden too
    EXPECT_FALSE(g[3].visible);
    // Recolouring the text must pass over the shadows, which keep the colour given at creation.
    h.method(t, "setFillColor", {"ed582e"});
    const auto coloured = FontHarness::glyphs(t);
    expectColour(coloured[0].fill, 0, 0, 0);
    expectColour(coloured[1].fill, 237 / 255.0, 88 / 255.0, 46 / 255.0);
}

TEST(BitmapTextObject, PropertiesItDoesNotCarryAreTheGlyphRows) {
    FontHarness h;
    Value t = h.text("hud");
    auto& obj = *t.asObject();
    obj.set("alpha", Value(0.5));
    obj.set("isVisible", Value(false));
    obj.set("kind", Value("counter"));
    EXPECT_DOUBLE_EQ(FontHarness::row(t).alpha(), 0.5);
    EXPECT_FALSE(FontHarness::row(t).isVisible());
    // The write went to the row, so the text object's own alpha is untouched. Applying it to both
    // would fade the glyphs twice.
    EXPECT_DOUBLE_EQ(obj.alpha(), 1);
    EXPECT_EQ(FontHarness::row(t).fields().get("kind"), "counter");
    EXPECT_EQ(obj.get("kind"), "counter");
    // Read as a property, numChildren is answered by the row and counts the glyphs; the native
    // call further down counts the text object's single child.
    EXPECT_EQ(obj.get("numChildren"), Value(3));  // the glyphs
    EXPECT_EQ(obj.get("font"), h.pixel);
    EXPECT_EQ(obj.get("kerningValue"), Value(0));
    h.method(t, "setText", {42});
    EXPECT_EQ(obj.get("text"), "42");
    EXPECT_EQ(FontHarness::glyphs(t).size(), 2u);
    EXPECT_EQ(static_cast<engine::Group&>(obj).numChildren(), 1u);  // the row is its only child
    EXPECT_EQ(errorOf([&] { h.display("newBitmapText", {Value(Table::make({{"text", "x"}}))}); }),
              "newBitmapText: the option font must be a bitmap font record (fonts.bitmap), got a nil");
}

TEST(BitmapParagraphs, LinesByCharacterCountInTheFormatsColour) {
    FontHarness h;
    auto format = Table::make({{"font", h.pixel}, {"fontSize", 12}, {"color", "ed582e"}});
    Value p = h.display("newBitmapParagraph", {"please log into game center", 16, Value(format)});
    // The paragraph object stays the same through later writes, so this reference remains usable,
    // but its lines should be fetched again after each one.
    auto& para = static_cast<orbo::BitmapParagraph&>(*p.asObject());
    ASSERT_EQ(para.numChildren(), 2u);
    // Words keep a trailing space. "please log into " is exactly 16 characters with it, and "game"
    // no longer fits.
    EXPECT_EQ(para.line(0)->text(), "please log into ");
    EXPECT_EQ(para.line(1)->text(), "game center ");
    for (size_t i = 0; i < 2; ++i) {
        // The first line sits one line height down, not at 0: with size 12 the rows lie at 12 and
        // 24.
        EXPECT_DOUBLE_EQ(para.line(i)->row()->y(), 12.0 * (i + 1));
        EXPECT_DOUBLE_EQ(para.line(i)->row()->anchorX(), 0);  // left
        EXPECT_DOUBLE_EQ(para.line(i)->row()->anchorY(), 0.5);
        for (const auto& g : FontHarness::glyphs(Value(engine::ObjectRef(para.line(i)))))
            expectColour(g.fill, 237 / 255.0, 88 / 255.0, 46 / 255.0);
    }
    EXPECT_EQ(p.asObject()->get("width"), Value(16));
    EXPECT_EQ(p.asObject()->get("fontSize"), Value(12));
    EXPECT_EQ(p.asObject()->get("color"), "ed582e");
    EXPECT_EQ(p.asObject()->get("format"), Value(format));

    p.asObject()->set("text", Value("share your highscore and receive +2000 free coins"));
    // Wraps the new text again at 20. "share your highscore" is exactly 20 characters before its
    // trailing space, "and receive +2000" follows, and "free coins" is left for the third line.
    p.asObject()->set("width", Value(20));
    ASSERT_EQ(para.numChildren(), 3u);
    EXPECT_EQ(para.line(2)->text(), "free coins ");
    // A list of 0 to 255 channels is accepted as well as the hex string used in the format.
    p.asObject()->set("color", Value(Table::list({28, 172, 237})));
    expectColour(FontHarness::glyphs(Value(engine::ObjectRef(para.line(2))))[0].fill, 28 / 255.0, 172 / 255.0, 237 / 255.0);
}

TEST(BitmapParagraphs, DefaultsAlignmentAndLineHeight) {
    FontHarness h;
    auto format = Table::make({{"font", h.pixel}, {"fontSize", 24}, {"lineHeight", 1.5}, {"align", "center"}});
    Value p = h.display("newBitmapParagraph", {"congrats! \n you just unlocked", 30, Value(format)});
    auto& para = static_cast<orbo::BitmapParagraph&>(*p.asObject());
    ASSERT_EQ(para.numChildren(), 2u);
    EXPECT_EQ(para.line(0)->text(), "congrats! ");
    // Second line: size 24 times line height 1.5 gives 36 per line, so its y is 72.
    EXPECT_DOUBLE_EQ(para.line(1)->row()->y(), 24 * 1.5 * 2);
    EXPECT_DOUBLE_EQ(para.line(1)->row()->anchorX(), 0.5);
    EXPECT_DOUBLE_EQ(para.line(1)->row()->xScale(), 2);
    // The format table belongs to the caller, and the default colour is written into it, so
    // reusing the table elsewhere carries the black along.
    const Value black = format->get("color");  // black, stored back
    ASSERT_TRUE(black.isTable());
    EXPECT_EQ(black[Value(1)], Value(0));
    expectColour(FontHarness::glyphs(Value(engine::ObjectRef(para.line(0))))[0].fill, 0, 0, 0);
    format->set("align", Value("justified"));
    // The bad alignment is reported when the format is assigned to the paragraph.
    EXPECT_EQ(errorOf([&] { p.asObject()->set("format", Value(format)); }),
              "paragraph: align must be \"left\", \"right\", \"center\", \"centered\" or \"middle\", got justified");
}

TEST(BitmapParagraphs, WritingKerningWarnsAndRespacesEveryLine) {
    FontHarness h;
    auto format = Table::make({{"font", h.pixel}, {"kerning", 1}});
    // At a width of 4 each word gets its own line; "three" is longer than the width and is kept
    // whole.
    Value p = h.display("newBitmapParagraph", {"one two three", 4, Value(format)});
    auto& para = static_cast<orbo::BitmapParagraph&>(*p.asObject());
    ASSERT_EQ(para.numChildren(), 3u);
    EXPECT_EQ(para.line(0)->get("kerningValue"), Value(1));
    p.asObject()->set("kerning", Value(3));
    EXPECT_TRUE(h.printedContains(" warning ")) << h.printed();
    EXPECT_TRUE(h.printedContains("kerning bitmap paragraphs is WIP")) << h.printed();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(para.line(i)->get("kerningValue"), Value(3));
        const auto g = FontHarness::glyphs(Value(engine::ObjectRef(para.line(i))));
        // The font's 1.5 plus the 3 just written.
        EXPECT_DOUBLE_EQ(g[1].x - g[0].x - g[0].width, 4.5);
    }
    EXPECT_EQ(format->get("kerning"), Value(1));  // the format keeps its own value for later layouts
    p.asObject()->set("text", Value("four"));
    // A new text lays the lines out from the format again, so the 3 written directly to the
    // paragraph is lost and the format's 1 returns.
    EXPECT_EQ(para.line(0)->get("kerningValue"), Value(1));
}

TEST(SystemFonts, OffsetsCountOnIosOnly) {
    struct Case {
        const char* device;
        double x, y;
    };
    // The same offsets are passed on both devices, and each case starts its own framework, so the
    // device is what decides whether they are kept or read as 0.
    for (const Case& c : {Case{"phone", 2, -3}, Case{"android", 0, 0}}) {
        FontHarness h(c.device);
        h.call(h.fonts, "init", {"Helvetica", "helvetica", 2, -3});
        Value rec = h.fw.global("helvetica");
        EXPECT_EQ(rec["name"], "Helvetica") << c.device;
        EXPECT_EQ(rec["xOffset"], Value(c.x)) << c.device;
        EXPECT_EQ(rec["yOffset"], Value(c.y)) << c.device;
    }
    FontHarness h("phone");
    h.call(h.fonts, "init", {"Courier", "courier"});
    // Offsets left out read as 0 rather than nil, even on the platform that honours them.
    EXPECT_EQ(h.fw.global("courier")["xOffset"], Value(0));
}

TEST(SystemFonts, PrintListsThePlatformsFontsOnePerLine) {
    FontHarness h;
    h.call(h.fonts, "print");
    EXPECT_TRUE(h.printedContains("native.systemFont\nnative.systemFontBold")) << h.printed();
    // The print extension's "fonts" asks the registry for the same listing.
    h.out.clear();
    orbo::extend(h.fw, {"print"});
    orbo::print(h.fw, {"fonts"});
    // The captured output was emptied after the first listing, so this can pass only on text
    // printed through the extension.
    EXPECT_TRUE(h.printedContains("native.systemFont\nnative.systemFontBold")) << h.printed();
}

TEST(Decoration, EveryObjectTheAtlasAndTheFontsMakeCarriesTheDisplayMethods) {
    FontHarness h;
    Value sprites = h.atlas({"img/spritesGlobal"});
    Value still = h.method(sprites, "still", {"pow"});
    Value clip = h.method(sprites, "clip", {"bubble"});
    Value text = h.text("ab");
    Value para = h.display("newBitmapParagraph", {"one two", 3, Value(Table::make({{"font", h.pixel}}))});
    for (const Value& v : {still, clip, text, para}) {
        EXPECT_TRUE(orbo::isDecorated(*v.asObject())) << v.asObject()->typeName();
        EXPECT_TRUE(v.asObject()->get("fadeIn").isFunction()) << v.asObject()->typeName();
    }
    // Glyphs are decorated one by one, so a single letter can be animated apart from its row.
    for (const auto& glyph : FontHarness::row(text).children()) EXPECT_TRUE(orbo::isDecorated(*glyph));
    // The text object's own methods come before the row's properties.
    EXPECT_TRUE(text.asObject()->get("insert").isFunction());
    EXPECT_TRUE(text.asObject()->get("fader").isTable());
    // The text object has a fader of its own, and decorating it leaves no such entry in the row's
    // fields.
    EXPECT_TRUE(FontHarness::row(text).fields().get("fader").isNil());
    h.method(text, "setPos", {10, 20});  // a decoration method moves the glyph row
    EXPECT_DOUBLE_EQ(FontHarness::row(text).x(), 10);
    EXPECT_DOUBLE_EQ(FontHarness::row(text).y(), 20);
}
