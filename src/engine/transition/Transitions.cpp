#include "engine/transition/Transitions.h"

#include <stdexcept>

namespace engine {

Transitions::~Transitions() {
    // A running record may be held by a handle in its object's fields while its callbacks hold
    // the object: let go of both, so that nothing keeps the other alive after the engine.
    for (auto& t : running_) finish(*t);
}

static double numericProperty(const DisplayObject& object, const std::string& name) {
    const Value v = object.get(name);
    if (!v.isNumber())
        throw std::invalid_argument("transition: the " + std::string(object.typeName()) + " has no number '" + name +
                                    "' to move");
    return v.asNumber();
}

TransitionHandle Transitions::start(const ObjectRef& object, TransitionDef def, bool isFrom) {
    if (!object) return nullptr;
    auto t = std::make_shared<TransitionRecord>();
    t->tracks.reserve(def.targets.size());
    for (auto& [name, value] : def.targets) {
        const double now = numericProperty(*object, name);
        t->tracks.push_back({name, isFrom ? value : now, isFrom ? now : value});
    }
    if (isFrom)
        for (const auto& track : t->tracks) object->set(track.name, track.from);
    t->target = object;
    t->time = def.time < 0 ? 0 : def.time;
    t->startMs = clock_.nowMs() + (def.delay > 0 ? def.delay : 0);
    t->easing = def.easing ? std::move(def.easing) : Easing(easeLinear);
    t->onStart = std::move(def.onStart);
    t->onComplete = std::move(def.onComplete);
    t->fromValuesKnown = isFrom;
    t->fresh = updating_;
    running_.push_back(t);
    return t;
}

TransitionHandle Transitions::to(const ObjectRef& object, TransitionDef def) { return start(object, std::move(def), false); }
TransitionHandle Transitions::from(const ObjectRef& object, TransitionDef def) { return start(object, std::move(def), true); }

void Transitions::finish(TransitionRecord& t) {
    t.done = true;
    // The object may hold the handle in a field and the callbacks may hold either: let go of
    // both so that nothing keeps the other alive.
    t.target.reset();
    t.onStart = nullptr;
    t.onComplete = nullptr;
}

bool Transitions::cancel(const TransitionHandle& t) {
    if (!t || t->done) return false;
    finish(*t);
    return true;
}

bool Transitions::pause(const TransitionHandle& t) {
    if (!t || t->done || t->paused) return false;
    t->paused = true;
    t->pausedAtMs = clock_.nowMs();
    return true;
}

bool Transitions::resume(const TransitionHandle& t) {
    if (!t || t->done || !t->paused) return false;
    t->paused = false;
    t->startMs += clock_.nowMs() - t->pausedAtMs;
    return true;
}

// Applies op to every transition of the object (all of them for null); counts those it changed.
template <class Op>
size_t Transitions::forObject(const DisplayObject* object, Op op) {
    size_t n = 0;
    for (const auto& t : running_)
        if (!t->done && (!object || t->target.get() == object)) n += op(t) ? 1 : 0;
    return n;
}

size_t Transitions::cancel(const DisplayObject& object) {
    return forObject(&object, [this](const TransitionHandle& t) { return cancel(t); });
}
size_t Transitions::cancelAll() {
    return forObject(nullptr, [this](const TransitionHandle& t) { return cancel(t); });
}
size_t Transitions::pause(const DisplayObject& object) {
    return forObject(&object, [this](const TransitionHandle& t) { return pause(t); });
}
size_t Transitions::pauseAll() {
    return forObject(nullptr, [this](const TransitionHandle& t) { return pause(t); });
}
size_t Transitions::resume(const DisplayObject& object) {
    return forObject(&object, [this](const TransitionHandle& t) { return resume(t); });
}
size_t Transitions::resumeAll() {
    return forObject(nullptr, [this](const TransitionHandle& t) { return resume(t); });
}

void Transitions::update() {
    if (updating_) return;  // called again from a callback: the running update covers it
    const double now = clock_.nowMs();
    updating_ = true;
    // Ended transitions are dropped even when a callback throws out of the loop.
    struct Sweep {
        Transitions& self;
        ~Sweep() {
            self.updating_ = false;
            std::erase_if(self.running_, [](const TransitionHandle& t) { return t->done; });
        }
    } sweep{*this};
    for (auto& t : running_) t->fresh = false;
    // By index: callbacks may append to the list; those entries are fresh and wait a frame.
    for (size_t i = 0; i < running_.size(); ++i) {
        const TransitionHandle t = running_[i];
        if (t->done || t->fresh) continue;
        if (!t->target->isLive()) {  // removed from the display: end without a word
            finish(*t);
            continue;
        }
        if (t->paused) continue;
        if (now < t->startMs) continue;
        const ObjectRef object = t->target;
        if (!t->started) {
            t->started = true;
            if (!t->fromValuesKnown)
                for (auto& track : t->tracks) track.from = object->get(track.name).asNumber(track.to);
            if (t->onStart) {
                auto fn = t->onStart;
                fn(object);
                if (t->done || t->paused || !object->isLive()) continue;
            }
        }
        const double p = t->time > 0 ? (now - t->startMs) / t->time : 1;
        if (p >= 1) {
            for (const auto& track : t->tracks) object->set(track.name, track.to);
            auto complete = std::move(t->onComplete);
            finish(*t);
            if (complete) complete(object);
            continue;
        }
        const double f = t->easing(p);
        for (const auto& track : t->tracks) object->set(track.name, track.from + (track.to - track.from) * f);
    }
}

size_t Transitions::active() const {
    size_t n = 0;
    for (const auto& t : running_) n += t->done ? 0 : 1;
    return n;
}

}  // namespace engine
