/*
 * Keeps one listener list per event name and ties delivery to it: the first listener runs the
 * attach action, and removing the last runs the detach action that attach returned. Both actions
 * may call back into the same object, so no iterator or reference into the entries is used after
 * them.
 */
#include "engine/display/ObjectListeners.h"

#include <algorithm>

namespace engine {

const ObjectListeners::Entry* ObjectListeners::entry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool ObjectListeners::add(std::string_view name, const Value& listener,
                          const std::function<std::function<void()>()>& attach) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        entries_.push_back({std::string(name), {}, {}});
        it = entries_.end() - 1;
    }
    auto& list = it->listeners;
    if (std::find(list.begin(), list.end(), listener) != list.end()) return false;
    list.push_back(listener);
    // Emptied entries stay in the vector, so a name that lost its last listener reaches size 1
    // again here and is attached anew.
    if (list.size() == 1 && attach) {
        // The attach action may add listeners itself; look the entry up again afterwards.
        auto detach = attach();
        for (auto& e : entries_)
            if (e.name == name) e.detach = std::move(detach);
    }
    return true;
}

bool ObjectListeners::remove(std::string_view name, const Value& listener) {
    for (auto& e : entries_) {
        if (e.name != name) continue;
        auto it = std::find(e.listeners.begin(), e.listeners.end(), listener);
        if (it == e.listeners.end()) return false;
        e.listeners.erase(it);
        if (e.listeners.empty() && e.detach) {
            // Moved to a local before the call, since the action may change the entries and
            // invalidate e.
            auto detach = std::move(e.detach);
            e.detach = nullptr;
            detach();
        }
        return true;
    }
    return false;
}

void ObjectListeners::clear() {
    // The entries leave the member first, so an action that calls back finds no listeners and
    // cannot disturb this loop.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries)
        if (e.detach) e.detach();
}

bool ObjectListeners::empty() const {
    for (const auto& e : entries_)
        if (!e.listeners.empty()) return false;
    return true;
}

}  // namespace engine
