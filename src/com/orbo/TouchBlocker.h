// TouchBlocker: the dispatcher's touch-blocking operations for modal overlays. `killTouch` is a
// touch listener that swallows every touch except those on the on-screen bounds (edges included)
// of an allowed object; `killTouches` puts a transparent rectangle over the whole visible screen,
// in front of everything, with `killTouch` as its listener; `allowTouches` takes it away again;
// `allowTouchFrom` adds objects to the allowed list. Entries of the allowed list that are no
// longer live display objects are dropped by the next touch that is swallowed.
// Owned by the framework (made with com.orbo.dispatcher); game thread; callable from listeners.
#pragma once

#include <vector>

#include "com/orbo/Framework.h"

namespace orbo {

class TouchBlocker {
public:
    explicit TouchBlocker(Framework& fw);

    // The touch event table's x and y: true when the touch is swallowed.
    bool killTouch(const Value& event);
    void killTouches();
    void allowTouches();
    void allowTouchFrom(Args objects);

    // `killTouch` as one operation, so it can be removed as the listener it was added as.
    const Value& killTouchOperation() const { return killTouchOp_; }
    const std::vector<Value>& allowed() const { return allowed_; }
    const engine::ObjectRef& blocker() const { return blocker_; }

private:
    Framework& fw_;
    Value killTouchOp_;
    engine::ObjectRef blocker_;
    std::vector<Value> allowed_;
};

TouchBlocker& touchBlocker(Framework& fw);

}  // namespace orbo
