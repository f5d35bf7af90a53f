// JsonValue: the data store's encoding of values as JSON text. A table whose keys are exactly its
// list part 1..n (n > 0) is an array; every other table is an object, its keys written as text.
// Whole numbers are written as integers (250, not 250.0). Texts are bytes; bytes that are not
// UTF-8 are written as U+FFFD. Pure functions, callable from anywhere.
#pragma once

#include <string>
#include <string_view>

#include "engine/value/Table.h"

namespace orbo {

// Throws orbo::Error naming the dotted path of a value JSON cannot hold (an operation, a display
// object, a number that is not finite, a table key, a table that contains itself).
std::string encodeJson(const engine::Value& value);

// Decodes text that must hold one JSON object; throws orbo::Error with the reason otherwise.
// Members that are null are left out (absent cannot be stored).
engine::TableRef decodeJsonObject(std::string_view text);

}  // namespace orbo
