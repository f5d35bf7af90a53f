// com.zarbix.controller.Ad: the ad factory. `new(kind)` makes an ad of a row of the ad manager's
// kinds table ({adVariant, animTime, xSpaces, ySpaces}) and puts it on the field: a group of the
// ad's looping picture and two dust puffs, with a kinematic body until it is dropped. An ad
// carries `kind` "ad", `xSpaces`, `ySpaces`, `dropped`, `dropX`, `dustPlayed`, `closed`, `z` 5 and
// the operations `drop`, `close` and `clean`.
// After each of its contacts an ad goes back to the x it was dropped at, a millisecond later, so
// ads fall and stack in their columns whatever pushes them; its first landing on the ground or
// another ad raises dust and sends `impact` of AD; touching the ad sensor ends the round.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "com/orbo/Access.h"
#include "com/orbo/Atlas.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/DisplayDefs.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/TimerExtension.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/Ad.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/Sprite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/transition/Transitions.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;
using Weak = std::weak_ptr<engine::DisplayObject>;

constexpr double kCrushMs = 100;
constexpr double kDustMs = 200;

double spacesOf(const TableRef& kind, const char* key) {
    const Value v = kind->get(key);
    if (!v.isNumber() || v.asNumber() < 1)
        throw orbo::Error(std::string("Ad.new: the kind's ") + key + " must be a number of grid squares, got " + v.toText());
    return v.asNumber();
}

void startSprite(const ObjectRef& object) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(object)) sprite->play();
}

// The ad's picture: the kind's looping clip scaled to its width in grid squares, or the still of
// that name at its natural size for a kind without an animation time.
ObjectRef picture(orbo::Framework& fw, const std::string& variant, const Value& animTime, double xSpaces) {
    orbo::AtlasHandle& sprites = kit::sprites(fw);
    if (!animTime.isNumber()) {
        ObjectRef still = sprites.still(variant);
        if (!still) throw orbo::Error("Ad.new: the sprite sheet holds no picture named " + variant);
        return still;
    }
    ObjectRef clip = sprites.clip(variant, Table::make({{"time", animTime}, {"loopCount", 0}}));
    const double scale = kGridSquare * xSpaces / clip->width();
    clip->setXScale(scale);
    clip->setYScale(scale);
    startSprite(clip);
    return clip;
}

ObjectRef dust(orbo::Framework& fw, double x, double y, bool mirrored) {
    ObjectRef puff = kit::sprites(fw).clip("dust_", Table::make({{"time", kDustMs}, {"loopCount", 1}}), 0, 1);
    puff->setVisible(false);
    puff->setPosition(x, y);
    if (mirrored) puff->setXScale(-puff->xScale());
    puff->set("z", Value(5));
    // A puff shows while it plays; its last frame does not stay on the ad.
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(puff))
        sprite->addListener([](const engine::SpriteEvent& e) {
            if (e.phase == engine::SpriteEvent::Phase::Ended && e.target) e.target->setVisible(false);
        });
    return puff;
}

std::shared_ptr<engine::Body> bodyOf(orbo::Framework& fw, const engine::DisplayObject& ad) {
    return fw.engine().physics().bodyOf(ad);
}

void landed(orbo::Framework& fw, const ObjectRef& ad) {
    kit::playEffect(fw, catalog::Sfx::adLand);
    ad->set("dustPlayed", true);
    for (const char* name : {"rightDust", "leftDust"}) {
        const ObjectRef puff = engine::toObject(ad->get(name));
        if (!puff) continue;
        puff->setVisible(true);
        startSprite(puff);
    }
    const double spaces = ad->get("xSpaces").asNumber() * ad->get("ySpaces").asNumber();
    ev::send(fw, ev::AdImpact{.spaces = spaces});
}

// Undoes a push: the ad goes back to the x it was dropped at and keeps only its vertical speed,
// so that it does not slide out of its column again.
void backToColumn(orbo::Framework& fw, const ObjectRef& ad) {
    const Value dropX = ad->get("dropX");
    if (!dropX.isNumber()) return;
    ad->setX(dropX.asNumber());
    if (auto body = bodyOf(fw, *ad); body && body->type() == engine::BodyType::Dynamic)
        body->setLinearVelocity(0, body->linearVelocity().y);
}

void onCollision(orbo::Framework& fw, const Weak& weak, const engine::CollisionEvent& e) {
    const Value otherKind = e.object2 ? e.object2->get("kind") : Value();
    const bool began = e.phase == engine::CollisionPhase::Began;
    if (began && otherKind == kind::kAdSensor) {
        ev::send<ev::Game>(fw, ev::Game::over);
        return;
    }
    orbo::Framework* f = &fw;
    orbo::defer(fw, [f, weak, began, otherKind] {
        const ObjectRef ad = weak.lock();
        if (!ad || !ad->isLive()) return;
        if (began && (otherKind == kind::kAd || otherKind == kind::kGround) && !ad->get("dustPlayed").truthy()) landed(*f, ad);
        backToColumn(*f, ad);
    });
}

void drop(orbo::Framework& fw, const ObjectRef& ad) {
    if (!ad->get("closed").truthy()) dropOnField(fw, ad);
}

}  // namespace

