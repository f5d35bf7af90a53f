/*
 * Runs transitions on a hand-moved clock and reads the moved properties back from the objects.
 * `to` and `from` take a target and a table in which numbers name properties to move and other
 * entries act as settings; they return a handle. pause, resume and cancel accept that handle or
 * the object and answer with how many transitions they changed, and cancel without an argument
 * reaches them all. Times given to runTo are absolute.
 */
#include <gtest/gtest.h>

#include "engine/bindings/TransitionBinding.h"
#include "engine/transition/Easing.h"
#include "engine/transition/Transitions.h"
#include "support/BindingHarness.h"

using namespace bindtest;
using engine::ObjectRef;

namespace {

struct TransitionBindingTest : ::testing::Test {
    Namespace t{engine::bindTransition};
    // Belongs to no group or stage; a transition needs only the object itself.
    ObjectRef obj = std::make_shared<engine::DisplayObject>();

    static TableRef params(std::initializer_list<std::pair<Value, Value>> p) { return Table::make(p); }
};

}  // namespace

TEST_F(TransitionBindingTest, CurvesAreGivenByOperationOrByName) {
    TableRef easing = Table::make();
    engine::bindEasing(*easing);
    for (const auto& name : engine::easingNames()) EXPECT_TRUE(easing->get(Value(name)).isFunction()) << name;
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_EQ(easing->get("outQuad").asFunction()->call({0.5}).asNumber(), 0.75);

    // The same motion given three ways: a curve of the easing table, its name, an operation of our own.
    auto cube = engine::makeFunction([](Args a) { return Value(std::pow(a[0].asNumber(), 3)); });
    const Value curves[] = {easing->get("inQuad"), Value("inQuad"), Value(cube)};
    // The power each curve raises progress to, index for index with `curves`: both forms of inQuad
    // square it, our own operation cubes it.
    const double exponents[] = {2, 2, 3};
    std::vector<ObjectRef> objects;
    for (const Value& curve : curves) {
        objects.push_back(std::make_shared<engine::DisplayObject>());
        t.call("to", {objects.back(), params({{"x", 100}, {"time", 300}, {"delay", 100}, {"transition", curve}})});
    }
    t.runTo(90);
    for (auto& o : objects) EXPECT_EQ(o->x(), 0);  // still in its delay
    t.runTo(250);
    // Progress is counted from the end of the delay. At 250 it is (250 - 100) / 300 = 0.5, giving
    // 25 for the squares and 12.5 for the cube. The clock's own reading is used because it need
    // not stop at exactly 250.
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_NEAR(objects[i]->x(), 100 * std::pow((t.now() - 100) / 300, exponents[i]), 1e-9) << i;
    // Delay and time add up to 400, where the value must be exactly the target, with no rounding
    // left over.
    t.runTo(400);
    for (auto& o : objects) EXPECT_EQ(o->x(), 100);
}

TEST_F(TransitionBindingTest, ParametersThatAreNoPropertiesAreSettings) {
    obj->setPosition(50, 0);
    obj->setAlpha(0.2);
    // `from` jumps to the given values and returns; a text or a flag is no property to move.
    t.call("from", {obj, params({{"x", 0}, {"alpha", 1}, {"tag", "intro"}, {"targetSelf", true}})});
    // Checked before the clock moves: the jump to the start values happens inside the call itself.
    EXPECT_EQ(obj->x(), 0);
    EXPECT_EQ(obj->alpha(), 1);
    t.runTo(250);  // default time: 500 ms
    // Halfway through 500 ms on a straight curve from 0 to 50. The motion covers 0.1 units a
    // millisecond, so the tolerance of 1 allows 10 ms of clock error.
    EXPECT_NEAR(obj->x(), 25, 1.0);
    t.runTo(520);
    EXPECT_EQ(obj->x(), 50);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.2);
}

