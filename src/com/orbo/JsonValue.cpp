/*
 * Converts engine values to JSON text and back by way of an ordered JSON tree, so members are
 * written in the order the table yields them. Encoding walks the value recursively and throws at
 * the first part JSON cannot hold; decoding parses the whole text first, then builds tables from
 * the tree.
 */
#include "com/orbo/JsonValue.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "com/orbo/Error.h"

namespace orbo {

using Json = nlohmann::ordered_json;
using engine::Table;
using engine::TableRef;
using engine::Value;

namespace {

// Largest whole number a double holds exactly; beyond it a number is written as a double.
constexpr double kExactIntegers = 9007199254740992.0;

// Holds the state of one recursive walk: `path_` names the current position for error messages,
// and `ancestors_` lists the tables still open above it. A throw leaves both unwound, which is
// harmless because `encodeJson` makes a new Encoder for each call.
class Encoder {
public:
    Json encode(const Value& v) {
        switch (v.type()) {
            case Value::Type::Nil: return nullptr;
            case Value::Type::Boolean: return v.asBool();
            case Value::Type::Number: return number(v.asNumber());
            case Value::Type::String: return v.asString();
            case Value::Type::Table: return table(v.asTable());
            // `fail` never returns, so this case cannot fall through into the next.
            case Value::Type::Function: fail("an operation cannot be written as JSON");
            case Value::Type::Object: fail("a display object cannot be written as JSON");
        }
        return nullptr;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        std::string path;
        // An operation as the second element of the list under "items" is reported as "items.2"; a
        // failure at the top level has an empty path.
        for (const auto& p : path_) path += (path.empty() ? "" : ".") + p;
        throw Error("Cannot save the value under \"" + path + "\": " + why);
    }

    Json number(double d) const {
        if (!std::isfinite(d)) fail("the number " + engine::numberToText(d) + " cannot be written as JSON");
        // The range check comes before the cast, so the conversion to a 64-bit integer cannot
        // overflow: 250.0 becomes 250, while 2.5 stays a double.
        if (d == std::floor(d) && std::fabs(d) <= kExactIntegers) return static_cast<std::int64_t>(d);
        return d;
    }

    Json table(const TableRef& t) {
        // Only open ancestors are compared, so a table reached twice through separate branches is
        // written twice, and just a real cycle is refused.
        for (const Table* a : ancestors_)
            if (a == t.get()) fail("the table contains itself");
        ancestors_.push_back(t.get());
        Json out;
        // An empty table has no list part and therefore becomes {} rather than [].
        if (t->hashSize() == 0 && t->length() > 0) {
            out = Json::array();
            for (size_t i = 1; i <= t->length(); ++i) {
                path_.push_back(std::to_string(i));
                out.push_back(encode(t->at(i)));
                path_.pop_back();
            }
        } else {
            out = Json::object();
            t->forEach([&](const Value& k, const Value& v) {
                std::string key = keyText(k);
                path_.push_back(key);
                out[key] = encode(v);
                path_.pop_back();
            });
        }
        ancestors_.pop_back();
        return out;
    }

    std::string keyText(const Value& k) const {
        if (k.isString()) return k.asString();
        if (k.isNumber() || k.isBool()) return k.toText();
        fail(std::string("a ") + k.typeName() + " key cannot be written as JSON");
    }

    std::vector<std::string> path_;
    std::vector<const Table*> ancestors_;
};

Value decode(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::number_integer: return static_cast<double>(j.get<std::int64_t>());
        case Json::value_t::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
        case Json::value_t::number_float: return j.get<double>();
        case Json::value_t::string: return j.get<std::string>();
        case Json::value_t::array: {
            auto t = Table::make();
            // JSON elements count from 0 and table lists from 1, so [7, 8] becomes 7 at key 1 and
            // 8 at key 2.
            for (size_t i = 0; i < j.size(); ++i) t->set(Value(static_cast<double>(i + 1)), decode(j[i]));
            return t;
        }
        case Json::value_t::object: {
            auto t = Table::make();
            for (const auto& [k, v] : j.items())
                if (!v.is_null()) t->set(Value(k), decode(v));
            return t;
        }
        default: return {};
    }
}

}  // namespace

std::string encodeJson(const Value& value) {
    // An indent of -1 writes everything on one line; with the default error handler, dump would
    // throw on bytes that are not UTF-8.
    return Encoder().encode(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

TableRef decodeJsonObject(std::string_view text) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw Error(std::string("not valid JSON: ") + e.what());
    }
    // Past this check `decode` takes its object branch, so the result is a table and `asTable`
    // fits.
    if (!j.is_object()) throw Error(std::string("the JSON text holds ") + j.type_name() + ", not an object");
    return decode(j).asTable();
}

}  // namespace orbo
