// The frame animation of com.tandro.MovieClip, alone and as the element of a typed scene entry
// with `frames`, over real image files in a resource folder of the test's own.
#include <filesystem>

#include "StageFixture.h"
#include "com/tandro/MovieClip.h"
#include "engine/app/Engine.h"
#include "support/TestFolders.h"

using namespace stagetest;
using orbo::getField;
namespace fs = std::filesystem;

namespace {

// A phone whose resources hold anim/knight-1.png ... knight-3.png (copies of real art, each
// picture a different size so the shown one can be told apart).
engine::EngineConfig animationConfig() {
    engine::EngineConfig c = deviceConfig();
    c.dirs = testsupport::testFolders();
    const fs::path art = engine::defaultResourceDir() / "img";
    c.dirs.resources = c.dirs.temporary / "resources";
    fs::create_directories(c.dirs.resources / "anim");
    const char* sources[] = {"castle1.png", "playButton.png", "closeButton.png"};
    for (int i = 0; i < 3; ++i)
        fs::copy_file(art / sources[i], c.dirs.resources / "anim" / ("knight-" + std::to_string(i + 1) + ".png"));
    return c;
}

size_t shown(const ObjectRef& clip) { return std::static_pointer_cast<orbo::tandro::MovieClip>(clip)->currentFrame(); }

}  // namespace

TEST(MovieClip, PlaysItsPicturesForTheGivenPassesAndStopsOnTheLast) {
    StageFixture f(animationConfig());
    const Value module = f.fw.require("com.tandro.MovieClip");
    const Value clip = orbo::callField(module, "newAnim",
                                       {Value(Table::list({"anim/knight-1.png", "anim/knight-2.png", "anim/knight-3.png"}))});
    auto mc = std::static_pointer_cast<orbo::tandro::MovieClip>(clip.asObject());
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->numFrames(), 3u);
    EXPECT_EQ(mc->currentFrame(), 1u);
    EXPECT_TRUE(mc->child(0)->isVisible());
    EXPECT_FALSE(mc->child(1)->isVisible());
    f.engine.step();
    EXPECT_EQ(mc->currentFrame(), 1u);  // not playing yet

    orbo::setField(clip, "loop", Value(2));
    orbo::callField(clip, "play", {clip});
    std::vector<size_t> frames;
    for (int i = 0; i < 8; ++i) {
        f.engine.step();
        frames.push_back(mc->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<size_t>{2, 3, 1, 2, 3, 3, 3, 3}));
    EXPECT_FALSE(getField(clip, "isPlaying").truthy());
    EXPECT_TRUE(mc->child(2)->isVisible());

    // Without end, until it is removed.
    orbo::setField(clip, "loop", Value(0));
    orbo::callField(clip, "play", {clip});
    f.engine.runFrames(10);
    EXPECT_TRUE(mc->isPlaying());
    mc->removeSelf();
    EXPECT_FALSE(mc->isPlaying());

    EXPECT_THROW(orbo::callField(module, "newAnim", {Value(Table::list({"anim/missing.png"}))}), std::exception);
}

TEST(MovieClip, FramesEntriesPlayAtOnceOrAfterTheirDelay) {
    StageFixture f(animationConfig());
    auto [root, collection] = f.render(Value(Table::make({
        {"now", Table::make({{"path", "anim/knight"}, {"frames", Table::list({1, 2, 3})}, {"loop", 1}})},
        {"later", Table::make({{"path", "anim/knight"}, {"frames", Table::list({3, 1})}, {"delay", 100}, {"x", 40}})},
    })));
    ObjectRef now = StageFixture::object(collection->get("now"));
    ObjectRef later = StageFixture::object(collection->get("later"));
    ASSERT_TRUE(now && later);
    EXPECT_STREQ(now->typeName(), "movieclip");
    EXPECT_EQ(now->get("loop"), Value(1));
    EXPECT_EQ(later->get("loop"), Value(0));  // no loop given: without end
    EXPECT_EQ(later->x(), 40);
    // The frame files follow the entry's frame list: "later" shows knight-3, then knight-1.
    auto nowClip = std::static_pointer_cast<orbo::tandro::MovieClip>(now);
    auto laterClip = std::static_pointer_cast<orbo::tandro::MovieClip>(later);
    ASSERT_NE(nowClip->child(0)->width(), nowClip->child(2)->width());
    EXPECT_EQ(laterClip->child(0)->width(), nowClip->child(2)->width());
    EXPECT_EQ(laterClip->child(1)->width(), nowClip->child(0)->width());

    f.engine.runFrames(3);
    EXPECT_EQ(shown(now), 3u);
    EXPECT_FALSE(now->get("isPlaying").truthy());  // one pass
    EXPECT_EQ(shown(later), 1u);
    EXPECT_FALSE(later->get("isPlaying").truthy());
    f.engine.runFrames(6);  // past 100 ms: the timer started it
    EXPECT_TRUE(later->get("isPlaying").truthy());
}
