// The framework's display constructors: parents and anchors, colour setters, removal, the group
// insert, texts with font records, paragraphs and sized images.
#include "com/orbo/Paragraph.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "framework/DisplayHarness.h"
#include "support/ExpectBounds.h"

using namespace displaytest;
using engine::TouchPhase;

namespace {

using testsupport::expectBounds;

// The size of the result matters as well as its values: a remembered fill colour has four
// channels, a stroke colour three.
std::vector<double> channels(const Value& list) {
    std::vector<double> out;
    for (const Value& v : list.asTable()->items()) out.push_back(v.asNumber());
    return out;
}

// A paragraph is a group with one text child per line, so the order of the children is the order
// of the lines. The space that ends each line is kept in the text.
std::vector<std::string> lineTexts(const Value& paragraph) {
    std::vector<std::string> out;
    for (const auto& line : engine::toGroup(paragraph)->children()) out.push_back(line->get("text").toText());
    return out;
}

}  // namespace

TEST(DisplayColours, FillSettersConvertTextAndTheByteScaleAndRemember) {
    struct Case {
        std::vector<Value> args;
        std::vector<double> want;
    };
    // The arguments choose the scale. {28, 172, 237, 255} is divided by 255 throughout, alpha
    // included, while {1, 1, 1} is taken as full white and not as 1/255. With a text colour, alpha
    // is still the fourth argument, so two nils fill the gap. Left out, alpha is 1.
    const Case cases[] = {
        {{"ed582e"}, {237 / 255.0, 88 / 255.0, 46 / 255.0, 1}},
        {{"000"}, {0, 0, 0, 1}},
        {{"#FFFFFF"}, {1, 1, 1, 1}},
        {{"fff", Value(), Value(), 0.5}, {1, 1, 1, 0.5}},
        {{0, 0, 0, 0.8}, {0, 0, 0, 0.8}},
        {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}},
        {{28, 172, 237, 255}, {28 / 255.0, 172 / 255.0, 237 / 255.0, 1}},
        {{1, 1, 1}, {1, 1, 1, 1}},
    };
    DisplayHarness h;
    const Value rect = h.call("newRect", {10, 10, 10, 10});
    EXPECT_TRUE(orbo::getField(rect, "getFillColor").isNil());  // only after a first colour
    // The getter returns what the setter remembered, so the engine's own shape is checked too;
    // otherwise a setter that stored the colour without drawing it would pass. The reference cast
    // throws if the object is no Shape.
    auto& shape = dynamic_cast<engine::Shape&>(*h.object(rect));
    for (const auto& c : cases) {
        // All cases run on one rectangle, so each colour has to replace the one before it. The
        // last case leaves white, which the check after the loop relies on.
        h.method(rect, "setFillColor", c.args);
        const auto got = channels(h.method(rect, "getFillColor"));
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-12) << c.args[0].toText();
        EXPECT_NEAR(shape.fillColor().r, c.want[0], 1e-12);
        EXPECT_NEAR(shape.fillColor().a, c.want[3], 1e-12);
    }
    // Text that is no colour leaves the colour as it was.
    h.method(rect, "setFillColor", {"ffff"});
    EXPECT_NEAR(shape.fillColor().r, 1, 1e-12);

    h.method(rect, "setStrokeColor", {"ed582e"});
    // The stroke getter has no alpha entry even though the shape itself ends up with alpha 1, as
    // the comparison with the engine colour shows.
    EXPECT_EQ(channels(h.method(rect, "getStrokeColor")).size(), 3u);
    h.method(rect, "setStrokeColor", {255, 0, 0});
    EXPECT_EQ(channels(h.method(rect, "getStrokeColor")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(shape.strokeColor(), (engine::Color{1, 0, 0, 1}));

    // Texts and sized images take the fill setter, lines only the stroke setter; images from
    // files, groups and sprites keep the platform's.
    const Value text = h.call("newText", {"hi", 10, 10, "native.systemFont", 12});
    h.method(text, "setFillColor", {"000"});
    EXPECT_EQ(channels(h.method(text, "getFillColor")), (std::vector<double>{0, 0, 0, 1}));
    const Value sized = h.call("newImageRect", {"img/logo.png", 10, 10});
    h.method(sized, "setFillColor", {128, 128, 128});
    EXPECT_TRUE(orbo::getField(sized, "getFillColor").isFunction());
    const Value line = h.call("newLine", {0, 0, 10, 10});
    // The getter is added by the first setStrokeColor call, as with fills. Code that reads a
    // colour must allow for its absence on an object that was never coloured.
    EXPECT_TRUE(orbo::getField(line, "getStrokeColor").isNil());
    h.method(line, "setStrokeColor", {"fff"});
    EXPECT_TRUE(orbo::getField(line, "getStrokeColor").isFunction());
    const Value image = h.call("newImage", {"img/logo.png"});
    // Numbers work here through the platform's setter, but nothing is remembered, so no getter
    // appears. The text colour below is refused by that same setter, which shows that no
    // conversion stands in front of it.
    h.method(image, "setFillColor", {0.5, 0.5, 0.5});
    EXPECT_TRUE(orbo::getField(image, "getFillColor").isNil());
    EXPECT_THROW(h.method(image, "setFillColor", {"fff"}), std::invalid_argument);
}

TEST(DisplayConstructors, GroupsHoldTheirChildrenInOrderAndFadeAndGoWithThem) {
    DisplayHarness h;
    std::vector<Value> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(h.call("newRect", {i * 20.0, 0, 10, 10}));
    const Value g = h.call("newGroup", kids);
    const auto group = engine::toGroup(g);
    ASSERT_EQ(group->numChildren(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(group->child(i), h.object(kids[i]));
    EXPECT_TRUE(orbo::isDecorated(*group));

    // The second argument asks for removal at the end of the 100 ms. At 50 the group is only
    // partly faded; 130 leaves more than one frame after the end for the removal to happen.
    h.method(g, "fadeOut", {100, true});
    h.runTo(50);
    EXPECT_LT(h.num(g, "alpha"), 1);
    h.runTo(130);
    EXPECT_FALSE(group->isLive());
    // The Values still hold the objects, so they can be asked after removal; isLive tells that
    // they left the display along with their group.
    for (const auto& k : kids) EXPECT_FALSE(h.object(k)->isLive());
}

TEST(DisplayConstructors, AnchorsPlaceTheAnchorPointOnThePosition) {
    DisplayHarness h;
    // The left edge is x minus anchorX times width: 100 - 0.5 * 40 = 80. The bounds are given as
    // left, top, right, bottom. The third line leaves the anchors out and lands on the same
    // numbers, so the default is 0.5.
    expectBounds(h.call("newRect", {100, 50, 40, 20, 0.5, 0.5}), 80, 40, 120, 60);
    expectBounds(h.call("newRect", {100, 50, 40, 20, 0, 0}), 100, 50, 140, 70);
    expectBounds(h.call("newRect", {100, 50, 40, 20}), 80, 40, 120, 60);
    expectBounds(h.call("newRect", {100, 50, 40, 20, 1, 1}), 60, 30, 100, 50);
    // The corner radius comes before the anchors. AnchorX 0 puts the left edge at 100; anchorY 1
    // puts the bottom at 50 and the top at 50 - 20 = 30.
    expectBounds(h.call("newRoundedRect", {100, 50, 40, 20, 4, 0, 1}), 100, 30, 140, 50);
    // A radius of 10 makes a box of 20 by 20, and the anchors apply to that box.
    expectBounds(h.call("newCircle", {100, 50, 10, 0, 0}), 100, 50, 120, 70);
    const Value r = h.call("newRect", {100, 50, 40, 20, 0, 0});
    EXPECT_EQ(h.num(r, "anchorX"), 0);
    // An anchor moves the drawing, not the position, so x reads back as it was passed.
    EXPECT_EQ(h.num(r, "x"), 100);
}

TEST(DisplayConstructors, AnOptionalParentComesFirst) {
    DisplayHarness h;
    const Value g = h.call("newGroup");
    const auto group = engine::toGroup(g);
    struct Case {
        const char* ctor;
        std::vector<Value> args;
    };
    // The rest of the arguments are the same as without a parent, so a constructor has to
    // recognise the group first and shift everything behind it by one.
    const Case cases[] = {
        {"newRect", {g, 10, 10, 5, 5}},
        {"newRoundedRect", {g, 10, 10, 5, 5, 2}},
        {"newCircle", {g, 10, 10, 5}},
        {"newLine", {g, 0, 0, 5, 5}},
        {"newImage", {g, "img/logo.png", 10, 10}},
        {"newImageRect", {g, "img/logo.png", 10, 10}},
        {"newText", {g, "hello", 10, 10, "native.systemFont", 12}},
    };
    for (const auto& c : cases) {
        const Value o = h.call(c.ctor, c.args);
        EXPECT_EQ(h.object(o)->parent(), group) << c.ctor;
        EXPECT_TRUE(orbo::isDecorated(*h.object(o))) << c.ctor;
    }
    // Without a parent, on the stage.
    EXPECT_EQ(h.object(h.call("newImage", {"img/logo.png"}))->parent(), h.engine.display().stage());
    // A parent's own insert is the one used (a scene group may keep its own order).
    int inserts = 0;
    const Value custom = h.call("newGroup");
    // Taken before the member is overwritten. Looking it up inside the wrapper would find the
    // wrapper itself and recurse without end.
    const Value groupInsert = orbo::getField(custom, "insert");
    orbo::setField(custom, "insert", Value(engine::makeFunction([&](Args a) {
                       ++inserts;
                       return (*groupInsert.asFunction())(a);
                   })));
    h.call("newRect", {custom, 1, 1, 1, 1});
    // One call and one child: the constructor goes through the member found on the parent and does
    // not insert a second time on its own.
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(engine::toGroup(custom)->numChildren(), 1u);
}

TEST(DisplayConstructors, ImagesFollowThePathRule) {
    DisplayHarness h;
    // The leading slash does not keep the file from being found. The two numbers after the
    // position are the anchors.
    const Value a = h.call("newImage", {"/img/logo.png", 30, 40, 0, 0});
    EXPECT_EQ(h.num(a, "x"), 30);
    EXPECT_EQ(h.num(a, "anchorX"), 0);
    // The global is put in front of the path, so "img/" and "logo.png" give the file loaded above.
    // Equal widths confirm that it is the same image.
    h.fw.setGlobal("BASE_DIRECTORY", "img/");
    const Value b = h.call("newImage", {"logo.png"});
    EXPECT_EQ(h.num(b, "width"), h.num(a, "width"));
    EXPECT_THROW(h.call("newImage", {"img/logo.png"}), std::runtime_error);  // "img/img/logo.png"
    // Without this reset, each later path in the test would get the prefix and fail like the one
    // above.
    h.fw.setGlobal("BASE_DIRECTORY", Value());
    // A flag where x stands leaves the image at the origin.
    const Value flagged = h.call("newImage", {"img/logo.png", true});
    EXPECT_EQ(h.num(flagged, "x"), 0);
    EXPECT_EQ(h.num(flagged, "anchorX"), 0.5);

    // Sized images: 380 x 570 unless told otherwise, anchored at the origin.
    const Value sized = h.call("newImageRect", {"img/logo.png"});
    EXPECT_EQ(h.num(sized, "width"), 380);
    EXPECT_EQ(h.num(sized, "height"), 570);
    // Centred on the origin, half of 380 and of 570 lie on either side: -190 to 190 and -285 to
    // 285.
    expectBounds(sized, -190, -285, 190, 285);
    // The two numbers after the size are anchors, not a position. Read as a position with the
    // default anchor, they would give -10 to 10 across.
    expectBounds(h.call("newImageRect", {"img/logo.png", 20, 10, 0, 0}), 0, 0, 20, 10);
}

TEST(DisplayConstructors, RemovalTakesManyObjectsAndSkipsWhatIsGone) {
    DisplayHarness h;
    const Value a = h.call("newRect", {0, 0, 5, 5});
    const Value b = h.call("newRect", {0, 0, 5, 5});
    int removals = 0;
    // Saved before the counter replaces it, since the counter still has to perform the real
    // removal.
    const Value platformRemoveSelf = orbo::getField(a, "removeSelf");
    orbo::setField(a, "removeSelf", Value(engine::makeFunction([&](Args args) {
                       ++removals;
                       return (*platformRemoveSelf.asFunction())(args);
                   })));
    // The list holds a nil and names `a` twice. The count of 1 shows that remove uses the object's
    // own removeSelf and passes over the second mention because the object is already gone.
    EXPECT_NO_THROW(h.call("remove", {a, b, Value(), a}));
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(h.object(a)->isLive());
    EXPECT_FALSE(h.object(b)->isLive());
    // A child whose group went is skipped; the cache keeps the platform's removal.
    EXPECT_TRUE(h.display->get("cache").asTable()->get("remove").isFunction());
    EXPECT_NE(h.display->get("cache").asTable()->get("remove"), h.display->get("remove"));
}

TEST(DisplayConstructors, TheCacheKeepsThePlatformsOwnConstructors) {
    DisplayHarness h;
    const TableRef cache = h.display->get("cache").asTable();
    for (const char* name : {"newGroup", "newSnapshot", "newImageGroup", "newLine", "newCircle", "newRect", "newRoundedRect",
                             "newImage", "newSprite", "newImageRect", "newText", "remove"})
        EXPECT_TRUE(cache->get(name).isFunction()) << name;
    EXPECT_EQ(cache->get("newImageGroup"), h.display->get("newImageGroup"));  // kept, not replaced
    EXPECT_NE(cache->get("newRect"), h.display->get("newRect"));
    // The saved constructor returns a bare platform object. Code that needs the added methods has
    // to go through the display table instead.
    const Value plain = cache->get("newRect").asFunction()->call({0, 0, 5, 5});
    EXPECT_FALSE(orbo::isDecorated(*h.object(plain)));

    const Value snapshot = h.call("newSnapshot", {50, 50});
    EXPECT_TRUE(orbo::isDecorated(*h.object(snapshot)));
    // The snapshot's inner group was not made by newGroup, yet its insert takes several children
    // at once as well.
    const Value inner = orbo::getField(snapshot, "group");
    h.method(inner, "insert", {h.call("newRect", {0, 0, 1, 1}), h.call("newRect", {0, 0, 1, 1})});
    EXPECT_EQ(engine::toGroup(inner)->numChildren(), 2u);
}

TEST(GroupInsert, PositionsManyChildrenAndTheResetFlag) {
    DisplayHarness h;
    const Value a = h.call("newRect", {1, 1, 1, 1}), b = h.call("newRect", {2, 2, 1, 1}), c = h.call("newRect", {3, 3, 1, 1});
    const Value g = h.call("newGroup", {a});
    // A leading number is the position, counted from 1, whereas child() counts from 0. The group
    // goes from a to b, a and then to c, b, a.
    EXPECT_TRUE(h.method(g, "insert", {1, b, c}).isNil());
    const auto group = engine::toGroup(g);
    ASSERT_EQ(group->numChildren(), 3u);
    // Each inserted at the position in turn: the last given lowest.
    EXPECT_EQ(group->child(0), h.object(c));
    EXPECT_EQ(group->child(1), h.object(b));
    EXPECT_EQ(group->child(2), h.object(a));

    const Value text = h.call("newText", {"label", 40, 50, "native.systemFont", 12});
    const Value rect = h.call("newRect", {40, 50, 10, 10});
    // Without a leading number the children go to the end, at indexes 3 and 4. The trailing flag
    // is the reset flag and applies to both of them.
    h.method(g, "insert", {text, rect, true});
    EXPECT_EQ(group->child(3), h.object(text));
    EXPECT_EQ(group->child(4), h.object(rect));
    // A reset leaves a text at half scale but another object at 1, so the insert has to treat
    // texts separately.
    EXPECT_EQ(h.num(text, "xScale"), 0.5);
    EXPECT_EQ(h.num(text, "yScale"), 0.5);
    EXPECT_EQ(h.num(rect, "xScale"), 1);
    EXPECT_EQ(h.num(rect, "x"), 0);  // the platform's reset puts the child back at the group's origin
}

TEST(DisplayTexts, PositionalFormsFontRecordsAndOptions) {
    DisplayHarness h;
    // Without a box the font and size move up into its place.
    const Value plain = h.call("newText", {"score", 100, 50, "native.systemFont", 18, 0, 0});
    EXPECT_EQ(h.num(plain, "fontSize"), 18);
    EXPECT_EQ(h.num(plain, "anchorX"), 0);
    EXPECT_EQ(orbo::getField(plain, "font"), Value("native.systemFont"));
    EXPECT_EQ(h.num(plain, "xOffset"), 0);
    const Value boxed = h.call("newText", {"in a box", 100, 50, 80, 40, "native.systemFont", 10, 1, 1});
    EXPECT_EQ(h.num(boxed, "width"), 80);
    // Anchors of 1 put the lower right corner of the 80 by 40 box on (100, 50), so it starts at
    // 100 - 80 = 20 and 50 - 40 = 10.
    expectBounds(boxed, 20, 10, 100, 50);

    // A font record shifts the drawing by its offsets; x and y read and write without them.
    const Value font = Value(Table::make({{"name", "native.systemFont"}, {"xOffset", 3}, {"yOffset", -2}}));
    // With anchors of 0 the bounds start where the text is drawn: 100 + 3 = 103 and 50 - 2 = 48.
    // The font reads back as its name, not as the record.
    const Value shifted = h.call("newText", {"shifted", 100, 50, font, 12, 0, 0});
    EXPECT_EQ(h.num(shifted, "x"), 100);
    EXPECT_EQ(h.num(shifted, "y"), 50);
    EXPECT_EQ(orbo::getField(shifted, "font"), Value("native.systemFont"));
    EXPECT_EQ(h.num(shifted, "xOffset"), 3);
    EXPECT_NEAR(h.object(shifted)->contentBounds().xMin, 103, 1e-9);
    EXPECT_NEAR(h.object(shifted)->contentBounds().yMin, 48, 1e-9);
    // A write adds the offset again, so 10 is drawn at 13 and still reads as 10. A property that
    // passed the raw value on would let the text drift with each read and write.
    orbo::setField(shifted, "x", 10);
    EXPECT_EQ(h.num(shifted, "x"), 10);
    EXPECT_NEAR(h.object(shifted)->contentBounds().xMin, 13, 1e-9);

    // Options go to the platform; ax and ay are the anchors.
    const Value fromOptions = h.call("newText", {Value(Table::make({{"text", "opt"}, {"x", 60}, {"y", 70}, {"ax", 1}, {"ay", 0}}))});
    EXPECT_EQ(h.num(fromOptions, "x"), 60);
    EXPECT_EQ(h.num(fromOptions, "anchorX"), 1);
    EXPECT_EQ(h.num(fromOptions, "anchorY"), 0);
    EXPECT_TRUE(orbo::isDecorated(*h.object(fromOptions)));
    EXPECT_TRUE(orbo::getField(fromOptions, "setFillColor").isFunction());
}

TEST(Paragraphs, BreakByCharacterCountAndLayTheLinesOut) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // The width counts characters, without the space that ends a line. "share your highscore" is
    // exactly 20 long and fits, while "and receive +2000 free" would be 22 and breaks before
    // "free". The last text has 27 characters on one line and would fit into 30, so only its
    // newline splits it; the space after the newline is dropped.
    const Case cases[] = {
        {"please log into game center", 16, {"please log into ", "game center "}},
        {"share your highscore and receive +2000 free coins", 20, {"share your highscore ", "and receive +2000 ", "free coins "}},
        {"congrats! \n you just unlocked", 30, {"congrats! ", "you just unlocked "}},
    };
    DisplayHarness h;
    for (const auto& c : cases) {
        const Value p = h.call("newParagraph", {c.text, c.width, 14});
        EXPECT_EQ(lineTexts(p), c.lines) << c.text;
    }
    const Value p = h.call("newParagraph", {"please log into game center", 16,
                                            Value(Table::make({{"fontSize", 10}, {"lineHeight", 1.5}, {"align", "center"}}))});
    const auto group = engine::toGroup(p);
    ASSERT_EQ(group->numChildren(), 2u);
    // Line n lies at n times font size times line height, counted from 1: 10 * 1.5 = 15, then 30.
    // The first line is therefore not at 0.
    EXPECT_EQ(group->child(0)->y(), 15);
    EXPECT_EQ(group->child(1)->y(), 30);
    EXPECT_EQ(group->child(1)->x(), 0);
    EXPECT_EQ(group->child(1)->anchorX(), 0.5);
    EXPECT_EQ(group->child(1)->anchorY(), 0.5);
    EXPECT_EQ(group->child(0)->get("fontSize"), Value(10));
    EXPECT_TRUE(orbo::isDecorated(*group));
    EXPECT_EQ(orbo::getField(p, "text"), Value("please log into game center"));
    // The paragraph returns the character count it was given, not the drawn width of the group.
    EXPECT_EQ(orbo::getField(p, "width"), Value(16));
    EXPECT_EQ(orbo::getField(p, "fontSize"), Value(10));
    EXPECT_EQ(orbo::getField(p, "align"), Value("center"));
    EXPECT_EQ(orbo::getField(p, "lineHeight"), Value(1.5));
    // Black unless told otherwise, stored back as the format's colour.
    EXPECT_EQ(channels(orbo::getField(p, "color")), (std::vector<double>{0, 0, 0}));

    const Value defaults = h.call("newParagraph", {"one two", 20});
    EXPECT_EQ(orbo::getField(defaults, "fontSize"), Value(12));
    // Left alignment is the default and puts the lines' anchor at 0; an unknown alignment is
    // refused with an error.
    EXPECT_EQ(engine::toGroup(defaults)->child(0)->anchorX(), 0);
    EXPECT_THROW(h.call("newParagraph", {"x", 5, Value(Table::make({{"align", "justify"}}))}), orbo::Error);
}

TEST(Paragraphs, WritingTextWidthFormatAndColour) {
    DisplayHarness h;
    const Value p = h.call("newParagraph", {"please log into game center", 16, 12});
    const auto group = engine::toGroup(p);
    // Kept so that the old line can still be asked after the rewrite. The group stays the same
    // object while its lines are removed and made anew, so a line must not be held across a
    // change.
    const auto firstLine = group->child(0);
    orbo::setField(p, "text", "share your highscore and receive +2000 free coins");
    EXPECT_FALSE(firstLine->isLive());
    // At width 16 the text breaks after "your", "and" and "+2000", which makes four lines.
    EXPECT_EQ(group->numChildren(), 4u);
    orbo::setField(p, "width", 20);
    EXPECT_EQ(lineTexts(p), (std::vector<std::string>{"share your highscore ", "and receive +2000 ", "free coins "}));
    // A plain number stands for a whole format and is the font size. The third line lies at 3 * 20
    // = 60, so the line height is then 1.
    orbo::setField(p, "format", 20);
    EXPECT_EQ(group->child(2)->y(), 60);

    orbo::setField(p, "color", "ed582e");
    for (const auto& line : group->children()) {
        // callField does not supply the object, so the line is passed a second time as the first
        // argument.
        const Value got = orbo::callField(Value(line), "getFillColor", {Value(line)});
        EXPECT_NEAR(channels(got)[0], 237 / 255.0, 1e-12);
    }
    // The colour reads back in the form it was written, here as text, while each line gets the
    // converted channels.
    EXPECT_EQ(orbo::getField(p, "color"), Value("ed582e"));
    orbo::setField(p, "color", Value(Table::list({0, 1, 0})));
    for (const auto& line : group->children())
        EXPECT_EQ(channels(orbo::callField(Value(line), "getFillColor", {Value(line)})), (std::vector<double>{0, 1, 0, 1}));
    // The colour survives a new layout; other properties are the group's.
    orbo::setField(p, "text", "free coins");
    EXPECT_EQ(channels(orbo::callField(Value(group->child(0)), "getFillColor", {Value(group->child(0))})),
              (std::vector<double>{0, 1, 0, 1}));
    orbo::setField(p, "x", 30);
    EXPECT_EQ(group->x(), 30);
    EXPECT_EQ(orbo::getField(p, "numChildren"), Value(1));
}
