// com.zarbix.controller.PowBlock: the pow block factory. `new()` puts a pow block on the stage,
// above the scene: the still "pow" anchored at its bottom centre, one grid square wide, with a
// kinematic body until it is dropped. It carries `kind` "pow", `xSpaces` 1, `ySpaces` 1,
// `hasLanded`, `dropped`, `dropX`, `z` 4 and the operations `drop`, `close` (set it off) and
// `clean`. Until it has landed on the ground, an ad or another pow block the knight passes through
// it; once landed, the knight sets it off by landing on it, and it sends `boom` of POW, which
// crushes the field.
#include <memory>
#include <utility>

#include "com/orbo/TimerExtension.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/AdField.h"
#include "com/zarbix/controller/CollisionCategories.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kinds.h"
#include "com/zarbix/kit/Kit.h"
#include "engine/app/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/transition/Transitions.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;
using Weak = std::weak_ptr<engine::DisplayObject>;

constexpr double kGoOffMs = 50;

bool isFloor(const ObjectRef& other) {
    if (!other) return false;
    const Value kind = other->get("kind");
    return kind == kind::kGround || kind == kind::kAd || kind == kind::kPow;  // a block can come to rest on another
}

bool isKnight(const ObjectRef& other) { return other && other->get("name") == "player"; }

// What a pow block keeps besides its fields: its contact listeners, so that it can stop
// listening when it goes off or is cleaned.
struct Listening {
    engine::ListenerId collision = 0, preCollision = 0;
};

void stopListening(orbo::Framework& fw, const std::shared_ptr<Listening>& l) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    if (l->collision) physics.removeListener(std::exchange(l->collision, 0));
    if (l->preCollision) physics.removeListener(std::exchange(l->preCollision, 0));
}

void listen(orbo::Framework& fw, const ObjectRef& block, const std::shared_ptr<Listening>& l) {
    engine::PhysicsWorld& physics = fw.engine().physics();
    orbo::Framework* f = &fw;
    const Weak weak = block;
    l->preCollision = physics.addPreCollisionListener(block, [f, weak](const engine::PreCollisionEvent& e) {
        const ObjectRef self = weak.lock();
        if (!self) return;
        if (isFloor(e.object2)) {
            orbo::defer(*f, [weak] {
                if (const ObjectRef b = weak.lock()) b->set("hasLanded", true);
            });
        } else if (isKnight(e.object2) && !self->get("hasLanded").truthy()) {
            e.disable();
        }
    });
    l->collision = physics.addCollisionListener(block, [weak](const engine::CollisionEvent& e) {
        const ObjectRef self = weak.lock();
        if (self && e.phase == engine::CollisionPhase::Began && isFloor(e.object2)) self->set("hasLanded", true);
    });
}

void drop(orbo::Framework& fw, const ObjectRef& block) {
    if (!block->get("goneOff").truthy()) dropOnField(fw, block);
}

void clean(orbo::Framework& fw, const ObjectRef& block, const std::shared_ptr<Listening>& l) {
    stopListening(fw, l);
    removeFromField(fw, Value(block));
}

// A block goes off once: a second landing on it while it shrinks sends no second boom.
void goOff(orbo::Framework& fw, const ObjectRef& block, const std::shared_ptr<Listening>& l) {
    if (block->get("goneOff").truthy()) return;
    block->set("goneOff", true);
    orbo::Framework* f = &fw;
    const Weak weak = block;
    orbo::defer(fw, [f, weak, l] {
        const ObjectRef block = weak.lock();
        if (!block) return;
        if (auto body = f->engine().physics().bodyOf(*block)) body->setActive(false);
        ev::send(*f, ev::PowBoom{.target = Value(block)});
        stopListening(*f, l);
        if (!block->isLive()) return;
        engine::TransitionDef shrink;
        shrink.targets = {{"yScale", 0.01 * block->yScale()}};
        shrink.time = kGoOffMs;
        shrink.onComplete = [f, l](const ObjectRef& o) { clean(*f, o, l); };
        f->engine().transitions().to(block, std::move(shrink));
    });
}

Value newBlock(orbo::Framework& fw) {
    const ObjectRef block = kit::sprites(fw).still("pow", 0.5, 1);
    if (!block) throw orbo::Error("PowBlock.new: the sprite sheet holds no picture named pow");
    const double scale = kGridSquare / block->width();
    block->setXScale(scale);
    block->setYScale(scale);
    const double w = block->width() * scale, h = block->height() * scale;

    auto listening = std::make_shared<Listening>();
    orbo::Framework* f = &fw;
    const Weak weak = block;
    const auto operation = [f, weak, listening](void (*action)(orbo::Framework&, const ObjectRef&, const std::shared_ptr<Listening>&),
                                               const char* label) {
        return orbo::op(
            [f, weak, listening, action](engine::Args) {
                if (const ObjectRef b = weak.lock()) action(*f, b, listening);
                return Value();
            },
            label);
    };
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, Value>>{
             {"kind", Value(kind::kPow)},
             {"xSpaces", 1},
             {"ySpaces", 1},
             {"hasLanded", false},
             {"dropped", false},
             {"z", 4},
             {"drop", operation([](orbo::Framework& fw, const ObjectRef& b, const std::shared_ptr<Listening>&) { drop(fw, b); },
                                "pow.drop")},
             {"close", operation(goOff, "pow.close")},
             {"clean", operation(clean, "pow.clean")}})
        block->set(key, value);

    // The body covers the picture, which stands on the block's origin at its bottom centre: it
    // leaves a point at each side and two points at the top.
    engine::BodyDefinition def;
    def.type = engine::BodyType::Kinematic;
    def.fixedRotation = true;
    def.bullet = true;
    engine::FixtureDefinition box = engine::FixtureDefinition::rect(-(w / 2 - 1), -h + 2, w / 2 - 1, 0);
    box.filter.categoryBits = collision::kAds;
    box.filter.maskBits = collision::kKnight | collision::kAds | collision::kBounds;
    box.bounce = 0;
    box.friction = 0;
    box.density = 500;
    def.fixtures.push_back(box);
    fw.engine().physics().addBody(block, def);
    listen(fw, block, listening);
    return Value(block);
}

}  // namespace

engine::Value modules::zarbix_controller_PowBlock(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return Value(Table::make({{"new", orbo::op([f](engine::Args) { return newBlock(*f); }, "PowBlock.new")}}));
}

}  // namespace zarbix
