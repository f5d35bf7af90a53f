/*
 * Exercises a write-once table of constants and the freezing of ordinary tables by calling it.
 * Writes go through assign, which upper-cases the key and refuses to replace a settled value,
 * while index looks a key up exactly as given. Direct entries bypass those rules and hide stored
 * ones of the same name. A frozen table follows the same write-once rule with a separate store and
 * unchanged keys.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "com/orbo/Constants.h"

using namespace test;

namespace {

struct ConstantsHarness : Harness {
    // The base class is built first, so fw is ready when this initializer loads the module.
    TableRef c = fw.require("com.orbo._C").asTable();
    void write(const Value& k, const Value& v) { c->assign(k, v); }
    Value read(const Value& k) { return c->index(k); }
};

}  // namespace

TEST(Constants, KeysAreUpperCasedOnWriteAndReadAsWritten) {
    ConstantsHarness h;
    auto sfx = Table::make();
    h.write("sfx", Value(sfx));
    EXPECT_EQ(h.read("SFX"), Value(sfx));
    EXPECT_TRUE(h.read("sfx").isNil());
    // The error carries the upper-cased key and the text forms of both values, so the expected
    // message is built from the table's own text.
    EXPECT_EQ(errorOf([&] { h.write("SFX", "y"); }), "Attempting to change constant SFX from " + Value(sfx).toText() + " to y");
    EXPECT_EQ(h.read("SFX"), Value(sfx)) << "a refused write leaves the constant";
}

TEST(Constants, OnlyNilAndFalseMayBeWrittenAgain) {
    struct Case {
        Value first;
        bool rewritable;
        const char* message;
    };
    // Zero and the empty text count as settled values although they look empty. The empty one
    // leaves two blanks in the message, between "from" and "to".
    const Case cases[] = {
        {Value(false), true, ""},
        {Value(0), false, "Attempting to change constant K from 0 to true"},
        {Value(""), false, "Attempting to change constant K from  to true"},
        {Value(true), false, "Attempting to change constant K from true to true"},
    };
    for (const auto& c : cases) {
        ConstantsHarness h;
        h.write("k", c.first);
        if (c.rewritable) {
            h.write("k", true);
            EXPECT_EQ(h.read("K"), Value(true));
        } else {
            EXPECT_EQ(errorOf([&] { h.write("k", true); }), c.message);
            EXPECT_EQ(h.read("K"), c.first);
        }
    }
}

TEST(Constants, DirectEntriesWinOverTheStore) {
    ConstantsHarness h;
    auto& constants = orbo::constants(h.fw);
    auto font = Table::make();
    constants.putDirect("pixel", Value(font));
    constants.putDirect("pixel", Value(font));  // no write-once rule for direct entries
    EXPECT_EQ(h.read("pixel"), Value(font));
    // This goes to the store under PIXEL and leaves the direct entry pixel alone. The later direct
    // PIXEL then hides the stored 1 without any write-once error.
    h.write("PIXEL", 1);
    EXPECT_EQ(h.read("PIXEL"), Value(1));
    constants.putDirect("PIXEL", "direct");
    EXPECT_EQ(constants.get("PIXEL"), Value("direct"));
}

TEST(Constants, TextFormWritesEveryPairAndYieldsTheMarker) {
    ConstantsHarness h;
    h.write("a", 1);
    h.write("b", "two");
    // Turning the table into text has a side effect: the pairs are printed one per line, and only
    // the marker is returned.
    EXPECT_EQ(Value(h.c).toText(), "\n\t::CONSTANTS::\n");
    EXPECT_EQ(h.out, (std::vector<std::string>{"A\t1", "B\ttwo"}));
}

TEST(Constants, FrozenTablesAnswerFromTheirOwnStoreAndKeepTheCaseOfKeys) {
    ConstantsHarness h;
    auto urls = Table::make({{"ios", ""}, {"speed", 1}});
    // Freezing works in place and returns the same table, so references held elsewhere become
    // guarded as well.
    Value frozen = h.c->callWith(std::vector<Value>{Value(urls)});
    EXPECT_EQ(frozen, Value(urls));
    EXPECT_TRUE(h.fw.loader().isLoaded("com.orbo.table")) << "freezing loads the table extension";
    EXPECT_TRUE(urls->empty()) << "the pairs moved into the hidden store";
    EXPECT_EQ(urls->index(Value("ios")), Value(""));
    EXPECT_EQ(urls->index(Value("speed")), Value(1));
    EXPECT_EQ(errorOf([&] { urls->assign(Value("speed"), 2); }), "Attempting to change constant speed from 1 to 2");
    EXPECT_EQ(errorOf([&] { urls->assign(Value("ios"), "x"); }), "Attempting to change constant ios from  to x");
    urls->assign(Value("Nook"), "n");
    urls->assign(Value("off"), false);
    // The false set just before may be replaced once. The entry keeps its place in the text form
    // below, which lists pairs in the order they were first written.
    urls->assign(Value("off"), true);
    EXPECT_EQ(urls->index(Value("Nook")), Value("n"));
    EXPECT_TRUE(urls->index(Value("NOOK")).isNil());
    EXPECT_EQ(urls->index(Value("off")), Value(true));
    EXPECT_EQ(Value(urls).toText(), "ios: \tspeed: 1\tNook: n\toff: true\t");
    EXPECT_TRUE(h.read("IOS").isNil()) << "a frozen table has a store of its own";
}

TEST(Constants, FreezingNeedsATableAndConstantNamesAreTexts) {
    ConstantsHarness h;
    EXPECT_EQ(errorOf([&] { h.c->callWith(std::vector<Value>{Value(3)}); }), "_C freezes a table, got a number");
    EXPECT_EQ(errorOf([&] { h.write(true, 1); }), "constant names are texts, got a boolean");
    // A number is accepted as a name and turned into text, so 7 is read back as "7"; a boolean is
    // refused.
    h.write(7, "seven");
    EXPECT_EQ(h.read("7"), Value("seven"));
}
