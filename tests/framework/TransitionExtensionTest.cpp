/*
 * Drives the operations added to the engine's transition namespace and checks positions, handles
 * and callbacks at chosen times. The fixture installs the extension; each test then starts
 * transitions, moves the engine's clock with runTo and reads the result. A list becomes one
 * transition per element, while a timeline has a single one active and starts the next step after
 * the last has completed, with the current handle in the target's transition field. Cancelling
 * that handle therefore ends the whole chain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "com/orbo/Orbo.h"
#include "com/orbo/TransitionExtension.h"
#include "engine/app/Random.h"
#include "engine/bindings/TransitionBinding.h"
#include "engine/display/Display.h"
#include "engine/transition/Transitions.h"
#include "framework/Harness.h"
#include "support/BindingHarness.h"

using bindtest::Recorder;
using engine::Table;
using engine::TableRef;
using engine::Value;
using engine::ObjectRef;

namespace {

struct TransitionExtensionTest : ::testing::Test {
    test::Harness h;
    Value transition, easing;

    void SetUp() override {
        h.start();
        // The extension is installed before the globals are looked up, since the tests call
        // operations that it adds, such as timeline.
        orbo::extend(h.fw, {"transition"});
        transition = h.fw.global("transition");
        easing = h.fw.global("easing");
    }
    static ObjectRef object(double x = 0, double y = 0) {
        auto o = std::make_shared<engine::DisplayObject>();
        o->setPosition(x, y);
        return o;
    }
    // The time is absolute on the engine's clock, not a duration, and a time already past does
    // nothing. The clock moves in whole frames and may end slightly late; the small tolerance
    // avoids an extra frame when rounding leaves it just short.
    void runTo(double ms) {
        while (h.engine.clock().nowMs() + 1e-9 < ms) h.engine.step();
    }
    double now() { return h.engine.clock().nowMs(); }
};

}  // namespace

TEST_F(TransitionExtensionTest, ExtendsTheEngineNamespaceAndKeepsItsOwnOperations) {
    const TableRef ns = transition.asTable();
    for (const char* op : {"to", "from", "cancel", "removeOnComplete", "timeline", "pause", "resume"})
        EXPECT_TRUE(ns->get(op).isFunction()) << op;
    EXPECT_EQ(orbo::orboTable(h.fw)->get("transition").asTable()->get("timeline"), ns->get("timeline"));
}

TEST_F(TransitionExtensionTest, AListMovesEveryElementAndCompletesOnceForTheFirst) {
    ObjectRef a = object(), b = object(), c = object();
    Recorder done;
    auto params = Table::make({{"x", 90}, {"time", 300}, {"onComplete", done.fn()}});
    EXPECT_TRUE(h.call(transition, "to", {Table::list({a, b, c}), params}).isNil());
    EXPECT_TRUE(params->get("onComplete").isNil());  // the caller's record is left without it
    EXPECT_EQ(h.engine.transitions().active(), 3u);
    runTo(150);
    for (auto& o : {a, b, c}) EXPECT_NEAR(o->x(), 45, 2);
    runTo(320);
    for (auto& o : {a, b, c}) EXPECT_EQ(o->x(), 90);
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_EQ(done.calls[0][0], Value(a));

    // With targetSelf the first element is its own listener: its `onComplete` member is called.
    Recorder own;
    a->set("onComplete", own.fn());
    b->set("onComplete", own.fn());
    // The call puts both objects at y 40 at once and moves them back to the 0 they had. Both carry
    // an onComplete member, yet only the first element's is called.
    h.call(transition, "from", {Table::list({a, b}), Table::make({{"y", 40}, {"time", 100}, {"targetSelf", true}})});
    EXPECT_EQ(a->y(), 40);
    EXPECT_EQ(b->y(), 40);
    runTo(now() + 120);
    EXPECT_EQ(b->y(), 0);
    ASSERT_EQ(own.calls.size(), 1u);
    EXPECT_EQ(own.calls[0][0], Value(a));  // listener, then target
    EXPECT_EQ(own.calls[0][1], Value(a));
}

TEST_F(TransitionExtensionTest, CancelTakesAListAHandleOrAnObjectAndIgnoresNil) {
    ObjectRef a = object(), b = object(), c = object();
    const Value handle = h.call(transition, "to", {a, Table::make({{"x", 100}, {"time", 1000}})});
    ASSERT_TRUE(engine::transitionOf(handle));
    h.call(transition, "to", {b, Table::make({{"x", 100}, {"time", 1000}})});
    h.call(transition, "to", {c, Table::make({{"x", 100}, {"time", 1000}})});
    h.call(transition, "cancel", {Value()});
    EXPECT_EQ(h.engine.transitions().active(), 3u);
    // One list may mix handles and objects: the handle ends the transition of a, the object the
    // one of b, which leaves c.
    h.call(transition, "cancel", {Table::list({handle, b})});
    EXPECT_EQ(h.engine.transitions().active(), 1u);
    h.call(transition, "cancel", {c});
    EXPECT_EQ(h.engine.transitions().active(), 0u);
    // A group of the display list is never a list, whatever its numbered fields: it is an object.
    auto standIn = Table::make({{1, a}});
    // The entry at 1 would make this table look like a list; the display object attached to it
    // decides.
    standIn->setNative(b);
    EXPECT_FALSE(orbo::isPlainList(Value(standIn)));
    EXPECT_TRUE(orbo::isPlainList(Value(Table::list({a}))));
    EXPECT_FALSE(orbo::isPlainList(Value(Table::make())));
}

TEST_F(TransitionExtensionTest, PopUpFadesInHoldsFadesHalfWayAndIsRemoved) {
    // A pop-up group on the stage, with something in it: removal takes both off the display.
    auto& display = h.engine.display();
    auto popUp = display.newGroup();
    auto panel = display.newRect(0, 0, 100, 40, popUp);
    popUp->setPosition(160, 240);
    popUp->setAlpha(0);
    popUp->setXScale(0.9);
    popUp->setYScale(0.9);
    auto steps = Table::list({
        Table::make({{"alpha", 1}, {"xScale", 1}, {"yScale", 1}, {"transition", easing["outQuad"]}}),
        Table::make({{"delay", 1000},
                     {"alpha", 0.5},
                     {"xScale", 0.9},
                     {"yScale", 0.9},
                     {"transition", easing["inQuad"]},
                     {"onComplete", transition["removeOnComplete"]}}),
    });
    EXPECT_TRUE(h.call(transition, "timeline", {popUp, steps}).isNil());
    runTo(250);  // half of the default 500 ms, eased out: three quarters of the way
    EXPECT_NEAR(popUp->alpha(), 0.75, 0.05);
    runTo(1400);  // the first step ended at 500; the second waits 1000 ms from there
    EXPECT_EQ(popUp->alpha(), 1);
    EXPECT_EQ(popUp->xScale(), 1);
    runTo(1750);
    // The step runs from 1500 to 2000 ms, so this is its middle: 0.25 of the 0.5 drop is gone,
    // leaving 0.875.
    EXPECT_NEAR(popUp->alpha(), 1 - 0.5 * 0.25, 0.05);  // eased in: a quarter of the way
    EXPECT_TRUE(popUp->isLive());
    runTo(2020);
    // The properties stay readable after the removal, so the end values show that the step
    // finished before removeOnComplete took the group away.
    EXPECT_EQ(popUp->alpha(), 0.5);
    EXPECT_EQ(popUp->yScale(), 0.9);
    EXPECT_FALSE(popUp->isLive());
    EXPECT_FALSE(panel->isLive());
    EXPECT_EQ(display.stage()->indexOf(*popUp), -1);
}

TEST_F(TransitionExtensionTest, ScreenShakeEndsAtTheOrigin) {
    auto scene = h.engine.display().newGroup();
    h.engine.display().newRect(160, 240, 320, 480, scene);
    auto& rng = h.engine.random();
    auto step = [&](double x, double y) {
        return Value(Table::make({{"x", x}, {"y", y}, {"time", double(rng.range(1, 20))}}));
    };
    double furthest = 0;
    auto watch = h.engine.frames().add([&](const engine::FrameEvent&) {
        furthest = std::max(furthest, std::abs(scene->x()) + std::abs(scene->y()));
    });
    h.call(transition, "timeline", {scene, Table::list({step(7, -18), step(0, 0), step(-9, 14), step(0, 0)})});
    runTo(200);
    // The watcher refers to locals of this test, while the engine belongs to the fixture and
    // outlives them, so it is taken off here.
    h.engine.frames().remove(watch);
    EXPECT_GT(furthest, 5);  // it did shake
    EXPECT_EQ(scene->x(), 0);
    EXPECT_EQ(scene->y(), 0);
    EXPECT_EQ(h.engine.transitions().active(), 0u);
}

TEST_F(TransitionExtensionTest, AStepsOwnCompletionRunsWithTheTargetBeforeTheNextStep) {
    // The target is a handle table standing for the object: the step's action gets that table.
    ObjectRef o = object();
    TableRef target = Table::make();
    target->setNative(o);
    std::vector<std::string> order;
    Value seenHandle, firstHandle;
    auto first = Table::make({{"x", 10}, {"time", 100}});
    first->set("onComplete", orbo::op([&](engine::Args a) {
                   EXPECT_EQ(a[0], Value(target));
                   // The first handle is still in place while the first step's own completion
                   // runs; it is replaced when the second step starts.
                   seenHandle = target->get("transition");
                   EXPECT_EQ(h.engine.transitions().active(), 0u);  // the next step has not started
                   order.push_back("first done");
                   return Value();
               }));
    auto second = Table::make({{"x", 20}, {"time", 100}});
    second->set("onStart", orbo::op([&](engine::Args a) {
                    EXPECT_TRUE(a.empty());
                    order.push_back("second starts");
                    return Value();
                }));
    h.call(transition, "timeline", {target, Table::list({first, second})});
    firstHandle = target->get("transition");
    ASSERT_TRUE(engine::transitionOf(firstHandle));
    runTo(300);
    // This also shows that both callbacks ran, without which the checks inside them would count
    // for nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second starts"}));
    EXPECT_EQ(seenHandle, firstHandle);
    EXPECT_NE(target->get("transition"), firstHandle);
    EXPECT_EQ(o->x(), 20);
}

TEST_F(TransitionExtensionTest, CancellingTheRunningStepStopsTheTimeline) {
    ObjectRef o = object();
    Recorder secondDone, thirdStarted;
    auto steps = Table::list({
        Table::make({{"x", 100}, {"time", 100}}),
        Table::make({{"x", 200}, {"time", 300}, {"onComplete", secondDone.fn()}}),
        Table::make({{"x", 300}, {"time", 100}, {"onStart", thirdStarted.fn()}}),
    });
    h.call(transition, "timeline", {o, steps});
    const Value firstHandle = o->get("transition");
    runTo(250);  // half way through the second step
    const Value running = o->get("transition");
    EXPECT_NE(running, firstHandle);
    h.call(transition, "cancel", {running});
    const double stoppedAt = o->x();
    EXPECT_GT(stoppedAt, 100);
    EXPECT_LT(stoppedAt, 200);
    runTo(1000);
    EXPECT_EQ(o->x(), stoppedAt);
    EXPECT_TRUE(secondDone.calls.empty());
    EXPECT_TRUE(thirdStarted.calls.empty());
    // Cancelling leaves the last handle in the field; a changed one would mean that another step
    // had started.
    EXPECT_EQ(o->get("transition"), running);
}

TEST_F(TransitionExtensionTest, TimelineEdges) {
    // A step without time lasts the default 500 ms; its delay counts from the previous step's end.
    ObjectRef o = object();
    // The first step ends at 100 ms and the delay at 300, so the second one runs from 300 to 800:
    // at 290 x is still 10, and at 550 half the way from 10 to 20 is done, giving 15.
    h.call(transition, "timeline", {o, Table::list({Table::make({{"x", 10}, {"time", 100}}),
                                                    Table::make({{"x", 20}, {"delay", 200}})})});
    runTo(290);
    EXPECT_EQ(o->x(), 10);
    runTo(550);
    EXPECT_NEAR(o->x(), 15, 0.5);
    runTo(820);
    EXPECT_EQ(o->x(), 20);

    h.call(transition, "timeline", {o, Table::make()});  // empty: nothing
    h.call(transition, "timeline", {Value(), Table::list({Table::make({{"x", 1}})})});
    EXPECT_EQ(h.engine.transitions().active(), 0u);
    // Missing steps and a step that is not a table are errors, in contrast to an empty list.
    EXPECT_THROW(h.call(transition, "timeline", {o, Value()}), orbo::Error);
    EXPECT_THROW(h.call(transition, "timeline", {o, Table::list({Value(3)})}), orbo::Error);
}

TEST_F(TransitionExtensionTest, TypedStepsPlayInTurnWithTheirCallbacksAroundEachStep) {
    ObjectRef o = object();
    std::vector<std::string> order;
    // Builds a callback that logs its label with the rounded x of the target, so the log gives
    // both the order and where the object stood. The label is copied because the callback outlives
    // the call to note.
    const auto note = [&](std::string what) {
        return [&order, what, o](const ObjectRef& target) {
            EXPECT_EQ(target.get(), o.get());
            order.push_back(what + " at x " + std::to_string(static_cast<int>(std::lround(target->x()))));
        };
    };
    std::vector<orbo::TransitionDef> steps;
    steps.push_back({.x = 10, .time = 100, .onStart = note("first starts"), .onComplete = note("first done")});
    steps.push_back({.x = 30, .time = 100, .delay = 50, .onStart = note("second starts")});
    steps.push_back({.x = 40, .time = 200, .onComplete = note("third done")});
    orbo::timeline(h.fw, o, std::move(steps));
    // The first onStart fires during the timeline call, before any frame, when x is still 0.
    EXPECT_EQ(order, (std::vector<std::string>{"first starts at x 0"}));
    const Value firstHandle = o->get("transition");
    ASSERT_TRUE(engine::transitionOf(firstHandle));
    EXPECT_EQ(h.engine.transitions().active(), 1u);

    runTo(120);  // the second step waits out its delay
    EXPECT_EQ(o->x(), 10);
    // The handle changes as soon as the second step is set up, though x does not move until its
    // delay ends near 150 ms.
    const Value secondHandle = o->get("transition");
    EXPECT_NE(secondHandle, firstHandle);
    runTo(260);  // into the third step
    EXPECT_GT(o->x(), 30);
    runTo(600);
    EXPECT_EQ(o->x(), 40);
    // Callbacks left out are skipped: the second step has no completion and the third no start, so
    // three steps give four entries.
    EXPECT_EQ(order, (std::vector<std::string>{"first starts at x 0", "first done at x 10", "second starts at x 10",
                                               "third done at x 40"}));
    EXPECT_EQ(h.engine.transitions().active(), 0u);

    // Cancelling the running step ends the timeline: no later callback, no later step.
    order.clear();
    std::vector<orbo::TransitionDef> more;
    more.push_back({.x = 100, .time = 100, .onComplete = note("never")});
    more.push_back({.x = 200, .time = 100, .onStart = note("never either")});
    orbo::timeline(h.fw, o, std::move(more));
    runTo(650);
    // The first step began near 600 ms at x 40 and is cancelled about half way, so neither its
    // completion nor the second step's start is reached.
    h.call(transition, "cancel", {o->get("transition")});
    runTo(1200);
    EXPECT_TRUE(order.empty());
    EXPECT_LT(o->x(), 100);

    orbo::timeline(h.fw, nullptr, {orbo::TransitionDef{.x = 1}});  // no object: nothing
    EXPECT_EQ(h.engine.transitions().active(), 0u);
}
