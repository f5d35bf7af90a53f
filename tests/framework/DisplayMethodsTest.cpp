// The methods every framework-made display object carries: geometry helpers, fades, touch
// consumption, the "button" wrapper, the stage focus and injected methods.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "framework/DisplayHarness.h"

using namespace displaytest;
using engine::TouchPhase;

TEST(Decoration, AddsTheMethodsOnceAndReturnsTheObject) {
    DisplayHarness h;
    const Value r = h.call("newRect", {10, 10, 20, 20});
    ASSERT_TRUE(orbo::isDecorated(*h.object(r)));
    for (const char* name : {"distanceTo", "angleTo", "setPos", "setScale", "setSize", "center", "fadeIn", "fadeOut",
                             "setStageFocus", "removeStageFocus", "addEventListener", "removeEventListener"})
        EXPECT_TRUE(orbo::getField(r, name).isFunction()) << name;
    const Value fader = orbo::getField(r, "fader");
    ASSERT_TRUE(fader.isTable());
    EXPECT_TRUE(fader.asTable()->empty());
    EXPECT_TRUE(orbo::getField(r, "listenerMap").isTable());

    const Value decorator = h.fw.global("displayMethods");
    ASSERT_TRUE(decorator.isFunction());
    EXPECT_EQ(decorator.asFunction()->call({r}), r);
    // The fader is still the same table, so a second decoration does not throw away the state kept
    // in it.
    EXPECT_EQ(orbo::getField(r, "fader"), fader);  // decorating again changes nothing

    // A platform object gets the methods; a value that is no display object is refused.
    const Value plain(h.engine.display().newRect(0, 0, 5, 5));
    // Created directly through the engine and not through the display table, so it starts without
    // the added methods. The decorator then changes this very object.
    EXPECT_FALSE(orbo::getField(plain, "fadeIn").isFunction());
    decorator.asFunction()->call({plain});
    EXPECT_TRUE(orbo::getField(plain, "fadeIn").isFunction());
    EXPECT_THROW(decorator.asFunction()->call({Value(Table::make())}), orbo::Error);
}

