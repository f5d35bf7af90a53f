/*
 * Works on the shared SceneState: objects are looked up by name in the scene's collection, while
 * the knight is kept apart in a render of his own. renderKnight fills the three knight fields and
 * removeKnight empties them; startKnight and mirrorKnight act on what they hold and do nothing
 * when there is no knight. The state holds the controller only weakly, so it is locked again for
 * each use.
 */
#include "com/zarbix/scene/scene/SceneField.h"

#include "com/orbo/Access.h"
#include "com/orbo/Error.h"
#include "com/zarbix/controller/CoinManager.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/CloudGuy.h"
#include "com/zarbix/scene/scene/Ground.h"
#include "com/zarbix/scene/scene/Knight.h"
#include "com/zarbix/scene/scene/SceneState.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix::scene {

using engine::Table;
using engine::Value;

Value entry(orbo::Framework& fw, const char* name) {
    // Gives nil rather than an error while no collection is kept yet, so callers test the result.
    const Value& collection = state(fw).collection;
    return collection.isTable() ? collection.asTable()->index(Value(name)) : Value();
}

engine::ObjectRef entryObject(orbo::Framework& fw, const char* name) { return engine::toObject(entry(fw, name)); }

void restartPhysics(orbo::Framework& fw) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    physics.start();
    physics.setGravity(0, 50);
    const engine::ObjectRef ground = entryObject(fw, "ground"), cloudGuy = entryObject(fw, "cloudGuy");
    // Checked before the first body is made, so a scene lacking either one gets neither.
    if (!ground || !cloudGuy) throw orbo::Error("the scene lacks its ground or its cloud creature");
    giveGroundBody(fw, ground);
    giveCloudGuyBody(fw, cloudGuy);
}

void resetManagers(orbo::Framework& fw) {
    coinManager(fw).reset();
    // The ad manager's module has no typed face: its `reset` cleans every ad still on the field.
    const Value ads = state(fw).adManager;
    orbo::callField(ads, "reset", {ads});
}

orbo::stage::RenderResult renderAbove(orbo::Framework& fw, const Value& description) {
    return kit::stage(fw).render(description);
}

void renderKnight(orbo::Framework& fw, bool crown) {
    // The three knight fields are overwritten without taking an earlier knight off, so
    // removeKnight has to run first when there is one.
    SceneState& s = state(fw);
    auto player = Table::make({{"class", "~vPlayer"}, {"crown", crown}});
    const orbo::stage::RenderResult r = renderAbove(fw, Value(Table::make({{"player", player}})));
    s.knightGroup = Value(engine::ObjectRef(r.root));
    s.knight = r.collection->index(Value("player"));
    s.knightController = Knight::of(engine::toObject(s.knight));
}

// The controller of the knight of the moment; throws when he has none.
std::shared_ptr<Knight> controller(SceneState& s) {
    std::shared_ptr<Knight> k = s.knightController.lock();
    if (!k) throw orbo::Error("the scene's knight " + s.knight.toText() + " has no controller");
    return k;
}

void removeKnight(orbo::Framework& fw) {
    SceneState& s = state(fw);
    if (s.knight.isNil()) return;
    // The controller goes first, while the knight's group is still there; the fields are emptied
    // last, which makes a second call return at once.
    controller(s)->destroy();
    kit::remove(fw, s.knightGroup);
    s.knight = s.knightGroup = Value();
    s.knightController.reset();
}

bool crowned(orbo::Framework& fw) { return save::owns(fw, catalog::kBeatTheGame); }

void startKnight(orbo::Framework& fw) {
    SceneState& s = state(fw);
    if (!s.knight.isNil()) controller(s)->init();
}

void mirrorKnight(orbo::Framework& fw) {
    SceneState& s = state(fw);
    if (s.knight.isNil()) return;
    // Negating the scale keeps its size: 0.5 becomes -0.5, and a second call brings 0.5 back.
    if (const engine::ObjectRef sprite = controller(s)->sprite()) sprite->setXScale(-sprite->xScale());
}

}  // namespace zarbix::scene
