// Text.enableElasticScrolling on the real display list: drags delivered through the engine's input,
// the settle slide run by the real transitions.
#include <gtest/gtest.h>

#include "framework/DisplayHarness.h"

using namespace displaytest;
using engine::TouchPhase;

namespace {

// Drags a tall group behind a window group and checks where the content stands, when it settles
// and which events the window hears. With top 0 and height 400 the content may rest between y 0
// and 400 - 1000 = -600; a move past either end shows only in part and slides back after the
// release. A test calls enable first, sends touches with drag or touch, moves the clock with
// runTo, then reads y or the recorded events.
struct ElasticScene : DisplayHarness {
    ElasticScene() {
        Value plugin = fw.require("com.plugins.Text.plugin");
        // The plugin module is a constructor function; calling it gives a table whose second entry
        // holds the API.
        text = plugin.asFunction()->call({}).asTable()->at(2).asTable();
        // 1000 units of content in a 400-unit window, resting at the top.
        content = call("newGroup", {call("newRect", {0, 0, 300, 1000, 0, 0})});
        window = call("newGroup", {content});
        method(window, "addEventListener", {"elastic", Value(engine::makeFunction([this](Args a) {
                                                 events.push_back(orbo::getField(engine::arg(a, 0), "type").toText());
                                                 return Value();
                                             }))});
    }
    // Puts the content in front, so a test lists only what follows it: top, height, elasticity,
    // time and axis.
    Value enable(std::vector<Value> args) {
        args.insert(args.begin(), content);
        return (*text->get("enableElasticScrolling").asFunction())(Args(args));
    }
    // The first y starts the touch and the others move it. The touch stays down until the test
    // sends Ended.
    void drag(std::initializer_list<double> ys, double x = 100) {
        auto y = ys.begin();
        touch(TouchPhase::Began, x, *y);
        for (++y; y != ys.end(); ++y) touch(TouchPhase::Moved, x, *y);
    }
    double y() { return num(content, "y"); }

    TableRef text;
    Value content, window;
    std::vector<std::string> events;
};

}  // namespace

TEST(ElasticScrolling, BeyondTheUpperBoundFollowsByTheElasticityAndSettlesBack) {
    ElasticScene s;
    EXPECT_EQ(s.enable({0, 400}), Value(true));
    s.drag({200, 300});  // 100 beyond the top
    // With no elasticity given, a tenth of the overshoot shows: 100 * 0.1 = 10.
    EXPECT_NEAR(s.y(), 10, 1e-9);
    s.touch(TouchPhase::Ended, 100, 300);
    const double released = s.now();
    s.runTo(released + 125);
    EXPECT_GT(s.y(), 0);
    EXPECT_LT(s.y(), 5);  // a quadratic ease-out has covered more than half the way
    s.runTo(released + 260);
    EXPECT_NEAR(s.y(), 0, 1e-9);
    EXPECT_FALSE(orbo::getField(s.window, "isFocus").truthy());
}

TEST(ElasticScrolling, WithinTheBoundsTheContentFollowsTheFingerAndStays) {
    ElasticScene s;
    s.enable({0, 400});
    s.drag({500, 300});
    EXPECT_NEAR(s.y(), -200, 1e-9);
    s.touch(TouchPhase::Ended, 100, 300);
    s.runTo(s.now() + 400);
    EXPECT_NEAR(s.y(), -200, 1e-9);
    // Past the lower bound (400 - 1000 = -600) by 100: only 10 of it shows, and it settles there.
    s.drag({500, 0});
    // From -200, a finger going up by 500 would give -700; that is 100 past -600, and a tenth of
    // it shows.
    EXPECT_NEAR(s.y(), -600 - 10, 1e-9);
    s.touch(TouchPhase::Ended, 100, 0);
    s.runTo(s.now() + 300);
    EXPECT_NEAR(s.y(), -600, 1e-9);
}

TEST(ElasticScrolling, LeavingAndReturningToTheTopSendOneEventEach) {
    ElasticScene s;
    s.enable({0, 400});
    // 290 is 10 above the start and sends nothing, 284 is 16 above and sends the event, and 250
    // and 200 go further without sending it again.
    s.drag({300, 290, 284, 250, 200});  // 16 below the top is a leave, once
    EXPECT_EQ(s.events, (std::vector<std::string>{"leave"}));
    s.touch(TouchPhase::Moved, 100, 297);  // back within 5 of the top
    s.touch(TouchPhase::Moved, 100, 299);
    EXPECT_EQ(s.events, (std::vector<std::string>{"leave", "top"}));
}

TEST(ElasticScrolling, ATouchDuringTheSettleStopsItWhereItIs) {
    ElasticScene s;
    s.enable({0, 400});
    s.drag({200, 300});
    s.touch(TouchPhase::Ended, 100, 300);
    s.runTo(s.now() + 100);
    s.touch(TouchPhase::Began, 100, 300);
    // Read after the new touch began. A slide still running would have carried y to 0 within the
    // next 400 ms.
    const double caught = s.y();
    EXPECT_GT(caught, 0);
    s.runTo(s.now() + 400);
    EXPECT_NEAR(s.y(), caught, 1e-9);
}

TEST(ElasticScrolling, SidewaysOnTheXAxisWithItsOwnElasticityAndTime) {
    ElasticScene s;
    // Elasticity 0.5 and a settle time of 100 on the x axis: the finger's 40 to the right shows as
    // 40 * 0.5 = 20.
    s.enable({0, 400, 0.5, 100, "x"});
    s.touch(TouchPhase::Began, 100, 200);
    s.touch(TouchPhase::Moved, 140, 200);
    EXPECT_NEAR(s.num(s.content, "x"), 20, 1e-9);
    EXPECT_NEAR(s.y(), 0, 1e-9);
    s.touch(TouchPhase::Ended, 140, 200);
    s.runTo(s.now() + 110);
    EXPECT_NEAR(s.num(s.content, "x"), 0, 1e-9);
}

TEST(ElasticScrolling, TheParentConsumesTheDrags) {
    ElasticScene s;
    int runtimeTouches = 0;
    const Value rt(s.fw.engineNamespace("Runtime"));
    s.method(rt, "addEventListener", {"touch", Value(engine::makeFunction([&](Args) {
                                          ++runtimeTouches;
                                          return Value();
                                      }))});
    s.enable({0, 400});
    s.drag({200, 250});
    s.touch(TouchPhase::Ended, 100, 250);
    // The listener on Runtime stands for whatever lies behind the window, and no phase of the drag
    // may reach it.
    EXPECT_EQ(runtimeTouches, 0);
}

TEST(ElasticScrolling, TopAndHeightMustBeNumbers) {
    const std::pair<std::vector<Value>, const char*> cases[] = {
        {{Value(), 400}, "Invalid argument #1 in enableElasticScrolling. Expected number got nil"},
        {{"0", 400}, "Invalid argument #1 in enableElasticScrolling. Expected number got string"},
        {{0, Value(Table::make())}, "Invalid argument #2 in enableElasticScrolling. Expected number got table"},
        {{0, true}, "Invalid argument #2 in enableElasticScrolling. Expected number got boolean"},
    };
    // The messages number the arguments from top, leaving out the content that enable puts in
    // front. Text is not converted, so "0" is refused although it reads as a number.
    for (const auto& [args, message] : cases) {
        ElasticScene s;
        try {
            s.enable(args);
            ADD_FAILURE() << "no error for " << message;
        } catch (const orbo::Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}
