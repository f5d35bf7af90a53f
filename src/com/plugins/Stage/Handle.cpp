/*
 * Makes the tables that stand in for display objects and the shared behaviour that passes their
 * reads and writes on to the object. The behaviour finds the object through the handle's native
 * slot at each access, so it holds nothing of any single handle.
 */
#include "com/plugins/Stage/Handle.h"

namespace orbo::stage {

using engine::Table;
using engine::Value;

namespace {

bool isOwnField(const Value& key) { return key == "isProxy" || key == "name"; }

}  // namespace

std::shared_ptr<Table::Behaviour> handleBehaviour(const std::weak_ptr<SceneRoot>& root) {
    auto b = std::make_shared<Table::Behaviour>();
    b->index = [](Table& handle, const Value& key) -> Value {
        auto object = handle.native<engine::DisplayObject>();
        if (!object) return {};
        if (key.isString()) return object->get(key.asString());
        return object->fields().get(key);
    };
    b->newIndex = [root](Table& handle, const Value& key, const Value& value) {
        if (isOwnField(key)) return false;
        auto object = handle.native<engine::DisplayObject>();
        if (!object) return false;
        // String keys go through the object's own set; other keys, such as numbers, go straight to
        // its fields table.
        if (!key.isString()) {
            object->fields().set(key, value);
            return true;
        }
        object->set(key.asString(), value);
        // Sorting comes after the write so that it sees the new z; once the root is gone, only the
        // sort is left out.
        if (key == "z")
            if (auto r = root.lock()) sortByDepth(*r);
        return true;
    };
    return b;
}

engine::TableRef makeHandle(const engine::ObjectRef& object, const Value& name,
                            const std::shared_ptr<Table::Behaviour>& behaviour) {
    auto h = Table::make();
    h->reserve(2);
    h->set("isProxy", true);
    h->set("name", name);
    h->setNative<engine::DisplayObject>(object);
    h->behaviour = behaviour;
    return h;
}

}  // namespace orbo::stage
