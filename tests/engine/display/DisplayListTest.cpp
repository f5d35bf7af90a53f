/*
 * Checks the tree of display objects: the order of children, moves between groups, removal, and
 * the boxes that follow from position, anchor, scale and rotation. Objects come from the engine's
 * Display, either into a given group or onto the stage, and no frame is ever drawn. The geometry
 * tests compare bounds in content units with values worked out by hand; the last tests cover
 * properties set by name and the measured size of texts.
 */
#include <gtest/gtest.h>

#include "support/ExpectBounds.h"

#include "engine/app/Engine.h"
#include "engine/display/Display.h"

using namespace engine;

namespace {

// Lists the children from back to front as bare pointers, for comparing identity only; the group
// keeps them alive.
std::vector<DisplayObject*> order(const Group& g) {
    std::vector<DisplayObject*> out;
    for (const auto& c : g.children()) out.push_back(c.get());
    return out;
}

using testsupport::expectBounds;

}  // namespace

TEST(Groups, InsertOnTopAtPositionAndMoveBetweenGroups) {
    Engine e;
    Display& d = e.display();
    auto g = d.newGroup();
    auto a = d.newRect(0, 0, 1, 1, g);
    auto b = d.newRect(0, 0, 1, 1, g);
    auto c = d.newRect(0, 0, 1, 1, g);
    EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(g->get("numChildren"), Value(3));

    // Positions count from 0, the back.
    g->insertAt(0, c);  // moving within the group
    EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{c.get(), a.get(), b.get()}));
    g->insertAt(99, c);  // clamped to the top
    EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));
    // The last child is the front one, so a goes to the end and b to the start, with c left
    // between them.
    a->toFront();
    b->toBack();
    EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{b.get(), c.get(), a.get()}));

    auto other = d.newGroup();
    other->insert(c);  // moved, not removed
    EXPECT_TRUE(c->isLive());
    EXPECT_EQ(c->parent(), other);
    EXPECT_EQ(g->numChildren(), 2u);
    EXPECT_EQ(c->get("parent").asObject(), other);

    // A group inside itself or inside its own descendant would make a cycle, so both are refused,
    // as is null.
    EXPECT_THROW(g->insert(g), std::invalid_argument);
    auto inner = d.newGroup(g);
    EXPECT_THROW(inner->insert(g), std::invalid_argument);  // an ancestor
    EXPECT_THROW(g->insert(nullptr), std::invalid_argument);
}

TEST(Groups, RemovalMarksObjectsDeadAndRemovingAGroupRemovesItsChildren) {
    Engine e;
    Display& d = e.display();
    auto g = d.newGroup();
    auto inner = d.newGroup(g);
    auto leaf = d.newCircle(0, 0, 5, inner);
    auto sibling = d.newRect(0, 0, 2, 2, g);
    int calls = 0;
    leaf->addTouchListener([&](const TouchEvent&) { return ++calls, true; });

    EXPECT_TRUE(g->remove(*sibling));
    EXPECT_FALSE(sibling->isLive());
    EXPECT_EQ(sibling->parent(), nullptr);
    EXPECT_FALSE(g->remove(*sibling));  // already gone

    // Removing the top group has to reach the circle two levels down and drop its touch listener
    // as well.
    g->removeSelf();
    EXPECT_FALSE(g->isLive());
    EXPECT_FALSE(inner->isLive());
    EXPECT_FALSE(leaf->isLive());
    EXPECT_FALSE(leaf->hasTouchListeners());
    // g was the stage's only direct child.
    EXPECT_EQ(d.stage()->numChildren(), 0u);
    EXPECT_THROW(d.stage()->insert(leaf), std::invalid_argument);  // a removed object stays removed

    auto loose = std::make_shared<Rect>(1, 1);  // never on the display
    loose->removeSelf();
    EXPECT_FALSE(loose->isLive());
}

