/*
 * Keeps an ordered list of shared children and measures, draws and removes them through it.
 * Insertion validates the child, takes it out of its old group, then links it here. Bounds are not
 * cached but recomputed from the children on each call.
 */
#include "engine/display/Group.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

long Group::indexOf(const DisplayObject& child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<long>(i);
    return -1;
}

void Group::detach(const ObjectRef& child) {
    if (!child) throw std::invalid_argument("group insert: no display object given");
    if (!child->isLive()) throw std::invalid_argument(std::string("group insert: the ") + child->typeName() + " was removed");
    // A cycle would make walks along the parents, such as contentTransform(), endless. The checks
    // come before the unlinking, so a rejected child stays where it was.
    for (const DisplayObject* p = this; p; p = p->parent().get())
        if (p == child.get()) throw std::invalid_argument("group insert: a group cannot hold itself or an ancestor");
    if (auto old = child->parent()) {
        auto& list = old->children_;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
    }
}

void Group::insert(const ObjectRef& child) { insertAt(children_.size() + 1, child); }

void Group::insertAt(size_t index, const ObjectRef& child) {
    detach(child);
    // Clamped after detach(), which may have shortened this very list. With three children, moving
    // one to the top passes 4, detach() leaves two, and the index becomes 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), child);
    child->setParentLink(std::static_pointer_cast<Group>(shared_from_this()));
}

bool Group::remove(const DisplayObject& child) {
    const long i = indexOf(child);
    if (i < 0) return false;
    removeAt(static_cast<size_t>(i));
    return true;
}

ObjectRef Group::removeAt(size_t index) {
    if (index >= children_.size()) return nullptr;
    // This copy keeps the child alive once the list drops it. The parent link is cleared before
    // markRemoved(), so a removedHook finds no parent.
    ObjectRef c = children_[index];
    children_.erase(children_.begin() + static_cast<long>(index));
    c->setParentLink(nullptr);
    c->markRemoved();
    return c;
}

Bounds Group::childrenBounds() const {
    Bounds b = Bounds::none();
    for (const auto& c : children_) b.include(c->localTransform().map(c->localBounds()));
    return b;
}

Affine Group::childTransform() const {
    if (!anchorChildren_) return {};
    const Bounds b = childrenBounds();
    if (b.isNone()) return {};
    // Children spanning x 20...120 with anchorX 0.5 shift by -(20 + 50) = -70 and then span
    // -50...50.
    return Affine::translate(-(b.xMin + anchorX_ * b.width()), -(b.yMin + anchorY_ * b.height()));
}

Bounds Group::localBounds() const {
    const Bounds b = childrenBounds();
    if (b.isNone()) return {};
    return childTransform().map(b);
}

Bounds Group::contentBounds() const {
    Bounds b = Bounds::none();
    // Joining the children's own content bounds fits a rotated group more tightly than mapping its
    // local box would. An empty group yields a zero-size box at its origin.
    for (const auto& c : children_) b.include(c->contentBounds());
    if (b.isNone()) {
        const Point o = contentTransform().apply(0, 0);
        return {o.x, o.y, o.x, o.y};
    }
    return b;
}

void Group::markRemoved() {
    // The base runs first, so the group's removedHook can still reach its children.
    DisplayObject::markRemoved();
    // The list is moved to a local because a child's hook may call back into this group during the
    // loop.
    auto children = std::move(children_);
    children_.clear();
    for (auto& c : children) {
        c->setParentLink(nullptr);
        c->markRemoved();
    }
}

void Group::drawSelf(Renderer& r, const Affine& toPixels, double alpha) const {
    const Affine m = anchorChildren_ ? toPixels * childTransform() : toPixels;
    for (const auto& c : children_) c->render(r, m, alpha);
}

Value Group::get(std::string_view name) const {
    if (name == "numChildren") return numChildren();
    if (name == "anchorChildren") return anchorChildren_;
    return DisplayObject::get(name);
}

void Group::set(std::string_view name, const Value& v) {
    if (name == "anchorChildren") return setAnchorChildren(v.truthy());
    // Ignored here, since the base would store it as a field that get() could not reach.
    if (name == "numChildren") return;
    DisplayObject::set(name, v);
}

}  // namespace engine
