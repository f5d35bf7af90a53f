/*
 * Moves display objects with transitions, frame by frame, and checks the values, the callbacks and
 * the state of the handles. The fixture's def() builds a definition from property targets and a
 * time, to() or from() starts it, and runTo() steps the engine until its clock reaches a given
 * time. The times given to runTo() count from the engine's start, not from the start of a
 * transition. Values in motion are compared with a tolerance, but end values exactly, since a
 * transition finishes on the target itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/transition/Transitions.h"

using namespace engine;

namespace {

struct TransitionsTest : ::testing::Test {
    Engine e;
    // Taken from the member above, so e has to be declared first.
    Transitions& tr = e.transitions();
    // Not on the display; a bare object is enough for a transition. It starts with x and y at 0
    // and alpha at 1.
    ObjectRef obj = std::make_shared<DisplayObject>();

    // The default time equals TransitionDef's own, and the easing is left alone, which plays as
    // linear.
    static TransitionDef def(std::vector<std::pair<std::string, double>> targets, double time = 500) {
        TransitionDef d;
        d.targets = std::move(targets);
        d.time = time;
        return d;
    }
    // Runs frames until the engine clock reaches ms (frames are 1000/60 ms, so 50 ms is 3 frames).
    void runTo(double ms) {
        while (e.clock().nowMs() + 1e-9 < ms) e.step();
    }
};

}  // namespace

// Start plus distance can miss a target such as 137.25 or -0.1 by the last bit when the numbers
// are rounded, so the end values are compared with EXPECT_EQ and no tolerance.
TEST_F(TransitionsTest, EveryCurveEndsExactlyOnItsTarget) {
    std::vector<ObjectRef> objects;
    for (const auto& name : easingNames()) {
        auto o = std::make_shared<DisplayObject>();
        o->setPosition(3.1, -7.7);
        o->setAlpha(0.9);
        auto d = def({{"x", 137.25}, {"y", -0.1}, {"alpha", 0.3}, {"rotation", 33.3}}, 230);
        d.easing = easingByName(name);
        tr.to(o, d);
        objects.push_back(o);
    }
    // 230 ms lies between two frames; the first one past it is frame 14 at 233.3 ms, so all have
    // ended by 250.
    runTo(250);
    EXPECT_EQ(tr.active(), 0u);
    for (size_t i = 0; i < objects.size(); ++i) {
        // Names the curve in a failure. The objects were added in the order of easingNames(), so
        // the index fits both.
        SCOPED_TRACE(easingNames()[i]);
        EXPECT_EQ(objects[i]->x(), 137.25);
        EXPECT_EQ(objects[i]->y(), -0.1);
        EXPECT_EQ(objects[i]->alpha(), 0.3);
        EXPECT_EQ(objects[i]->rotation(), 33.3);
    }
}

// At 250 of 500 ms linear is at 0.5, inQuad at 0.5 * 0.5 = 0.25 and outQuad at 1 - 0.25 = 0.75 of
// the way. At 400 ms inQuad is at 0.8 * 0.8 = 0.64.
TEST_F(TransitionsTest, IntermediateValuesFollowTheCurveOnTheEngineClock) {
    auto a = std::make_shared<DisplayObject>();
    auto b = std::make_shared<DisplayObject>();
    auto c = std::make_shared<DisplayObject>();
    tr.to(a, def({{"x", 100}}));  // default curve: linear
    auto d = def({{"x", 100}, {"xScale", 3}});
    d.easing = easingByName("inQuad");
    tr.to(b, d);
    // The transition of b keeps inQuad, so changing and reusing the definition after to() does not
    // disturb it.
    d.easing = easingByName("outQuad");
    tr.to(c, d);
    e.step();
    EXPECT_NEAR(a->x(), 100 * (1000.0 / 60) / 500, 1e-9);
    runTo(250);
    EXPECT_NEAR(a->x(), 50, 1e-9);
    EXPECT_NEAR(b->x(), 25, 1e-9);
    EXPECT_NEAR(b->xScale(), 1.5, 1e-9);  // from 1 to 3, a quarter of the way
    EXPECT_NEAR(c->x(), 75, 1e-9);
    runTo(400);
    EXPECT_NEAR(a->x(), 80, 1e-9);
    EXPECT_NEAR(b->x(), 64, 1e-9);
}

TEST_F(TransitionsTest, DefaultsAreHalfASecondLinearWithoutDelay) {
    TransitionDef d;
    EXPECT_EQ(d.time, 500);
    EXPECT_EQ(d.delay, 0);
    d.targets = {{"y", 10}};
    bool completed = false;
    d.onComplete = [&](const ObjectRef&) { completed = true; };
    tr.to(obj, d);
    runTo(480);  // 29 frames
    EXPECT_FALSE(completed);
    // Frame 29 stands at 483.3 ms, not 480, so the expected value is taken from the clock: about
    // 9.67.
    EXPECT_NEAR(obj->y(), 10 * e.clock().nowMs() / 500, 1e-9);
    runTo(500);
    EXPECT_TRUE(completed);
    EXPECT_EQ(obj->y(), 10);
}

TEST_F(TransitionsTest, DelayHoldsTheStartAndTakesStartValuesWhenItEnds) {
    auto d = def({{"x", 100}}, 100);
    d.delay = 100;
    std::vector<double> startedAt;
    d.onStart = [&](const ObjectRef& o) {
        EXPECT_EQ(o, obj);
        startedAt.push_back(e.clock().nowMs());
    };
    tr.to(obj, d);
    runTo(50);
    EXPECT_TRUE(startedAt.empty());
    EXPECT_EQ(obj->x(), 0);
    obj->setX(40);  // moved during the delay: the motion starts from here
    runTo(100);
    ASSERT_EQ(startedAt.size(), 1u);
    EXPECT_NEAR(startedAt[0], 100, 1e-9);
    runTo(150);
    // The motion runs from 40 to 100 between 100 and 200 ms, so halfway is 40 + 30.
    EXPECT_NEAR(obj->x(), 70, 1e-9);
    runTo(300);
    EXPECT_EQ(obj->x(), 100);
    EXPECT_EQ(startedAt.size(), 1u);
}

// from() puts the object on the given values at once, in spite of the delay, and then moves it
// back to the values it had at the call. With 50 ms of delay and 200 ms of motion, 150 ms is
// halfway: x is 90 - 40 = 50 and alpha 0.4.
TEST_F(TransitionsTest, FromJumpsNowAndReturnsToTheCurrentValues) {
    obj->setPosition(10, 20);
    obj->setAlpha(0.8);
    auto d = def({{"x", 90}, {"alpha", 0}}, 200);
    d.delay = 50;
    ObjectRef completedWith;
    d.onComplete = [&](const ObjectRef& o) {
        completedWith = o;
        EXPECT_EQ(o->x(), 10);  // final values are in place when onComplete runs
    };
    tr.from(obj, d);
    EXPECT_EQ(obj->x(), 90);
    EXPECT_EQ(obj->alpha(), 0);
    runTo(150);
    EXPECT_NEAR(obj->x(), 50, 1e-9);
    EXPECT_NEAR(obj->alpha(), 0.4, 1e-9);
    EXPECT_EQ(obj->y(), 20);
    runTo(250);
    EXPECT_EQ(completedWith, obj);
    EXPECT_EQ(obj->x(), 10);
    EXPECT_EQ(obj->alpha(), 0.8);
}

// A field added with set() moves like a built-in property as long as it holds a number. Other
// names throw std::invalid_argument with the name in quotes.
TEST_F(TransitionsTest, ExtraNumericFieldsMoveAndOtherNamesAreRefused) {
    obj->set("glow", 2.0);
    tr.to(obj, def({{"glow", 4}}, 100));
    runTo(50);
    EXPECT_NEAR(obj->get("glow").asNumber(), 3, 1e-9);
    runTo(100);
    EXPECT_EQ(obj->get("glow").asNumber(), 4);

    obj->set("kind", "ad");
    for (const char* name : {"kind", "nothing", "isVisible"}) {
        try {
            // x is a valid target and comes first, yet the bad name after it has to refuse the
            // whole transition.
            tr.to(obj, def({{"x", 5}, {name, 1}}));
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::invalid_argument& err) {
            EXPECT_NE(std::string(err.what()).find(std::string("'") + name + "'"), std::string::npos) << err.what();
        }
    }
    EXPECT_EQ(tr.active(), 0u);  // a refused transition does not start at all
    // A null target gives a null handle instead of an exception.
    EXPECT_EQ(tr.to(nullptr, def({{"x", 5}})), nullptr);
}

TEST_F(TransitionsTest, CancelStopsWhereItIsWithoutOnComplete) {
    bool completed = false;
    auto d = def({{"x", 100}});
    d.onComplete = [&](const ObjectRef&) { completed = true; };
    auto h = tr.to(obj, d);
    runTo(250);
    EXPECT_TRUE(tr.cancel(h));
    // Only the call that ends the transition answers true. Later calls on the finished handle,
    // pause and resume included, answer false, and so does a null handle.
    EXPECT_FALSE(tr.cancel(h));
    EXPECT_TRUE(h->done);
    // The handle lets go of its object, so keeping the handle does not keep the object alive.
    EXPECT_EQ(h->target, nullptr);
    const double at = obj->x();
    runTo(1000);
    EXPECT_EQ(obj->x(), at);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tr.pause(h));
    EXPECT_FALSE(tr.resume(h));
    EXPECT_FALSE(tr.cancel(nullptr));
}

// Half of the 500 ms is done at the pause, so after the resume at 750 the end moves to 1000. At
// 900 ms the motion has run 250 + 150 = 400 ms, which puts x at 80.
TEST_F(TransitionsTest, PauseAndResumeShiftTheRestByThePause) {
    int completed = 0;
    auto d = def({{"x", 100}});
    d.onComplete = [&](const ObjectRef&) { ++completed; };
    auto h = tr.to(obj, d);
    runTo(250);
    EXPECT_TRUE(tr.pause(h));
    EXPECT_FALSE(tr.pause(h));
    runTo(750);  // paused for 500 ms
    EXPECT_NEAR(obj->x(), 50, 1e-9);
    EXPECT_TRUE(tr.resume(h));
    EXPECT_FALSE(tr.resume(h));
    runTo(900);
    EXPECT_NEAR(obj->x(), 80, 1e-9);
    runTo(980);  // 59 frames
    EXPECT_EQ(completed, 0);
    runTo(1000);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->x(), 100);
}

// The motion starts at 300 ms instead of 100, so at 350 it is halfway.
TEST_F(TransitionsTest, PauseDuringTheDelayShiftsTheDelay) {
    auto d = def({{"x", 100}}, 100);
    d.delay = 100;
    auto h = tr.to(obj, d);
    runTo(50);
    tr.pause(h);
    runTo(250);
    tr.resume(h);
    runTo(300);  // 50 ms of delay were left at the pause
    EXPECT_EQ(obj->x(), 0);
    runTo(350);
    EXPECT_NEAR(obj->x(), 50, 1e-9);
}

// The calls by object and for all return how many transitions they changed, so repeating one gives
// 0.
TEST_F(TransitionsTest, CancelPauseAndResumeByObjectAndForAll) {
    auto other = std::make_shared<DisplayObject>();
    std::vector<std::string> completed;
    auto with = [&](std::vector<std::pair<std::string, double>> targets, std::string label) {
        auto d = def(std::move(targets), 100);
        // The label is captured by copy because the callback runs long after this helper has
        // returned.
        d.onComplete = [&completed, label](const ObjectRef&) { completed.push_back(label); };
        return d;
    };
    tr.to(obj, with({{"x", 10}}, "obj x"));
    tr.to(obj, with({{"y", 10}}, "obj y"));
    tr.to(other, with({{"x", 10}}, "other x"));
    EXPECT_EQ(tr.pause(*obj), 2u);
    EXPECT_EQ(tr.pause(*obj), 0u);
    runTo(200);
    EXPECT_EQ(completed, std::vector<std::string>{"other x"});
    // Paused transitions can be cancelled too and are counted.
    EXPECT_EQ(tr.cancel(*obj), 2u);
    EXPECT_EQ(tr.cancel(*obj), 0u);
    EXPECT_EQ(tr.resume(*obj), 0u);
    runTo(400);
    EXPECT_EQ(completed, std::vector<std::string>{"other x"});
    EXPECT_EQ(obj->x(), 0);

    tr.to(obj, with({{"x", 10}}, "a"));
    tr.to(other, with({{"x", 20}}, "b"));
    EXPECT_EQ(tr.pauseAll(), 2u);
    runTo(600);
    EXPECT_EQ(tr.resumeAll(), 2u);
    runTo(750);
    // Both were paused at 400 ms with their whole 100 ms left, so after the resume at 600 they end
    // at 700, in the order they were started.
    EXPECT_EQ(completed, (std::vector<std::string>{"other x", "a", "b"}));
    tr.to(obj, with({{"x", 30}}, "c"));
    tr.to(other, with({{"x", 30}}, "d"));
    EXPECT_EQ(tr.cancelAll(), 2u);
    runTo(1000);
    EXPECT_EQ(completed.size(), 3u);
    EXPECT_EQ(tr.active(), 0u);
}

TEST_F(TransitionsTest, RemovedTargetEndsQuietlyAndIsLetGo) {
    auto victim = std::make_shared<DisplayObject>();
    std::weak_ptr<DisplayObject> watch = victim;
    bool called = false;
    auto d = def({{"x", 100}});
    d.onComplete = [&](const ObjectRef&) { called = true; };
    auto h = tr.to(victim, d);
    auto paused = tr.to(victim, def({{"y", 100}}));
    tr.pause(paused);
    runTo(100);
    const double at = victim->x();
    // The next frame ends both transitions of the object, the paused one as well, without
    // onComplete and without another move.
    victim->markRemoved();
    e.step();
    EXPECT_EQ(victim->x(), at);
    EXPECT_TRUE(h->done);
    EXPECT_TRUE(paused->done);
    EXPECT_EQ(tr.active(), 0u);
    victim.reset();
    runTo(1000);
    EXPECT_FALSE(called);
    EXPECT_TRUE(watch.expired());  // neither the list nor the handles keep it
}

// The second transition is made during the update at 100 ms and gets its onStart one frame later,
// at 116.7 ms, but its time counts from 100. It is therefore halfway at 150 and ends at 200, with
// no frame lost between the two.
TEST_F(TransitionsTest, TransitionStartedInOnCompleteStartsCleanly) {
    std::vector<double> completions;
    auto second = def({{"x", 0}}, 100);
    // Means not started yet, as the clock does not go below 0.
    double secondStart = -1;
    second.onStart = [&](const ObjectRef&) { secondStart = e.clock().nowMs(); };
    second.onComplete = [&](const ObjectRef&) { completions.push_back(e.clock().nowMs()); };
    auto first = def({{"x", 100}}, 100);
    TransitionHandle next;
    first.onComplete = [&](const ObjectRef& o) {
        completions.push_back(e.clock().nowMs());
        EXPECT_EQ(o->x(), 100);
        next = tr.to(o, second);
    };
    tr.to(obj, first);
    runTo(100);
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->done);
    EXPECT_EQ(secondStart, -1);  // first advanced by the next frame's update
    runTo(150);
    EXPECT_NEAR(secondStart, 100 + 1000.0 / 60, 1e-9);
    EXPECT_NEAR(obj->x(), 50, 1e-9);  // a full 100 ms from where the first one ended
    runTo(200);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_NEAR(completions[1] - completions[0], 100, 1e-9);
    EXPECT_EQ(obj->x(), 0);
}

// Even a time of 0 changes nothing during the call: alpha stays at 1 until the next frame sets the
// target and runs onComplete.
TEST_F(TransitionsTest, ZeroTimeEndsAtTheNextFrame) {
    bool completed = false;
    auto d = def({{"alpha", 0.25}}, 0);
    d.onComplete = [&](const ObjectRef&) { completed = true; };
    tr.to(obj, d);
    EXPECT_EQ(obj->alpha(), 1);
    e.step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(obj->alpha(), 0.25);
}

TEST_F(TransitionsTest, CallbacksMayCancelOthersAndThemselves) {
    auto other = std::make_shared<DisplayObject>();
    TransitionHandle otherHandle = tr.to(other, def({{"x", 100}}, 100));
    auto d = def({{"x", 100}}, 100);
    TransitionHandle self;
    d.onStart = [&](const ObjectRef& o) {
        tr.cancel(*other);
        tr.cancel(*o);  // cancelled at its own start: nothing moves
    };
    self = tr.to(obj, d);
    runTo(200);
    EXPECT_TRUE(self->done);
    EXPECT_EQ(obj->x(), 0);
    EXPECT_TRUE(otherHandle->done);
    // It may already have moved a little before the cancel, so the check is only that it did not
    // arrive.
    EXPECT_LT(other->x(), 100);
}

// Sizes are targets by name like positions. Halfway, width 40 to 80 is 60, height 20 to 10 is 15
// and corner radius 2 to 12 is 7.
TEST_F(TransitionsTest, ShapesOnTheDisplayMoveTheirSizeAndEndWithTheirGroupsRemoval) {
    auto group = e.display().newGroup();
    auto rect = e.display().newRect(100, 100, 40, 20, group);
    auto rounded = e.display().newRoundedRect(50, 50, 30, 30, 2);
    tr.to(rect, def({{"width", 80}, {"height", 10}}, 100));
    tr.to(rounded, def({{"cornerRadius", 12}}, 100));
    runTo(50);
    EXPECT_NEAR(rect->width(), 60, 1e-9);
    EXPECT_NEAR(rect->height(), 15, 1e-9);
    EXPECT_NEAR(rounded->cornerRadius(), 7, 1e-9);
    runTo(100);
    EXPECT_EQ(rect->width(), 80);
    EXPECT_EQ(rect->height(), 10);
    EXPECT_EQ(rounded->cornerRadius(), 12);

    bool completed = false;
    auto d = def({{"x", 300}}, 100);
    d.onComplete = [&](const ObjectRef&) { completed = true; };
    // Runs from 100 to 200 ms, so the removal at 150 catches it halfway.
    tr.to(rect, d);
    runTo(150);
    group->removeSelf();  // takes its children with it
    const double at = rect->x();
    runTo(400);
    EXPECT_FALSE(rect->isLive());
    EXPECT_EQ(rect->x(), at);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tr.active(), 0u);
}
