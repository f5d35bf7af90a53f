// The dispatcher's touch blockers: killTouch, killTouches, allowTouches and allowTouchFrom.
#include "com/orbo/Dispatcher.h"
#include "com/orbo/TouchBlocker.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "framework/DisplayHarness.h"

using namespace displaytest;
using engine::TouchPhase;

namespace {

Value touchAt(double x, double y) { return Value(Table::make({{"name", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}})); }

}  // namespace

// killTouch returns true to swallow a touch and false to let it through. It is called directly
// here, so no blocker object has to be on the stage.
TEST(TouchBlocker, KillTouchSwallowsAllButTouchesOnAllowedObjects) {
    DisplayHarness h;
    const Value dispatcher = h.fw.global("dispatcher");
    const Value killTouch = orbo::getField(dispatcher, "killTouch");
    ASSERT_TRUE(killTouch.isFunction());
    EXPECT_EQ(killTouch.asFunction()->call({touchAt(10, 10)}), Value(true));  // an empty list

    const Value a = h.call("newRect", {100, 100, 20, 20});
    const Value b = h.call("newRect", {200, 200, 20, 20});
    h.call("remove", {b});
    orbo::callField(dispatcher, "allowTouchFrom", {});  // nothing
    // The removed object goes in first, so the lookup has to pass over a dead entry before it
    // reaches the live one.
    orbo::callField(dispatcher, "allowTouchFrom", {b, a});
    auto& blocker = orbo::touchBlocker(h.fw);
    struct Case {
        double x, y;
        bool swallowed;
    };
    // Edges of the allowed object's bounds count as on it; a touch on it leaves the dead entry.
    for (const Case c : {Case{90, 90, false}, Case{110, 110, false}, Case{100, 100, false}}) {
        // The square is centred on (100, 100) with sides of 20, so its bounds run from 90 to 110
        // on both axes.
        EXPECT_EQ(killTouch.asFunction()->call({touchAt(c.x, c.y)}), Value(c.swallowed)) << c.x;
        EXPECT_EQ(blocker.allowed().size(), 2u);
    }
    // The first swallowed touch drops the removed object.
    EXPECT_EQ(killTouch.asFunction()->call({touchAt(200, 200)}), Value(true));
    ASSERT_EQ(blocker.allowed().size(), 1u);
    EXPECT_EQ(blocker.allowed()[0], a);
}

TEST(TouchBlocker, TheBlockerCoversTheScreenUntilTouchesAreAllowed) {
    PhaseLog log;
    engine::EngineConfig tablet;
    tablet.device = *engine::findDeviceProfile("tablet");
    DisplayHarness h(tablet);
    const Value dispatcher = h.fw.global("dispatcher");
    const Value under = h.call("newRect", {160, 240, 400, 600});
    const Value allowed = h.call("newRect", {50, 50, 20, 20});
    // A touch at (50, 50) can reach both listeners: the large rectangle spans -40 to 360 across
    // and -60 to 540 down, and so lies under the small square.
    h.method(under, "addEventListener", {"touch", log.fn("under", false)});
    h.method(allowed, "addEventListener", {"touch", log.fn("allowed", false)});

    orbo::callField(dispatcher, "killTouches", {});
    const auto blocker = orbo::touchBlocker(h.fw).blocker();
    ASSERT_TRUE(blocker);
    // The last child of the stage is the front one, so the blocker meets a touch before the
    // objects below it.
    EXPECT_EQ(h.engine.display().stage()->children().back(), blocker);
    const auto& area = h.engine.content();
    const engine::Bounds b = blocker->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, area.screenOriginX);
    EXPECT_DOUBLE_EQ(b.width(), area.visibleWidth());
    EXPECT_DOUBLE_EQ(b.height(), area.visibleHeight());

    h.touch(TouchPhase::Began, 160, 240);
    h.touch(TouchPhase::Began, 50, 50);
    EXPECT_TRUE(log.seen.empty());
    orbo::callField(dispatcher, "allowTouchFrom", {allowed});
    h.touch(TouchPhase::Began, 50, 50);
    // Once the point is allowed, the touch passes the blocker for all listeners beneath it, not
    // just the allowed object's; the front one is reported first.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"allowed:began", "under:began"}));

    // A second killTouches keeps the one blocker, brings it to the front and empties the list.
    log.seen.clear();
    // This rectangle lands in front of the blocker, which gives the second killTouches something
    // to move past.
    const Value later = h.call("newRect", {160, 240, 50, 50});
    orbo::callField(dispatcher, "killTouches", {});
    EXPECT_EQ(orbo::touchBlocker(h.fw).blocker(), blocker);
    EXPECT_EQ(h.engine.display().stage()->children().back(), blocker);
    EXPECT_TRUE(orbo::touchBlocker(h.fw).allowed().empty());
    h.touch(TouchPhase::Began, 50, 50);
    EXPECT_TRUE(log.seen.empty());

    orbo::callField(dispatcher, "allowTouches", {});
    // The reference taken earlier still reaches the object, so its removal can be checked although
    // the accessor now gives null.
    EXPECT_FALSE(blocker->isLive());
    EXPECT_EQ(orbo::touchBlocker(h.fw).blocker(), nullptr);
    h.touch(TouchPhase::Began, 160, 240);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"under:began"}));
    // Allowing touches with no blocker in place is harmless.
    EXPECT_NO_THROW(orbo::callField(dispatcher, "allowTouches", {}));
}
