// Value: the small dynamic value every layer passes where data is open-ended (event records,
// scene descriptions, constants, persisted values, extra fields of display objects).
// A value is absent (nil), a boolean, a number, a text, a table, an operation or a display object.
// Tables, operations and display objects are shared references: copying a Value copies the reference.
// Only nil and false test false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Table;
class Function;
class DisplayObject;

using TableRef = std::shared_ptr<Table>;
using FunctionRef = std::shared_ptr<Function>;
using ObjectRef = std::shared_ptr<DisplayObject>;

class Value {
public:
    enum class Type { Nil, Boolean, Number, String, Table, Function, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(long i) : v_(static_cast<double>(i)) {}
    Value(long long i) : v_(static_cast<double>(i)) {}
    Value(unsigned i) : v_(static_cast<double>(i)) {}
    Value(unsigned long i) : v_(static_cast<double>(i)) {}
    Value(unsigned long long i) : v_(static_cast<double>(i)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(TableRef t);
    Value(FunctionRef f);
    Value(ObjectRef o);
    template <class T>
        requires std::is_base_of_v<DisplayObject, T>
    Value(std::shared_ptr<T> o) : Value(ObjectRef(std::move(o))) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isTable() const { return type() == Type::Table; }
    bool isFunction() const { return type() == Type::Function; }
    bool isObject() const { return type() == Type::Object; }
    // Only nil and false are false.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    // Typed reads; a value of another type gives the fallback (or an empty reference).
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    const std::string& asString() const;  // empty text when not a text
    const TableRef& asTable() const;
    const FunctionRef& asFunction() const;
    const ObjectRef& asObject() const;

    // A text that reads as a number (decimal or hexadecimal, blanks around) gives that number.
    bool toNumber(double& out) const;

    // The value as text: numbers in the shortest general form with at most 14 significant digits
    // (whole numbers below 10^14 without a decimal point), "true"/"false", "nil", and
    // "table: 0x..." / "function: 0x..." for references (a table may define its own text form).
    std::string toText() const;
    // "nil", "boolean", "number", "string", "table", "function"; display objects are "table".
    const char* typeName() const;

    // Raw equality: by value for nil, booleans, numbers and texts; by identity for references.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }
    bool operator==(std::string_view s) const { return isString() && asString() == s; }
    bool operator==(const char* s) const { return *this == std::string_view(s); }
    size_t hash() const;

    // Table convenience: reading a field of a non-table gives nil.
    Value operator[](const Value& key) const;

private:
    std::variant<std::monostate, bool, double, std::string, TableRef, FunctionRef, ObjectRef> v_;
};

// Hash and equality for maps keyed by Value that can also be searched with a text key without
// building a Value (a text Value hashes as its text).
struct ValueHash {
    using is_transparent = void;
    size_t operator()(const Value& v) const { return v.hash(); }
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
struct ValueEq {
    using is_transparent = void;
    bool operator()(const Value& a, const Value& b) const { return a == b; }
    bool operator()(const Value& a, std::string_view b) const { return a == b; }
    bool operator()(std::string_view a, const Value& b) const { return b == a; }
};

// Formats a number the way the framework prints numbers: at most 14 significant digits.
std::string numberToText(double d);

}  // namespace engine
