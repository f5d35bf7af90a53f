/*
 * Holds touches and keys in one queue, so they keep their relative order until dispatchQueued
 * hands them to deliver. There admitTouch filters touches, starts_ supplies the point where each
 * began, and listeners are tried in turn. Focus is kept in weak pointers, so it does not keep an
 * object alive.
 */
#include "engine/input/Input.h"

#include "engine/display/Display.h"
#include "engine/input/KeyNames.h"

namespace engine {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
        case TouchPhase::FocusLost: return "focusLost";
    }
    return "";
}

// Compares against touchPhaseName, so the spellings live in one place; a new phase must also join
// this list to be found.
std::optional<TouchPhase> touchPhaseOf(std::string_view name) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled, TouchPhase::FocusLost})
        if (name == touchPhaseName(p)) return p;
    return std::nullopt;
}

namespace {

// Adds the hit objects with listeners below `o` to `out`, front to back; true when `o` is hit.
bool collectHits(const ObjectRef& o, const Affine& parentToContent, Point p, std::vector<ObjectRef>& out) {
    if (!o->isHitTestable() && (!o->isVisible() || o->alpha() <= 0)) return false;
    const Affine m = parentToContent * o->localTransform();
    bool hit = false;
    if (o->isGroup()) {
        const auto& g = static_cast<const Group&>(*o);
        const Affine inner = g.anchorChildren() ? m * g.childTransform() : m;
        const auto& kids = g.children();
        // The last child is in front, so the walk runs backwards. The call stands left of "|| hit"
        // on purpose: the other way round, the first hit would stop the siblings behind from being
        // collected.
        for (size_t i = kids.size(); i-- > 0;) hit = collectHits(kids[i], inner, p, out) || hit;
    } else {
        hit = o->hitTestLocal(m.inverse().apply(p));
    }
    // A group is hit only through its children, which are already in the list by now. The result
    // counts hits without listeners too, so a plain child still makes its group a target.
    if (hit && o->hasTouchListeners()) out.push_back(o);
    return hit;
}

}  // namespace

void Input::touch(TouchPhase phase, double x, double y, int id) {
    Queued q;
    q.phase = phase;
    q.x = x;
    q.y = y;
    q.id = id;
    queue_.push_back(q);
}

void Input::key(bool down, const std::string& keyName) { key(down, keyName, nativeKeyCode(keyName)); }

void Input::key(bool down, const std::string& keyName, int nativeKeyCode) {
    Queued q;
    q.isKey = true;
    q.key.down = down;
    q.key.keyName = keyName;
    q.key.nativeKeyCode = nativeKeyCode;
    queue_.push_back(q);
}

void Input::dispatchQueued() {
    // Only what was queued before this frame: events queued by listeners wait for the next one.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // Taken off the queue before delivery, so listeners can queue more or even dispatch again
        // without disturbing this entry.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        if (observer_) observer_(q);
        deliver(q);
    }
}

void Input::setFocus(const ObjectRef& object, std::optional<int> id) {
    if (id) {
        if (object) focusById_[*id] = object;
        else focusById_.erase(*id);
    } else if (object) {
        focusAll_ = object;
    } else {
        focusAll_.reset();
        focusById_.clear();
    }
}

// An expired or no longer live holder of the id's own focus falls through to the every-touch
// focus.
ObjectRef Input::focus(int id) const {
    if (auto it = focusById_.find(id); it != focusById_.end())
        if (auto o = it->second.lock(); o && o->isLive()) return o;
    if (auto o = focusAll_.lock(); o && o->isLive()) return o;
    return nullptr;
}

std::vector<ObjectRef> Input::hitObjects(double x, double y) const {
    std::vector<ObjectRef> out;
    const GroupRef& stage = display_.stage();
    const auto& kids = stage->children();
    const Affine root = stage->localTransform();
    for (size_t i = kids.size(); i-- > 0;) collectHits(kids[i], root, {x, y}, out);
    return out;
}

bool Input::admitTouch(const Queued& q) {
    if (multitouch_) {
        soleTouch_.reset();
        return true;
    }
    // With touch 1 under way, touch 2 is dropped. The end of touch 1 frees the slot but is itself
    // still delivered.
    if (soleTouch_ && *soleTouch_ != q.id) return false;
    if (q.phase == TouchPhase::Began) soleTouch_ = q.id;
    if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled) soleTouch_.reset();
    return true;
}

void Input::deliver(const Queued& q) {
    if (q.isKey) {
        KeyEvent ev = q.key;
        // The time is that of delivery, not of queueing.
        ev.time = clock_.nowMs();
        if (!overlayKeys_.dispatch(ev)) keys_.dispatch(ev);
        return;
    }
    if (!admitTouch(q)) return;
    TouchEvent ev;
    ev.phase = q.phase;
    ev.x = q.x;
    ev.y = q.y;
    ev.id = q.id;
    ev.time = clock_.nowMs();
    if (q.phase == TouchPhase::Began) starts_[q.id] = {q.x, q.y};
    if (auto it = starts_.find(q.id); it != starts_.end()) {
        ev.xStart = it->second.x;
        ev.yStart = it->second.y;
    } else {
        // No start is known, for example when a finger's began was dropped and its move arrives
        // after the first finger lifted; the current point stands in.
        ev.xStart = q.x;
        ev.yStart = q.y;
    }
    // Erased after the event has copied the start and before any listener can end the delivery
    // with an early return.
    if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled) starts_.erase(q.id);

    if (overlayTouch_.dispatch(ev)) return;
    // Focus is exclusive: the holder's answer is ignored and nothing behind it is tried.
    if (ObjectRef holder = focus(q.id)) {
        holder->dispatchTouch(ev);
        return;
    }
    // The list is complete before the first listener runs and holds strong references, so
    // listeners may remove objects; isLive then skips those taken off meanwhile.
    for (const ObjectRef& o : hitObjects(q.x, q.y))
        if (o->isLive() && o->dispatchTouch(ev)) return;
    if (display_.stage()->dispatchTouch(ev)) return;
    ev.target = nullptr;
    runtimeTouch_.dispatch(ev);
}

}  // namespace engine
