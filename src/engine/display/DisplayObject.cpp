/*
 * Implements what display objects share: placement, mapping to content coordinates, removal, touch
 * delivery, drawing and access by name. Setters that change position or rotation end in moved(),
 * so movedHook sees the new values already stored. Parent links are weak, so code that needs the
 * parent locks it and copes with null. Removal goes through the parent group if there is one and
 * ends in markRemoved().
 */
#include "engine/display/DisplayObject.h"

#include <string>

#include "engine/display/Group.h"
#include "engine/display/ObjectListeners.h"

namespace engine {

DisplayObject::DisplayObject() : fields_(Table::make()) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::moved() {
    if (movedHook) movedHook(*this);
}

void DisplayObject::setX(double v) {
    x_ = v;
    moved();
}
void DisplayObject::setY(double v) {
    y_ = v;
    moved();
}
void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    moved();
}
void DisplayObject::setRotation(double degrees) {
    rotation_ = degrees;
    moved();
}
// Skips moved(), so a position coming from the physics body is not reported back through
// movedHook.
void DisplayObject::setPositionFromBody(double x, double y, double rotation) {
    x_ = x;
    y_ = y;
    rotation_ = rotation;
}

// With the default anchors of 0.5, a 100 x 40 object spans -50...50 by -20...20.
Bounds DisplayObject::localBounds() const { return anchoredBox(width(), height()); }

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each step puts the parent's matrices on the left, so the innermost transform applies first.
    // A child at x = 10 in an unrotated group at x = 100 with xScale 2 lands at 100 + 2 * 10 =
    // 120.
    for (auto p = parent(); p; p = p->parent()) m = p->localTransform() * p->childTransform() * m;
    return m;
}

Bounds DisplayObject::contentBounds() const { return contentTransform().map(localBounds()); }

void DisplayObject::toFront() {
    // Inserting into the same group only reorders: the group detaches the child first and does not
    // mark it removed.
    if (auto p = parent()) p->insert(shared_from_this());
}

void DisplayObject::toBack() {
    if (auto p = parent()) p->insertAt(0, shared_from_this());
}

void DisplayObject::removeSelf() {
    if (auto p = parent()) {
        // The group unlinks the object and calls markRemoved() itself. Its list may hold the last
        // reference, so no member may be touched after this call.
        p->remove(*this);
        return;
    }
    markRemoved();
}

ObjectListeners& DisplayObject::makeValueListeners() {
    if (!listeners_) listeners_ = std::make_unique<ObjectListeners>();
    return *listeners_;
}

void DisplayObject::markRemoved() {
    if (live_ && removedHook) {
        // The hook is moved out before it runs, so a removeSelf() from inside it cannot run it
        // twice. The hook still sees isLive() as true.
        auto hook = std::move(removedHook);
        removedHook = nullptr;
        hook(*this);
    }
    live_ = false;
    touch_.clear();
    // Listeners of the object may hold references to it; dropping them breaks such cycles. The
    // (empty) storage stays: a delivery to the object may be running.
    if (listeners_) listeners_->clear();
}

bool DisplayObject::dispatchTouch(TouchEvent ev) {
    if (touch_.empty()) return false;
    // The event was taken by value, so the caller's copy keeps its own target.
    ev.target = shared_from_this();
    return touch_.dispatch(ev);
}

void DisplayObject::render(Renderer& r, const Affine& parentToPixels, double parentAlpha) const {
    // A group draws its children from drawSelf(), so returning here skips the whole subtree.
    if (!visible_ || alpha_ <= 0) return;
    const double a = parentAlpha * alpha_;
    if (a <= 0) return;
    drawSelf(r, parentToPixels * localTransform(), a);
}

Value DisplayObject::get(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    if (name == "rotation") return rotation_;
    if (name == "xScale") return xScale_;
    if (name == "yScale") return yScale_;
    if (name == "alpha") return alpha_;
    if (name == "isVisible") return visible_;
    if (name == "isHitTestable") return hitTestable_;
    if (name == "anchorX") return anchorX_;
    if (name == "anchorY") return anchorY_;
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "contentWidth") return contentWidth();
    if (name == "contentHeight") return contentHeight();
    if (name == "contentBounds") {
        const Bounds b = contentBounds();
        return Value(Table::make({{"xMin", b.xMin}, {"yMin", b.yMin}, {"xMax", b.xMax}, {"yMax", b.yMax}}));
    }
    if (name == "parent") {
        if (auto p = parent()) return Value(ObjectRef(p));
        return {};
    }
    // A field is looked up before the method table, so a field with a method's name hides that
    // method.
    if (const Value* v = fields_->find(name)) return *v;
    if (methods_)
        if (const Value* m = methods_->find(name)) return *m;
    return {};
}

// Numeric properties pass their current value to asNumber() as the fallback. Going through the
// setters keeps the alpha clamp, movedHook and subclass overrides in effect.
void DisplayObject::set(std::string_view name, const Value& v) {
    if (name == "x") return setX(v.asNumber(x_));
    if (name == "y") return setY(v.asNumber(y_));
    if (name == "rotation") return setRotation(v.asNumber(rotation_));
    if (name == "xScale") return setXScale(v.asNumber(xScale_));
    if (name == "yScale") return setYScale(v.asNumber(yScale_));
    if (name == "alpha") return setAlpha(v.asNumber(alpha_));
    if (name == "isVisible") return setVisible(v.truthy());
    if (name == "isHitTestable") return setHitTestable(v.truthy());
    if (name == "anchorX") return setAnchorX(v.asNumber(anchorX_));
    if (name == "anchorY") return setAnchorY(v.asNumber(anchorY_));
    if (name == "width") return setWidth(v.asNumber(width()));
    if (name == "height") return setHeight(v.asNumber(height()));
    // Derived and structural properties cannot be written; they are not fields either.
    if (name == "contentWidth" || name == "contentHeight" || name == "contentBounds" || name == "parent") return;
    // Unknown names become extra fields, which get() finds only when no core property has that
    // name.
    fields_->set(Value(std::string(name)), v);
}

}  // namespace engine
