// Reading and writing a named field of whatever a value holds: a table (through its behaviour,
// so handles read and write through to their object) or a display object (its typed properties,
// then its field table). Anything else reads as nil and ignores writes.
#pragma once

#include <string_view>

#include "engine/display/DisplayObject.h"
#include "engine/value/Table.h"

namespace orbo {

inline engine::Value getField(const engine::Value& target, std::string_view key) {
    if (target.isTable()) return target.asTable()->index(engine::Value(key));
    if (target.isObject()) return target.asObject()->get(key);
    return {};
}

inline void setField(const engine::Value& target, std::string_view key, engine::Value v) {
    if (target.isTable())
        target.asTable()->assign(engine::Value(key), std::move(v));
    else if (target.isObject())
        target.asObject()->set(key, v);
}

// The arguments of an operation called method style, without the object it was called on:
// `handle:still("pow")` passes the handle first, `handle.still("pow")` does not. Drops the first
// argument when it is a table or a display object (the operations that use this take neither first).
inline engine::Args afterSelf(engine::Args args) {
    if (!args.empty() && (args[0].isTable() || args[0].isObject())) return args.subspan(1);
    return args;
}

// Calls the operation stored under `key` of a table or object with the given arguments.
inline engine::Value callField(const engine::Value& target, std::string_view key,
                               std::initializer_list<engine::Value> args) {
    return engine::callValue(getField(target, key), args);
}

}  // namespace orbo