TEST(DisplayMethods, AnglesAndDistancesFromTheObject) {
    DisplayHarness h;
    const Value o = h.call("newCircle", {0, 0, 2});
    struct Case {
        double x, y, angle, distance;
    };
    // Angles run clockwise from straight up, with y growing downwards. They are the arc tangent
    // plus 90, so they span -90 to 270 and the upper left gives -135 + 90 = -45, not 315. Results
    // are rounded up: 143.13 becomes 144 for (3, 4), and a distance of 14.14 becomes 15.
    const Case cases[] = {{0, -10, 0, 10}, {10, 0, 90, 10}, {0, 10, 180, 10}, {-10, 0, 270, 10},
                          {-10, -10, -45, 15}, {3, 4, 144, 5}, {1, 1, 135, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(h.method(o, "angleTo", {c.x, c.y}), Value(c.angle)) << c.x << "," << c.y;
        EXPECT_EQ(h.method(o, "distanceTo", {c.x, c.y}), Value(c.distance)) << c.x << "," << c.y;
    }
    h.object(o)->setPosition(100, 100);
    // Both methods measure from the object's own position: the offset here is (3, 4), hence 5, and
    // the next point lies straight above, hence 0.
    EXPECT_EQ(h.method(o, "distanceTo", {103, 104}), Value(5));
    EXPECT_EQ(h.method(o, "angleTo", {100, 50}), Value(0));
}

TEST(DisplayMethods, PlacementFromTheScreenEdgeAndTheCentre) {
    engine::EngineConfig tablet;
    // The profile is dereferenced unchecked, so the name has to exist. The test needs a device
    // whose screen origin is negative; with an origin of 0 it could not tell screen edge from
    // content edge.
    tablet.device = *engine::findDeviceProfile("tablet");  // the visible area reaches past the content
    DisplayHarness h(tablet);
    const double left = h.engine.content().screenOriginX, top = h.engine.content().screenOriginY;
    ASSERT_LT(left, 0);
    const Value r = h.call("newRect", {0, 0, 10, 10});
    h.method(r, "setPos", {10, 20});
    EXPECT_DOUBLE_EQ(h.num(r, "x"), left + 10);
    EXPECT_DOUBLE_EQ(h.num(r, "y"), top + 20);
    // With an axis named, only that coordinate moves. The content centre is (160, 240), which does
    // not depend on the screen origin that setPos adds.
    h.method(r, "center", {"x"});
    EXPECT_EQ(h.num(r, "x"), 160);
    EXPECT_DOUBLE_EQ(h.num(r, "y"), top + 20);
    h.method(r, "center");
    EXPECT_EQ(h.num(r, "y"), 240);
    // One value sets both scales; a second one sets yScale separately.
    h.method(r, "setScale", {2});
    EXPECT_EQ(h.num(r, "yScale"), 2);
    h.method(r, "setScale", {2, 3});
    EXPECT_EQ(h.num(r, "yScale"), 3);
    h.method(r, "setSize", {40, 30});  // height first
    EXPECT_EQ(h.num(r, "height"), 40);
    EXPECT_EQ(h.num(r, "width"), 30);
}

TEST(Fades, FadeOutRemovesOrCallsItsActionAtTheEnd) {
    DisplayHarness h;
    const Value removed = h.call("newRect", {10, 10, 10, 10});
    h.method(removed, "fadeOut", {100, true});
    // Half of 100 ms should give an alpha near 0.5. The limits are wide because one frame of about
    // 16.7 ms changes it by about a sixth.
    h.runTo(50);
    EXPECT_TRUE(h.object(removed)->isLive());
    EXPECT_GT(h.num(removed, "alpha"), 0.3);
    EXPECT_LT(h.num(removed, "alpha"), 0.7);
    h.runTo(120);
    EXPECT_FALSE(h.object(removed)->isLive());

    const Value kept = h.call("newRect", {10, 10, 10, 10});
    std::vector<double> calledAt;
    std::vector<Value> calledWith;
    const Value f(engine::makeFunction([&](Args a) {
        calledAt.push_back(h.now());
        calledWith.assign(a.begin(), a.end());
        return Value();
    }));
    const double start = h.now();
    h.method(kept, "fadeOut", {500, f});
    // The action is kept on the object itself under "callback", so a field of that name is taken
    // during a fade.
    EXPECT_EQ(orbo::getField(kept, "callback"), f);
    h.runTo(start + 480);  // the last frame before the end
    EXPECT_TRUE(calledAt.empty());
    h.runTo(start + 520);
    ASSERT_EQ(calledAt.size(), 1u);
    // Given an action but no removal flag, the object stays on the display, fully transparent.
    EXPECT_TRUE(h.object(kept)->isLive());
    EXPECT_EQ(h.num(kept, "alpha"), 0);
    ASSERT_FALSE(calledWith.empty());
    EXPECT_EQ(h.object(calledWith[0]), h.object(kept));

    // With the remove-first flag the object is gone when the action runs.
    bool liveInAction = true;
    const Value third = h.call("newRect", {10, 10, 10, 10});
    h.method(third, "fadeOut", {50, Value(engine::makeFunction([&](Args a) {
                                    liveInAction = h.object(engine::arg(a, 0))->isLive();
                                    return Value();
                                })),
                                true});
    h.runTo(h.now() + 80);
    EXPECT_FALSE(liveInAction);
}

TEST(Fades, FadeInCancelsARunningFadeOutAndFadeTimeIsTheDefault) {
    DisplayHarness h;
    const Value r = h.call("newRect", {10, 10, 10, 10});
    bool fadeOutDone = false, fadeInDone = false;
    h.method(r, "fadeOut", {300, Value(engine::makeFunction([&](Args) {
                                fadeOutDone = true;
                                return Value();
                            }))});
    h.runTo(h.now() + 100);
    h.method(r, "fadeIn", {200, Value(engine::makeFunction([&](Args) {
                               fadeInDone = true;
                               return Value();
                           }))});
    // The fade in starts from 0 at once and does not continue from the alpha that the interrupted
    // fade had reached.
    EXPECT_EQ(h.num(r, "alpha"), 0);
    // This goes to about 500 ms after the fade out began, well past its 300 ms, so its action
    // would have run by now had it not been cancelled.
    h.runTo(h.now() + 400);
    EXPECT_FALSE(fadeOutDone);
    EXPECT_TRUE(fadeInDone);
    EXPECT_EQ(h.num(r, "alpha"), 1);
    EXPECT_TRUE(h.object(r)->isLive());

    struct Case {
        Value fadeTime;
        double ms;
    };
    // The object's fadeTime is used when fadeIn gets no duration, and 500 ms when there is no
    // fadeTime either.
    for (const Case& c : {Case{300, 300}, Case{Value(), 500}}) {
        const Value o = h.call("newRect", {10, 10, 10, 10});
        if (!c.fadeTime.isNil()) orbo::setField(o, "fadeTime", c.fadeTime);
        const double start = h.now();
        h.method(o, "fadeIn");
        h.runTo(start + c.ms / 2);
        EXPECT_NEAR(h.num(o, "alpha"), 0.5, 0.05) << c.ms;
        // The 20 ms on either side of the end are longer than one frame, so the overshoot of runTo
        // cannot reach the end too early.
        h.runTo(start + c.ms - 20);
        EXPECT_LT(h.num(o, "alpha"), 1) << c.ms;
        h.runTo(start + c.ms + 20);
        EXPECT_EQ(h.num(o, "alpha"), 1) << c.ms;
    }
}

TEST(TouchListeners, ConsumeTheTouchUnlessTheyReturnFalse) {
    struct Case {
        Value answer;
        bool reachesBelow;
    };
    // Only a real false lets the touch through. Nil and 0 consume it, so a listener that returns
    // nothing blocks what lies below.
    const Case cases[] = {{Value(), false}, {Value(false), true}, {Value(true), false}, {Value(0), false}};
    for (const auto& c : cases) {
        // Declared before the harness and so destroyed after it, because the listeners point into
        // the log.
        PhaseLog log;
        DisplayHarness h;
        // Created first, so it lies behind the smaller one. Both are centred on (100, 100), where
        // the touch lands.
        const Value below = h.call("newRect", {100, 100, 100, 100});
        const Value above = h.call("newRect", {100, 100, 50, 50});
        h.method(below, "addEventListener", {"touch", log.fn("below")});
        h.method(above, "addEventListener", {"touch", log.fn("above", c.answer)});
        h.touch(TouchPhase::Began, 100, 100);
        std::vector<std::string> want{"above:began"};
        if (c.reachesBelow) want.push_back("below:began");
        EXPECT_EQ(log.seen, want) << c.answer.toText();
    }
}

TEST(TouchListeners, RecordsAreRegisteredAndRemovedByTheirMethod) {
    PhaseLog log;
    DisplayHarness h;
    const Value r = h.call("newRect", {50, 50, 40, 40});
    auto record = Table::make();
    std::vector<Value> selfSeen;
    record->set("touch", Value(engine::makeFunction([&](Args a) {
                    selfSeen.push_back(engine::arg(a, 0));
                    log.seen.push_back("record:" + orbo::getField(engine::arg(a, 1), "phase").toText());
                    return Value(false);
                })));
    const Value fn = log.fn("fn");
    h.method(r, "addEventListener", {"touch", record});
    h.method(r, "addEventListener", {"touch", fn});
    h.method(r, "addEventListener", {"touch", fn});  // once only
    const TableRef map = orbo::getField(r, "listenerMap").asTable();
    // The map is keyed by the function that is called, which for a record is its "touch" member
    // and not the record. The value is the function registered in its place, and removal needs it
    // to find the platform's listener.
    EXPECT_TRUE(map->get(record->get("touch")).isFunction());
    EXPECT_TRUE(map->get(fn).isFunction());
    h.touch(TouchPhase::Began, 50, 50);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"record:began", "fn:began"}));
    ASSERT_EQ(selfSeen.size(), 1u);
    EXPECT_EQ(selfSeen[0], Value(record));

    h.method(r, "removeEventListener", {"touch", record});
    EXPECT_TRUE(map->get(record->get("touch")).isNil());
    log.seen.clear();
    h.touch(TouchPhase::Ended, 50, 50);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"fn:ended"}));

    // Unusable listeners are ignored; unknown ones are not removed.
    EXPECT_NO_THROW(h.method(r, "addEventListener", {"touch", Value(Table::make())}));
    EXPECT_NO_THROW(h.method(r, "addEventListener", {"touch"}));
    EXPECT_NO_THROW(h.method(r, "removeEventListener", {"touch", log.fn("never added")}));
    EXPECT_NO_THROW(h.method(r, "removeEventListener", {"ping"}));
}

