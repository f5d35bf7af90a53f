/*
 * Checks the additions to the string, math and table namespaces, mostly twice: directly as C++
 * functions, and as operations called through the framework's globals. The operations are there
 * only after extend has been called with the namespace's name, so each such test does that first.
 * Tests that involve random numbers depend on the engine's single generator and on the exact
 * number of draws taken from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Harness.h"
#include "com/orbo/MathExtension.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/StringExtension.h"
#include "com/orbo/TableExtension.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"

using namespace test;
using Pieces = std::vector<std::string>;

TEST(Split, FollowsTheWalkOverSeparators) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    // Each match of the separator closes the piece before it, and the rest after the last match is
    // added unless it is empty. For "a.b" with "." all three characters match and give three empty
    // pieces; the first one, at position 1, is dropped and two remain.
    const Case cases[] = {
        {"store.candy", "[.]", {"store", "candy"}},
        {".a", "[.]", {"a"}},                  // no empty first piece
        {"a..b", "[.]", {"a", "", "b"}},       // adjacent separators: an empty piece
        {"a.", "[.]", {"a"}},                  // no empty last piece
        {"..a", "[.]", {"", "a"}},             // only the piece at position 1 is dropped
        {"store", "[.]", {"store"}},
        {"", "[.]", {}},
        {"a b  c", " ", {"a", "b", "", "c"}},
        {"a.b", ".", {"", ""}},                // "." alone matches any character
        {"a.b", "%.", {"a", "b"}},
        {"a1b22c", "%d", {"a", "b", "", "c"}},
        {"a-b_c", "[-_]", {"a", "b", "c"}},
        {"abc", "[^b]", {"b"}},
        {"x,y", ",", {"x", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(orbo::split(c.text, c.separator), c.pieces) << c.text << " / " << c.separator;
}

TEST(Split, TheSeparatorMustMatchOneCharacter) {
    // In turn: no character, two characters, an empty set, a set that is not closed, an escape
    // with nothing after it, and a comma followed by a blank, which is two characters again.
    for (const char* bad : {"", "ab", "[]", "[ab", "%", ", "}) {
        try {
            orbo::split("a b", bad);
            // Records the failure without leaving the test, so the remaining separators are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const orbo::Error& e) {
            EXPECT_EQ(std::string(e.what()), "split: the separator '" + std::string(bad) + "' is not a pattern of one character");
        }
    }
}

TEST(Split, TheOperationDefaultsToABlankAndYieldsAList) {
    Harness h;
    orbo::extend(h.fw, {"string"});
    // With no second argument the text is cut at blanks. The result is a table with positions from
    // 1, not a C++ vector.
    Value list = h.call(h.fw.global("string"), "split", {"one two"});
    ASSERT_TRUE(list.isTable());
    EXPECT_EQ(list.asTable()->length(), 2u);
    EXPECT_EQ(list[1], Value("one"));
    EXPECT_EQ(list[2], Value("two"));
    EXPECT_EQ(h.call(h.fw.global("string"), "split", {"", "[.]"}).asTable()->length(), 0u);
}

TEST(MathExtension, DistanceIsTheCeilingOfTheEuclideanDistance) {
    EXPECT_EQ(orbo::distance({0, 0}, {3, 4}), 5);
    // The root of 2 is about 1.41 and is rounded up to 2.
    EXPECT_EQ(orbo::distance({0, 0}, {1, 1}), 2);
    EXPECT_EQ(orbo::distance({2, 2}, {2, 2}), 0);
    EXPECT_EQ(orbo::distance({-1, 0}, {1, 0}), 2);
}

TEST(MathExtension, AngleInWholeDegreesFromAReference) {
    struct Case {
        orbo::Point b;
        const char* reference;
        double degrees;
    };
    // y grows downwards, so (0, -10) lies to the north, and angles grow clockwise from the
    // reference. Changing the reference shifts the result: seen from east that point is at 270,
    // from north at 270 + 90 = 360, which becomes 0. Negative angles are brought into range by
    // adding 360, as in -5 + 360 = 355.
    const Case cases[] = {
        {{0, -10}, "east", 270}, {{0, -10}, "north", 0},  {{0, -10}, "south", 180}, {{0, -10}, "west", 90},
        {{10, 0}, "east", 0},    {{0, 10}, "east", 90},   {{-10, 0}, "east", 180},  {{10, 0}, "north", 90},
        {{10, 0}, "south", 270}, {{10, 0}, "west", 180},  {{10, 10}, "east", 45},   {{10, 1}, "east", 6},  // ceil(5.71)
        {{10, -1}, "east", 355},  // ceil(-5.71) = -5
    };
    for (const auto& c : cases)
        EXPECT_EQ(orbo::angle({0, 0}, c.b, c.reference), c.degrees) << c.b.x << "," << c.b.y << " " << c.reference;
    EXPECT_THROW(orbo::angle({0, 0}, {1, 1}, "up"), orbo::Error);
}

TEST(MathExtension, TheOperationsTakePointTables) {
    Harness h;
    orbo::extend(h.fw, {"math"});
    Value math = h.fw.global("math");
    auto p = [](double x, double y) { return Value(Table::make({{"x", x}, {"y", y}})); };
    EXPECT_EQ(h.call(math, "distance", {p(0, 0), p(3, 4)}), Value(5));
    // Without a reference the angle is measured from east, hence 270 and not 0.
    EXPECT_EQ(h.call(math, "angle", {p(0, 0), p(0, -10)}), Value(270));
    EXPECT_EQ(h.call(math, "angle", {p(0, 0), p(0, -10), "north"}), Value(0));
    // The second point lacks x and y, which is an error and not read as (0, 0).
    EXPECT_THROW(h.call(math, "distance", {p(0, 0), Value(Table::make())}), orbo::Error);
}

TEST(MathExtension, LoadingSeedsTheGeneratorFromTheClockAndDiscardsThreeDraws) {
    engine::EngineConfig config;
    // This seed must have no effect on the draws below, because loading math seeds the generator
    // anew from the time.
    config.seed = 7;
    Harness h(config);
    h.engine.runFrames(30);  // 500 ms since start
    orbo::extend(h.fw, {"math"});
    std::vector<double> afterLoad;
    for (int i = 0; i < 3; ++i) afterLoad.push_back(h.engine.random().next());

    engine::Random expected(7);
    // Repeats by hand what loading does: seed with the 500 ms, then throw away three draws. The
    // next three must match those taken from the engine.
    expected.seed(500);
    for (int i = 0; i < 3; ++i) expected.next();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(afterLoad[i], expected.next()) << i;

    // math.random draws from the same generator.
    Value r = h.call(h.fw.global("math"), "random", {6});
    // Both generators have given the same number of draws by now, so the next value in the range 1
    // to 6 agrees only if math.random took exactly this draw from the engine's generator.
    EXPECT_EQ(r, Value(static_cast<double>(expected.range(1, 6))));
}

TEST(TableExtension, SearchFindCopyAndInstances) {
    auto shared = Table::make();
    auto t = Table::list({"a", "b", "a"});
    t->set("k", "b");
    t->set("nested", Value(shared));

    // "b" is stored at position 2 and under k; the list positions come first in the iteration.
    EXPECT_EQ(orbo::searchTable(*t, Value("b")), Value(2)) << "the first key in iteration order";
    EXPECT_EQ(orbo::searchTable(*t, Value(shared)), Value("nested"));
    EXPECT_TRUE(orbo::searchTable(*t, Value("z")).isNil());

    TableRef copy = orbo::copyTable(*t);
    EXPECT_NE(copy, t);
    // Compares the keys and values in iteration order, so the copy has to keep the order too.
    EXPECT_EQ(copy->pairs(), t->pairs());
    EXPECT_EQ(copy->get("nested"), Value(shared)) << "nested tables are shared";

    EXPECT_EQ(orbo::countInstances(*t, Value("a")), 2u);
    EXPECT_EQ(orbo::countInstances(*t, Value("b")), 1u) << "only the list positions count";
    EXPECT_EQ(orbo::countInstances(*t, Value("z")), 0u);

    Harness h;
    orbo::extend(h.fw, {"table"});
    Value ns = h.fw.global("table");
    EXPECT_EQ(ns["find"], ns["search"]) << "find is another name for search";
    EXPECT_EQ(h.call(ns, "find", {Value(t), "a"}), Value(1));
}

TEST(TableExtension, ShuffleKeepsTheItemsAndUsesTheEngineGenerator) {
    Harness h;
    auto empty = Table::make();
    EXPECT_EQ(orbo::shuffleList(h.engine.random(), empty), empty);
    EXPECT_TRUE(empty->empty());

    auto list = Table::list({1, 2, 3, 4, 5, 6, 7, 8});
    const auto before = list->items();
    // The list is shuffled in place and the same table is handed back, so the old order had to be
    // copied beforehand.
    const auto& same = orbo::shuffleList(h.engine.random(), list);
    EXPECT_EQ(same, list);
    auto after = list->items();
    EXPECT_NE(after, before) << "8 items after 160 swaps are hardly ever in their first order";
    // Sorting brings back 1 to 8, which shows that no item was lost or doubled.
    std::sort(after.begin(), after.end(), [](const Value& a, const Value& b) { return a.asNumber() < b.asNumber(); });
    EXPECT_EQ(after, before);

    // Reproducible: the same seed gives the same order.
    Harness again;
    auto list2 = Table::list({1, 2, 3, 4, 5, 6, 7, 8});
    orbo::shuffleList(again.engine.random(), list2);
    // The first harness had also shuffled an empty list earlier. Equal orders therefore show too
    // that an empty list takes no draws from the generator.
    EXPECT_EQ(list2->items(), list->items());
}
