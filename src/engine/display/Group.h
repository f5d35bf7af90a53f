// Group: a display object that holds other display objects, drawn in order (the last on top).
// A group has no size of its own: its width and height are those of its children's bounds, and
// setting them scales the group. With anchorChildren, the children are shifted so that the
// group's anchor point of their bounds lies at the group's position.
// A child belongs to one group at a time: inserting it elsewhere moves it. Removing a child, or
// the group itself, marks the removed objects dead.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Group : public DisplayObject {
public:
    const char* typeName() const override { return "group"; }
    bool isGroup() const override { return true; }

    size_t numChildren() const { return children_.size(); }
    // The child at a position counted from 0 (the bottom), or null.
    ObjectRef child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<ObjectRef>& children() const { return children_; }
    // Position of a child counted from 0, or -1.
    long indexOf(const DisplayObject& child) const;

    // Adds the child on top (moving it from its old group, or to the top within this one).
    void insert(const ObjectRef& child);
    // Adds the child at a position counted from 0 (clamped to 0...numChildren).
    void insertAt(size_t index, const ObjectRef& child);
    // Removes the child from the display (it is no longer live). False when it is not a child.
    bool remove(const DisplayObject& child);
    ObjectRef removeAt(size_t index);

    bool anchorChildren() const { return anchorChildren_; }
    void setAnchorChildren(bool v) { anchorChildren_ = v; }
    // Maps children's coordinates to the group's own (the anchorChildren shift).
    Affine childTransform() const;

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    void setWidth(double w) override { scaleWidthTo(w); }
    void setHeight(double h) override { scaleHeightTo(h); }
    Bounds localBounds() const override;
    Bounds contentBounds() const override;
    bool hitTestLocal(Point) const override { return false; }  // a group is hit through its children

    void markRemoved() override;
    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

protected:
    void drawSelf(Renderer& r, const Affine& toPixels, double alpha) const override;

private:
    // The children's bounds in the group's coordinates, before the anchorChildren shift.
    Bounds childrenBounds() const;
    void detach(const ObjectRef& child);

    std::vector<ObjectRef> children_;
    bool anchorChildren_ = false;
};

using GroupRef = std::shared_ptr<Group>;

}  // namespace engine
