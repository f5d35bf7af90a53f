// Typed entries on the real sheets and fonts: atlas stills and clips (by atlas object and by
// atlas name), bitmap texts in the pixel font, paragraphs, and the decoration every element
// carries from the framework's constructors.
#include "StageFixture.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/Paragraph.h"
#include "engine/display/Sprite.h"

using namespace stagetest;
using orbo::callField;
using orbo::getField;

namespace {

// StageFixture is the base, so its constructor has already started the framework, run the engine
// extensions and loaded Stage when this one looks up the "atlas" and "fonts" globals. Moving these
// lookups ahead of that start-up would break them.
struct SheetStage : StageFixture {
    SheetStage() {
        sprites = engine::callValue(fw.global("atlas"), {"img/spritesGlobal"});
        pixel = callField(fw.global("fonts"), "bitmap", {"img/spritesFont", "pixel", 1.5});
    }
    Value sprites, pixel;
};

}  // namespace

TEST(StageElements, AtlasEntriesMakeStillsAndClips) {
    SheetStage f;
    // Each key of the description becomes a key of the returned collection, so the four results
    // can be looked up by name whatever order they were built in.
    auto [root, collection] = f.render(Value(Table::make({
        {"coin", Table::make({{"sheet", f.sprites}, {"still", "coinHud"}, {"anchorX", 0}, {"anchorY", 0.5}, {"x", 8}})},
        {"bubble", Table::make({{"sheet", f.sprites}, {"clip", "bubble"}, {"time", 1000}, {"loopCount", 1}})},
        {"gear", Table::make({{"sheet", "img/spritesGlobal"}, {"still", "gear"}})},
        {"missing", Table::make({{"sheet", f.sprites}, {"still", "qqqq"}})},
    })));
    ObjectRef coin = StageFixture::object(collection->get("coin"));
    ASSERT_TRUE(coin);
    EXPECT_STREQ(coin->typeName(), "image");
    EXPECT_EQ(coin->anchorX(), 0);
    EXPECT_EQ(coin->get("anchorChildren"), Value(true));
    EXPECT_EQ(coin->x(), 8);

    // The cast to Sprite tells a clip from a still: a plain image would give null here.
    auto bubble = std::dynamic_pointer_cast<engine::Sprite>(StageFixture::object(collection->get("bubble")));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->numFrames(), 5u);
    EXPECT_FALSE(bubble->isPlaying());  // the atlas does not start clips

    ASSERT_TRUE(StageFixture::object(collection->get("gear")));
    EXPECT_TRUE(collection->get("missing").isNil());  // the atlas yields nothing: no element
    // Four entries give three children, so one failed atlas lookup costs only its own entry and
    // the rest of the scene is still built.
    EXPECT_EQ(StageFixture::children(root).size(), 3u);
}

TEST(StageElements, TextsBitmapTextsAndParagraphs) {
    SheetStage f;
    // Kept in a variable because the test reads this same table again after rendering, to see what
    // the render took out of it.
    auto credit = Table::make({{"text", "soundtrack by velnar"}, {"width", 10}, {"fontSize", 14}, {"align", "center"},
                               {"anchorX", 0.5}, {"anchorY", 0.5}});
    auto [root, collection] = f.render(Value(Table::make({
        {"level", Table::make({{"text", "1-1"}, {"font", f.pixel}, {"fontSize", 19}, {"color", Table::list({0, 0, 0})}})},
        {"white", Table::make({{"text", "ready?"}, {"font", f.pixel}})},
        {"credit", credit},
        {"plain", Table::make({{"text", "plain"}, {"color", "ed582e"}})},
    })));
    auto level = std::dynamic_pointer_cast<orbo::BitmapText>(StageFixture::object(collection->get("level")));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->get("text"), Value("1-1"));
    const Value fillOf = getField(collection->get("level"), "getFillColor");
    ASSERT_TRUE(fillOf.isFunction());
    // The function is called with no arguments, so it needs no self, unlike fadeOut in the last
    // test. The table counts from 1: red is at 1 and alpha at 4.
    const TableRef rgba = fillOf.asFunction()->call({}).asTable();
    EXPECT_EQ(rgba->at(1), Value(0));
    EXPECT_EQ(rgba->at(4), Value(1));  // a list's alpha defaults to 1
    const TableRef white = getField(collection->get("white"), "getFillColor").asFunction()->call({}).asTable();
    EXPECT_EQ(white->at(1), Value(1));  // white by default

    auto paragraph = std::dynamic_pointer_cast<orbo::Paragraph>(StageFixture::object(collection->get("credit")));
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(paragraph->numChildren(), 2u);  // "soundtrack " over "by velnar "
    EXPECT_TRUE(paragraph->anchorChildren());
    // Rendering changes the caller's table: passing this same entry to a second render would give
    // a paragraph without a width.
    EXPECT_TRUE(credit->get("width").isNil());  // taken off the entry, not copied onto the paragraph
    EXPECT_EQ(paragraph->get("width"), Value(10));

    const Value plain = collection->get("plain");
    const TableRef c = getField(plain, "getFillColor").asFunction()->call({}).asTable();
    // The first two hex digits are red: ed is 14 * 16 + 13 = 237, scaled to 0..1.
    EXPECT_NEAR(c->at(1).asNumber(), 237 / 255.0, 1e-9);
}

TEST(StageElements, ElementsAndRootsCarryTheDisplayMethods) {
    SheetStage f;
    auto [root, collection] = f.render(Value(Table::make({
        {"box", Table::make({{"width", 10}, {"height", 10}})},
        {"dot", Table::make({{"radius", 3}})},
        {"holder", Table::make({{"isGroup", true}})},
        {"coin", Table::make({{"sheet", f.sprites}, {"still", "uiCoin"}})},
    })));
    // One entry for each of four ways to build: rectangle, circle, empty group and atlas still.
    for (const char* k : {"box", "dot", "holder", "coin"}) {
        EXPECT_TRUE(getField(collection->get(k), "fadeOut").isFunction()) << k;
        EXPECT_TRUE(getField(collection->get(k), "distanceTo").isFunction()) << k;
    }
    EXPECT_TRUE(root->get("fadeIn").isFunction());
    // fadeOut through a handle fades the object and removes it at the end.
    const Value box = collection->get("box");
    // callField does not add a self, so the handle is passed again as the first argument.
    callField(box, "fadeOut", {box, 100, true});
    f.engine.runFrames(10);
    // The handle still leads to its object after the removal, so liveness has to be asked of the
    // object.
    EXPECT_FALSE(StageFixture::object(box)->isLive());
}