TEST(Geometry, AnchorsPlaceTheBoxAndContentBoundsFollowTheAncestors) {
    Engine e;
    Display& d = e.display();
    struct Case {
        double ax, ay, xMin, yMin, xMax, yMax;
    };
    // Each box is 40 x 20 with its anchor at (100, 100). Anchor (1, 1) puts the bottom right
    // corner there, giving 60...100 by 80...100; anchor (0.5, 1) centres it sideways above the
    // point.
    for (const Case& c : {Case{0.5, 0.5, 80, 90, 120, 110}, Case{0, 0, 100, 100, 140, 120},
                          Case{1, 1, 60, 80, 100, 100}, Case{0.5, 1, 80, 80, 120, 100}}) {
        auto r = d.newRect(100, 100, 40, 20);
        r->setAnchorX(c.ax);
        r->setAnchorY(c.ay);
        SCOPED_TRACE(testing::Message() << "anchor " << c.ax << ", " << c.ay);
        expectBounds(r->contentBounds(), c.xMin, c.yMin, c.xMax, c.yMax);
        r->removeSelf();
    }

    // A scaled, moved group; a rotated child inside it.
    auto g = d.newGroup();
    g->setPosition(50, 60);
    g->setXScale(2);
    g->setYScale(3);
    auto r = d.newRect(10, 0, 10, 4, g);
    // In the group the child covers x 5...15 and y -2...2. Scaling by 2 and 3 and then moving by
    // (50, 60) gives 60...80 by 54...66.
    expectBounds(r->contentBounds(), 50 + 2 * 5, 60 - 3 * 2, 50 + 2 * 15, 60 + 3 * 2);
    EXPECT_DOUBLE_EQ(r->contentWidth(), 20);
    EXPECT_DOUBLE_EQ(r->contentHeight(), 12);
    r->setRotation(90);  // 10 x 4 turned upright: 4 wide, 10 tall before the group's scale
    expectBounds(r->contentBounds(), 50 + 2 * 8, 60 - 3 * 5, 50 + 2 * 12, 60 + 3 * 5);

    // With y pointing down, a quarter turn takes (5, 2) to (-2, 5). The child's position makes
    // that (8, 5), and the group maps it to (66, 75).
    const Point p = r->localToContent(5, 2);  // corner of the box
    const Point back = r->contentToLocal(p.x, p.y);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
    EXPECT_NEAR(p.x, 50 + 2 * (10 - 2), 1e-9);
    EXPECT_NEAR(p.y, 60 + 3 * 5, 1e-9);

    // A group's bounds are its children's, wherever they are.
    auto h = d.newGroup();
    d.newRect(0, 0, 10, 10, h);
    d.newRect(30, 20, 10, 10, h);
    // Boxes of 10 centred at (0, 0) and (30, 20) reach from -5 to 35 across and from -5 to 25
    // down.
    expectBounds(h->contentBounds(), -5, -5, 35, 25);
    EXPECT_DOUBLE_EQ(h->width(), 40);
    EXPECT_DOUBLE_EQ(h->height(), 30);
    expectBounds(d.newGroup()->contentBounds(), 0, 0, 0, 0);  // empty: a point at its position
}

TEST(Geometry, AnchorChildrenShiftsTheChildrenOntoTheGroupsAnchor) {
    Engine e;
    Display& d = e.display();
    auto g = d.newGroup();
    d.newRect(10, 10, 20, 20, g);  // children's bounds 0...20 x 0...20 ... 
    d.newRect(50, 30, 20, 20, g);  // ... up to 60 x 40
    g->setPosition(100, 200);
    expectBounds(g->contentBounds(), 100, 200, 160, 240);  // without: children at their places
    g->setAnchorChildren(true);  // anchor 0.5, 0.5: the centre of the bounds at (100, 200)
    expectBounds(g->contentBounds(), 70, 180, 130, 220);
    // Anchor (0, 1) puts the bottom left corner of the 60 x 40 bounds at (100, 200), so the box
    // runs right to 160 and up to 160. In local units the same box is 0...60 by -40...0.
    g->setAnchorX(0);
    g->setAnchorY(1);
    expectBounds(g->contentBounds(), 100, 160, 160, 200);
    expectBounds(g->localBounds(), 0, -40, 60, 0);
}

