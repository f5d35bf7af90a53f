// MethodTable: operations that display objects answer by name after their typed properties and
// their own fields (`obj:insert(...)`, `obj:addEventListener(...)`). Tables form a chain: a lookup
// that misses in one table goes on to its parent, so a layer of methods (the framework's
// decoration) can sit on top of the platform's own without copying it.
// Shared by every object that uses it (std::shared_ptr); lookups allocate nothing. Filled once,
// when the by-name layer is bound; engine thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/value/Value.h"

namespace engine {

// Hashes text keys so that maps keyed by std::string can be searched with a std::string_view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

class MethodTable {
public:
    explicit MethodTable(std::shared_ptr<const MethodTable> parent = nullptr, std::string label = {})
        : parent_(std::move(parent)), label_(std::move(label)) {}

    void set(std::string name, Value method) { methods_[std::move(name)] = std::move(method); }
    // This table's own entry, or null.
    const Value* own(std::string_view name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }
    // The entry here or in a parent, or null.
    const Value* find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->parent_.get())
            if (const Value* v = t->own(name)) return v;
        return nullptr;
    }
    const std::shared_ptr<const MethodTable>& parent() const { return parent_; }
    // Whether this table or a parent carries the label (how a layer recognises itself).
    bool hasLayer(std::string_view label) const {
        for (const MethodTable* t = this; t; t = t->parent_.get())
            if (t->label_ == label) return true;
        return false;
    }
    const std::string& label() const { return label_; }

private:
    std::unordered_map<std::string, Value, TextHash, std::equal_to<>> methods_;
    std::shared_ptr<const MethodTable> parent_;
    std::string label_;
};

using MethodTableRef = std::shared_ptr<const MethodTable>;

}  // namespace engine
