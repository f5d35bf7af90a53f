/*
 * Stores values in a plain vector for keys 1..n and in a vector of pairs for everything else, with
 * an optional map from key to pair position once there are more than 12 pairs. Reads try the list
 * first, then findHash(). A write that extends the list pulls waiting whole-number keys over
 * through migrateFromHash(), so they join the ordered part. The map holds positions, so code that
 * erases or moves pairs has to call reindex() before the next lookup. index(), assign(),
 * callWith() and toText() ask the behaviour's hooks first; the other methods work on the raw
 * storage.
 */
#include "engine/value/Table.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Small tables are searched linearly; an index is kept once the hash part grows past this.
constexpr size_t kIndexThreshold = 12;
}  // namespace

TableRef Table::make(std::initializer_list<std::pair<Value, Value>> pairs) {
    auto t = make();
    for (const auto& [k, v] : pairs) t->set(k, v);
    return t;
}

// Nil items are skipped by append(), so later ones move up: {1, nil, 3} gives a list of length 2.
TableRef Table::list(std::initializer_list<Value> items) {
    auto t = make();
    for (const auto& v : items) t->append(v);
    return t;
}

bool Table::isListIndex(const Value& key, size_t& index) {
    if (!key.isNumber()) return false;
    double d = key.asNumber();
    // Fractions and NaN fail the floor test, and the upper bound keeps the cast to size_t in
    // range. So 3.0 gives index 3, while 2.5, 0 and the text "3" stay hash keys.
    if (d < 1 || d != std::floor(d) || d > 1e15) return false;
    index = static_cast<size_t>(d);
    return true;
}

long Table::findHash(const Value& key) const {
    if (indexMap_) {
        auto it = indexMap_->find(key);
        return it == indexMap_->end() ? -1 : static_cast<long>(it->second);
    }
    for (size_t i = 0; i < hash_.size(); ++i)
        if (hash_[i].first == key) return static_cast<long>(i);
    return -1;
}

long Table::findHash(std::string_view key) const {
    if (indexMap_) {
        auto it = indexMap_->find(key);
        return it == indexMap_->end() ? -1 : static_cast<long>(it->second);
    }
    for (size_t i = 0; i < hash_.size(); ++i)
        if (hash_[i].first == key) return static_cast<long>(i);
    return -1;
}

Value Table::get(const Value& key) const {
    size_t i;
    // A whole number past the end of the list falls through to the hash part, where sparse keys
    // live: key 10 set on an empty table is found there.
    if (isListIndex(key, i) && i <= list_.size()) return list_[i - 1];
    long h = findHash(key);
    return h < 0 ? Value() : hash_[static_cast<size_t>(h)].second;
}

Value Table::get(std::string_view key) const {
    long h = findHash(key);
    return h < 0 ? Value() : hash_[static_cast<size_t>(h)].second;
}

const Value* Table::find(std::string_view key) const {
    long h = findHash(key);
    return h < 0 ? nullptr : &hash_[static_cast<size_t>(h)].second;
}

void Table::reindex() {
    // Dropping back to 12 pairs discards the map, and findHash() returns to the linear search.
    if (hash_.size() <= kIndexThreshold) {
        indexMap_.reset();
        return;
    }
    if (!indexMap_) indexMap_ = std::make_unique<std::unordered_map<Value, size_t, ValueHash, ValueEq>>();
    indexMap_->clear();
    for (size_t i = 0; i < hash_.size(); ++i) (*indexMap_)[hash_[i].first] = i;
}

void Table::migrateFromHash() {
    // After the list grew, following whole-number keys may wait in the hash part.
    while (!hash_.empty()) {
        long h = findHash(Value(static_cast<double>(list_.size() + 1)));
        if (h < 0) break;
        list_.push_back(std::move(hash_[static_cast<size_t>(h)].second));
        // Erasing shifts every later pair down by one, so the map has to be rebuilt before the
        // next round searches it.
        hash_.erase(hash_.begin() + h);
        reindex();
    }
}