void closeAd(orbo::Framework& fw, const ObjectRef& ad) {
    if (ad->get("closed").truthy()) return;
    ad->set("closed", true);
    adField(fw).forget(*ad);
    kit::playEffect(fw, catalog::Sfx::ad);
    save::set(fw, save::adsCrushed, save::get(fw, save::adsCrushed) + 1);
    orbo::Framework* f = &fw;
    const Weak weak = ad;
    orbo::defer(fw, [f, weak] {
        const ObjectRef ad = weak.lock();
        if (!ad) return;
        if (auto body = bodyOf(*f, *ad)) body->setActive(false);
        if (!ad->isLive()) return;
        if (ad->get("dropped").truthy()) ev::send(*f, ev::AdClose{.x = ad->x(), .y = ad->y()});
        engine::TransitionDef shrink;
        shrink.targets = {{"yScale", 0.01}};
        shrink.time = kCrushMs;
        shrink.onComplete = [f](const ObjectRef& o) { removeFromField(*f, Value(o)); };
        f->engine().transitions().to(ad, std::move(shrink));
    });
}

void cleanAd(orbo::Framework& fw, const ObjectRef& ad) {
    adField(fw).forget(*ad);
    removeFromField(fw, Value(ad));
}

namespace {

// An operation of the ad, holding it weakly (the ad holds its operations).
Value adOperation(orbo::Framework& fw, const Weak& weak, void (*action)(orbo::Framework&, const ObjectRef&),
                  const char* label) {
    orbo::Framework* f = &fw;
    return orbo::op(
        [f, weak, action](engine::Args) {
            if (const ObjectRef ad = weak.lock()) action(*f, ad);
            return Value();
        },
        label);
}

}  // namespace

Value newAd(orbo::Framework& fw, const TableRef& kind) {
    const Value variant = kind->get("adVariant");
    if (!variant.isString() || variant.asString().empty())
        throw orbo::Error("Ad.new: the kind's adVariant must name a picture, got " + variant.toText());
    const double xSpaces = spacesOf(kind, "xSpaces");
    const double ySpaces = spacesOf(kind, "ySpaces");

    const engine::GroupRef group = orbo::newGroup(fw, orbo::GroupDef{});
    const Value groupValue{engine::ObjectRef(group)};
    const ObjectRef sprite = picture(fw, variant.asString(), kind->get("animTime"), xSpaces);
    group->insert(sprite);
    const double w = sprite->width() * std::abs(sprite->xScale());
    const double h = sprite->height() * std::abs(sprite->yScale());
    const ObjectRef right = dust(fw, sprite->x() + 0.4 * w, sprite->y() + 0.32 * h, false);
    const ObjectRef left = dust(fw, sprite->x() - 0.4 * w, sprite->y() + 0.32 * h, true);
    group->insert(right);
    group->insert(left);

    const Weak weak = group;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, Value>>{
             {"sprite", Value(sprite)},
             {"rightDust", Value(right)},
             {"leftDust", Value(left)},
             {"kind", Value(kind::kAd)},
             {"xSpaces", xSpaces},
             {"ySpaces", ySpaces},
             {"dropped", false},
             {"dustPlayed", false},
             {"closed", false},
             {"z", 5},
             {"drop", adOperation(fw, weak, drop, "ad.drop")},
             {"close", adOperation(fw, weak, closeAd, "ad.close")},
             {"clean", adOperation(fw, weak, cleanAd, "ad.clean")}})
        group->set(key, value);
    putOnField(fw, groupValue);

    engine::BodyDefinition def;
    def.type = engine::BodyType::Kinematic;
    def.fixedRotation = true;
    def.bullet = true;
    engine::FixtureDefinition box = engine::FixtureDefinition::box(w / 2 - 1, (ySpaces == 2 ? 0.49 : 0.48) * h);
    box.filter.categoryBits = collision::kAds;
    box.filter.maskBits = collision::kKnight | collision::kAds | collision::kBounds;
    box.bounce = 0;
    box.friction = 1;
    box.density = 200 * xSpaces * ySpaces;
    def.fixtures.push_back(box);
    engine::PhysicsWorld& physics = fw.engine().physics();
    physics.addBody(group, def);
    orbo::Framework* f = &fw;
    physics.addCollisionListener(group, [f, weak](const engine::CollisionEvent& e) { onCollision(*f, weak, e); });
    return groupValue;
}

namespace {

// The first argument that is a kind row (`Ad.new(kind)` or `Ad:new(kind)`).
TableRef kindArgument(engine::Args args) {
    for (const Value& a : args)
        if (a.isTable() && a.asTable()->has(Value("adVariant"))) return a.asTable();
    throw orbo::Error("Ad.new: expects an ad kind with adVariant, xSpaces and ySpaces, got " +
                      engine::arg(args, args.size() > 1 ? 1 : 0).toText());
}

// Learns the scene's root from the first STAGE `ready` after the module loaded.
void learnSceneRoot(orbo::Framework& fw) {
    if (!ev::isDeclared<ev::Stage>(fw)) return;
    struct RootListener {
        Value handler;
    };
    orbo::Framework* f = &fw;
    RootListener& listener = fw.emplace<RootListener>();
    listener.handler = ev::handler<ev::Stage>(
        [f](const ev::Received<ev::Stage>& e) {
            RootListener* l = f->find<RootListener>();
            const auto ready = e.as<ev::StageReady>();
            if (!ready || !l || l->handler.isNil()) return;
            adField(*f).root = engine::toObject(orbo::getField(ready->collection, "stage"));
            ev::unsubscribe<ev::Stage>(*f, std::exchange(l->handler, Value()));
        },
        "Ad: scene root");
    ev::subscribe<ev::Stage>(fw, listener.handler);
}

}  // namespace

engine::Value modules::zarbix_controller_Ad(orbo::Framework& fw) {
    adField(fw);
    learnSceneRoot(fw);
    orbo::Framework* f = &fw;
    return Value(Table::make({{"new", orbo::op([f](engine::Args a) { return newAd(*f, kindArgument(a)); }, "Ad.new")}}));
}

}  // namespace zarbix
