// Function: a reference-counted operation with identity, so subscribers and listeners can be
// compared and removed. Called with a span of arguments, it yields one value; errors are thrown
// as exceptions derived from std::exception.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/value/Value.h"

namespace engine {

using Args = std::span<const Value>;

class Function {
public:
    using Body = std::function<Value(Args)>;

    explicit Function(Body body, std::string label = {}) : body_(std::move(body)), label_(std::move(label)) {}

    Value operator()(Args args) const { return body_(args); }
    Value call() const { return body_({}); }
    Value call(std::initializer_list<Value> args) const { return body_(Args(args.begin(), args.size())); }

    // A description given at creation (used in failure reports); empty when none was given.
    const std::string& label() const { return label_; }

private:
    Body body_;
    std::string label_;
};

inline FunctionRef makeFunction(Function::Body body, std::string label = {}) {
    return std::make_shared<Function>(std::move(body), std::move(label));
}

// Argument i, or nil past the end.
inline const Value& arg(Args args, size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

// Calls a value that may be an operation; returns nil for anything else.
inline Value callValue(const Value& f, std::initializer_list<Value> args) {
    if (!f.isFunction()) return {};
    return f.asFunction()->call(args);
}

}  // namespace engine
