/*
 * Reaches the core modules by name. lazy finds a module's value, and callMember looks up and calls
 * one of its members for log, banner and send. events is used differently: its table is itself
 * called with a declaration and indexed by namespace and phase for a record.
 */
#include "com/orbo/CoreCalls.h"

#include "com/orbo/Error.h"
#include "com/orbo/Framework.h"

namespace orbo::core {

namespace {

// A lazy framework name: the global when it is defined (or resolvable), else the module itself.
Value lazy(Framework& fw, const char* name) {
    Value v = fw.global(name);
    if (v.isNil()) v = fw.require(std::string("com.orbo.") + name);
    return v;
}

void callMember(Framework& fw, const char* module, const char* member, std::initializer_list<Value> args) {
    // The member is looked up at each call and called with args alone; the module is not passed as
    // a first argument.
    Value f = lazy(fw, module)[Value(member)];
    if (!f.isFunction()) throw Error(std::string(module) + "." + member + " is not an operation");
    f.asFunction()->call(args);
}

}  // namespace

engine::TableRef constants(Framework& fw) {
    TableRef c = lazy(fw, "_C").asTable();
    if (!c) throw Error("_C is not a table");
    return c;
}

void log(Framework& fw, const Value& message) { callMember(fw, "console", "log", {message}); }

void banner(Framework& fw, const Value& message) { callMember(fw, "console", "banner", {message}); }

void declareEvents(Framework& fw, const TableRef& declaration) {
    TableRef events = lazy(fw, "events").asTable();
    if (!events) throw Error("events is not a table");
    // Args only points at this value, so it needs a name that lives until the call returns.
    const Value arg(declaration);
    events->callWith(Args(&arg, 1));
}

TableRef eventRecord(Framework& fw, std::string_view ns, std::string_view phase) {
    Value space = lazy(fw, "events")[Value(ns)];
    return space[Value(phase)].asTable();
}

void send(Framework& fw, const TableRef& record) { callMember(fw, "dispatcher", "send", {Value(record)}); }

std::vector<std::string> splitDots(std::string_view s) {
    std::vector<std::string> parts;
    size_t pos = 0;
    // "a..b" gives "a", "" and "b", while ".a" and "a." both give just "a": the rest after the
    // last dot is added only when it is not empty.
    for (size_t dot = s.find('.'); dot != std::string_view::npos; dot = s.find('.', pos)) {
        // A leading dot yields no empty first piece; empty pieces between two dots count.
        if (!(pos == 0 && dot == 0)) parts.emplace_back(s.substr(pos, dot - pos));
        pos = dot + 1;
    }
    if (pos < s.size()) parts.emplace_back(s.substr(pos));
    return parts;
}

}  // namespace orbo::core
