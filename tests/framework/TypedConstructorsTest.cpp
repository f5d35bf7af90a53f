// The framework's typed interface: constructors from definitions make what the by-name
// constructors make (they are one implementation), transitions and timers call C++ completions.
#include <functional>

#include "com/orbo/DisplayDefs.h"
#include "com/orbo/TimerExtension.h"
#include "com/orbo/TransitionExtension.h"
#include "framework/DisplayHarness.h"

using namespace displaytest;

namespace {

// A scene-style parent: a table standing for a group whose own insert counts its calls.
struct CountingParent {
    engine::GroupRef group;
    Value value;
    int inserts = 0;
    // The insert closure captures `this`, so an instance has to stay at its address, uncopied, for
    // as long as `value` may be used as a parent.
    explicit CountingParent(DisplayHarness& h) {
        group = engine::toGroup(h.call("newGroup"));
        auto t = Table::make();
        t->setNative(engine::ObjectRef(group));
        // Like a method called on the table, it gets the table as argument 0 and the child as
        // argument 1.
        t->set("insert", Value(engine::makeFunction([this](Args a) {
                   ++inserts;
                   group->insert(engine::toObject(engine::arg(a, 1)));
                   return Value();
               })));
        value = Value(t);
    }
};

}  // namespace

// Each case makes one object from a definition and one from positional arguments with the same
// numbers, then compares the two with each other. No expected values are written down, so a
// default left out on both sides is compared as well.
TEST(TypedConstructors, MakeWhatTheNamedConstructorsMake) {
    DisplayHarness h;
    const Value font = Value(Table::make({{"name", "native.systemFont"}, {"xOffset", 3}, {"yOffset", -2}}));
    struct Case {
        const char* what;
        std::function<engine::ObjectRef(orbo::Framework&, const Value& parent)> typed;
        std::function<Value(DisplayHarness&, const Value& parent)> named;
    };
    const Case cases[] = {
        {"rect",
         [](orbo::Framework& fw, const Value& p) {
             // Designated initializers have to follow the order in which the definition declares
             // its fields; what is left out keeps its default.
             return orbo::newRect(fw, {.parent = p, .x = 10, .y = 20, .width = 50, .height = 8, .anchorX = 0, .anchorY = 1});
         },
         [](DisplayHarness& h, const Value& p) { return h.call("newRect", {p, 10, 20, 50, 8, 0, 1}); }},
        {"rounded rect",
         [](orbo::Framework& fw, const Value& p) {
             return orbo::newRoundedRect(fw, {.parent = p, .x = 5, .y = 6, .width = 40, .height = 30, .cornerRadius = 4, .anchorX = 1});
         },
         [](DisplayHarness& h, const Value& p) { return h.call("newRoundedRect", {p, 5, 6, 40, 30, 4, 1}); }},
        {"circle",
         [](orbo::Framework& fw, const Value& p) { return orbo::newCircle(fw, {.parent = p, .x = 30, .y = 40, .radius = 7}); },
         [](DisplayHarness& h, const Value& p) { return h.call("newCircle", {p, 30, 40, 7}); }},
        {"line",
         [](orbo::Framework& fw, const Value& p) { return orbo::newLine(fw, {.parent = p, .x1 = 1, .y1 = 2, .x2 = 30, .y2 = 12}); },
         [](DisplayHarness& h, const Value& p) { return h.call("newLine", {p, 1, 2, 30, 12}); }},
        {"image",
         [](orbo::Framework& fw, const Value& p) {
             // The positional form cannot skip anchorX to reach anchorY and passes 0.5 for it, so
             // the anchorX comparison below also holds the typed default to 0.5.
             return orbo::newImage(fw, {.parent = p, .file = "img/buyButton.png", .x = 15, .y = 25, .anchorY = 0});
         },
         [](DisplayHarness& h, const Value& p) { return h.call("newImage", {p, "img/buyButton.png", 15, 25, 0.5, 0}); }},
        {"sized image",
         [](orbo::Framework& fw, const Value& p) {
             return orbo::newImageRect(fw, {.parent = p, .file = "img/buyButton.png", .width = 77, .height = 24});
         },
         [](DisplayHarness& h, const Value& p) { return h.call("newImageRect", {p, "img/buyButton.png", 77, 24}); }},
        {"text with a font record",
         [font](orbo::Framework& fw, const Value& p) {
             return orbo::newText(fw, {.parent = p, .text = "hello", .x = 100, .y = 50, .font = font, .fontSize = 12, .anchorX = 0});
         },
         [font](DisplayHarness& h, const Value& p) { return h.call("newText", {p, "hello", 100, 50, font, 12, 0}); }},
    };
    for (const auto& c : cases) {
        // New parents for each case, so that both insert counts start from 0.
        CountingParent typedParent(h), namedParent(h);
        const engine::ObjectRef typed = c.typed(h.fw, typedParent.value);
        const Value named = c.named(h, namedParent.value);
        ASSERT_TRUE(typed) << c.what;
        // Both went through their parent's own insert, once, and came out decorated.
        EXPECT_EQ(typedParent.inserts, 1) << c.what;
        EXPECT_EQ(namedParent.inserts, 1) << c.what;
        EXPECT_EQ(typed->parent(), typedParent.group) << c.what;
        EXPECT_TRUE(orbo::isDecorated(*typed)) << c.what;
        EXPECT_STREQ(typed->typeName(), h.object(named)->typeName()) << c.what;
        for (const char* key : {"x", "y", "width", "height", "anchorX", "anchorY", "xOffset", "yOffset"})
            EXPECT_EQ(orbo::getField(Value(typed), key), orbo::getField(named, key)) << c.what << " " << key;
        // Only presence is compared here, as two objects need not share the same function values.
        for (const char* key : {"setFillColor", "setStrokeColor", "font"})
            EXPECT_EQ(orbo::getField(Value(typed), key).isNil(), orbo::getField(named, key).isNil()) << c.what << " " << key;
    }

    // A group takes its children through the group insert and goes into its parent.
    CountingParent parent(h);
    const Value child = h.call("newRect", {0, 0, 4, 4});
    // The empty Value among the children is to be skipped without an error, so one child is
    // counted.
    const engine::GroupRef g = orbo::newGroup(h.fw, {.parent = parent.value, .children = {child, Value()}});
    EXPECT_EQ(g->numChildren(), 1u);
    EXPECT_EQ(h.object(child)->parent(), g);
    // Only the new group passes through this insert; its child went into the group itself, or the
    // count would be 2.
    EXPECT_EQ(parent.inserts, 1);
    EXPECT_TRUE(orbo::getField(Value(engine::ObjectRef(g)), "insert").isFunction());
}