void Table::set(const Value& key, Value value) {
    if (key.isNil()) return;
    size_t i;
    if (isListIndex(key, i)) {
        if (i <= list_.size()) {
            // Clearing the last item also drops nils before it: with {a, nil, c}, setting 3 to nil
            // leaves length 1. Clearing an earlier item only leaves a hole, so the following
            // indexes keep their places.
            if (value.isNil() && i == list_.size()) {
                list_.pop_back();
                while (!list_.empty() && list_.back().isNil()) list_.pop_back();
            } else {
                list_[i - 1] = std::move(value);
            }
            return;
        }
        if (i == list_.size() + 1 && !value.isNil()) {
            // The key may already sit in the hash part, for instance after insertAt() lengthened
            // the list. Its old pair goes first so that the key does not exist in both parts.
            long h = findHash(key);
            if (h >= 0) {
                hash_.erase(hash_.begin() + h);
                reindex();
            }
            list_.push_back(std::move(value));
            // With length 2 and key 4 in the hash part, setting 3 makes the length 3, then moves 4
            // over for a length of 4.
            migrateFromHash();
            return;
        }
    }
    long h = findHash(key);
    if (h >= 0) {
        if (value.isNil()) {
            hash_.erase(hash_.begin() + h);
            if (indexMap_) reindex();
        } else {
            hash_[static_cast<size_t>(h)].second = std::move(value);
        }
        return;
    }
    if (value.isNil()) return;
    hash_.emplace_back(key, std::move(value));
    if (indexMap_)
        (*indexMap_)[hash_.back().first] = hash_.size() - 1;
    else if (hash_.size() > kIndexThreshold)
        reindex();
}

Value Table::index(const Value& key) {
    Value v = get(key);
    // A hole in the list reads as nil too, so it reaches the hook just like an absent key.
    if (v.isNil() && behaviour && behaviour->index) return behaviour->index(*this, key);
    return v;
}

void Table::assign(const Value& key, Value value) {
    if (behaviour && behaviour->newIndex && behaviour->newIndex(*this, key, value)) return;
    set(key, std::move(value));
}

Value Table::callWith(Args args) {
    if (behaviour && behaviour->call) return behaviour->call(*this, args);
    return {};
}

void Table::append(Value v) {
    if (v.isNil()) return;
    list_.push_back(std::move(v));
    migrateFromHash();
}

void Table::insertAt(size_t pos, Value v) {
    if (pos < 1) pos = 1;
    if (pos > list_.size() + 1) pos = list_.size() + 1;
    list_.insert(list_.begin() + static_cast<long>(pos - 1), std::move(v));
}

Value Table::removeAt(size_t pos) {
    if (pos < 1 || pos > list_.size()) return {};
    Value v = std::move(list_[pos - 1]);
    list_.erase(list_.begin() + static_cast<long>(pos - 1));
    return v;
}

std::vector<std::pair<Value, Value>> Table::pairs() const {
    std::vector<std::pair<Value, Value>> out;
    out.reserve(list_.size() + hash_.size());
    forEach([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
    return out;
}

void Table::keepOnly(std::initializer_list<std::string_view> keys) {
    list_.clear();
    size_t w = 0;
    for (size_t r = 0; r < hash_.size(); ++r) {
        bool keep = false;
        for (auto k : keys)
            if (hash_[r].first == k) keep = true;
        if (keep) {
            // Kept pairs slide down over dropped ones: keeping a and c of a, b, c moves c to slot
            // 1 and leaves w at 2. The test avoids moving a pair onto itself.
            if (w != r) hash_[w] = std::move(hash_[r]);
            ++w;
        }
    }
    // Shrinking by assignment keeps the capacity, so refilling does not allocate.
    while (hash_.size() > w) hash_.pop_back();
    if (indexMap_) reindex();
}

// The behaviour and the native object stay attached; only the contents go.
void Table::clear() {
    list_.clear();
    hash_.clear();
    indexMap_.reset();
}

std::string Table::toText() const {
    if (behaviour && behaviour->toText) return behaviour->toText(*this);
    char buf[64];
    std::snprintf(buf, sizeof buf, "table: %p", static_cast<const void*>(this));
    return buf;
}

}  // namespace engine
