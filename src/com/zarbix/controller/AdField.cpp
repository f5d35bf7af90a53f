/*
 * Keeps one field state per framework and carries out the steps that place, drop and remove play
 * objects. Placing looks up the root afresh on each call and tries the scene root's insert before
 * a plain group insert. Removing goes by the object's actual parent instead, so it does not depend
 * on which root is current. Neither step touches the live list, so callers pair them with their
 * own push or `forget`.
 */
#include "com/zarbix/controller/AdField.h"

#include <algorithm>

#include "com/orbo/Access.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/Error.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/TransitionExtension.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Display.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

using engine::Value;

// Matches by address and keeps the order of the rest. The caller needs its own reference to the
// ad, because erasing drops the list's reference and shifts later entries.
void AdField::forget(const engine::DisplayObject& ad) {
    auto it = std::find_if(live.begin(), live.end(), [&](const engine::ObjectRef& o) { return o.get() == &ad; });
    if (it != live.end()) live.erase(it);
}

AdField& adField(orbo::Framework& fw) {
    if (AdField* f = fw.find<AdField>()) return *f;
    return fw.emplace<AdField>();
}

engine::ObjectRef currentSceneRoot(orbo::Framework& fw) {
    const orbo::stage::SceneRootRef scene = kit::stage(fw).currentScene();
    return scene && scene->isLive() ? engine::ObjectRef(scene) : nullptr;
}

bool insertIntoSceneRoot(orbo::Framework& fw, const engine::ObjectRef& root, const engine::ObjectRef& object) {
    auto sceneRoot = std::dynamic_pointer_cast<orbo::stage::SceneRoot>(root);
    if (!sceneRoot) return false;
    const Value objects[] = {Value(object)};
    kit::stage(fw).insertIntoRoot(*sceneRoot, objects);
    return true;
}

bool removeFromSceneRoot(orbo::Framework& fw, const engine::ObjectRef& root, const Value& object) {
    auto sceneRoot = std::dynamic_pointer_cast<orbo::stage::SceneRoot>(root);
    if (!sceneRoot) return false;
    kit::stage(fw).removeFromRoot(*sceneRoot, object);
    return true;
}

Value fieldRoot(orbo::Framework& fw) {
    // The weak pointer does not keep an old scene alive, and a root still held elsewhere may have
    // left the display, so both are tested.
    if (auto root = adField(fw).root.lock(); root && root->isLive()) return Value(root);
    if (auto scene = currentSceneRoot(fw)) return Value(scene);
    return Value(engine::ObjectRef(fw.engine().display().stage()));
}

void putOnField(orbo::Framework& fw, const Value& object) {
    const engine::ObjectRef root = engine::toObject(fieldRoot(fw));
    if (insertIntoSceneRoot(fw, root, engine::toObject(object))) return;
    if (auto group = std::dynamic_pointer_cast<engine::Group>(root)) group->insert(engine::toObject(object));
}

void removeFromField(orbo::Framework& fw, const Value& object) {
    const engine::ObjectRef o = engine::toObject(object);
    if (!o || !o->isLive()) return;
    // A scene root also names the object in its collection; its own remove lets go of both.
    if (auto parent = o->parent()) removeFromSceneRoot(fw, engine::ObjectRef(parent), object);
    // Liveness is read again because the scene root's removal may already have finished the job.
    if (o->isLive()) orbo::removeOnComplete(fw, object);
}

void dropOnField(orbo::Framework& fw, const engine::ObjectRef& object) {
    // Recorded before the body can be pushed: an ad dropped at x 112 and knocked to 118 returns to
    // 112.
    object->set("dropX", Value(object->x()));
    if (auto body = fw.engine().physics().bodyOf(*object)) {
        body->setType(engine::BodyType::Dynamic);
        body->setLinearVelocity(0, kDropSpeed);
    }
    object->set("dropped", true);
}

}  // namespace zarbix
