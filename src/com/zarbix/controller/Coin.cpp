// Coin (com.zarbix.controller.Coin): the coin factory. `new(kind, [x, y])` puts a coin of a coin
// kind (a row of the coin manager's kinds: `img`, `value`, `rarity`) on the field, in the scene's
// root group, which the module learns from the first STAGE `ready` after it is loaded (the
// current scene stands in until then). A coin is the kind's still with a small dynamic body; its
// fields are `kind` "coin", `value`, `canPickup`, `ticks` and z 6 + rarity, and it answers
// `pickup()` (collect it: once only) and `clean()` (take it off the field).
#include <memory>
#include <utility>

#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/Error.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/TimerExtension.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/controller/Coin.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/controller/FieldFixtures.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

// The scene root coins go into, learnt once from STAGE `ready`.
struct CoinField {
    std::weak_ptr<engine::DisplayObject> root;
    Value readyHandler;
};

// What a coin's operations share; the coin is held weakly so that its own fields do not keep it.
struct CoinLife {
    std::weak_ptr<engine::DisplayObject> coin;
    double value = 0;  // coins its pickup adds
    bool collected = false;
};

// What a coin is made of: its still, the coins it is worth and its rarity (which orders it in z).
struct CoinLook {
    std::string img;
    Value value;
    double rarity = 0;
};

constexpr double kHalfSize = 11;  // the body: a 22 x 22 square centred on the coin

engine::BodyDefinition coinBody() {
    engine::BodyDefinition def;
    def.type = engine::BodyType::Dynamic;
    def.fixedRotation = true;
    def.fixtures.push_back(fieldFixture(engine::FixtureDefinition::box(kHalfSize, kHalfSize), collision::kCoins,
                                        collision::kKnight | collision::kAds | collision::kBounds,
                                        {.bounce = 0.3, .density = 0.1, .friction = 0.2}));
    return def;
}

ObjectRef sceneRoot(orbo::Framework& fw, CoinField& field) {
    if (auto root = field.root.lock(); root && root->isLive()) return root;
    return currentSceneRoot(fw);
}

// Takes the coin out of its scene root's collection and off the display.
void clean(orbo::Framework& fw, CoinField& field, const ObjectRef& coin) {
    if (!coin || !coin->isLive()) return;
    const ObjectRef root = sceneRoot(fw, field);
    if (root && coin->parent() == root) removeFromSceneRoot(fw, root, Value(coin));
    kit::remove(fw, Value(coin));
}

void pickup(orbo::Framework& fw, CoinField& field, const std::shared_ptr<CoinLife>& life) {
    const ObjectRef coin = life->coin.lock();
    if (life->collected || !coin || !coin->isLive()) return;
    life->collected = true;
    ev::send(fw, ev::CoinPickup{.x = coin->x(), .y = coin->y(), .coinValue = life->value});
    orbo::Framework* f = &fw;
    CoinField* fieldPtr = &field;
    orbo::defer(fw, [f, fieldPtr, life] {
        const ObjectRef c = life->coin.lock();
        if (!c) return;
        if (auto body = f->engine().physics().bodyOf(*c)) body->setActive(false);
        kit::playEffect(*f, catalog::Sfx::coin);
        clean(*f, *fieldPtr, c);
    });
}

ObjectRef makeCoin(orbo::Framework& fw, CoinField& field, const CoinLook& look, double x, double y) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    if (!physics.isStarted()) throw orbo::Error("Coin.new: the physics world is not running");
    const ObjectRef coin = kit::sprites(fw).still(look.img);
    if (!coin) throw orbo::Error("Coin.new: the sprite sheet has no still " + look.img);
    coin->set("kind", Value(kind::kCoin));
    coin->set("value", look.value);
    coin->set("canPickup", false);
    coin->set("ticks", 0);
    coin->set("z", 6 + look.rarity);
    coin->setPosition(x, y);

    auto life = std::make_shared<CoinLife>();
    life->coin = coin;
    life->value = kit::number(look.value);
    orbo::Framework* f = &fw;
    CoinField* fieldPtr = &field;
    coin->set("pickup", orbo::op([f, fieldPtr, life](Args) {
                  pickup(*f, *fieldPtr, life);
                  return Value();
              }, "coin:pickup"));
    coin->set("clean", orbo::op([f, fieldPtr, life](Args) {
                  clean(*f, *fieldPtr, life->coin.lock());
                  return Value();
              }, "coin:clean"));

    const ObjectRef root = sceneRoot(fw, field);
    if (!insertIntoSceneRoot(fw, root, coin))
        if (const auto group = std::dynamic_pointer_cast<engine::Group>(root)) group->insert(coin);
    physics.addBody(coin, coinBody());
    return coin;
}

CoinField& coinField(orbo::Framework& fw) {
    CoinField* field = fw.find<CoinField>();
    if (!field) throw orbo::Error("coins: the module com.zarbix.controller.Coin is not loaded");
    return *field;
}

// A kind row given by name: {img, value, rarity}.
CoinLook lookOf(const Value& kind) {
    if (!kind.isTable() || !kind.asTable()->get("img").isString())
        throw orbo::Error("Coin.new: expected a coin kind with an img, got " + kind.toText());
    const TableRef& k = kind.asTable();
    return {k->get("img").asString(), k->get("value"), kit::number(k->get("rarity"))};
}

}  // namespace

ObjectRef newCoin(orbo::Framework& fw, const catalog::CoinKind& kind, double x, double y) {
    return makeCoin(fw, coinField(fw), {std::string(kind.img), Value(kind.value), kind.rarity}, x, y);
}

void cleanCoin(orbo::Framework& fw, const ObjectRef& coin) { clean(fw, coinField(fw), coin); }

engine::Value modules::zarbix_controller_Coin(orbo::Framework& fw) {
    CoinField& field = fw.emplace<CoinField>();
    CoinField* fieldPtr = &field;
    orbo::Framework* f = &fw;
    field.readyHandler = ev::handler<ev::Stage>(
        [f, fieldPtr](const ev::Received<ev::Stage>& e) {
            const auto ready = e.as<ev::StageReady>();
            if (!ready || fieldPtr->readyHandler.isNil()) return;
            const Value stage = orbo::getField(ready->collection, "stage");
            if (const ObjectRef root = engine::toObject(stage)) fieldPtr->root = root;
            ev::unsubscribe<ev::Stage>(*f, std::exchange(fieldPtr->readyHandler, Value()));
        },
        "Coin: scene root");
    ev::subscribe<ev::Stage>(fw, field.readyHandler);
    auto api = Table::make();
    std::weak_ptr<Table> self = api;
    // Coin.new(kind, ...) and Coin:new(kind, ...) both work.
    api->set("new", orbo::op([f, fieldPtr, self](Args a) {
                 if (!a.empty() && a[0].isTable() && a[0].asTable() == self.lock()) a = a.subspan(1);
                 return Value(makeCoin(*f, *fieldPtr, lookOf(engine::arg(a, 0)), kit::number(engine::arg(a, 1)),
                                       kit::number(engine::arg(a, 2))));
             }, "Coin.new"));
    return Value(api);
}

}  // namespace zarbix
