/*
 * Keeps the app-wide listeners in one state object stored in the Runtime table and links it to the
 * engine's input and frames. Adding a listener hands the listener store the attach function of
 * that event's source, if it has one; the engine hook this installs turns engine events into
 * tables and passes them to dispatch, the same entry that scripts use. Hooks hold the state
 * weakly, while their undo functions use a raw engine pointer, so the engine must still exist when
 * listeners are dropped.
 */
#include "engine/bindings/RuntimeBinding.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/bindings/Listener.h"
#include "engine/bindings/ObjectEvents.h"
#include "engine/input/Input.h"

namespace engine {

bool RuntimeEvents::add(std::string_view name, const Value& listener) {
    // Tested before anything is stored, so a throw leaves the listeners unchanged.
    if (!isListener(listener))
        throw std::invalid_argument("Runtime:addEventListener: the listener of '" + std::string(name) +
                                    "' must be an operation or a table, got a " + listener.typeName());
    // Stays empty for a name without a source. Such a listener is still stored and is reached when
    // something dispatches an event of that name.
    std::function<std::function<void()>()> attach;
    if (auto it = sources_.find(name); it != sources_.end()) attach = it->second;
    return listeners_.add(name, listener, attach);
}

bool RuntimeEvents::remove(std::string_view name, const Value& listener) { return listeners_.remove(name, listener); }

bool RuntimeEvents::dispatch(const TableRef& event) {
    if (!event) return false;
    // Held by value, so a listener that overwrites the event's name does not disturb the delivery
    // in progress.
    const Value name = event->get("name");
    if (!name.isString()) throw std::invalid_argument("Runtime:dispatchEvent: the event needs a name");
    // The last argument makes delivery stop at the first truthy answer. It depends only on the
    // name, so a touch event dispatched by a script follows the same rule.
    return deliverToListeners(listeners_, name.asString(), event, name == "touch");
}

std::shared_ptr<RuntimeEvents> runtimeEvents(const Value& runtime) {
    return runtime.isTable() ? runtime.asTable()->native<RuntimeEvents>() : nullptr;
}

namespace {

// The returned pointer borrows the value's text, so use it only while that value lives, as the add
// and remove calls below do.
const char* textOf(const Value& v, const char* op) {
    if (!v.isString()) throw std::invalid_argument(std::string("Runtime:") + op + ": the event name must be a text, got a " + v.typeName());
    return v.asString().c_str();
}

void addSources(Engine& engine, const std::shared_ptr<RuntimeEvents>& state) {
    // The state stores the sources, so a strong reference captured in them would form a cycle. The
    // state would then never be destroyed, and its destructor, which clears the listeners, would
    // not run.
    std::weak_ptr<RuntimeEvents> weak = state;
    Engine* e = &engine;
    state->addSource("touch", [e, weak]() -> std::function<void()> {
        const ListenerId id = e->input().addRuntimeTouchListener([weak](const TouchEvent& ev) {
            // The lock keeps the state alive for the whole dispatch, even if a listener drops the
            // Runtime table. Once the state is gone the hook answers false, so the touch counts as
            // unhandled.
            auto s = weak.lock();
            return s && s->dispatch(touchEventTable(ev));
        });
        // The id ties this undo function to the one hook installed above.
        return [e, id] { e->input().removeRuntimeTouchListener(id); };
    });
    state->addSource("key", [e, weak]() -> std::function<void()> {
        const ListenerId id = e->input().addKeyListener([weak](const KeyEvent& ev) {
            auto s = weak.lock();
            // Without a state nobody can handle the key, so it is reported as unhandled.
            if (!s) return false;
            return s->dispatch(Table::make({{"name", "key"},
                                            {"phase", ev.phase()},
                                            {"keyName", ev.keyName},
                                            {"nativeKeyCode", ev.nativeKeyCode},
                                            {"time", ev.time}}));
        });
        return [e, id] { e->input().removeKeyListener(id); };
    });
    state->addSource("enterFrame", [e, weak]() -> std::function<void()> {
        const ListenerId id = e->frames().add([weak](const FrameEvent& f) {
            // Frames have no handled state, so the result of dispatch is ignored here, unlike for
            // touches and keys.
            if (auto s = weak.lock())
                s->dispatch(Table::make({{"name", "enterFrame"}, {"time", f.time}, {"frame", static_cast<double>(f.frame)}}));
        });
        return [e, id] { e->frames().remove(id); };
    });
}

}  // namespace

void bindRuntime(Engine& engine, Table& runtime) {
    auto state = std::make_shared<RuntimeEvents>();
    addSources(engine, state);
    // From here the table shares ownership; when this function returns and its local reference
    // goes, the table is what keeps the state alive.
    runtime.setNative(state);
    // The operations find the state through their first argument, so they hold no reference to it.
    auto stateOf = [](Args a, const char* op) {
        // Looked up on each call, so calling with a dot and no Runtime argument ends in the error
        // below.
        auto s = runtimeEvents(arg(a, 0));
        if (!s) throw std::invalid_argument(std::string("Runtime:") + op + ": call it on Runtime (Runtime:" + op + "(...))");
        return s;
    };
    runtime.set("addEventListener", Value(makeFunction(
                                        [stateOf](Args a) {
                                            auto s = stateOf(a, "addEventListener");
                                            return Value(s->add(textOf(arg(a, 1), "addEventListener"), arg(a, 2)));
                                        },
                                        "Runtime:addEventListener")));
    runtime.set("removeEventListener", Value(makeFunction(
                                           [stateOf](Args a) {
                                               auto s = stateOf(a, "removeEventListener");
                                               return Value(s->remove(textOf(arg(a, 1), "removeEventListener"), arg(a, 2)));
                                           },
                                           "Runtime:removeEventListener")));
    runtime.set("dispatchEvent", Value(makeFunction(
                                     [stateOf](Args a) {
                                         // This strong reference holds the state until every
                                         // listener has run.
                                         auto s = stateOf(a, "dispatchEvent");
                                         const Value& ev = arg(a, 1);
                                         if (!ev.isTable())
                                             throw std::invalid_argument(std::string("Runtime:dispatchEvent: the event must be a table, got a ") + ev.typeName());
                                         return Value(s->dispatch(ev.asTable()));
                                     },
                                     "Runtime:dispatchEvent")));
}

}  // namespace engine
