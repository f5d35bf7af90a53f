/*
 * Checks that a module's body runs at its first require, that the result is kept until the path is
 * forgotten, and that a failed load is not kept.
 */
#include <gtest/gtest.h>

#include "com/orbo/Framework.h"
#include "engine/app/Engine.h"

using namespace orbo;

TEST(ModuleLoader, RunsABodyOncePerPathUntilForgotten) {
    engine::Engine e;
    Framework fw(e);
    int runs = 0;
    fw.loader().add("com.test.counter", [&](Framework&) { return Value(++runs); });
    EXPECT_EQ(fw.require("com.test.counter"), Value(1));
    EXPECT_EQ(fw.require("com.test.counter"), Value(1));
    fw.loader().forget("com.test.counter");
    EXPECT_EQ(fw.require("com.test.counter"), Value(2));
    // The count of loads survives forget: one before it and one after.
    EXPECT_EQ(fw.loader().loadCount("com.test.counter"), 2);
}

TEST(ModuleLoader, UnknownOrFailingModulesCacheNothing) {
    engine::Engine e;
    Framework fw(e);
    try {
        fw.require("com.test.missing");
        FAIL() << "no error";
    } catch (const Error& err) {
        EXPECT_STREQ(err.what(), "module 'com.test.missing' not found");
    }
    bool fail = true;
    fw.loader().add("com.test.flaky", [&](Framework&) -> Value {
        if (fail) throw Error("boom");
        return Value("ok");
    });
    // The body throws while fail is set. Since nothing is cached, the later require runs the same
    // body again and succeeds.
    EXPECT_THROW(fw.require("com.test.flaky"), Error);
    EXPECT_FALSE(fw.loader().isLoaded("com.test.flaky"));
    fail = false;
    EXPECT_EQ(fw.require("com.test.flaky"), Value("ok"));
}