TEST(Geometry, WidthAndHeightByNameResizeShapesAndImagesAndScaleGroupsAndTexts) {
    Engine e;
    Display& d = e.display();
    auto r = d.newRect(0, 0, 10, 20);
    // A shape takes the new size itself, so its scale stays 1.
    r->set("width", 30);
    r->set("height", 5);
    EXPECT_EQ(r->get("width"), Value(30));
    EXPECT_EQ(r->get("height"), Value(5));
    EXPECT_DOUBLE_EQ(r->xScale(), 1);

    auto c = d.newCircle(0, 0, 10);
    c->set("width", 40);  // an ellipse now
    // Only the width was set, so the height is still twice the radius of 10.
    EXPECT_DOUBLE_EQ(c->contentWidth(), 40);
    EXPECT_DOUBLE_EQ(c->contentHeight(), 20);

    auto g = d.newGroup();
    d.newRect(0, 0, 50, 10, g);
    // A group has no size of its own to change. Its children span 50, so a width of 100 becomes a
    // scale of 2.
    g->set("width", 100);
    EXPECT_DOUBLE_EQ(g->xScale(), 2);
    EXPECT_DOUBLE_EQ(g->contentWidth(), 100);

    TextDef def;
    def.text = "hello";
    auto t = d.newText(def);
    const double w = t->width();
    // Stops the test here, since a scale worked out from a width near zero would mean nothing.
    ASSERT_GT(w, 10);
    t->set("width", 2 * w);
    EXPECT_NEAR(t->xScale(), 2, 1e-9);
    EXPECT_NEAR(t->contentWidth(), 2 * w, 1e-9);

    // Extra fields go to the field table; derived values cannot be written.
    r->set("kind", "ad");
    EXPECT_EQ(r->get("kind"), Value("ad"));
    EXPECT_EQ(r->fields().get("kind"), Value("ad"));
    // The write is ignored: the value still follows from the width of 30 set above, and nothing
    // lands in the field table where it could hide the real one.
    r->set("contentWidth", 99);
    EXPECT_DOUBLE_EQ(r->contentWidth(), 30);
    EXPECT_TRUE(r->get("contentWidth") == Value(30));
    EXPECT_TRUE(r->fields().get("contentWidth").isNil());
}

TEST(Texts, MeasureWithTheSystemFontAndRelayoutOnChange) {
    Engine e;
    Display& d = e.display();
    TextDef def;
    def.text = "score";
    def.fontSize = 20;
    auto t = d.newText(def);
    const double w1 = t->width(), h1 = t->height();
    EXPECT_GT(w1, 30);
    EXPECT_GT(h1, 18);
    EXPECT_LT(h1, 30);
    t->set("text", "score score");
    EXPECT_GT(t->width(), 1.9 * w1);
    t->set("size", 40);
    // Twice the font size gives twice the height, with 1.5 units left for the font's rounding.
    EXPECT_NEAR(t->height(), 2 * h1, 1.5);
    t->set("text", 12);
    // A number given as text is stored in its written form.
    EXPECT_EQ(t->get("text"), Value("12"));
    t->setText("");
    EXPECT_DOUBLE_EQ(t->width(), 0);

    TextDef boxed;
    boxed.text = "a long line of words that has to wrap inside the box";
    boxed.width = 100;
    boxed.height = 120;
    auto b = d.newText(boxed);
    // A given width and height fix the box, whatever room the wrapped words take.
    EXPECT_DOUBLE_EQ(b->width(), 100);
    EXPECT_DOUBLE_EQ(b->height(), 120);

    TextDef lines;
    lines.text = "one\ntwo\nthree";
    // h1 is one line at size 20, so 14 / 20 scales it to size 14. Three lines must come to more
    // than 2.5 of those.
    EXPECT_GT(d.newText(lines)->height(), 2.5 * h1 * 14 / 20);
}
