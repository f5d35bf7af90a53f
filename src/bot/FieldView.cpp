/*
 * Builds a fresh FieldView in one pass over the physics bodies, remembering nothing between calls.
 * Each body is sorted by its display object's `kind`, then by its `name`, and last by whether it
 * holds a `happyCloud`; the first match wins. A shared template fills in the id, motion and half
 * size, and some branches then override size or position.
 */
#include "bot/FieldView.h"

#include "engine/app/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace bot {

namespace {

using engine::Body;
using engine::DisplayObject;

// Uses the display object without a check, so the caller must have made sure the body has one. The
// drawn bounds give the size only; x and y are the body's own position.
template <class M>
M moverOf(const Body& body) {
    M m;
    const DisplayObject& o = *body.object();
    m.id = body.id();
    const auto p = body.position();
    const auto v = body.linearVelocity();
    m.x = p.x;
    m.y = p.y;
    m.vx = v.x;
    m.vy = v.y;
    const auto b = o.contentBounds();
    m.halfWidth = b.width() / 2;
    m.halfHeight = b.height() / 2;
    return m;
}

// A display object kept in a field of another (the knight's bubble, the creature's cloud).
engine::ObjectRef objectField(const DisplayObject& o, const char* name) {
    const engine::Value v = o.get(name);
    return v.isObject() ? v.asObject() : nullptr;
}

}  // namespace

FieldView readField(const engine::Engine& constEngine) {
    // The engine's accessors are not const; nothing below changes what they return.
    auto& engine = const_cast<engine::Engine&>(constEngine);
    FieldView f;
    const auto& c = engine.content();
    // The origin is mirrored to the far edges: with origin -20 and content width 320 the screen
    // spans -20 to 340.
    f.screenLeft = c.screenOriginX;
    f.screenTop = c.screenOriginY;
    f.screenRight = c.contentWidth - c.screenOriginX;
    f.screenBottom = c.contentHeight - c.screenOriginY;
    engine.physics().forEachBody([&](const Body& body) {
        const auto& object = body.object();
        if (!object || !object->isLive() || !body.inWorld()) return;
        const engine::Value kind = object->get("kind");
        if (kind == "ad") {
            if (!body.isActive()) return;  // crushed: it is shrinking away
            auto a = moverOf<AdView>(body);
            a.xSpaces = static_cast<int>(object->get("xSpaces").asNumber(1));
            a.ySpaces = static_cast<int>(object->get("ySpaces").asNumber(1));
            // Size follows the spaces taken, not the drawn bounds: 2 by 1 spaces give half sizes
            // 32 and 16.
            a.halfWidth = 16.0 * a.xSpaces;
            a.halfHeight = 16.0 * a.ySpaces;
            a.dropped = object->get("dropped").truthy();
            f.ads.push_back(a);
        } else if (kind == "coin") {
            if (!body.isActive()) return;
            auto coin = moverOf<CoinView>(body);
            coin.collectable = object->get("canPickup").truthy();
            coin.value = object->get("value").asNumber(1);
            f.coins.push_back(coin);
        } else if (kind == "pow") {
            if (!body.isActive()) return;
            auto p = moverOf<PowView>(body);
            p.landed = object->get("hasLanded").truthy();
            // top() and bottom() need y at the centre: a block at 400 with half height 16 moves to
            // 384, so bottom() gives 400.
            p.y -= p.halfHeight;  // the block stands on its bottom centre
            f.pows.push_back(p);
        } else if (kind == "ground") {
            f.groundTop = object->contentBounds().yMin;
        } else if (object->get("name") == "player") {
            Knight k = moverOf<Knight>(body);
            // A fixed box of 22 by 35 points, so his edges don't depend on how he is drawn.
            k.halfWidth = 11;
            k.halfHeight = 17.5;
            k.alive = object->isVisible() && body.isActive() && !body.isSensor();
            k.crowned = object->get("wearingCrown").truthy();
            if (const auto bubble = objectField(*object, "bubble"); bubble && bubble->isVisible())
                k.bubble = bubble->alpha();
            f.knight = k;
        } else if (const auto happy = objectField(*object, "happyCloud")) {
            f.cloud = moverOf<Mover>(body);
            f.cloudStunned = !happy->isVisible();
        }
    });
    return f;
}

}  // namespace bot
