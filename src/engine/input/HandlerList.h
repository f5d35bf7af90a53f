// HandlerList: listeners that may handle an event. Dispatch calls them in the order they were
// added until one returns true. As with Signal, a handler added during a dispatch is first called
// by the next one, and one removed during it is not called again.
#pragma once

#include <functional>
#include <vector>

#include "engine/app/Signal.h"

namespace engine {

template <class Event>
class HandlerList {
public:
    using Handler = std::function<bool(const Event&)>;

    ListenerId add(Handler fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    bool remove(ListenerId id) {
        bool found = false;
        for (auto& e : entries_)
            if (e.id == id && id != 0) {
                e.id = 0;
                found = true;
            }
        if (depth_ == 0) sweep();
        return found;
    }
    void clear() {
        for (auto& e : entries_) e.id = 0;
        if (depth_ == 0) sweep();
    }
    bool empty() const {
        for (auto& e : entries_)
            if (e.id != 0) return false;
        return true;
    }
    // True when a handler handled the event.
    bool dispatch(const Event& ev) {
        // Restores the depth even when a handler throws, so later removals are still swept.
        struct Depth {
            HandlerList& h;
            ~Depth() {
                if (--h.depth_ == 0) h.sweep();
            }
        } depth{*this};
        ++depth_;
        bool handled = false;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && !handled; ++i) {
            if (entries_[i].id == 0) continue;
            auto fn = entries_[i].fn;  // the handler may remove itself while running
            handled = fn(ev);
        }
        return handled;
    }

private:
    struct Entry {
        ListenerId id;
        Handler fn;
    };
    void sweep() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
