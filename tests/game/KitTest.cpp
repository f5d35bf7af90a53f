// The game's kit: each helper's failure rule, and that events, timers and removal do what the
// screens rely on.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/DisplayDefs.h"
#include "com/zarbix/kit/Decorated.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/display/Shapes.h"

namespace {

using gametest::GameHarness;
using namespace zarbix;

// Googletest builds a new fixture for each TEST_F, so every such test gets its own harness,
// already prepared when the body starts. Changes to globals or the stage in one test do not reach
// the next.
struct KitTest : ::testing::Test {
    void SetUp() override { h.prepare(); }
    GameHarness h;
};

TEST_F(KitTest, EachHelperNamesWhatItCannotFind) {
    struct Case {
        const char* what;
        std::function<void(orbo::Framework&)> call;
        const char* named;
    } cases[] = {
        {"an atlas that is not one",
         [](orbo::Framework& fw) {
             // Puts a number where preparation left the atlas. The global is then present but of
             // the wrong type, so a check for a missing value alone would not be enough to pass
             // this case.
             fw.setGlobal("SPRITES", engine::Value(1));
             kit::sprites(fw);
         },
         "SPRITES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call(h.fw);
            // Reached only if the call returned normally. ADD_FAILURE records the failure without
            // throwing, so the loop still goes on to any further case.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A plain TEST, because the KitTest fixture would run prepare() first; here the framework is only
// started.
TEST(KitEffects, AnEffectSfxDoesNotHoldIsNamed) {
    GameHarness bare;  // nothing loaded the sound effects
    bare.fw.start();
    try {
        kit::playEffect(bare.fw, catalog::Sfx::chaChing);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("chaChing"), std::string::npos) << e.what();
    }
}

// Both timers are due at 100 ms. At 50 ms neither has fired and the second is cancelled; the run
// then goes on to about 550 ms, long enough to show a repeat of the first as a count above 1.
TEST_F(KitTest, AfterCallsOnceAtItsTimeAndCancelStopsIt) {
    int early = 0, cancelled = 0;
    kit::after(h.fw, 100, [&] { ++early; });
    const engine::TimerHandle late = kit::after(h.fw, 100, [&] { ++cancelled; });
    h.runFor(50);
    EXPECT_EQ(early, 0);
    kit::cancel(h.fw, late);
    // A null handle must be accepted: an exception here would fail the test.
    kit::cancel(h.fw, nullptr);
    h.runFor(500);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(KitTest, RemoveTakesOnlyLiveObjectsOff) {
    const auto rect = std::make_shared<engine::Rect>(10, 10);
    h.engine.display().stage()->insert(rect);
    // The value and `rect` both refer to the object, so it still exists after removal and the
    // second remove gets a real object that is merely off the stage.
    const engine::Value value{engine::ObjectRef(rect)};
    EXPECT_TRUE(kit::isLive(value));
    kit::remove(h.fw, value);
    EXPECT_FALSE(kit::isLive(value));
    EXPECT_NO_THROW(kit::remove(h.fw, value));
    EXPECT_NO_THROW(kit::remove(h.fw, engine::Value("not an object")));
    EXPECT_FALSE(kit::isLive(engine::Value(3)));
}

TEST_F(KitTest, PixelTextIsCentredOnItsPosition) {
    const auto line = kit::pixelText(h.fw, engine::Value("retry"), 24);
    EXPECT_EQ(line->text(), "retry");
    line->row()->setPosition(100, 50);
    const engine::Bounds b = line->contentBounds();
    // The middle of the bounds is compared, not an edge, so the text's width does not matter:
    // bounds from 60 to 140 would give (60 + 140) / 2 = 100.
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 100, 0.5);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 50, 0.5);
}

TEST_F(KitTest, AViewsPartsComeBackFromTheViewUnderTheirOwnTypeOnly) {
    struct Parts {
        engine::ObjectRef button;
    };
    struct OtherParts {};
    const auto view = std::make_shared<engine::Rect>(10, 10);
    const auto button = std::make_shared<engine::Rect>(4, 4);
    // The parts hold a shared reference to the button, so the lookup below can be checked by
    // identity.
    kit::keepParts(view, std::make_shared<Parts>(Parts{button}));
    // A handle standing for the view reaches the same parts; no field is added.
    auto handle = engine::Table::make();
    handle->setNative<engine::DisplayObject>(view);
    EXPECT_EQ(kit::partsOf<Parts>(engine::Value(handle), "test")->button, button);
    EXPECT_TRUE(view->fields().empty());
    try {
        // The second argument names the caller, and the error has to repeat it. Only orbo::Error
        // is caught, so an exception of an unrelated type fails the test.
        kit::partsOf<OtherParts>(engine::Value(engine::ObjectRef(view)), "the other controller");
        ADD_FAILURE() << "parts of another type were handed out";
    } catch (const orbo::Error& e) {
        EXPECT_NE(std::string(e.what()).find("the other controller"), std::string::npos) << e.what();
    }
    EXPECT_THROW(kit::partsOf<Parts>(engine::Value(3), "test"), orbo::Error);
}

// Touch listening on a decorated object: the listener hears touches until it is removed; a plain
// engine object names the method it lacks; removal from an object no longer shown does nothing.
TEST_F(KitTest, TouchListenersComeAndGoOnDecoratedObjectsOnly) {
    const auto button = orbo::newRect(h.fw, {.x = 100, .y = 100, .width = 40, .height = 40});
    int touches = 0;
    const engine::Value listener = kit::touchListener([&](const kit::Touch&) { ++touches; return engine::Value(true); }, "test");
    kit::addTouchListener(button, listener);
    h.tap(100, 100);
    // One tap may deliver several touches, so the count is kept and compared after removal instead
    // of being fixed at a number.
    const int heard = touches;
    EXPECT_GT(heard, 0);
    kit::removeTouchListener(button, listener);
    h.tap(100, 100);
    EXPECT_EQ(touches, heard);

    // Built directly rather than through orbo::newRect, so it lacks the listener methods that
    // `button` has.
    const auto plain = std::make_shared<engine::Rect>(10, 10);
    try {
        kit::addTouchListener(plain, listener);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("addEventListener"), std::string::npos) << e.what();
    }
    // The button leaves the stage first, so this removal meets an object that is no longer live.
    button->removeSelf();
    EXPECT_NO_THROW(kit::removeTouchListener(button, listener));
}

}  // namespace
