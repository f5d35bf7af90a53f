/*
 * Checks the number formats directly and two plugins through the tables that scripts use. The
 * plugin tests put a framework on an engine and load the plugin with require; pluginApi picks the
 * table of operations out of the results and call invokes one by name. Count-up cases step the
 * engine by hand and compare the text after each frame, while in the multitouch test each check
 * depends on the touches added before it.
 */
#include <gtest/gtest.h>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"
#include "com/plugins/Text/TextFormat.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"

using namespace orbo;

// Nil formats as zero and numeric text is taken like a number. Commas go into the whole part only,
// and the sign is not a digit, so -999 gets none. 1e15 already has an exponent as text and is left
// alone.
TEST(TextFormat, Thousands) {
    const std::pair<Value, const char*> cases[] = {
        {Value(), "0"},           {Value(999), "999"},         {Value(1000), "1,000"},
        {Value(100), "100"},      {Value(100000), "100,000"},  {Value(1000000), "1,000,000"},
        {Value(-2000), "-2,000"}, {Value(1000.5), "1,000.5"},  {Value("25000"), "25,000"},
        {Value(-999), "-999"},    {Value(1e15), "1e+15"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(text::thousands(v), want) << v.toText();
    EXPECT_THROW(text::thousands(Value("many")), Error);
}

// The amount is padded to two decimals but not rounded to them: 0.9 gives 0.90, while 2.999 stays.
TEST(TextFormat, DollarsRoundingAndTimes) {
    const std::pair<Value, const char*> money[] = {
        {Value(10), "10.00"}, {Value(5), "5.00"}, {Value(0.9), "0.90"}, {Value(1.5), "1.50"}, {Value(2.999), "2.999"}};
    for (const auto& [v, want] : money) EXPECT_EQ(text::dollars(v), want) << v.toText();
    EXPECT_NEAR(text::decimalPlaces(3.14159, 2), 3.14, 1e-12);
    EXPECT_EQ(text::decimalPlaces(7.9, 0), 7);
    // The argument counts hundredths of a second: 12345 is 123.45 s, that is 2 minutes, 3 seconds
    // and 45 hundredths. At a full hour the display starts again, so 360000 reads as zero.
    const std::pair<double, const char*> times[] = {
        {12345, "02:03:45"}, {12350, "02:03:50"}, {12300, "02:03:00"}, {0, "00:00:00"}, {360000, "00:00:00"}, {12329, "02:03:29"}};
    for (const auto& [cs, want] : times) EXPECT_EQ(text::formatAsCentiseconds(cs), want) << cs;
}

namespace {
Value call(const TableRef& api, const char* name, std::initializer_list<Value> args) {
    return api->get(name).asFunction()->call(args);
}
// A module yields either its results or a loader that must be called first; both lead to a list
// with the operations as second entry.
TableRef pluginApi(Framework& fw, const char* path) {
    Value v = fw.require(path);
    if (v.isFunction()) v = v.asFunction()->call({});
    return v.asTable()->at(2).asTable();
}
}  // namespace

TEST(TextPlugin, ReportsItselfAndItsHeadings) {
    engine::Engine e;
    Framework fw(e);
    Value result = fw.require("com.plugins.Text.plugin").asFunction()->call({});
    ASSERT_TRUE(result.isTable());
    EXPECT_EQ(result.asTable()->at(1), Value("Text"));
    EXPECT_EQ(result.asTable()->at(3), Value(false));
    auto api = result.asTable()->at(2).asTable();
    EXPECT_EQ(api->get("h1"), Value(36));
    EXPECT_EQ(api->get("h6"), Value(9));
    EXPECT_EQ(call(api, "thousands", {1000000}), Value("1,000,000"));
    try {
        call(api, "countUp", {Value(), Table::make()});
        FAIL();
    } catch (const Error& err) {
        EXPECT_STREQ(err.what(), "Text.countUp: Please supply a target number!");
    }
}

// The count as the player sees it: the text after every frame until the completion, which
// comes once; then the step is out of the "Text" loop (the text stays as set afterwards) and the
// object's `increment` is cleared.
TEST(TextPlugin, CountUpShowsOneStepAFrameRoundedDownThenTheTarget) {
    struct Case {
        const char* name;
        const char* shown;  // the text before the count
        std::vector<std::pair<const char*, Value>> params;
        std::vector<std::string> frames;  // the text after each frame, up to the completion
    };
    const Value dollar = op([](engine::Args a) { return Value("$" + engine::arg(a, 0).toText()); });
    // In 100 ms the count makes three steps: from 0 to 300 that is 100 a frame, and a fourth frame
    // sets the target again and completes. In 50 ms there are one and a half, so the first frame
    // adds 30 / 1.5 = 20 and the second goes straight to 30. The default time gives 15 steps of
    // 66.67, and 1066.67 shows as 1066.
    const std::vector<Case> cases = {
        {"three whole steps from a given start", "x", {{"start", 0}, {"target", 300}, {"time", 100}}, {"100", "200", "300", "300"}},
        {"down, through the format", "x", {{"start", 10}, {"target", 4}, {"time", 100}, {"format", dollar}}, {"$8", "$6", "$4", "$4"}},
        {"a part step is not counted", "x", {{"start", 0}, {"target", 30}, {"time", 50}}, {"20", "30"}},
        {"rounded down, the target too", "x", {{"start", 0}, {"target", 2.7}, {"time", 100}}, {"0", "1", "2", "2"}},
        {"from the shown text, its commas left out; default time", "1,000", {{"target", 2000}},
         {"1066", "1133", "1200", "1266", "1333", "1400", "1466", "1533", "1600", "1666", "1733", "1800", "1866", "1933",
          "2000", "2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        Framework fw(e);
        fw.output = [](const std::string&) {};
        fw.start();
        const TableRef api = pluginApi(fw, "com.plugins.Text.plugin");
        const Value text = fw.engineNamespace("display")->get("newText").asFunction()->call(
            {c.shown, 10, 10, "native.systemFont", 12});
        int completed = 0;
        auto params = Table::make({{"onComplete", op([&](engine::Args) {
                                        ++completed;
                                        return Value();
                                    })}});
        for (const auto& [k, v] : c.params) params->set(k, v);
        const Value step = call(api, "countUp", {text, Value(params)});
        EXPECT_EQ(getField(text, "increment"), step);
        EXPECT_EQ(getField(text, "text"), Value(c.shown)) << "nothing is shown before the first frame";
        std::vector<std::string> seen;
        // The cap ends the loop if no completion comes; the longest case takes 16 frames.
        while (completed == 0 && seen.size() < 40) {
            e.step();
            seen.push_back(getField(text, "text").toText());
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(getField(text, "increment").isNil());
        // A step still in the loop would overwrite this text during the next three frames.
        setField(text, "text", "left alone");
        e.runFrames(3);
        EXPECT_EQ(getField(text, "text"), Value("left alone"));
        EXPECT_EQ(completed, 1);
    }
}

TEST(MultitouchPlugin, PermitsFollowTheLimit) {
    engine::Engine e;
    Framework fw(e);
    ASSERT_FALSE(e.input().multitouch());
    auto mt = pluginApi(fw, "com.plugins.Multitouch.plugin");
    EXPECT_TRUE(e.input().multitouch());  // loading switches several fingers on
    call(mt, "limit", {2});
    call(mt, "add", {5});
    call(mt, "add", {7});
    // Touch 7 is added twice but held once: a single remove makes room for 9 again.
    call(mt, "add", {7});
    EXPECT_EQ(call(mt, "isPermitted", {9}), Value(false));
    EXPECT_EQ(call(mt, "isPermitted", {5}), Value(true));
    EXPECT_EQ(call(mt, "isLimitReached", {}), Value(true));
    call(mt, "remove", {7});
    EXPECT_EQ(call(mt, "isPermitted", {9}), Value(true));
    call(mt, "add", {9});
    try {
        // Touches 5 and 9 are held, so a limit of 1 is below the current count.
        call(mt, "limit", {1});
        FAIL();
    } catch (const Error& err) {
        EXPECT_STREQ(err.what(), "Too many touches. You must remove excess touches before limiting.");
    }
    EXPECT_EQ(call(mt, "isLimitReached", {}), Value(true));  // limit unchanged at 2
    call(mt, "clear", {});
    EXPECT_NO_THROW(call(mt, "limit", {1}));
    EXPECT_EQ(call(mt, "isPermitted", {3}), Value(true));
}