TEST(TouchListeners, AnObjectListeningToItselfIsFreedOnceRemoved) {
    DisplayHarness h;
    // A weak pointer, since a strong one would keep the object alive and defeat the check. The
    // inner block ends the life of `r`, the last handle the test holds.
    std::weak_ptr<engine::DisplayObject> gone;
    int touches = 0;
    {
        const Value r = h.call("newRect", {50, 50, 40, 40});
        // The function captures only the counter. Capturing `r` would make the object own itself
        // through its "touch" field, and it would never be freed.
        orbo::setField(r, "touch", Value(engine::makeFunction([&touches](Args a) {
                           EXPECT_TRUE(engine::arg(a, 0).isObject());  // called with the object itself
                           ++touches;
                           return Value(false);  // lets the touch go on to the button wrapper
                       })));
        orbo::setField(r, "button", orbo::getField(r, "touch"));
        h.method(r, "addEventListener", {"touch", r});
        h.method(r, "addEventListener", {"button", r});
        h.touch(TouchPhase::Began, 50, 50);
        EXPECT_EQ(touches, 2);  // the touch and the button wrapper's "began"
        // Ends the press, during which the button holds the stage focus, before the object is
        // removed.
        h.touch(TouchPhase::Ended, 50, 50);
        gone = r.asObject();
        h.call("remove", {r});
    }
    // Nothing but the removed object's own listener map pointed at it.
    EXPECT_TRUE(gone.expired());
}

