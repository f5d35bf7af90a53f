/*
 * Calls a listener value either directly or through its member named after the event, with the
 * listener itself put in front of the arguments.
 */
#include "engine/bindings/Listener.h"

#include <vector>

#include "engine/bindings/ObjectValue.h"

namespace engine {

bool isListener(const Value& listener) { return listener.isFunction() || listener.isTable() || listener.isObject(); }

Value callListener(const Value& listener, std::string_view event, std::initializer_list<Value> args) {
    if (listener.isFunction()) return listener.asFunction()->call(args);
    if (!listener.isTable() && !listener.isObject()) return {};
    const Value member = fieldOf(listener, event);
    if (!member.isFunction()) return {};
    // An initializer list cannot grow, so the arguments are copied; the vector must live until the
    // call returns.
    std::vector<Value> all;
    all.reserve(args.size() + 1);
    all.push_back(listener);
    all.insert(all.end(), args.begin(), args.end());
    return (*member.asFunction())(Args(all));
}

}  // namespace engine
