/*
 * Implements the conversions, comparison, hashing and text forms of the dynamic value, mostly by
 * switching on type(). That type is the variant's index cast to the enum, so the enumerators and
 * the variant's alternatives must stay in the same order. Typed reads do not convert: a mismatch
 * gives a fallback or a shared empty object, and toNumber() is the one that parses text.
 * operator== and hash() must change together, because Table's index map relies on equal keys
 * having equal hashes.
 */
#include "engine/value/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/value/Table.h"

namespace engine {

// A null reference leaves the value nil instead of making an empty table value; toText() and
// operator[] dereference the stored table without testing it. The function and object constructors
// follow the same rule.
Value::Value(TableRef t) {
    if (t) v_ = std::move(t);
}
Value::Value(FunctionRef f) {
    if (f) v_ = std::move(f);
}
Value::Value(ObjectRef o) {
    if (o) v_ = std::move(o);
}

// Zero and the empty text count as true.
bool Value::truthy() const {
    if (isNil()) return false;
    if (isBool()) return std::get<bool>(v_);
    return true;
}

bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(v_) : fallback; }
double Value::asNumber(double fallback) const { return isNumber() ? std::get<double>(v_) : fallback; }

// Returns a reference, so a mismatch needs an object that outlives the call; the static one serves
// that purpose. The three accessors below do the same with an empty reference.
const std::string& Value::asString() const {
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
}
const TableRef& Value::asTable() const {
    static const TableRef none;
    return isTable() ? std::get<TableRef>(v_) : none;
}
const FunctionRef& Value::asFunction() const {
    static const FunctionRef none;
    return isFunction() ? std::get<FunctionRef>(v_) : none;
}
const ObjectRef& Value::asObject() const {
    static const ObjectRef none;
    return isObject() ? std::get<ObjectRef>(v_) : none;
}

// Writes out only on success. The whole text has to be used up apart from blanks: " 0x10 " gives
// 16, while "12a" and a blank text fail.
bool Value::toNumber(double& out) const {
    if (isNumber()) {
        out = std::get<double>(v_);
        return true;
    }
    if (!isString()) return false;
    const std::string& s = std::get<std::string>(v_);
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (*begin == '\0') return false;
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    // strtod reads "inf" and "nan"; a stored text like that is not a number for the game.
    if (std::isnan(d) || std::isinf(d)) {
        // Looks at the first character after a sign to tell a spelled-out "-inf" from digits that
        // overflow. "1e999" therefore passes and gives infinity.
        char c = *begin == '-' || *begin == '+' ? begin[1] : begin[0];
        if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return false;
    }
    out = d;
    return true;
}

std::string numberToText(double d) {
    if (std::isnan(d)) return std::signbit(d) ? "-nan" : "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // The shortest general form with 14 significant digits: whole numbers below 10^14 print as
    // plain digits, larger ones take an exponent (1e+15).
    char buf[40];
    // Rounding to 14 digits hides small binary errors, so 0.1 + 0.2 prints as 0.3, but different
    // numbers can share one text.
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

static std::string pointerText(const char* kind, const void* p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s: %p", kind, p);
    return buf;
}

std::string Value::toText() const {
    switch (type()) {
        case Type::Nil: return "nil";
        case Type::Boolean: return std::get<bool>(v_) ? "true" : "false";
        case Type::Number: return numberToText(std::get<double>(v_));
        case Type::String: return std::get<std::string>(v_);
        case Type::Table: return std::get<TableRef>(v_)->toText();
        case Type::Function: return pointerText("function", std::get<FunctionRef>(v_).get());
        // Display objects present themselves as tables, in agreement with typeName().
        case Type::Object: return pointerText("table", std::get<ObjectRef>(v_).get());
    }
    return "nil";
}

const char* Value::typeName() const {
    switch (type()) {
        case Type::Nil: return "nil";
        case Type::Boolean: return "boolean";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Table: return "table";
        case Type::Function: return "function";
        case Type::Object: return "table";
    }
    return "nil";
}

bool Value::operator==(const Value& o) const {
    // Different types are never equal, so 1, true and "1" are three separate table keys.
    if (v_.index() != o.v_.index()) return false;
    switch (type()) {
        case Type::Nil: return true;
        case Type::Boolean: return std::get<bool>(v_) == std::get<bool>(o.v_);
        case Type::Number: return std::get<double>(v_) == std::get<double>(o.v_);
        case Type::String: return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        // Compares the pointers: two tables with the same contents are still different values.
        case Type::Table: return std::get<TableRef>(v_) == std::get<TableRef>(o.v_);
        case Type::Function: return std::get<FunctionRef>(v_) == std::get<FunctionRef>(o.v_);
        case Type::Object: return std::get<ObjectRef>(v_) == std::get<ObjectRef>(o.v_);
    }
    return false;
}

size_t Value::hash() const {
    switch (type()) {
        case Type::Nil: return 0;
        case Type::Boolean: return std::get<bool>(v_) ? 1 : 2;
        case Type::Number: {
            double d = std::get<double>(v_);
            // 0.0 and -0.0 compare equal, so both need the same hash.
            return d == 0 ? 3 : std::hash<double>()(d);
        }
        // Hashing through string_view matches ValueHash's text overload, which lets a lookup by
        // plain text find a text Value.
        case Type::String: return std::hash<std::string_view>()(std::get<std::string>(v_));
        case Type::Table: return std::hash<const void*>()(std::get<TableRef>(v_).get());
        case Type::Function: return std::hash<const void*>()(std::get<FunctionRef>(v_).get());
        case Type::Object: return std::hash<const void*>()(std::get<ObjectRef>(v_).get());
    }
    return 0;
}

// Goes through index(), so a table's behaviour can answer for a missing key. Since a non-table
// gives nil, a chain such as v["a"]["b"] ends in nil when "a" is absent.
Value Value::operator[](const Value& key) const {
    if (!isTable()) return {};
    return std::get<TableRef>(v_)->index(key);
}

}  // namespace engine
