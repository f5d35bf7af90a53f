// ObjectListeners: the listeners a display object (or the Runtime) holds by event name for code
// that addresses the platform by name: operations, or tables whose member named after the event
// is called. One list per event name, in the order added, without duplicates. A list may carry a
// detach action: what its event source set up for it (an engine touch listener, a sprite listener)
// and undoes when the list empties or the holder goes.
// ObjectEventSources: for an event name, how to set up delivery for a holder when its first
// listener of that name arrives; names without a source are delivered only by dispatch.
// Engine thread only; listeners may add and remove listeners while they run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display/MethodTable.h"
#include "engine/value/Value.h"

namespace engine {

class DisplayObject;

class ObjectListeners {
public:
    ~ObjectListeners() { clear(); }

    // The listeners of that event, or null when there are none.
    const std::vector<Value>* of(std::string_view name) const {
        const Entry* e = entry(name);
        return e && !e->listeners.empty() ? &e->listeners : nullptr;
    }
    // Adds the listener; false when it was there already. `attach` is called when this is the
    // first listener of the name, and what it returns is run when the last one goes.
    bool add(std::string_view name, const Value& listener, const std::function<std::function<void()>()>& attach = {});
    // Removes the listener; false when it was not there.
    bool remove(std::string_view name, const Value& listener);
    // Drops every listener, running the detach actions.
    void clear();
    bool empty() const;

private:
    struct Entry {
        std::string name;
        std::vector<Value> listeners;
        std::function<void()> detach;
    };
    const Entry* entry(std::string_view name) const;
    std::vector<Entry> entries_;
};

// How delivery of one event is set up for an object: returns the action that undoes it.
using ObjectEventAttach = std::function<std::function<void()>(const std::shared_ptr<DisplayObject>&)>;

class ObjectEventSources {
public:
    void add(std::string name, ObjectEventAttach attach) { sources_[std::move(name)] = std::move(attach); }
    const ObjectEventAttach* find(std::string_view name) const {
        auto it = sources_.find(name);
        return it == sources_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, ObjectEventAttach, TextHash, std::equal_to<>> sources_;
};

}  // namespace engine