TEST(TypedConstructors, NamedArgumentsThatAreNoNumbersFailAsBefore) {
    DisplayHarness h;
    EXPECT_THROW(h.call("newRect", {"wide", 0, 5, 5}), std::invalid_argument);
    try {
        h.call("newCircle", {0, 0, "big"});
        // Without this, a call that throws nothing would let the test pass.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "display.newCircle: the radius must be a number, got \"big\"");
    }
}

// The delay of 100 and the time of 200 put the end at 300: 200 is halfway, and 320 leaves room for
// the last frame. x and alpha are members of the definition while width goes by name through
// `fields`, and all three have to arrive together.
TEST(TypedTransitions, CompletionsAreCallablesAndPropertiesMoveInOrder) {
    DisplayHarness h;
    const auto rect = orbo::newRect(h.fw, {.x = 0, .y = 0, .width = 10, .height = 10});
    std::vector<std::string> calls;
    // The callbacks hold references to `calls` and `rect`, which have to outlive the transition. A
    // wrong object would record "?" and fail the comparison.
    const auto handle = orbo::transitionTo(h.fw, rect,
                                           {.x = 100,
                                            .alpha = 0.25,
                                            .fields = {{"width", 30}},
                                            .time = 200,
                                            .delay = 100,
                                            .onStart = [&](const engine::ObjectRef& o) { calls.push_back(o == rect ? "start" : "?"); },
                                            .onComplete = [&](const engine::ObjectRef& o) { calls.push_back(o == rect ? "done" : "?"); }});
    ASSERT_TRUE(handle);
    h.runTo(200);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_GT(rect->x(), 0);
    EXPECT_LT(rect->x(), 100);
    h.runTo(320);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done"}));
    EXPECT_EQ(rect->x(), 100);
    EXPECT_EQ(rect->alpha(), 0.25);
    EXPECT_EQ(rect->width(), 30);

    // `from` starts at the given values and returns to where the object was.
    orbo::transitionFrom(h.fw, rect, {.y = -50, .time = 100});
    // No frame has run yet: the call itself puts the object at the start value.
    EXPECT_EQ(rect->y(), -50);
    h.runTo(h.now() + 150);
    EXPECT_EQ(rect->y(), 0);
    // A null target gives an empty handle, while an unknown field name throws from the call itself
    // and not from a later frame.
    EXPECT_FALSE(orbo::transitionTo(h.fw, nullptr, {.x = 1}));
    EXPECT_THROW(orbo::transitionTo(h.fw, rect, {.fields = {{"noSuchField", 1}}}), std::invalid_argument);
}

TEST(TypedTimers, FireAfterTheirDelayAsOftenAsAsked) {
    DisplayHarness h;
    std::vector<double> once, thrice;
    const double start = h.now();
    orbo::after(h.fw, 100, [&] { once.push_back(h.now() - start); });
    orbo::performWithDelay(h.fw, {.delay = 50, .iterations = 3, .onTimer = [&](const engine::TimerEvent& e) {
                                      thrice.push_back(e.count);
                                  }});
    // The third firing is due at about 150, so a fourth one would have time to show up before 400.
    h.runTo(start + 400);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_GE(once[0], 100);
    // Timers fire on a frame, so a 100 ms delay may end up to one 60 Hz frame (about 16.67 ms)
    // late; the 1e-9 allows for rounding.
    EXPECT_LT(once[0], 100 + 1000.0 / 60 + 1e-9);
    EXPECT_EQ(thrice, (std::vector<double>{1, 2, 3}));
}
