// The nesting limit of every JSON the program reads or writes: deep enough for any real file,
// shallow enough that the recursive readers and writers never exhaust the stack.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/system/JsonValue.h"
#include "engine/value/Table.h"

using namespace engine;

namespace {

std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonNesting, TextsUpToTheLimitParseAndDeeperOnesAreRefused) {
    EXPECT_EQ(jsonToValue(parseJson(nestedArrays(kMaxJsonDepth))).asTable()->length(), 1u);
    for (const std::string& deep : {nestedArrays(kMaxJsonDepth + 1), "{\"coins\":7,\"x\":" + nestedArrays(20000) + "}"}) {
        try {
            parseJson(deep);
            ADD_FAILURE() << "parsed " << deep.size() << " bytes nested too deep";
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), "the JSON text is nested deeper than 256 levels");
        }
    }
    EXPECT_THROW(parseJson("{\"a\": [1, 2"), JsonError);
}

TEST(JsonNesting, DocumentsAndValuesDeeperThanTheLimitAreRefusedBothWays) {
    // A document built in code, not parsed, meets the same limit on its way to a value.
    nlohmann::json doc = nlohmann::json::array();
    for (int i = 0; i < kMaxJsonDepth; ++i) doc = nlohmann::json::array({doc});
    EXPECT_THROW(jsonToValue(doc), std::invalid_argument);

    TableRef root = Table::make();
    TableRef at = root;
    for (int i = 0; i < kMaxJsonDepth; ++i) {
        TableRef inner = Table::make();
        at->set("k", inner);
        at = inner;
    }
    try {
        valueToJson(Value(root), "the saved value");
        ADD_FAILURE() << "encoded a value nested too deep";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("is nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    at = root;
    for (int i = 1; i < kMaxJsonDepth; ++i) at = at->get("k").asTable();
    at->set("k", Value(1));  // now exactly 256 tables deep
    EXPECT_NO_THROW(valueToJson(Value(root)));
}
