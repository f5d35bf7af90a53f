// DisplayObject: the base of everything on the display list. It holds the typed core properties
// (position in the parent's coordinates in points, rotation in degrees, scales, alpha, anchors,
// visibility), its live state, its touch listeners and a field table for the extra fields that
// the framework and the game copy onto it (`kind`, `dir`, methods installed by decoration, ...).
// Properties are also reachable by name (get/set), which is how transitions and scene
// descriptions address them; after the properties and the fields, a read by name falls back to
// the object's method table (the platform's operations by name, see MethodTable).
// Geometry: an object has a size (width x height in its own units, before scaling); its anchor
// point (anchorX, anchorY, fractions of the size, 0.5 by default) lies at its position (x, y).
// Objects are shared (std::shared_ptr): the display list and any number of handles may hold one;
// removal marks the object dead, so a stale handle can tell (isLive) instead of dangling.
// Everything here runs on the engine's thread and may be called from listeners.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Geometry.h"
#include "engine/display/MethodTable.h"
#include "engine/input/HandlerList.h"
#include "engine/input/TouchEvent.h"
#include "engine/value/Table.h"

namespace engine {

class Group;
class Renderer;
class ObjectListeners;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // A short name of the concrete kind ("group", "image", "rect", "text", "sprite", ...).
    virtual const char* typeName() const { return "object"; }
    virtual bool isGroup() const { return false; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    // Moves the object without telling an attached physics body (used by the body itself).
    void setPositionFromBody(double x, double y, double rotation);
    // A shift, in the parent's units, at which the object is drawn (and hit) away from its
    // position; x and y stay as set. Texts use it for their font's offsets.
    void setDrawShift(double dx, double dy) {
        shiftX_ = dx;
        shiftY_ = dy;
    }
    double drawShiftX() const { return shiftX_; }
    double drawShiftY() const { return shiftY_; }

    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double s) { xScale_ = s; }
    void setYScale(double s) { yScale_ = s; }
    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Hit-testable objects take touches even while invisible or fully transparent.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v) { hitTestable_ = v; }
    // Whether the keyboard's menu focus may land on the object (MenuFocus); on by default.
    bool isKeyFocusable() const { return keyFocusable_; }
    void setKeyFocusable(bool v) { keyFocusable_ = v; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    virtual void setAnchorX(double a) { anchorX_ = a; }
    virtual void setAnchorY(double a) { anchorY_ = a; }

    // Size in the object's own units. Setting it resizes a shape or an image (its content is
    // stretched); groups and texts are scaled instead. Groups measure their children.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    virtual void setWidth(double) {}
    virtual void setHeight(double) {}

    // The object's own box in its coordinates, the anchor point at the origin.
    virtual Bounds localBounds() const;
    // Own coordinates to the parent's, and to content coordinates (through every ancestor).
    Affine localTransform() const { return Affine::place(x_ + shiftX_, y_ + shiftY_, rotation_, xScale_, yScale_); }
    Affine contentTransform() const;
    // Axis-aligned bounds on the stage, in content units; a group's are those of its children.
    virtual Bounds contentBounds() const;
    double contentWidth() const { return contentBounds().width(); }
    double contentHeight() const { return contentBounds().height(); }
    Point localToContent(double x, double y) const { return contentTransform().apply(x, y); }
    Point contentToLocal(double x, double y) const { return contentTransform().inverse().apply(x, y); }

    // The parent group, or null when the object is not on the display list.
    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    void setParentLink(const std::shared_ptr<Group>& g) { parent_ = g; }
    // Drawing order among the siblings.
    void toFront();
    void toBack();

    // False once the object was removed from the display.
    bool isLive() const { return live_; }
    // Takes the object off the display list and marks it (and a group's children) removed.
    void removeSelf();
    // Marks the object removed without unlinking it (the parent does that); drops its listeners.
    virtual void markRemoved();

    // Extra fields (never null).
    Table& fields() { return *fields_; }
    const TableRef& fieldsRef() const { return fields_; }

    // Reading and writing by name: core properties first, then the field table, then (reading
    // only) the method table. `contentBounds` reads as a table {xMin, yMin, xMax, yMax}.
    // Subclasses add their own properties (text, size, frame, ...) and call the base for the rest.
    virtual Value get(std::string_view name) const;
    virtual void set(std::string_view name, const Value& v);

    // The operations the object answers by name (null: none). The display gives every object it
    // places the platform's table; decoration puts a layer on top.
    const MethodTableRef& methods() const { return methods_; }
    void setMethods(MethodTableRef m) { methods_ = std::move(m); }

    // Listeners by event name of the by-name layer (null until the first one); dropped when the
    // object is removed.
    ObjectListeners* valueListeners() const { return listeners_.get(); }
    ObjectListeners& makeValueListeners();

    // Touch listeners, called in the order added until one reports the touch handled.
    ListenerId addTouchListener(TouchListener fn) { return touch_.add(std::move(fn)); }
    bool removeTouchListener(ListenerId id) { return touch_.remove(id); }
    bool hasTouchListeners() const { return !touch_.empty(); }
    // Delivers the event to this object's listeners (with `target` set to this object).
    bool dispatchTouch(TouchEvent ev);
    // Whether a point in the object's own coordinates lies on it (edges included).
    virtual bool hitTestLocal(Point p) const { return localBounds().contains(p.x, p.y); }

    // Draws the object and what it holds; `parentToPixels` maps the parent's coordinates to device
    // pixels and `parentAlpha` is the product of the ancestors' alpha. Skips what is not visible.
    void render(Renderer& r, const Affine& parentToPixels, double parentAlpha) const;

    // Called after the object's position or rotation changed other than through its body.
    std::function<void(DisplayObject&)> movedHook;
    // Called once when the object is removed, before its listeners are dropped.
    std::function<void(DisplayObject&)> removedHook;

protected:
    // Draws the object itself; `toPixels` maps its own coordinates to device pixels.
    virtual void drawSelf(Renderer&, const Affine& /*toPixels*/, double /*alpha*/) const {}
    // For objects whose size follows what they hold (groups, texts): a new size scales them.
    void scaleWidthTo(double w) {
        if (const double b = width(); b > 0) xScale_ = w / b;
    }
    void scaleHeightTo(double h) {
        if (const double b = height(); b > 0) yScale_ = h / b;
    }
    // The box of a sized object with the anchor at the origin.
    Bounds anchoredBox(double w, double h) const { return {-anchorX_ * w, -anchorY_ * h, (1 - anchorX_) * w, (1 - anchorY_) * h}; }

    double x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1, alpha_ = 1;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    double shiftX_ = 0, shiftY_ = 0;
    bool visible_ = true, hitTestable_ = false, live_ = true, keyFocusable_ = true;

private:
    void moved();
    std::weak_ptr<Group> parent_;
    TableRef fields_;
    HandlerList<TouchEvent> touch_;
    MethodTableRef methods_;
    std::unique_ptr<ObjectListeners> listeners_;
};

using ObjectRef = std::shared_ptr<DisplayObject>;

}  // namespace engine