TEST(TouchListeners, OtherEventsGoToThePlatformUnchanged) {
    DisplayHarness h;
    const Value r = h.call("newRect", {50, 50, 40, 40});
    PhaseLog log;
    const Value fn = log.fn("ping", Value(true));
    h.method(r, "addEventListener", {"ping", fn});
    // Only "touch" and "button" need a wrapper; for this event the function itself is registered,
    // so the map stays empty.
    EXPECT_TRUE(orbo::getField(r, "listenerMap").asTable()->empty());
    EXPECT_EQ(h.method(r, "dispatchEvent", {Value(Table::make({{"name", "ping"}, {"phase", "now"}}))}), Value(true));
    h.method(r, "removeEventListener", {"ping", fn});
    // The dispatch returned the listener's own true before; with no listener left it returns false
    // and the log keeps its single entry.
    EXPECT_EQ(h.method(r, "dispatchEvent", {Value(Table::make({{"name", "ping"}}))}), Value(false));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"ping:now"}));
}

TEST(StageFocus, HandingTheFocusOverTellsTheHolder) {
    PhaseLog log;
    DisplayHarness h;
    const Value a = h.call("newRect", {50, 50, 40, 40});
    const Value b = h.call("newRect", {150, 50, 40, 40});
    h.method(a, "addEventListener", {"touch", log.fn("a")});
    h.method(a, "addEventListener", {"touch", log.fn("a2")});
    h.method(b, "addEventListener", {"touch", log.fn("b")});

    // Without an argument the focus is set for touch id 0; b takes it for id 3 below. There is one
    // holder for all ids, so a loses it although the ids differ.
    h.method(a, "setStageFocus");
    EXPECT_EQ(orbo::getField(a, "isFocus"), Value(true));
    EXPECT_EQ(h.engine.input().focus(0), h.object(a));
    h.method(b, "setStageFocus", {3});
    // The notice is an event with the phase "focusLost" sent to the object's touch listeners in
    // the order they were added. A touch listener therefore has to expect a phase that no finger
    // caused.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a:focusLost", "a2:focusLost"}));
    EXPECT_EQ(orbo::getField(a, "isFocus"), Value(false));
    EXPECT_EQ(orbo::getField(b, "isFocus"), Value(true));
    EXPECT_EQ(h.engine.input().focus(3), h.object(b));
    EXPECT_EQ(orbo::stageFocusHolder(h.fw), h.object(b));

    log.seen.clear();
    h.method(b, "setStageFocus");  // again while holding it: told first, then holds it again
    EXPECT_EQ(log.seen, (std::vector<std::string>{"b:focusLost"}));
    EXPECT_EQ(orbo::getField(b, "isFocus"), Value(true));

    // Releasing: the holder stops holding it without a notice; a release by another object
    // notifies the holder.
    log.seen.clear();
    h.method(b, "removeStageFocus");
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(orbo::getField(b, "isFocus"), Value(false));
    EXPECT_EQ(h.engine.input().focus(0), nullptr);
    h.method(a, "setStageFocus");
    // a holds the focus here, yet the call on b still clears it: afterwards there is no holder at
    // all.
    h.method(b, "removeStageFocus");
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a:focusLost", "a2:focusLost"}));
    EXPECT_EQ(orbo::stageFocusHolder(h.fw), nullptr);

    // The stage's own setFocus goes through the same holder; a removed holder is forgotten quietly.
    log.seen.clear();
    const Value stage = h.call("getCurrentStage");
    h.method(stage, "setFocus", {b});
    EXPECT_EQ(orbo::stageFocusHolder(h.fw), h.object(b));
    h.method(stage, "setFocus", {a});
    EXPECT_EQ(log.seen, (std::vector<std::string>{"b:focusLost"}));
    log.seen.clear();
    // Removed while it holds the focus. The next focus change finds a dead holder and must not
    // call its listeners.
    h.call("remove", {a});
    h.method(stage, "setFocus", {Value()});
    EXPECT_TRUE(log.seen.empty());
}

