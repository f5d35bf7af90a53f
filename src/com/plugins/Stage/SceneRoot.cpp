/*
 * Cuts the tie between a scene root and its collection, and puts a group's children in depth order
 * by re-inserting them.
 */
#include "com/plugins/Stage/SceneRoot.h"

#include <algorithm>
#include <vector>

namespace orbo::stage {

void SceneRoot::markRemoved() {
    Group::markRemoved();
    releaseCollection();
}

void SceneRoot::releaseCollection() { fields().set("collection", engine::Value()); }

void sortByDepth(engine::Group& group) {
    struct Child {
        double z;
        engine::ObjectRef object;
    };
    // The children are copied out first, since re-inserting while walking the group's own list
    // would change that list underfoot.
    std::vector<Child> order;
    order.reserve(group.numChildren());
    for (const auto& c : group.children()) {
        engine::Value z = c->get("z");
        if (z.isNil()) {
            c->set("z", engine::Value(0));
            z = 0;
        }
        order.push_back({z.asNumber(), c});
    }
    const auto byDepth = [](const Child& a, const Child& b) { return a.z < b.z; };
    // Children already in depth order would be re-inserted into the same order.
    if (std::is_sorted(order.begin(), order.end(), byDepth)) return;
    std::stable_sort(order.begin(), order.end(), byDepth);
    // Inserting in ascending order, such as 0, 1, 5, makes the child at 5 the last one inserted.
    for (const auto& c : order) group.insert(c.object);
}

}  // namespace orbo::stage
