// Turning dynamic values into JSON, for the request log of the desktop network providers and the
// files the system services keep. Whole numbers are written without a fraction; a table with only a
// list part becomes an array, any other table an object (list positions become the keys "1", "2",
// ...). Operations and display objects have no JSON form: they throw std::invalid_argument naming
// where they were found, as does a table that contains itself. Every JSON the program reads or
// writes is at most kMaxJsonDepth arrays and objects deep: the readers and writers recurse, and a
// hostile file must not be able to exhaust the stack.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/value/Value.h"

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// A JSON text that does not parse, or nests deeper than kMaxJsonDepth.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a JSON document, refusing one nested deeper than kMaxJsonDepth; throws JsonError with the
// parser's reason.
nlohmann::json parseJson(std::string_view text);

// `where` names the value in error messages ("the parameters of event \"Share\""). A value
// nested deeper than kMaxJsonDepth throws std::invalid_argument too.
nlohmann::json valueToJson(const Value& v, const std::string& where = "the value");

// The value a JSON document holds: objects become tables with text keys, arrays lists counted
// from 1, null nil. Throws std::invalid_argument for a document nested deeper than kMaxJsonDepth.
Value jsonToValue(const nlohmann::json& j);

}  // namespace engine
