/*
 * Translates dynamic values into transition definitions, runs them on the engine's Transitions and
 * wraps the resulting records in tables. startTransition resolves the target, lets definition sort
 * the parameters and starts the move; controlTransitions later finds the record or object again
 * and acts on it. easingOf turns a parameter into a curve, and the functions that bindEasing
 * installs can be passed back to it like any other function. The bound transition functions hold
 * the engine by reference, so it must outlive them.
 */
#include "engine/bindings/TransitionBinding.h"

#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/bindings/Listener.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/transition/Transitions.h"

namespace engine {

namespace {

// Returns an empty function for a value that is no listener, so such an entry is ignored rather
// than reported. The callback passes on the original target value instead of the object it
// receives, so a caller who used a handle table gets that table back. The event pointer is stored
// as it is and must stay valid, as a string literal does.
std::function<void(const ObjectRef&)> listenerCall(const Value& listener, const char* event, const Value& target) {
    if (!isListener(listener)) return {};
    return [listener, event, target](const ObjectRef&) { callListener(listener, event, {target}); };
}

// Sorts the entries by key. With {time = 300, x = 50, tag = "a", 7} the time becomes 300 and x =
// 50 the only property to move; the text and the entry without a text key are skipped. Reserved
// names are tested first, so their numbers do not become properties.
TransitionDef definition(const char* name, const Table& params, const Value& target, bool withOnStart) {
    TransitionDef d;
    params.forEach([&](const Value& k, const Value& v) {
        if (!k.isString()) return;
        const std::string& key = k.asString();
        if (key == "time")
            d.time = v.asNumber(d.time);
        else if (key == "delay")
            d.delay = v.asNumber(0);
        else if (key == "transition")
            d.easing = easingOf(v, name);
        else if (key == "onStart") {
            // The flag is tested inside the branch, so an onStart left to the caller is still
            // consumed here and cannot be taken for a property.
            if (withOnStart) d.onStart = listenerCall(v, "onStart", target);
        } else if (key == "onComplete")
            d.onComplete = listenerCall(v, "onComplete", target);
        else if (v.isNumber())
            d.targets.emplace_back(key, v.asNumber());
    });
    return d;
}

Value countOf(std::size_t n) { return Value(static_cast<double>(n)); }

}  // namespace

Easing easingOf(const Value& curve, const char* name) {
    // An empty curve stands for linear; false is accepted here as well as nil.
    if (!curve.truthy()) return {};
    if (curve.isFunction()) {
        FunctionRef f = curve.asFunction();
        return [f](double p) {
            const Value a(p);
            // The span points at the local value and is valid only during this call. If the
            // function answers with something that is no number, the elapsed fraction itself is
            // used, which is linear progress for that step.
            return (*f)(Args(&a, 1)).asNumber(p);
        };
    }
    if (curve.isString()) {
        Easing e = easingByName(curve.asString());
        // Must throw, because an empty curve would otherwise pass silently as linear.
        if (!e) throw std::invalid_argument(std::string(name) + ": no easing curve named '" + curve.asString() + "'");
        return e;
    }
    throw std::invalid_argument(std::string(name) + ": the easing curve must be an operation or a curve name, not a " +
                                curve.typeName());
}

TransitionHandle transitionOf(const Value& handle) {
    return handle.isTable() ? handle.asTable()->native<TransitionRecord>() : nullptr;
}

// Makes a new table each time, so two handles of one record are different tables, though
// transitionOf finds the same record in both.
TableRef transitionValue(TransitionHandle record) {
    if (!record) return nullptr;
    auto t = Table::make();
    t->setNative(std::move(record));
    return t;
}

Value startTransition(Engine& engine, const Value& target, const Value& params, bool isFrom, bool withOnStart,
                      const char* name) {
    if (!name) name = isFrom ? "transition.from" : "transition.to";
    // Comes before the other checks, so a nil target yields nil even when the parameters are
    // wrong.
    if (target.isNil()) return {};
    ObjectRef object = toObject(target);
    if (!object)
        throw std::invalid_argument(std::string(name) + ": the target must be a display object, not a " + target.typeName());
    if (!params.isTable())
        throw std::invalid_argument(std::string(name) + ": expects a table of parameters, got a " + params.typeName());
    // Built completely before anything starts, so an unknown curve throws without leaving a
    // transition behind.
    TransitionDef def = definition(name, *params.asTable(), target, withOnStart);
    auto& tr = engine.transitions();
    TransitionHandle h = isFrom ? tr.from(object, std::move(def)) : tr.to(object, std::move(def));
    return Value(transitionValue(std::move(h)));
}

std::size_t controlTransitions(Engine& engine, TransitionControl control, const Value& what) {
    auto& tr = engine.transitions();
    if (what.isNil()) {
        switch (control) {
            case TransitionControl::Cancel: return tr.cancelAll();
            case TransitionControl::Pause: return tr.pauseAll();
            case TransitionControl::Resume: return tr.resumeAll();
        }
    }
    // Handles and objects can both be tables, so the record is looked for first and the value is
    // tried as an object only when it carries none. A single record counts as 1 if it was changed
    // and 0 if not.
    if (auto h = transitionOf(what)) {
        switch (control) {
            case TransitionControl::Cancel: return tr.cancel(h) ? 1 : 0;
            case TransitionControl::Pause: return tr.pause(h) ? 1 : 0;
            case TransitionControl::Resume: return tr.resume(h) ? 1 : 0;
        }
    }
    if (auto object = toObject(what)) {
        switch (control) {
            // These overloads take the object and return how many of its transitions were
            // affected.
            case TransitionControl::Cancel: return tr.cancel(*object);
            case TransitionControl::Pause: return tr.pause(*object);
            case TransitionControl::Resume: return tr.resume(*object);
        }
    }
    // Indexed by the enum's value, so the order must match TransitionControl: Pause is 1 and picks
    // "transition.pause".
    static const char* const names[] = {"transition.cancel", "transition.pause", "transition.resume"};
    throw std::invalid_argument(std::string(names[static_cast<int>(control)]) +
                                ": expects a transition handle or a display object, got a " + what.typeName());
}

void bindTransition(Engine& engine, Table& ns) {
    auto fn = [](Function::Body body, const char* label) { return Value(makeFunction(std::move(body), label)); };
    for (bool isFrom : {false, true})
        ns.set(isFrom ? "from" : "to", fn(
                                           [&engine, isFrom](Args a) {
                                               return startTransition(engine, arg(a, 0), arg(a, 1), isFrom);
                                           },
                                           isFrom ? "transition.from" : "transition.to"));
    const std::pair<const char*, TransitionControl> controls[] = {
        {"cancel", TransitionControl::Cancel}, {"pause", TransitionControl::Pause}, {"resume", TransitionControl::Resume}};
    for (const auto& [key, control] : controls)
        ns.set(key, fn(
                        [&engine, control = control](Args a) { return countOf(controlTransitions(engine, control, arg(a, 0))); },
                        (std::string("transition.") + key).c_str()));
}

void bindEasing(Table& ns) {
    for (const auto& name : easingNames()) {
        // Looked up once and stored in the function, so later calls need no search by name.
        Easing curve = easingByName(name);
        ns.set(Value(name), Value(makeFunction(
                                [curve](Args a) { return Value(curve(arg(a, 0).asNumber())); }, "easing." + name)));
    }
}

}  // namespace engine
