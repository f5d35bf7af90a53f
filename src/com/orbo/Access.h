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

// Calls the operation stored under `key` of a table or object with the given arguments.
inline engine::Value callField(const engine::Value& target, std::string_view key,
                               std::initializer_list<engine::Value> args) {
    return engine::callValue(getField(target, key), args);
}

}  // namespace orbo
