// How the engine's operations addressed by name recognise a display object and its fields: a
// display object is either the object itself as a Value, or a handle table that stands for it
// (its native<DisplayObject> is set). Pure helpers; safe anywhere.
#pragma once

#include <string_view>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/value/Table.h"

namespace engine {

// The display object a value stands for, or null.
inline ObjectRef toObject(const Value& v) {
    if (v.isObject()) return v.asObject();
    if (v.isTable()) return v.asTable()->native<DisplayObject>();
    return nullptr;
}

// The group a value stands for, or null (also for a display object that is no group).
inline GroupRef toGroup(const Value& v) {
    ObjectRef o = toObject(v);
    return o && o->isGroup() ? std::static_pointer_cast<Group>(o) : nullptr;
}

// A named field of a table (read through its behaviour) or of a display object (its properties,
// then its field table); nil for anything else.
inline Value fieldOf(const Value& holder, std::string_view name) {
    if (holder.isTable()) return holder.asTable()->index(Value(name));
    if (holder.isObject()) return holder.asObject()->get(name);
    return {};
}

}  // namespace engine
