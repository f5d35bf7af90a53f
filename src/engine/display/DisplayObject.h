// DisplayObject: the base of everything on the display list. It holds the typed core properties
// (position in the parent's coordinates in points, rotation in degrees, scales, alpha, anchors,
// visibility), its live state, and a field table for the extra fields that the framework and the
// game copy onto it (`kind`, `dir`, methods installed by decoration, ...). Properties are also
// reachable by name (get/set), which is how transitions and scene descriptions address them.
// Objects are shared (std::shared_ptr): the display list and any number of handles may hold one;
// removal marks the object dead, so a stale handle can tell (isLive) instead of dangling.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/value/Table.h"

namespace engine {

class Group;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // A short name of the concrete kind ("group", "image", "rect", "text", "sprite", ...).
    virtual const char* typeName() const { return "object"; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    // Moves the object without telling an attached physics body (used by the body itself).
    void setPositionFromBody(double x, double y, double rotation);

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
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v) { hitTestable_ = v; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    virtual void setAnchorX(double a) { anchorX_ = a; }
    virtual void setAnchorY(double a) { anchorY_ = a; }

    // The parent group, or null when the object is not on the display list.
    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    void setParentLink(const std::shared_ptr<Group>& g) { parent_ = g; }

    // False once the object was removed from the display.
    bool isLive() const { return live_; }
    virtual void markRemoved() { live_ = false; }

    // Extra fields (never null).
    Table& fields() { return *fields_; }
    const TableRef& fieldsRef() const { return fields_; }

    // Reading and writing by name: core properties first, then the field table.
    // Subclasses add their own properties (width, text, fill, ...) and call the base for the rest.
    virtual Value get(std::string_view name) const;
    virtual void set(std::string_view name, const Value& v);

    // Called after the object's position or rotation changed other than through its body.
    std::function<void(DisplayObject&)> movedHook;

protected:
    double x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1, alpha_ = 1;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    bool visible_ = true, hitTestable_ = false, live_ = true;

private:
    void moved();
    std::weak_ptr<Group> parent_;
    TableRef fields_;
};

}  // namespace engine
