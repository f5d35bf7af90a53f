// com.orbo.transition: replaces `to`, `from` and `cancel` of the engine's `transition` namespace
// with forms that accept lists, and adds `removeOnComplete` and `timeline`.
#include <deque>
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Orbo.h"
#include "com/orbo/TransitionExtension.h"
#include "engine/app/Engine.h"
#include "engine/bindings/Listener.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/bindings/TransitionBinding.h"
#include "engine/transition/Transitions.h"

namespace orbo {

namespace {

Value start(Framework& fw, const Value& target, const Value& params, bool isFrom, bool withOnStart) {
    const char* name = isFrom ? "transition.from" : "transition.to";
    if (!isPlainList(target)) return engine::startTransition(fw.engine(), target, params, isFrom, withOnStart, name);
    if (!params.isTable()) throw Error(std::string(name) + ": expects a table of parameters, got a " + params.typeName());
    const TableRef& list = target.asTable();
    const TableRef& record = params.asTable();
    const bool targetSelf = record->get("targetSelf").truthy();
    for (size_t i = 1; !list->at(i).isNil(); ++i) {
        const Value element = list->at(i);
        if (targetSelf) record->set("onComplete", element);
        if (i > 1) record->set("onComplete", Value());
        engine::startTransition(fw.engine(), element, params, isFrom, withOnStart, name);
    }
    return {};
}

// The state of one running timeline: its own copy of the step list, the completion action of the
// step now running, and a weak link to its advance action (which owns this state).
struct Timeline {
    Framework& fw;
    Value target;
    std::deque<TableRef> steps;
    Value pending;
    std::weak_ptr<engine::Function> advance;

    void next() {
        if (pending.truthy()) {
            const Value done = std::move(pending);
            pending = Value();
            engine::callListener(done, "onComplete", {target});
        }
        if (steps.empty()) return;
        TableRef step = steps.front();
        steps.pop_front();
        pending = step->get("onComplete");
        step->set("onComplete", Value(advance.lock()));
        engine::callListener(step->get("onStart"), "onStart", {});
        // The step's onStart has just been called; the platform is not asked to call it again.
        const Value handle = start(fw, target, Value(step), false, false);
        setField(target, "transition", handle);
    }
};

}  // namespace

// The engine's form of a definition: the properties in a fixed order, then the named fields.
engine::TransitionDef engineDefinition(TransitionDef def) {
    engine::TransitionDef e;
    const std::pair<const char*, const std::optional<double>*> properties[] = {
        {"x", &def.x},         {"y", &def.y},         {"xScale", &def.xScale}, {"yScale", &def.yScale},
        {"alpha", &def.alpha}, {"rotation", &def.rotation}, {"width", &def.width},   {"height", &def.height}};
    for (const auto& [name, value] : properties)
        if (*value) e.targets.emplace_back(name, **value);
    for (auto& field : def.fields) e.targets.push_back(std::move(field));
    e.time = def.time;
    e.delay = def.delay;
    e.easing = std::move(def.transition);
    e.onStart = std::move(def.onStart);
    e.onComplete = std::move(def.onComplete);
    return e;
}

engine::TransitionHandle transitionTo(Framework& fw, const engine::ObjectRef& object, TransitionDef def) {
    if (!object) return nullptr;
    return fw.engine().transitions().to(object, engineDefinition(std::move(def)));
}
engine::TransitionHandle transitionFrom(Framework& fw, const engine::ObjectRef& object, TransitionDef def) {
    if (!object) return nullptr;
    return fw.engine().transitions().from(object, engineDefinition(std::move(def)));
}

bool isPlainList(const Value& v) { return v.isTable() && !engine::toObject(v) && !v.asTable()->at(1).isNil(); }

Value transitionTo(Framework& fw, const Value& target, const Value& params) {
    return start(fw, target, params, false, true);
}
Value transitionFrom(Framework& fw, const Value& target, const Value& params) {
    return start(fw, target, params, true, true);
}

void cancelTransition(Framework& fw, const Value& what) {
    if (what.isNil()) return;
    if (!isPlainList(what)) {
        engine::controlTransitions(fw.engine(), engine::TransitionControl::Cancel, what);
        return;
    }
    const TableRef& list = what.asTable();
    for (size_t i = 1; !list->at(i).isNil(); ++i) cancelTransition(fw, list->at(i));
}

void removeOnComplete(Framework& fw, const Value& object) {
    const Value remove = fw.engineNamespace("display")->get("remove");
    if (remove.isFunction()) {
        remove.asFunction()->call({object});
        return;
    }
    if (auto o = engine::toObject(object)) o->removeSelf();
}

void timeline(Framework& fw, const Value& target, const Value& steps) {
    if (!steps.isTable())
        throw Error(std::string("transition.timeline: expects a list of steps, got a ") + steps.typeName());
    auto run = std::make_shared<Timeline>(Timeline{fw, target, {}, {}, {}});
    const TableRef& list = steps.asTable();
    for (size_t i = 1; i <= list->length(); ++i) {
        const Value step = list->at(i);
        if (!step.isTable())
            throw Error("transition.timeline: step " + std::to_string(i) + " is a " + step.typeName() +
                        ", not a table of transition parameters");
        run->steps.push_back(step.asTable());
    }
    if (target.isNil()) return;
    auto advance = engine::makeFunction(
        [run](Args) {
            run->next();
            return Value();
        },
        "transition.timeline.advance");
    run->advance = advance;
    run->next();
}

namespace modules {

engine::Value orbo_transition(Framework& fw) {
    auto ops = Table::make();
    ops->set("to", op([&fw](Args a) { return transitionTo(fw, engine::arg(a, 0), engine::arg(a, 1)); }, "transition.to"));
    ops->set("from", op([&fw](Args a) { return transitionFrom(fw, engine::arg(a, 0), engine::arg(a, 1)); },
                        "transition.from"));
    ops->set("cancel", op(
                           [&fw](Args a) {
                               cancelTransition(fw, engine::arg(a, 0));
                               return Value();
                           },
                           "transition.cancel"));
    ops->set("removeOnComplete", op(
                                     [&fw](Args a) {
                                         removeOnComplete(fw, engine::arg(a, 0));
                                         return Value();
                                     },
                                     "transition.removeOnComplete"));
    ops->set("timeline", op(
                             [&fw](Args a) {
                                 timeline(fw, engine::arg(a, 0), engine::arg(a, 1));
                                 return Value();
                             },
                             "transition.timeline"));
    return addToEngineNamespace(fw, "transition", ops);
}

}  // namespace modules

}  // namespace orbo
