/*
 * Blocks touches for a modal overlay with an invisible rectangle whose listener decides, touch by
 * touch, what passes. killTouches must come before allowTouchFrom, since it empties the allowed
 * list; allowTouches ends the blocking and empties the list again. One stored listener operation
 * serves both adding and removing.
 */
#include "com/orbo/TouchBlocker.h"

#include <algorithm>

#include "com/orbo/Access.h"
#include "com/orbo/Orbo.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"

namespace orbo {

TouchBlocker::TouchBlocker(Framework& fw) : fw_(fw) {
    // The operation holds a bare pointer to this object, so the object must stay at its address
    // while a listener may call it.
    TouchBlocker* self = this;
    killTouchOp_ = op([self](Args a) { return Value(self->killTouch(engine::arg(a, 0))); }, "dispatcher.killTouch");
}

bool TouchBlocker::killTouch(const Value& event) {
    const double x = getField(event, "x").asNumber(0), y = getField(event, "y").asNumber(0);
    std::vector<Value> dead;
    for (const Value& entry : allowed_) {
        const engine::ObjectRef o = engine::toObject(entry);
        if (!o || !o->isLive()) {
            // Dead entries are erased after the loop, since erasing here would invalidate its
            // iterators; an object allowed twice is noted twice, so both entries go.
            dead.push_back(entry);
            continue;
        }
        if (o->contentBounds().contains(x, y)) return false;
    }
    for (const Value& d : dead)
        if (auto it = std::find(allowed_.begin(), allowed_.end(), d); it != allowed_.end()) allowed_.erase(it);
    return true;
}

namespace {

// The visible screen (the framework's metrics when they are there, else the engine's letterbox).
engine::Bounds visibleScreen(Framework& fw) {
    const engine::ContentArea& area = fw.engine().content();
    engine::Bounds b{area.screenOriginX, area.screenOriginY, area.screenOriginX + area.visibleWidth(),
                     area.screenOriginY + area.visibleHeight()};
    if (auto orbo = orboTable(fw)) {
        const Value left = orbo->get("screenLeft"), top = orbo->get("screenTop");
        const Value w = orbo->get("screenWidth"), h = orbo->get("screenHeight");
        // Left -20 and width 360 give the edges -20 and 340; unless all four fields are numbers,
        // the engine's values stay.
        if (left.isNumber() && top.isNumber() && w.isNumber() && h.isNumber())
            b = {left.asNumber(), top.asNumber(), left.asNumber() + w.asNumber(), top.asNumber() + h.asNumber()};
    }
    return b;
}

}  // namespace

void TouchBlocker::killTouches() {
    if (!blocker_) {
        const engine::Bounds b = visibleScreen(fw_);
        auto rect = fw_.engine().display().newRect(b.xMin, b.yMin, b.width(), b.height());
        rect->setAnchorX(0);
        rect->setAnchorY(0);
        rect->setFillColor({0, 0, 0, 0});
        rect->setHitTestable(true);
        rect->setKeyFocusable(false);  // swallows touches; nothing for a key to press
        blocker_ = rect;
        callField(Value(blocker_), "addEventListener", {Value(blocker_), "touch", killTouchOp_});
    }
    // Runs on repeated calls too, so an existing blocker rises above objects added since.
    blocker_->toFront();
    allowed_.clear();
}

void TouchBlocker::allowTouches() {
    if (blocker_) {
        const Value b(blocker_);
        callField(b, "removeEventListener", {b, "touch", killTouchOp_});
        blocker_->removeSelf();
        // Letting go of the rectangle makes the next killTouches build and measure a new one.
        blocker_.reset();
    }
    allowed_.clear();
}

void TouchBlocker::allowTouchFrom(Args objects) {
    for (const Value& o : objects) allowed_.push_back(o);
}

TouchBlocker& touchBlocker(Framework& fw) { return fw.loaded<TouchBlocker>("com.orbo.dispatcher"); }

}  // namespace orbo