TEST(ButtonListeners, ReportPressesDragsAndReleases) {
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, double>> touches;  // phase and x; y stays on the button
        std::vector<std::string> reports;
    };
    // The button is 40 wide around 100, so inside means 80 to 120. Moves that stay on one side
    // report nothing: 110 is still inside, and 210 follows 200 outside. A release outside gives no
    // "ended", so "leave" is then the last report of the press.
    const Case cases[] = {
        {"press and release inside", {{TouchPhase::Began, 100}, {TouchPhase::Ended, 105}}, {"began", "ended"}},
        {"drag out and release outside",
         {{TouchPhase::Began, 100}, {TouchPhase::Moved, 110}, {TouchPhase::Moved, 200}, {TouchPhase::Moved, 210}, {TouchPhase::Ended, 210}},
         {"began", "leave"}},
        {"drag out and back in",
         {{TouchPhase::Began, 100}, {TouchPhase::Moved, 200}, {TouchPhase::Moved, 100}, {TouchPhase::Ended, 100}},
         {"began", "leave", "enter", "ended"}},
        {"edges count as inside", {{TouchPhase::Began, 100}, {TouchPhase::Ended, 120}}, {"began", "ended"}},
    };
    for (const auto& c : cases) {
        PhaseLog log;
        DisplayHarness h;
        const Value button = h.call("newRect", {100, 100, 40, 40});
        // Made after the button and therefore moved behind it. It covers the touches outside the
        // button as well, so a touch that got through would show in the log.
        const Value below = h.call("newRect", {100, 100, 300, 300});
        h.method(below, "toBack");
        h.method(below, "addEventListener", {"touch", log.fn("below")});
        h.method(button, "addEventListener", {"button", log.fn("button", false)});
        for (const auto& [phase, x] : c.touches) h.touch(phase, x, 100);
        std::vector<std::string> want;
        for (const auto& r : c.reports) want.push_back(std::string("button:") + r);
        EXPECT_EQ(log.seen, want) << c.name;  // the touch is handled whatever the listener answers
        // The press takes the focus and any release gives it back, inside or outside. Without the
        // focus, moves beyond the edge would not reach the button.
        EXPECT_EQ(orbo::getField(button, "isFocus"), Value(false)) << c.name;
        EXPECT_EQ(h.engine.input().focus(0), nullptr) << c.name;
    }
}

