/*
 * Checks the text and number forms of Value and the storage of Table, which follow Lua's rules in
 * that 0 and the empty text count as true. A table has a list part for the keys 1, 2 and so on and
 * a hash part for others; pairs() gives the list first, then the hash part in insertion order.
 * get() and set() work on stored entries, while index() and assign() also ask the table's
 * behaviour.
 */
#include <gtest/gtest.h>

#include "engine/value/Table.h"

using namespace engine;

TEST(Value, TruthAndTextForms) {
    EXPECT_FALSE(Value().truthy());
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_TRUE(Value(0).truthy());
    EXPECT_TRUE(Value("").truthy());
    // Numbers get at most 14 significant digits: 99999999999999 just fits, while 1e14 needs 15 and
    // turns to exponent form.
    const std::pair<Value, const char*> texts[] = {
        {Value(42), "42"}, {Value(0.5), "0.5"}, {Value(1.0 / 3), "0.33333333333333"}, {Value(true), "true"},
        {Value(), "nil"},  {Value(-3), "-3"},   {Value(1e20), "1e+20"}, {Value(1e14), "1e+14"},
        {Value(99999999999999.0), "99999999999999"}, {Value(1000000), "1000000"}, {Value(1e15), "1e+15"},
    };
    for (const auto& [v, t] : texts) EXPECT_EQ(v.toText(), t);
    double d;
    EXPECT_TRUE(Value(" 42 ").toNumber(d));
    EXPECT_EQ(d, 42);
    EXPECT_TRUE(Value("0x10").toNumber(d));
    EXPECT_EQ(d, 16);
    EXPECT_FALSE(Value("4x").toNumber(d));
    EXPECT_FALSE(Value("nan").toNumber(d));
}

TEST(Table, ListAndHashPartsKeepOrder) {
    auto t = Table::make();
    t->set("b", 1);
    t->set(Value(2), "two");  // waits in the hash part until 1 exists
    t->set("a", 2);
    t->set(Value(1), "one");
    EXPECT_EQ(t->length(), 2u);
    auto p = t->pairs();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].second, Value("one"));
    EXPECT_EQ(p[1].second, Value("two"));
    EXPECT_EQ(p[2].first, Value("b"));
    EXPECT_EQ(p[3].first, Value("a"));
    // Storing nil removes the key, and a moves up into its place.
    t->set("b", Value());
    EXPECT_TRUE(t->get("b").isNil());
    EXPECT_EQ(t->pairs()[2].first, Value("a"));
}

TEST(Table, LargeHashPartStaysConsistentThroughRemovals) {
    auto t = Table::make();
    for (int i = 0; i < 100; ++i) t->set("k" + std::to_string(i), i);
    for (int i = 0; i < 100; i += 2) t->set("k" + std::to_string(i), Value());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(t->get("k" + std::to_string(i)), i % 2 ? Value(i) : Value()) << i;
    EXPECT_EQ(t->hashSize(), 50u);
}

TEST(Table, KeepOnlyStripsARecord) {
    auto t = Table::make({{"name", "game_event"}, {"phase", "over"}, {"time", 3}, {"target", "x"}});
    t->keepOnly({"name", "phase"});
    EXPECT_EQ(t->hashSize(), 2u);
    EXPECT_EQ(t->get("phase"), Value("over"));
}

TEST(Table, BehaviourAnswersMissingKeysAndWrites) {
    auto t = Table::make();
    t->behaviour = std::make_shared<Table::Behaviour>();
    t->behaviour->index = [](Table&, const Value& k) { return Value(k.toText() + "!"); };
    t->behaviour->newIndex = [](Table& self, const Value& k, const Value& v) {
        // Stores with set(), because assign() is the call that leads here.
        self.set(k, Value(v.asNumber() * 2));
        return true;
    };
    EXPECT_EQ(t->index("x"), Value("x!"));
    t->assign("y", 4);
    EXPECT_EQ(t->get("y"), Value(8));
}

TEST(Table, CarriesTheEngineObjectItStandsFor) {
    auto t = Table::make();
    auto n = std::make_shared<int>(7);
    t->setNative(n);
    EXPECT_EQ(t->native<int>(), n);
    // Asking for a type other than the stored one gives null.
    EXPECT_EQ(t->native<double>(), nullptr);
}
