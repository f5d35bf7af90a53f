/*
 * Checks how resource paths are split into their parts, and that a deferred operation waits for
 * the next frame and runs once. The path cases need no engine, while the timer case steps a
 * headless one by hand.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Filename.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TimerExtension.h"

using namespace test;

TEST(Filename, PiecesOfResourcePaths) {
    namespace f = orbo::filename;
    struct Case {
        const char* path;
        const char* extension;
        const char* stem;
        const char* directory;
        const char* suffixed;  // with "@2x"
    };
    // Only a dot in the last path part, and not at its start, begins an extension. So a.b/c and
    // img/.hidden have none, and their suffix goes at the very end.
    for (const Case& c : {Case{"img/spritesGlobal.png", "png", "spritesGlobal", "img", "img/spritesGlobal@2x.png"},
                          Case{"a.b/c", "", "c", "a.b", "a.b/c@2x"},
                          Case{"music.mp3", "mp3", "music", "", "music@2x.mp3"},
                          Case{"img/.hidden", "", ".hidden", "img", "img/.hidden@2x"}}) {
        EXPECT_EQ(f::extension(c.path), c.extension) << c.path;
        EXPECT_EQ(f::stem(c.path), c.stem) << c.path;
        EXPECT_EQ(f::directory(c.path), c.directory) << c.path;
        EXPECT_EQ(f::withSuffix(c.path, "@2x"), c.suffixed) << c.path;
    }
}

TEST(TimerExtension, DeferRunsOnTheNextFrame) {
    Harness h;
    orbo::extend(h.fw, {"timer"});
    int runs = 0;
    h.call(h.fw.global("timer"), "defer", {orbo::op([&](engine::Args) {
               ++runs;
               return Value();
           })});
    // Still zero straight after the call, which shows that defer does not run the operation on the
    // spot.
    EXPECT_EQ(runs, 0);
    h.engine.step();
    EXPECT_EQ(runs, 1);
    // Further frames would expose an operation that repeats instead of running once.
    h.engine.runFrames(5);
    EXPECT_EQ(runs, 1);
}
