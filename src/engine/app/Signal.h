// Signal: an ordered list of listeners for one kind of engine event. Listeners may be added or
// removed while an emission runs: a listener added during an emission is first called by the
// next one, and one removed during it is not called again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class Event>
class Signal {
public:
    using Listener = std::function<void(const Event&)>;

    ListenerId add(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void remove(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;  // swept after the running emission
        if (depth_ == 0) sweep();
    }
    void clear() {
        for (auto& l : listeners_) l.id = 0;
        if (depth_ == 0) sweep();
    }
    void emit(const Event& e) {
        // Restores the depth even when a listener throws, so later removals are still swept.
        struct Depth {
            Signal& s;
            ~Depth() {
                if (--s.depth_ == 0) s.sweep();
            }
        } depth{*this};
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].id == 0) continue;
            auto fn = listeners_[i].fn;  // the listener may remove itself while running
            fn(e);
        }
    }
    size_t size() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.id != 0;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    void sweep() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
