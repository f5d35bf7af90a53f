// Turning dynamic values into JSON, for the request log of the desktop network providers and the
// files the system services keep. Whole numbers are written without a fraction; a table with only a
// list part becomes an array, any other table an object (list positions become the keys "1", "2",
// ...). Operations and display objects have no JSON form: they throw std::invalid_argument naming
// where they were found, as does a table that contains itself.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/value/Value.h"

namespace engine {

// `where` names the value in error messages ("the parameters of event \"Share\"").
nlohmann::json valueToJson(const Value& v, const std::string& where = "the value");

// The value a JSON document holds: objects become tables with text keys, arrays lists counted
// from 1, null nil.
Value jsonToValue(const nlohmann::json& j);

}  // namespace engine
