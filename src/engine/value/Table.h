// Table: a reference-counted map from values to values with an ordered list part counted from 1
// and a hash part kept in insertion order, so iteration (and every run) is reproducible.
// Setting a key to nil removes it. Removal keeps the storage, so a table that is filled and
// stripped again (an event record) does not allocate once it has reached its size.
// A table may carry a Behaviour: hooks that answer reads of missing keys, intercept writes,
// give a text form or make the table callable (constants, frozen tables, handles).
#pragma once

#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/value/Function.h"
#include "engine/value/Value.h"

namespace engine {

class Table : public std::enable_shared_from_this<Table> {
public:
    struct Behaviour {
        // Called for a read of a key the table does not hold.
        std::function<Value(Table&, const Value& key)> index;
        // Called for every write through assign(); returns true when it handled the write.
        std::function<bool(Table&, const Value& key, const Value& value)> newIndex;
        std::function<std::string(const Table&)> toText;
        std::function<Value(Table&, Args)> call;
    };

    static TableRef make() { return std::make_shared<Table>(); }
    static TableRef make(std::initializer_list<std::pair<Value, Value>> pairs);
    static TableRef list(std::initializer_list<Value> items);

    // Raw access: no behaviour is consulted.
    Value get(const Value& key) const;
    Value get(std::string_view key) const;
    Value get(const char* key) const { return get(std::string_view(key)); }
    Value get(const std::string& key) const { return get(std::string_view(key)); }
    void set(const Value& key, Value value);
    bool has(const Value& key) const { return !get(key).isNil(); }
    // The stored value of a text key without copying it, or null. Valid until the table changes.
    const Value* find(std::string_view key) const;

    // Access through the behaviour, when there is one.
    Value index(const Value& key);
    void assign(const Value& key, Value value);
    Value callWith(Args args);

    // List part.
    size_t length() const { return list_.size(); }
    Value at(size_t i) const { return i >= 1 && i <= list_.size() ? list_[i - 1] : Value(); }
    void append(Value v);
    void insertAt(size_t pos, Value v);  // 1 <= pos <= length + 1
    Value removeAt(size_t pos);          // shifts later items down; nil when out of range
    const std::vector<Value>& items() const { return list_; }

    // All pairs: the list part 1..n first, then the hash part in insertion order.
    template <class F>
    void forEach(F&& f) const {
        for (size_t i = 0; i < list_.size(); ++i)
            if (!list_[i].isNil()) f(Value(static_cast<double>(i + 1)), list_[i]);
        for (const auto& e : hash_) f(e.first, e.second);
    }
    std::vector<std::pair<Value, Value>> pairs() const;
    size_t hashSize() const { return hash_.size(); }
    bool empty() const { return list_.empty() && hash_.empty(); }

    // Room for that many text keys, so a record filled before every send allocates only once.
    void reserve(size_t hashCapacity) { hash_.reserve(hashCapacity); }

    // Removes every key except those listed (kept keys keep their order).
    void keepOnly(std::initializer_list<std::string_view> keys);
    void clear();

    std::string toText() const;

    std::shared_ptr<Behaviour> behaviour;

    // The engine object a table stands for (a timer, an audio channel, the display object behind
    // a handle), so engine operations accept the table in its place.
    template <class T>
    void setNative(std::shared_ptr<T> p) {
        native_ = std::move(p);
        nativeType_ = &typeid(T);
    }
    template <class T>
    std::shared_ptr<T> native() const {
        return nativeType_ && *nativeType_ == typeid(T) ? std::static_pointer_cast<T>(native_) : nullptr;
    }
    const std::shared_ptr<void>& nativeAny() const { return native_; }

private:
    static bool isListIndex(const Value& key, size_t& index);
    long findHash(const Value& key) const;
    long findHash(std::string_view key) const;
    void reindex();
    void migrateFromHash();

    std::vector<Value> list_;
    std::vector<std::pair<Value, Value>> hash_;
    std::shared_ptr<void> native_;
    const std::type_info* nativeType_ = nullptr;
    std::unique_ptr<std::unordered_map<Value, size_t, ValueHash, ValueEq>> indexMap_;
};

}  // namespace engine