TEST(ButtonListeners, ReportRecordsAndAreRemovedLikeTouchListeners) {
    DisplayHarness h;
    const Value button = h.call("newRect", {100, 100, 40, 40});
    std::vector<Value> reports;
    auto record = Table::make();
    record->set("button", Value(engine::makeFunction([&](Args a) {
                    EXPECT_EQ(engine::arg(a, 0), Value(record));
                    reports.push_back(engine::arg(a, 1));
                    return Value();
                })));
    h.method(button, "addEventListener", {"button", record});
    h.touch(TouchPhase::Began, 100, 100);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(orbo::getField(reports[0], "phase"), Value("began"));
    // The report names the button as its target, so one record can serve several buttons.
    EXPECT_EQ(h.object(orbo::getField(reports[0], "target")), h.object(button));
    EXPECT_EQ(orbo::getField(button, "isFocus"), Value(true));
    // Removed in the middle of a press. The release that follows is no longer reported, so the
    // count stays 1.
    h.method(button, "removeEventListener", {"button", record});
    h.touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(reports.size(), 1u);
}

TEST(Injection, NewObjectsUseTheInjectedMethodAndKeepTheOldOne) {
    DisplayHarness h;
    const Value before = h.call("newRect", {0, 0, 5, 5});
    // Taken before the injection, to compare with what new objects keep under the "cached" name.
    const Value standard = orbo::getField(before, "fadeIn");
    int injectedCalls = 0;
    const Value injected(engine::makeFunction([&](Args) {
        ++injectedCalls;
        return Value();
    }));
    h.call("injectDisplayMethod", {"fadeIn", injected});
    h.call("injectDisplayMethod", {"wiggle", injected});
    const Value after = h.call("newRect", {0, 0, 5, 5});
    EXPECT_EQ(orbo::getField(after, "fadeIn"), injected);
    // The standard method stays reachable under "cached" plus its name, so an injected one can
    // still call it. "wiggle" replaces nothing and therefore gets no such entry.
    EXPECT_EQ(orbo::getField(after, "cachedfadeIn"), standard);
    EXPECT_EQ(orbo::getField(after, "wiggle"), injected);
    EXPECT_TRUE(orbo::getField(after, "cachedwiggle").isNil());
    // Injection acts when an object is created; objects made earlier keep their methods.
    EXPECT_EQ(orbo::getField(before, "fadeIn"), standard);
    h.method(after, "fadeIn");
    EXPECT_EQ(injectedCalls, 1);
    try {
        // A value that is no function is refused at the injection and not later, when some object
        // would call it.
        h.call("injectDisplayMethod", {"nothing", 5});
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "Please pass a method to inject");
    }
}
