/*
 * Runs touches and keys through a headless Engine and checks which listeners hear them, in what
 * order and with what data. Events are queued by touch() and key() and reach the listeners only
 * when step() runs a frame, so results are read after a step. A touch goes to the focus holder of
 * its id if there is one, otherwise to the objects under the point from front to back, and last to
 * the runtime listeners; a listener that returns true ends the walk. Hit testing alone is also
 * asked for directly, without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Records which object's listener saw which phase; `handles` decides the listener's answer.
struct Log {
    // Entries have the form "name:phase" and stay in delivery order across objects, so one
    // comparison checks both who heard a touch and when. Tests clear it between stages.
    std::vector<std::string> seen;
    // The returned closure keeps a pointer to this Log, so the Log must stay where it is for as
    // long as touches are delivered to the listener.
    TouchListener listener(const std::string& name, bool handles) {
        return [this, name, handles](const TouchEvent& ev) {
            seen.push_back(name + ":" + touchPhaseName(ev.phase));
            return handles;
        };
    }
};

// Queues both phases before a single step, so one frame delivers the whole tap, the beginning
// first.
void tap(Engine& e, double x, double y, int id = 0) {
    e.input().touch(TouchPhase::Began, x, y, id);
    e.input().touch(TouchPhase::Ended, x, y, id);
    e.step();
}

}  // namespace

TEST(TouchDispatch, GoesFrontToBackUntilHandledThenToTheStageListeners) {
    Engine e;
    Display& d = e.display();
    Log log;
    auto back = d.newRect(100, 100, 100, 100);
    auto group = d.newGroup();
    auto middle = d.newRect(100, 100, 50, 50, group);
    auto front = d.newRect(100, 100, 20, 20, group);
    auto elsewhere = d.newRect(300, 400, 10, 10);
    // The four listeners under the point all decline, so the touch can travel the full way; a true
    // from one of them would hide the rest of the order. The group is heard after its children and
    // before the older rectangle behind it.
    back->addTouchListener(log.listener("back", false));
    group->addTouchListener(log.listener("group", false));
    middle->addTouchListener(log.listener("middle", false));
    front->addTouchListener(log.listener("front", false));
    elsewhere->addTouchListener(log.listener("elsewhere", true));
    e.input().addRuntimeTouchListener(log.listener("runtime", true));

    e.input().touch(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(log.seen.empty());  // queued until the frame's input point
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"front:began", "middle:began", "group:began", "back:began",
                                                   "runtime:began"}));

    // A listener that handles the touch stops it there.
    log.seen.clear();
    // An object can hold several listeners, called in the order they were added. The first one
    // declines here, so the second gets its turn and stops the touch before the group.
    middle->addTouchListener(log.listener("middle2", true));
    e.input().touch(TouchPhase::Moved, 110, 110);
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"front:moved", "middle:moved", "middle2:moved"}));

    // Edges count; outside everything only the stage-level listener hears it.
    log.seen.clear();
    // The middle rectangle reaches 25 from its centre, so 100 + 25 = 125 is still inside. The
    // front one ends at 110 and is not asked.
    tap(e, 125, 125);  // the middle rect's corner
    tap(e, 5, 5);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"middle:began", "middle2:began", "middle:ended", "middle2:ended",
                                                   "runtime:began", "runtime:ended"}));
}

TEST(TouchDispatch, HiddenAndTransparentObjectsTakeTouchesOnlyWhenHitTestable) {
    Engine e;
    Display& d = e.display();
    Log log;
    auto under = d.newRect(50, 50, 40, 40);
    under->addTouchListener(log.listener("under", true));
    auto shield = d.newRect(50, 50, 40, 40);
    shield->addTouchListener(log.listener("shield", true));

    struct Case {
        bool visible;
        double alpha;
        bool hitTestable;
        const char* expected;
    };
    // With the flag off, either a hidden state or an alpha of 0 lets the touch fall through to the
    // object below. With the flag on, the shield takes it in both states.
    for (const Case& c : {Case{true, 1, false, "shield"}, Case{false, 1, false, "under"}, Case{true, 0, false, "under"},
                          Case{false, 1, true, "shield"}, Case{true, 0, true, "shield"}}) {
        shield->setVisible(c.visible);
        shield->setAlpha(c.alpha);
        shield->setHitTestable(c.hitTestable);
        log.seen.clear();
        tap(e, 50, 50);
        ASSERT_FALSE(log.seen.empty());
        EXPECT_EQ(log.seen.front(), std::string(c.expected) + ":began")
            << "visible " << c.visible << " alpha " << c.alpha << " hit-testable " << c.hitTestable;
    }

    // A transparent group hides its children from touches, unless the group is hit-testable.
    auto g = d.newGroup();
    auto inside = d.newRect(200, 200, 20, 20, g);
    inside->addTouchListener(log.listener("inside", true));
    // The child's own flag is not enough: the group's alpha of 0 cuts off the whole subtree until
    // the group is made hit-testable too.
    inside->setHitTestable(true);
    g->setAlpha(0);
    log.seen.clear();
    tap(e, 200, 200);
    EXPECT_TRUE(log.seen.empty());
    g->setHitTestable(true);
    tap(e, 200, 200);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"inside:began", "inside:ended"}));
}

TEST(TouchDispatch, HitTestFollowsRotationScaleAndAnchors) {
    Engine e;
    Display& d = e.display();
    // Centred on 100, 100, the bar covers x 50 to 150 and y 95 to 105, so 140, 100 is inside and
    // 100, 140 is outside. Turning it by 90 degrees swaps the two answers.
    auto r = d.newRect(100, 100, 100, 10);  // a long thin bar
    r->addTouchListener([](const TouchEvent&) { return true; });
    EXPECT_EQ(e.input().hitObjects(140, 100).size(), 1u);
    EXPECT_EQ(e.input().hitObjects(100, 140).size(), 0u);
    r->setRotation(90);  // now upright
    EXPECT_EQ(e.input().hitObjects(140, 100).size(), 0u);
    EXPECT_EQ(e.input().hitObjects(100, 140).size(), 1u);
    r->setRotation(0);
    r->setAnchorX(0);  // the bar starts at x 100
    EXPECT_EQ(e.input().hitObjects(60, 100).size(), 0u);
    EXPECT_EQ(e.input().hitObjects(190, 100).size(), 1u);
    // With the anchor at the left edge the bar ran from x 100 to 200; the negative scale flips it
    // about that anchor to 0 to 100, which takes in 60.
    r->setXScale(-1);  // mirrored: it reaches left
    EXPECT_EQ(e.input().hitObjects(60, 100).size(), 1u);
    r->setXScale(0);  // collapsed: nothing to hit
    EXPECT_EQ(e.input().hitObjects(100, 100).size(), 0u);
}

TEST(TouchDispatch, EventsCarryIdsStartPointsTimesAndTargets) {
    Engine e;
    Display& d = e.display();
    auto r = d.newRect(160, 240, 320, 480);
    std::vector<TouchEvent> got;
    // The comma expression stores a copy of the event and then returns true, so each touch counts
    // as handled.
    r->addTouchListener([&](const TouchEvent& ev) { return got.push_back(ev), true; });
    // Needed for the second finger: without it, touch 2 would be dropped while touch 1 is under
    // way.
    e.input().setMultitouch(true);
    e.input().touch(TouchPhase::Began, 10, 20, 1);
    e.input().touch(TouchPhase::Began, 200, 300, 2);
    e.step();
    e.input().touch(TouchPhase::Moved, 15, 25, 1);
    e.input().touch(TouchPhase::Cancelled, 210, 310, 2);
    e.step();
    // Two events come from each frame, in queue order: indices 0 and 1 are the beginnings, 2 is
    // the move of touch 1 and 3 the cancel of touch 2. Each keeps the start point of its own id.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2].id, 1);
    EXPECT_DOUBLE_EQ(got[2].x, 15);
    EXPECT_DOUBLE_EQ(got[2].xStart, 10);
    EXPECT_DOUBLE_EQ(got[2].yStart, 20);
    EXPECT_EQ(got[3].phase, TouchPhase::Cancelled);
    EXPECT_DOUBLE_EQ(got[3].xStart, 200);
    EXPECT_EQ(got[3].target, r);
    // The time is that of the frame which delivers the event: one frame length after the first
    // step, two after the second.
    EXPECT_DOUBLE_EQ(got[0].time, Clock::kFrameMs);
    EXPECT_DOUBLE_EQ(got[3].time, 2 * Clock::kFrameMs);
}

TEST(TouchDispatch, WithoutMultitouchOtherFingersWaitUntilTheTouchUnderWayEnds) {
    Engine e;
    Log log;
    e.display().newRect(160, 240, 320, 480)->addTouchListener(log.listener("r", true));
    Input& in = e.input();
    ASSERT_FALSE(in.multitouch());
    in.touch(TouchPhase::Began, 10, 20, 1);
    in.touch(TouchPhase::Began, 30, 20, 2);  // dropped: touch 1 is under way
    in.touch(TouchPhase::Moved, 35, 20, 2);
    in.touch(TouchPhase::Ended, 10, 20, 1);
    in.touch(TouchPhase::Began, 40, 20, 2);  // touch 1 is over: this one is delivered
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"r:began", "r:ended", "r:began"}));

    log.seen.clear();
    // Touch 2 began above and has not ended, so touch 3 gets through only because multitouch is
    // now on.
    in.setMultitouch(true);
    in.touch(TouchPhase::Began, 10, 20, 3);
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"r:began"}));
}

TEST(TouchFocus, TheHolderGetsEveryEventOfItsTouchWhereverTheFingerIs) {
    Engine e;
    Display& d = e.display();
    Log log;
    auto left = d.newRect(50, 400, 80, 80);
    auto right = d.newRect(270, 400, 80, 80);
    left->addTouchListener(log.listener("left", true));
    right->addTouchListener(log.listener("right", true));
    Input& in = e.input();

    // Focus is kept per touch id and can be set before that touch has sent any event.
    in.setFocus(left, 1);
    in.touch(TouchPhase::Moved, 270, 400, 1);  // over the right area, but touch 1 belongs to left
    in.touch(TouchPhase::Moved, 270, 400, 2);  // another finger is hit-tested
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"left:moved", "right:moved"}));
    EXPECT_EQ(in.focus(1), left);
    EXPECT_EQ(in.focus(2), nullptr);

    // Focus without an id takes every touch; releasing without an id releases every focus.
    log.seen.clear();
    // This sets a fallback holder for ids without a focus of their own: touch 3 goes to right
    // although it lies over left, while touch 1 still goes to left.
    in.setFocus(right);
    in.touch(TouchPhase::Moved, 50, 400, 3);
    in.touch(TouchPhase::Moved, 50, 400, 1);  // its own focus wins
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"right:moved", "left:moved"}));
    // Releasing one id removes only its own entry, so touch 1 falls back to the holder set for
    // every touch.
    in.setFocus(nullptr, 1);
    EXPECT_EQ(in.focus(1), right);
    in.setFocus(nullptr);
    EXPECT_EQ(in.focus(1), nullptr);
    EXPECT_EQ(in.focus(3), nullptr);

    // A holder that was removed no longer holds anything: the touch is hit-tested again.
    log.seen.clear();
    in.setFocus(left, 4);
    left->removeSelf();
    in.touch(TouchPhase::Ended, 270, 400, 4);
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"right:ended"}));
}

TEST(TouchDispatch, ListenersMayChangeTheDisplayWhileATouchIsDelivered) {
    Engine e;
    Display& d = e.display();
    Log log;
    auto top = d.newRect(100, 100, 50, 50);
    auto below = d.newRect(100, 100, 50, 50);
    // Later objects are drawn in front, so without this the lower rectangle would be asked first
    // and the removal would come too late.
    below->toBack();
    below->addTouchListener(log.listener("below", true));
    top->addTouchListener([&](const TouchEvent&) {
        below->removeSelf();  // removed before its turn
        // The new rectangle is not among the objects found for the touch being delivered, so it
        // hears nothing in this frame. In the next one it lies in front and handles the touch,
        // which keeps this listener from running and queueing again.
        d.newRect(100, 100, 50, 50)->addTouchListener(log.listener("new", true));
        e.input().touch(TouchPhase::Ended, 100, 100);  // waits for the next frame
        return false;
    });
    e.input().touch(TouchPhase::Began, 100, 100);
    e.step();
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(e.input().pending(), 1u);
    e.step();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"new:ended"}));
}

TEST(Keys, CarryPhaseNameAndTheNativeCodesTheGameExpects) {
    Engine e;
    std::vector<KeyEvent> got;
    e.input().addKeyListener([&](const KeyEvent& k) { return got.push_back(k), false; });
    int second = 0;
    e.input().addKeyListener([&](const KeyEvent&) { return ++second, true; });
    // The second listener handles every key, so this one must not run; if it does, it fails the
    // test.
    e.input().addKeyListener([&](const KeyEvent&) { return ADD_FAILURE() << "after a handler", true; });
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"left", 123}, {"right", 124}, {"space", 49}, {"up", 126}, {"a", 0}, {"s", 1}, {"f13", -1}};
    for (const Case& c : cases) {
        e.input().key(true, c.name);
        e.input().key(false, c.name);
    }
    e.step();
    ASSERT_EQ(got.size(), 2 * std::size(cases));
    // Each key gives two events in a row, down at 2 * i and up at 2 * i + 1: for "right", i is 1
    // and its events are 2 and 3.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(got[2 * i].keyName, cases[i].name);
        EXPECT_STREQ(got[2 * i].phase(), "down");
        EXPECT_STREQ(got[2 * i + 1].phase(), "up");
        EXPECT_EQ(got[2 * i].nativeKeyCode, cases[i].code) << cases[i].name;
    }
    EXPECT_EQ(second, int(got.size()));
}
