/*
 * Checks how engine tables are written as JSON text and read back from it. The encoding tests
 * compare the exact text, so member order and number format count as well as the values. The
 * refusal tests go through one helper that turns the thrown error into its message, which has to
 * name the path to the offending value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "com/orbo/Error.h"
#include "com/orbo/JsonValue.h"

using namespace orbo;
using engine::Table;
using engine::Value;

namespace {

// Returns a fixed text when nothing is thrown, so a missing refusal shows up as a plain mismatch
// of two strings. Exceptions other than Error pass through and fail the test.
std::string errorOf(const Value& v) {
    try {
        encodeJson(v);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(JsonValue, WholeNumbersStayIntegersAndTablesKeepTheirShape) {
    auto store = Table::make({{"candy", true}, {"gold", false}});
    // A double with a whole value loses its fraction, so 1712345678.0 is written as 1712345678
    // while 0.5 stays. An empty table has no list positions to show it is a list and becomes {}.
    auto t = Table::make({{"coins", 250},
                          {"volume", 0.5},
                          {"nagTime", 1712345678.0},
                          {"negative", -3},
                          {"name", "knight"},
                          {"store", store},
                          {"list", Table::list({1, "two", false})},
                          {"empty", Table::make()}});
    EXPECT_EQ(encodeJson(Value(t)),
              R"({"coins":250,"volume":0.5,"nagTime":1712345678,"negative":-3,"name":"knight",)"
              R"("store":{"candy":true,"gold":false},"list":[1,"two",false],"empty":{}})");
}

TEST(JsonValue, DecodesAnObjectBackToEqualValues) {
    const auto t = decodeJsonObject(R"({"coins":250,"v":0.25,"big":1e300,"s":"x\u00e9","store":{"candy":true},)"
                                    R"("list":[3,[4]],"gone":null})");
    EXPECT_EQ(t->get("coins"), Value(250));
    EXPECT_EQ(t->get("v"), Value(0.25));
    EXPECT_EQ(t->get("big"), Value(1e300));
    EXPECT_EQ(t->get("s"), Value("x\xc3\xa9"));
    EXPECT_EQ(t->get("store")[Value("candy")], Value(true));
    EXPECT_EQ(t->get("list").asTable()->length(), 2u);
    // List positions start at 1, so at(2) is the inner list [4] and its at(1) is 4.
    EXPECT_EQ(t->get("list").asTable()->at(2).asTable()->at(1), Value(4));
    EXPECT_FALSE(t->has(Value("gone")));
    // Member order is kept, so loading sets keys in the order they were saved.
    std::vector<std::string> keys;
    t->forEach([&](const Value& k, const Value&) { keys.push_back(k.asString()); });
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "v", "big", "s", "store", "list"}));
}

TEST(JsonValue, MixedKeysBecomeAnObjectWithTextKeys) {
    // One key outside the list positions is enough to turn the array into an object, and the
    // numbers 1, 2 and 2.5 then become text keys.
    auto t = Table::list({"a", "b"});
    t->set(Value("x"), Value(1));
    t->set(Value(2.5), Value(true));
    EXPECT_EQ(encodeJson(Value(t)), R"({"1":"a","2":"b","x":1,"2.5":true})");
}

TEST(JsonValue, RefusesValuesTheFileCannotHoldNamingTheirPath) {
    auto fn = Table::make({{"hook", engine::makeFunction([](engine::Args) { return Value(); })}});
    EXPECT_EQ(errorOf(Value(Table::make({{"store", fn}}))),
              "Cannot save the value under \"store.hook\": an operation cannot be written as JSON");
    EXPECT_EQ(errorOf(Value(Table::make({{"coins", std::nan("")}}))),
              "Cannot save the value under \"coins\": the number nan cannot be written as JSON");
    // Positions in the path count from 1 too: infinity is the second item of l, hence "l.2".
    EXPECT_EQ(errorOf(Value(Table::make({{"l", Table::list({1, std::numeric_limits<double>::infinity()})}}))),
              "Cannot save the value under \"l.2\": the number inf cannot be written as JSON");
    auto loop = Table::make();
    // Going down from a, the key self leads back to a table that is still being written, so the
    // error names a.self instead of the encoder recursing without end.
    loop->set(Value("self"), Value(loop));
    EXPECT_EQ(errorOf(Value(Table::make({{"a", loop}}))),
              "Cannot save the value under \"a.self\": the table contains itself");
    auto keyed = Table::make();
    keyed->set(Value(Table::make()), Value(1));
    EXPECT_NE(errorOf(Value(keyed)).find("a table key cannot be written"), std::string::npos);
}

TEST(JsonValue, SharedTablesThatDoNotNestAreFine) {
    // Only a table inside itself is refused. One that is reached twice side by side is written out
    // twice.
    auto shared = Table::make({{"x", 1}});
    EXPECT_EQ(encodeJson(Value(Table::make({{"a", shared}, {"b", shared}}))), R"({"a":{"x":1},"b":{"x":1}})");
}

TEST(JsonValue, TextThatIsNotAnObjectIsRejected) {
    // Besides cut-off text, this refuses valid JSON whose top level is not an object, such as 42
    // or null, and text after the closing brace.
    const char* bad[] = {"", "   ", "{", R"({"coins":)", "[1,2]", "42", "\"text\"", "null", "{\"a\":1} trailing",
                         "\x00\x01\x02"};
    for (const char* text : bad) EXPECT_THROW(decodeJsonObject(text), Error) << text;
}

TEST(JsonValue, BytesThatAreNotUtf8DoNotStopASave) {
    // The byte FF cannot occur in UTF-8. It is written as the replacement character U+FFFD, whose
    // bytes are EF BF BD, so the name changes but the save goes through.
    const std::string text = encodeJson(Value(Table::make({{"name", "a\xff"}})));
    EXPECT_EQ(decodeJsonObject(text)->get("name"), Value("a\xef\xbf\xbd"));
}
