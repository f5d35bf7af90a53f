// A suspended app is frozen, headless exactly as in a window: from the Suspended event to the
// Resumed event no timer, transition, physics step or frame event runs and the clock stands,
// while the frames themselves (where scripted input arrives) still count. A reminder that comes
// meanwhile is delivered after the resume, as opened from the tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/physics/BodyDefinition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/system/Notifications.h"
#include "engine/transition/Transitions.h"

using namespace engine;

TEST(Suspend, FreezesTheClockTimersTransitionsPhysicsAndFrameEventsUntilTheResume) {
    Engine e;
    e.physics().start();
    e.physics().setGravity(0, 50);
    auto box = e.display().newRect(100, 100, 20, 20);
    BodyDefinition def;
    def.fixtures.push_back(FixtureDefinition::box(10, 10));
    e.physics().addBody(box, def);
    auto slider = e.display().newRect(0, 300, 10, 10);
    TransitionDef slide;
    slide.targets = {{"x", 300}};
    slide.time = 1000;
    e.transitions().to(slider, slide);
    int fired = 0, frameEvents = 0, frameStarts = 0;
    e.timers().after(200, [&](const TimerEvent&) { ++fired; });
    e.frames().add([&](const FrameEvent&) { ++frameEvents; });
    e.frameStarts().add([&](const FrameEvent&) { ++frameStarts; });
    e.runFrames(6);  // 100 ms

    const double now = e.clock().nowMs(), boxY = box->y(), sliderX = slider->x(), epoch = e.epochSeconds();
    const int eventsBefore = frameEvents, startsBefore = frameStarts;
    e.app().raise(AppEventType::Suspended);
    EXPECT_TRUE(e.suspended());
    e.runFrames(120);  // two seconds away
    EXPECT_EQ(e.clock().nowMs(), now);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(box->y(), boxY);
    EXPECT_EQ(slider->x(), sliderX);
    EXPECT_EQ(frameEvents, eventsBefore);
    EXPECT_EQ(frameStarts, startsBefore + 120);  // the frames still count
    EXPECT_NEAR(e.epochSeconds(), epoch + 2, 1e-6);  // the wall clock does not stop

    e.app().raise(AppEventType::Resumed);
    EXPECT_FALSE(e.suspended());
    e.runFrames(6);  // the remaining 100 ms of the timer
    EXPECT_NEAR(e.clock().nowMs(), now + 100, 1e-6);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(box->y(), boxY);
    EXPECT_GT(slider->x(), sliderX);
    EXPECT_LT(slider->x(), 300);
    EXPECT_EQ(frameEvents, eventsBefore + 6);
}

TEST(Suspend, ASuspendOrResumeRaisedAtAFramesStartTakesEffectInThatFrame) {
    Engine e;
    int fired = 0;
    e.timers().after(1, [&](const TimerEvent&) { ++fired; }, 0);
    e.frameStarts().add([&](const FrameEvent& f) {
        if (f.frame == 3) e.app().raise(AppEventType::Suspended);
        if (f.frame == 10) e.app().raise(AppEventType::Resumed);
    });
    e.runFrames(2);
    EXPECT_EQ(fired, 2);
    e.runFrames(7);  // frames 3 to 9: suspended
    EXPECT_EQ(fired, 2);
    e.runFrames(1);  // frame 10 resumes at its start and runs
    EXPECT_EQ(fired, 3);
    EXPECT_NEAR(e.clock().nowMs(), 4 * Clock::kFrameMs, 1e-6);  // frames 1 to 3 and 10 moved it
}

TEST(Suspend, RemindersArrivingWhileSuspendedAreDeliveredAfterTheResumeAsOpened) {
    Engine e;
    std::vector<std::string> delivered;
    e.notifications().events().add([&](const NotificationEvent& ev) {
        delivered.push_back(ev.notification.alert + ":" + ev.toTable()->get("applicationState").asString());
    });
    e.notifications().scheduleIn(0.5, {"due while away", ""});
    e.app().raise(AppEventType::Suspended);
    e.runFrames(60);  // a second: the reminder falls due
    e.notifications().raiseNow();  // and the player opens another from the tray
    e.runFrames(10);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(e.notifications().pending().empty());
    e.app().raise(AppEventType::Resumed);
    e.runFrames(1);
    EXPECT_EQ(delivered, (std::vector<std::string>{"due while away:inactive", ":inactive"}));
    e.notifications().raiseNow();
    e.runFrames(1);
    EXPECT_EQ(delivered.back(), ":active");
}
