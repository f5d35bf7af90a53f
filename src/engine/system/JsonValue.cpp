/*
 * Turns engine values into JSON documents and back, and parses JSON text. Both directions recurse
 * once per table, array or object and refuse to go past kMaxJsonDepth, so the depth of the data
 * bounds the use of the stack. Text is measured by a flat scan before the parser sees it. Writing
 * also tracks the tables it is inside, which is how a cycle is told from a table that merely
 * appears twice.
 */
#include "engine/system/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/value/Table.h"

namespace engine {

namespace {

std::string tooDeep(const std::string& what) {
    return what + " is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// `open` holds the tables from the root down to this value, and `where` grows with each step, such
// as "the value.items[2]", so an error names the exact spot.
nlohmann::json convert(const Value& v, const std::string& where, std::vector<const Table*>& open) {
    switch (v.type()) {
        case Value::Type::Nil: return nullptr;
        case Value::Type::Boolean: return v.asBool();
        case Value::Type::Number: {
            double d = v.asNumber();
            if (!std::isfinite(d)) throw std::invalid_argument(where + " is not a finite number");
            // Below 9.0e15, just under 2^53, a double holds each whole number exactly, so the cast
            // loses nothing: 3.0 is written as 3, while 2.5 and 1e16 stay floating.
            if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
            return d;
        }
        case Value::Type::String: return v.asString();
        case Value::Type::Table: {
            const Table* t = v.asTable().get();
            // Only tables still being converted count, so one table used by two siblings is
            // written twice rather than refused.
            for (const Table* o : open)
                if (o == t) throw std::invalid_argument(where + " contains itself");
            if (open.size() >= static_cast<size_t>(kMaxJsonDepth)) throw std::invalid_argument(tooDeep(where));
            open.push_back(t);
            nlohmann::json out;
            // An empty table has no length and so becomes an object, {}, not an array.
            if (t->hashSize() == 0 && t->length() > 0) {
                out = nlohmann::json::array();
                for (size_t i = 1; i <= t->length(); ++i)
                    out.push_back(convert(t->at(i), where + "[" + std::to_string(i) + "]", open));
            } else {
                out = nlohmann::json::object();
                t->forEach([&](const Value& key, const Value& value) {
                    std::string k = key.toText();
                    // Keys with the same text share one member, and the one visited last stays.
                    out[k] = convert(value, where + "." + k, open);
                });
            }
            // Leaving the table takes it off the path, or a later sibling holding it would look
            // like a cycle.
            open.pop_back();
            return out;
        }
        case Value::Type::Function:
        case Value::Type::Object: break;
    }
    throw std::invalid_argument(where + " is a " + v.typeName() + (v.isObject() ? " (display object)" : "") +
                                ", which has no JSON form");
}

}  // namespace

nlohmann::json valueToJson(const Value& v, const std::string& where) {
    std::vector<const Table*> open;
    return convert(v, where, open);
}

// The deepest nesting of arrays and objects in a JSON text, counted outside strings: a single
// linear pass, so a check of the depth costs nothing per element (the parser's callback would).
// Brackets in malformed text are counted too; the parser refuses such text afterwards.
static int nestingDepth(std::string_view text) {
    // For [[1],{"a":[]}] the depth goes 1, 2, 1, 2, 3 and the answer is 3.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and a bracket after it is
            // not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json parseJson(std::string_view text) {
    // The parser itself keeps its own stack; the limit is for the recursive readers that follow.
    if (nestingDepth(text) > kMaxJsonDepth) throw JsonError(tooDeep("the JSON text"));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Callers see one exception type, whether the text is malformed or too deep.
        throw JsonError(e.what());
    }
}

namespace {

// `depth` counts the arrays and objects around `j`: 0 at the root, so a container at depth 255 is
// read and one at 256 refused.
Value toValue(const nlohmann::json& j, int depth) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded: return {};
        case nlohmann::json::value_t::boolean: return j.get<bool>();
        // Whole numbers beyond 2^53 are rounded to a double.
        case nlohmann::json::value_t::number_integer: return static_cast<double>(j.get<long long>());
        case nlohmann::json::value_t::number_unsigned: return static_cast<double>(j.get<unsigned long long>());
        case nlohmann::json::value_t::number_float: return j.get<double>();
        case nlohmann::json::value_t::string: return j.get<std::string>();
        case nlohmann::json::value_t::array: {
            if (depth >= kMaxJsonDepth) throw std::invalid_argument(tooDeep("the JSON document"));
            auto t = Table::make();
            for (const auto& e : j) t->set(Value(static_cast<double>(t->length() + 1)), toValue(e, depth + 1));
            return t;
        }
        case nlohmann::json::value_t::object: {
            if (depth >= kMaxJsonDepth) throw std::invalid_argument(tooDeep("the JSON document"));
            auto t = Table::make();
            for (const auto& [k, v] : j.items()) t->set(Value(k), toValue(v, depth + 1));
            return t;
        }
        default: return {};
    }
}

}  // namespace

Value jsonToValue(const nlohmann::json& j) { return toValue(j, 0); }

}  // namespace engine
