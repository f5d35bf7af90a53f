/*
 * Checks how a global name that is not defined gets its value once the framework has started. The
 * order is lazy modules, fields of orbo, constants, the hook, and last the lookup that was
 * installed on the globals earlier. A lazy module is stored as an ordinary global on first use, so
 * later lookups do not load it again. The tests read the globals table directly to see what is
 * defined, and fw.global to run the resolution.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Constants.h"
#include "com/orbo/Orbo.h"

using namespace test;

TEST(Resolution, NothingResolvesBeforeTheFrameworkStarts) {
    Harness h;
    EXPECT_TRUE(h.fw.global("events").isNil());
    EXPECT_FALSE(h.fw.loader().isLoaded("com.orbo.events"));
}

TEST(Resolution, LazyNamesLoadOnFirstLookupAndBecomeOrdinaryGlobals) {
    for (const char* name : {"_C", "dispatcher", "events", "console", "inventory", "filename"}) {
        // A fresh harness for each name, because one module may load others and so define their
        // names too early for the check below.
        Harness h;
        auto orbo = h.start();
        const std::string path = std::string("com.orbo.") + name;
        // Reading the table directly does not start the resolution, so this shows the name is
        // still undefined.
        EXPECT_TRUE(h.fw.globals()->get(name).isNil()) << name;
        Value v = h.fw.global(name);
        ASSERT_TRUE(v.isTable()) << name;
        EXPECT_EQ(h.fw.globals()->get(name), v) << "defined as a global: " << name;
        EXPECT_EQ(h.fw.global(name), v) << name;
        EXPECT_EQ(h.fw.loader().loadCount(path), 1) << name;
        EXPECT_TRUE(v.asTable()->get("footprint").isNumber()) << name;
    }
}

TEST(Resolution, EveryLazyLoadAddsItsFootprintToTheFramework) {
    Harness h;
    auto orbo = h.start();
    const double before = orbo->get("footprint").asNumber();
    Value filename = h.fw.global("filename");  // loads nothing else on the way
    EXPECT_DOUBLE_EQ(orbo->get("footprint").asNumber(), before + filename["footprint"].asNumber());
    // The name is now a plain global, so this lookup loads nothing and the sum stays the same.
    h.fw.global("filename");
    EXPECT_DOUBLE_EQ(orbo->get("footprint").asNumber(), before + filename["footprint"].asNumber());
}

TEST(Resolution, AModuleThatFailsToLoadLeavesTheNameUndefined) {
    Harness h;
    int runs = 0;
    h.fw.loader().add("com.orbo.filename", [&](orbo::Framework&) -> Value {
        // Fails on the first run only, which tells a failure that is remembered apart from a load
        // that is tried again.
        if (++runs == 1) throw orbo::Error("disk on fire");
        return Value(Table::make());
    });
    h.start();
    try {
        h.fw.global("filename");
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "disk on fire");
    }
    EXPECT_TRUE(h.fw.globals()->get("filename").isNil());
    EXPECT_TRUE(h.fw.global("filename").isTable());
    EXPECT_EQ(runs, 2);
}

TEST(Resolution, FollowsTheOrderOrboFieldsConstantsHookThenTheEarlierLookup) {
    Harness h;
    std::vector<std::string> earlier;
    auto before = std::make_shared<Table::Behaviour>();
    before->index = [&](Table&, const Value& k) {
        earlier.push_back(k.toText());
        return Value("earlier");
    };
    // Has to be installed before start(), which puts the framework's resolution in front of it and
    // keeps it as the last step.
    h.fw.globals()->behaviour = before;
    auto orbo = h.start();
    auto& c = orbo::constants(h.fw);
    std::vector<std::string> hooked;
    Value seenGlobals;
    orbo::hook(h.fw, orbo::op([&](engine::Args a) {
                   seenGlobals = a[0];
                   hooked.push_back(a[1].toText());
                   // False from the hook means no answer, so the search goes on: NOBODY ends at
                   // the earlier lookup.
                   return a[1] == "HOOKED" ? Value("hook") : Value(false);
               }));

    // The values clash on purpose. SPEED is 1 in orbo and 2 in the constants, and orbo wins. FLAG
    // is false in orbo, which counts as not found, so the constant is used. QUIET is false in the
    // constants, and there false is a final answer.
    orbo->set("console", "shadow");
    orbo->set("SPEED", 1);
    c.set("SPEED", 2);
    orbo->set("FLAG", false);
    c.set("FLAG", "constant");
    c.set("QUIET", false);

    struct Case {
        const char* name;
        Value expected;
    };
    for (const Case& k : {Case{"SPEED", Value(1)}, Case{"FLAG", Value("constant")}, Case{"QUIET", Value(false)},
                          Case{"HOOKED", Value("hook")}, Case{"NOBODY", Value("earlier")}})
        EXPECT_EQ(h.fw.global(k.name), k.expected) << k.name;
    EXPECT_TRUE(h.fw.global("console").isTable()) << "a lazy name comes before the fields of orbo";
    // The hook is asked only about names that the steps before it left open, so SPEED, FLAG and
    // QUIET are not in the list.
    EXPECT_EQ(hooked, (std::vector<std::string>{"HOOKED", "NOBODY"}));
    EXPECT_EQ(earlier, (std::vector<std::string>{"NOBODY"}));
    EXPECT_EQ(seenGlobals, Value(h.fw.globals()));

    // A defined global never reaches the resolution, even when it holds false.
    h.fw.setGlobal("defined", false);
    EXPECT_EQ(h.fw.global("defined"), Value(false));
    EXPECT_EQ(hooked.size(), 2u);
}

TEST(Resolution, TheFieldsOfOrboAreGlobalNames) {
    Harness h;
    auto orbo = h.start();
    for (const char* name : {"extend", "plugin", "hook", "footprint", "path"})
        EXPECT_EQ(h.fw.global(name), orbo->get(name)) << name;
    EXPECT_EQ(h.fw.global("path"), Value("com.orbo."));
    EXPECT_EQ(h.fw.global("orbo"), Value(orbo));
    EXPECT_TRUE(h.fw.global("VERBOSE").isNil()) << "VERBOSE is absent until start-up sets it";
    EXPECT_TRUE(h.fw.global("NOTHING_AT_ALL").isNil());
}

TEST(Resolution, HookPrintsTheHandlerAndReplacesTheEarlierOne) {
    Harness h;
    h.start();
    // Both handlers answer any name, so the value of a lookup shows which one is in use.
    Value first = orbo::op([](engine::Args) { return Value("first"); });
    Value second = orbo::op([](engine::Args) { return Value("second"); });
    h.out.clear();
    h.call(h.fw.global("orbo"), "hook", {first});
    EXPECT_EQ(h.out, (std::vector<std::string>{first.toText()}));
    orbo::hook(h.fw, second);
    EXPECT_EQ(h.fw.global("ANY"), Value("second"));
    // A value that cannot be called is refused when it is set, not at the next lookup.
    EXPECT_THROW(orbo::hook(h.fw, Value("not an operation")), orbo::Error);
}