TEST_F(TransitionBindingTest, ListenersReceiveTheTargetAsPassed) {
    // The target is a handle table standing for the object: callbacks get that very table.
    TableRef handle = Table::make();
    // The table only carries the object as its native part, so it is a different value from the
    // object and the checks below can tell which one was passed.
    handle->setNative(obj);
    Recorder started, completed, tableListener;
    TableRef listener = Table::make({{"onComplete", tableListener.fn()}});
    t.call("to", {handle, params({{"y", 10}, {"time", 50}, {"onStart", started.fn()}, {"onComplete", completed.fn()}})});
    // A second transition on the same target moves another property, so both run side by side and
    // each completes on its own.
    t.call("to", {handle, params({{"x", 10}, {"time", 50}, {"onComplete", listener}})});
    t.runTo(20);
    ASSERT_EQ(started.calls.size(), 1u);
    EXPECT_EQ(started.calls[0][0], Value(handle));
    EXPECT_TRUE(completed.calls.empty());
    t.runTo(70);
    ASSERT_EQ(completed.calls.size(), 1u);
    EXPECT_EQ(completed.calls[0][0], Value(handle));
    ASSERT_EQ(tableListener.calls.size(), 1u);
    EXPECT_EQ(tableListener.calls[0][0], Value(listener));  // itself first, then the target
    EXPECT_EQ(tableListener.calls[0][1], Value(handle));
}

TEST_F(TransitionBindingTest, CancelPauseAndResumeByHandleObjectOrAll) {
    auto other = std::make_shared<engine::DisplayObject>();
    const Value h1 = t.call("to", {obj, params({{"x", 100}, {"time", 1000}})});
    t.call("to", {obj, params({{"y", 100}, {"time", 1000}})});
    t.call("to", {other, params({{"x", 100}, {"time", 1000}})});
    ASSERT_TRUE(engine::transitionOf(h1));
    t.runTo(100);
    EXPECT_EQ(t.call("pause", {obj}).asNumber(), 2);  // both of obj's
    const double x = obj->x(), y = obj->y();
    t.runTo(300);
    EXPECT_EQ(obj->x(), x);
    EXPECT_EQ(obj->y(), y);
    // `other` stood near 10 at the pause and should be near 30 now, so passing 20 proves that
    // pausing obj left it running.
    EXPECT_GT(other->x(), 20);
    // Resuming by handle wakes that one transition only: x moves on below while y stays where it
    // was paused.
    EXPECT_EQ(t.call("resume", {h1}).asNumber(), 1);
    EXPECT_EQ(t.call("resume", {h1}).asNumber(), 0);  // not paused any more
    t.runTo(400);
    EXPECT_GT(obj->x(), x);
    EXPECT_EQ(obj->y(), y);
    EXPECT_EQ(t.call("cancel", {h1}).asNumber(), 1);
    EXPECT_EQ(t.call("cancel").asNumber(), 2);  // everything left: obj's paused y and other's x
    EXPECT_EQ(t.engine.transitions().active(), 0u);
}

TEST_F(TransitionBindingTest, BadInputIsNamed) {
    struct Case {
        const char* op;
        Value target;
        TableRef params;
        const char* message;
    };
    // A table that stands for no object, so it must be refused as a target even though it is the
    // same kind of value as a handle.
    auto plain = Table::make({{"x", 1}});
    const Case cases[] = {
        {"to", Value(5), params({{"x", 1}}), "transition.to: the target must be a display object, not a number"},
        {"from", Value(plain), params({{"x", 1}}), "transition.from: the target must be a display object, not a table"},
        {"to", Value(obj), params({{"x", 1}, {"transition", "wobbly"}}), "transition.to: no easing curve named 'wobbly'"},
        {"to", Value(obj), params({{"bogus", 3}}), "no number 'bogus'"},
    };
    for (const auto& c : cases) {
        try {
            t.call(c.op, {c.target, c.params});
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            // Looks for a part of the text, because the last case gives only the end of its
            // message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(t.call("to", {obj}), std::invalid_argument);       // no parameters
    EXPECT_THROW(t.call("cancel", {Value(3)}), std::invalid_argument);
    EXPECT_TRUE(t.call("to", {Value(), params({{"x", 1}})}).isNil());  // nil target: nothing
    // The refused calls must leave nothing behind either, including those made with a valid
    // target.
    EXPECT_EQ(t.engine.transitions().active(), 0u);
}
