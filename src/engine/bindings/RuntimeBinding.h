// The platform's `Runtime`: app-wide event listeners, called Lua style with the Runtime table first:
//   Runtime.addEventListener(Runtime, name, listener) -> true when added (false: it was there)
//   Runtime.removeEventListener(Runtime, name, listener) -> true when removed
//   Runtime.dispatchEvent(Runtime, event) -> true when a listener answered truthy
// A listener is an operation called with the event, or a table whose member named after the event
// is called with (table, event). Sources: "touch" (touches no object handled; {name "touch", phase,
// x, y, xStart, yStart, id, time}; the first truthy answer handles it), "key" ({name "key", phase
// "down" or "up", keyName, nativeKeyCode, time}; a truthy answer handles it, every listener is
// called) and "enterFrame" ({name "enterFrame", time, frame}, once a frame). Other names are open:
// another binding adds its source with RuntimeEvents::addSource ("system", "notification"), or
// simply dispatches.
// The state lives in the Runtime table (native<RuntimeEvents>); it lets go of the engine when the
// table goes. Engine thread; listeners may add and remove listeners while they run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/display/ObjectListeners.h"
#include "engine/value/Table.h"

namespace engine {

class Engine;

class RuntimeEvents {
public:
    // Sets delivery of the event up when its first listener arrives; returns what undoes it.
    using Attach = std::function<std::function<void()>()>;

    ~RuntimeEvents() { listeners_.clear(); }

    void addSource(std::string name, Attach attach) { sources_[std::move(name)] = std::move(attach); }
    bool add(std::string_view name, const Value& listener);
    bool remove(std::string_view name, const Value& listener);
    bool has(std::string_view name) const { return listeners_.of(name) != nullptr; }
    // Calls the listeners of the event's name in order (for "touch" until one answers truthy).
    bool dispatch(const TableRef& event);
    // Drops every listener (and the engine hooks set up for them).
    void clear() { listeners_.clear(); }

private:
    ObjectListeners listeners_;
    std::unordered_map<std::string, Attach, TextHash, std::equal_to<>> sources_;
};

// Fills the Runtime table: its operations and its state (native<RuntimeEvents>), with the touch,
// key and frame sources of this engine.
void bindRuntime(Engine& engine, Table& runtime);

// The state behind a Runtime table, or null.
std::shared_ptr<RuntimeEvents> runtimeEvents(const Value& runtime);

}  // namespace engine
