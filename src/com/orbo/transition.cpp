// com.orbo.transition: replaces `to`, `from` and `cancel` of the engine's `transition` namespace
// with forms that accept lists, and adds `removeOnComplete` and `timeline`.
#include <deque>
#include <functional>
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

// A single target goes straight to the engine and its handle comes back. A list starts one
// transition per element with the same parameter record and returns nil, as there is no single
// handle.
Value start(Framework& fw, const Value& target, const Value& params, bool isFrom, bool withOnStart) {
    const char* name = isFrom ? "transition.from" : "transition.to";
    if (!isPlainList(target)) return engine::startTransition(fw.engine(), target, params, isFrom, withOnStart, name);
    if (!params.isTable()) throw Error(std::string(name) + ": expects a table of parameters, got a " + params.typeName());
    const TableRef& list = target.asTable();
    const TableRef& record = params.asTable();
    const bool targetSelf = record->get("targetSelf").truthy();
    // Stops at the first nil, so elements after a gap are not started.
    for (size_t i = 1; !list->at(i).isNil(); ++i) {
        const Value element = list->at(i);
        if (targetSelf) record->set("onComplete", element);
        // From the second element on, the completion is cleared, so a list of three doesn't report
        // it three times. This writes to the caller's own record, which stays without `onComplete`
        // afterwards.
        if (i > 1) record->set("onComplete", Value());
        engine::startTransition(fw.engine(), element, params, isFrom, withOnStart, name);
    }
    return {};
}

// The sequencing every timeline shares: the steps left and the completion of the step now
// running. A step, when taken off the list, starts its transition ending in the run's advance,
// leaves its own completion in `pending` and returns the handle value kept in the target's
// `transition` field. Whatever holds the advance owns the run: the by-name advance action (one
// per run, linked here weakly, as the step records hold it) or a typed step's callback.
class TimelineRun : public std::enable_shared_from_this<TimelineRun> {
public:
    using Step = std::function<Value(TimelineRun& run, std::function<void()>& pending)>;

    explicit TimelineRun(Value target) : target_(std::move(target)) {}

    void add(Step step) { steps_.push_back(std::move(step)); }

    // Finishes the previous step and starts the next. With steps A and B, the first call starts A,
    // the second runs A's completion and starts B, and the third runs B's completion and finds no
    // step left.
    void next() {
        if (pending_) {
            // Moved out and cleared before the call, so a completion that leads back into next()
            // can't run twice.
            const std::function<void()> done = std::move(pending_);
            pending_ = nullptr;
            done();
        }
        if (steps_.empty()) return;
        const Step step = std::move(steps_.front());
        // Removed before it runs, so a nested advance takes the following step and not this one
        // again.
        steps_.pop_front();
        const Value handle = step(*this, pending_);
        setField(target_, "transition", handle);
    }

    const Value& target() const { return target_; }

    // The advance as an action for parameter records.
    Value advanceAction() {
        // Returns the same action while something still holds it, so the steps share one function.
        if (auto action = action_.lock()) return Value(action);
        auto action = engine::makeFunction(
            [run = shared_from_this()](Args) {
                run->next();
                return Value();
            },
            "transition.timeline.advance");
        // Kept weakly because the action holds the run strongly; a strong link back would form a
        // cycle and neither would be freed.
        action_ = action;
        return Value(action);
    }
    // The advance as a typed transition's completion.
    std::function<void(const engine::ObjectRef&)> advanceCallback() {
        // The callback shares ownership of the run, so the remaining steps live as long as it
        // does.
        return [run = shared_from_this()](const engine::ObjectRef&) { run->next(); };
    }

private:
    Value target_;
    std::deque<Step> steps_;
    std::function<void()> pending_;
    std::weak_ptr<engine::Function> action_;
};

}  // namespace

