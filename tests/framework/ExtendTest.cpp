/*
 * Checks which extension modules the extend operation loads for a given set of arguments, and what
 * it leaves behind on the orbo table. Each test starts the framework in a new Harness, since load
 * counts and printed lines build up within one. The loader's counts tell whether a module ran
 * once, and the fields of orbo tell whether its result was attached.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Console.h"
#include "com/orbo/Orbo.h"

using namespace test;

namespace {

// Goes through the global orbo and its extend field rather than the C++ function, so argument
// handling is tested too. The tests call h.start() before using it.
void extendOp(Harness& h, std::initializer_list<Value> args) { h.call(h.fw.global("orbo"), "extend", args); }

}  // namespace

TEST(Extend, EveryArgumentFormLoadsTheSameExtensionsOnce) {
    struct Case {
        const char* form;
        std::function<void(Harness&)> run;
    };
    const Case cases[] = {
        {"two names", [](Harness& h) { extendOp(h, {"string", "table"}); }},
        {"nested lists", [](Harness& h) {
             // The name table sits two lists deeper than string, so lists must be flattened at any
             // of these depths.
             extendOp(h, {Value(Table::list({"string", Value(Table::list({Value(Table::list({"table"}))}))}))});
         }},
        {"one name per call", [](Harness& h) {
             extendOp(h, {"string"});
             extendOp(h, {"table"});
             extendOp(h, {"table"});
         }},
    };
    for (const auto& c : cases) {
        Harness h;
        auto orbo = h.start();
        c.run(h);
        // The counts are read before the require calls below, which could otherwise load a module
        // themselves and hide that extend had not.
        EXPECT_EQ(h.fw.loader().loadCount("com.orbo.string"), 1) << c.form;
        EXPECT_EQ(h.fw.loader().loadCount("com.orbo.table"), 1) << c.form;
        EXPECT_EQ(h.fw.loader().loadCount("com.orbo.math"), 0) << c.form;
        EXPECT_EQ(orbo->get("string"), h.fw.require("com.orbo.string")) << c.form;
        EXPECT_EQ(orbo->get("table"), h.fw.require("com.orbo.table")) << c.form;
        EXPECT_TRUE(orbo->get("math").isNil()) << c.form;
        // The operations join the engine namespaces, which keep their global names.
        EXPECT_TRUE(h.fw.global("string")["split"].isFunction()) << c.form;
        EXPECT_TRUE(h.fw.global("table")["copy"].isFunction()) << c.form;
    }
}

// Arguments are handled from left to right and nothing is undone on failure: string stays loaded,
// rainbow throws, and table is never reached.
TEST(Extend, ANameOutsideTheNineIsRefusedAfterTheOnesBeforeIt) {
    Harness h;
    auto orbo = h.start();
    try {
        extendOp(h, {"string", "rainbow", "table"});
        FAIL();
    } catch (const orbo::Error& e) {
        EXPECT_STREQ(e.what(), "Not a valid extend: rainbow");
    }
    EXPECT_TRUE(h.fw.loader().isLoaded("com.orbo.string"));
    EXPECT_FALSE(h.fw.loader().isLoaded("com.orbo.table"));
    // Names are case-sensitive, so String is refused, and the check also applies inside nested
    // lists.
    EXPECT_THROW(extendOp(h, {Value(Table::list({"math", Value(Table::list({"String"}))}))}), orbo::Error);
}

TEST(Extend, EverythingWithoutArgumentsOrWithAll) {
    for (bool withAll : {false, true}) {
        Harness h;
        auto orbo = h.start();
        // Clears the start-up output so that the banner must be the first line printed by extend
        // itself.
        h.out.clear();
        if (withAll)
            extendOp(h, {"all", "rainbow"});  // further arguments are ignored
        else
            extendOp(h, {});
        ASSERT_FALSE(h.out.empty());
        EXPECT_EQ(h.out.front(), orbo::Console::bannerText(Value("Extending everything")));
        for (auto name : orbo::kExtensionNames) {
            EXPECT_FALSE(orbo->get(name).isNil()) << name;
            EXPECT_EQ(h.fw.loader().loadCount("com.orbo." + std::string(name)), 1) << name;
        }
        // print is replaced, not a table of additions.
        EXPECT_EQ(orbo->get("print"), h.fw.global("print"));
    }
}

TEST(Extend, ASecondExtendOnlyRepeatsTheFootprintBookkeeping) {
    Harness h;
    auto orbo = h.start();
    extendOp(h, {"math"});
    Value math = orbo->get("math");
    // Taken after the first extend, so it already includes whatever that call added.
    const double total = orbo->get("footprint").asNumber();
    extendOp(h, {"math"});
    EXPECT_EQ(h.fw.loader().loadCount("com.orbo.math"), 1);
    EXPECT_EQ(orbo->get("math"), math);
    EXPECT_TRUE(math["footprint"].isNumber());
    // The repeated call loads nothing but adds the module's footprint again: with a total of 10
    // and a math footprint of 2, the second call would leave 12.
    EXPECT_DOUBLE_EQ(orbo->get("footprint").asNumber(), total + math["footprint"].asNumber());
}