// The engine's form of a definition: the properties in a fixed order, then the named fields.
engine::TransitionDef engineDefinition(TransitionDef def) {
    engine::TransitionDef e;
    const std::pair<const char*, const std::optional<double>*> properties[] = {
        {"x", &def.x},         {"y", &def.y},         {"xScale", &def.xScale}, {"yScale", &def.yScale},
        {"alpha", &def.alpha}, {"rotation", &def.rotation}, {"width", &def.width},   {"height", &def.height}};
    // Tests whether a value is present, not whether it is nonzero: an alpha of 0 becomes a target,
    // while an unset x is left out.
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

// A null object gives a null handle instead of an error, so callers must be ready for one.
engine::TransitionHandle transitionTo(Framework& fw, const engine::ObjectRef& object, TransitionDef def) {
    if (!object) return nullptr;
    return fw.engine().transitions().to(object, engineDefinition(std::move(def)));
}
engine::TransitionHandle transitionFrom(Framework& fw, const engine::ObjectRef& object, TransitionDef def) {
    if (!object) return nullptr;
    return fw.engine().transitions().from(object, engineDefinition(std::move(def)));
}

// Display objects also appear as tables and are ruled out by toObject. An empty table isn't a
// plain list either, since its first position is nil, and is handled as a single value.
bool isPlainList(const Value& v) { return v.isTable() && !engine::toObject(v) && !v.asTable()->at(1).isNil(); }

Value transitionTo(Framework& fw, const Value& target, const Value& params) {
    return start(fw, target, params, false, true);
}
Value transitionFrom(Framework& fw, const Value& target, const Value& params) {
    return start(fw, target, params, true, true);
}

// Calls itself for each element, so lists within lists are cancelled too. Nil returns at once and
// never reaches the engine.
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
    // Looked up at each call, so a `remove` installed in the display namespace later is used.
    // Without one, the object removes itself, and a value that isn't an object is ignored.
    const Value remove = fw.engineNamespace("display")->get("remove");
    if (remove.isFunction()) {
        remove.asFunction()->call({object});
        return;
    }
    if (auto o = engine::toObject(object)) o->removeSelf();
}

// Builds the whole queue before starting, so a bad step throws before an earlier one has run. Step
// records are shared with the caller, not copied, and are changed as the run proceeds.
void timeline(Framework& fw, const Value& target, const Value& steps) {
    if (!steps.isTable())
        throw Error(std::string("transition.timeline: expects a list of steps, got a ") + steps.typeName());
    auto run = std::make_shared<TimelineRun>(target);
    const TableRef& list = steps.asTable();
    for (size_t i = 1; i <= list->length(); ++i) {
        const Value step = list->at(i);
        if (!step.isTable())
            throw Error("transition.timeline: step " + std::to_string(i) + " is a " + step.typeName() +
                        ", not a table of transition parameters");
        run->add([&fw, record = step.asTable()](TimelineRun& r, std::function<void()>& pending) {
            // The step's own completion must be read before the next statement puts the advance
            // action in its place. It waits in `pending` until that action fires.
            if (const Value done = record->get("onComplete"); done.truthy())
                pending = [done, target = r.target()] { engine::callListener(done, "onComplete", {target}); };
            record->set("onComplete", r.advanceAction());
            engine::callListener(record->get("onStart"), "onStart", {});
            // The step's onStart has just been called; the platform is not asked to call it again.
            return start(fw, r.target(), Value(record), false, false);
        });
    }
    // A nil target still has its steps checked, but nothing is started.
    if (target.isNil()) return;
    run->next();
}

// The typed form of the same sequence: a null target returns before the run is built, and later
// steps are started from the advance callback.
void timeline(Framework& fw, const engine::ObjectRef& target, std::vector<TransitionDef> steps) {
    if (!target) return;
    auto run = std::make_shared<TimelineRun>(Value(target));
    for (TransitionDef& def : steps)
        run->add([&fw, target, def = std::move(def)](TimelineRun& r, std::function<void()>& pending) mutable {
            // Saved before onComplete is replaced by the advance, or the step's own completion
            // would be lost.
            if (def.onComplete) pending = [done = std::move(def.onComplete), target] { done(target); };
            def.onComplete = r.advanceCallback();
            if (const auto onStart = std::move(def.onStart)) onStart(target);
            // Cleared because onStart has been called above, and a moved-from function has no
            // specified state.
            def.onStart = nullptr;
            return Value(engine::transitionValue(transitionTo(fw, target, std::move(def))));
        });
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
    // Returns nothing to the script; the running step's handle is found in the target's
    // `transition` field.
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
