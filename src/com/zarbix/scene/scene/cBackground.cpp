// cBackground (com.zarbix.scene.scene.cBackground): drifts the clouds every frame (in the
// anonymous loop, so also on the title screen and while a round is paused) and lets the castle
// pay coins into the round (in the `game` loop: 10 coins every 302 frames, or 50 every 62 with
// the castle upgrade). Attaching it pauses the `game` loop, which freezes every play controller
// until the first round starts. Follows STORE `purchase` of "castle_upgrade" and DATA `reset`.
#include <memory>

#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/Castle.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

struct BackgroundState {
    orbo::Framework* fw = nullptr;
    std::weak_ptr<engine::DisplayObject> view;
    double leftBound = 0, rightBound = 0;
    double counter = 0;  // frames since the last payout; kept across rounds
    castle::Payout payout = castle::kSmall;
    std::weak_ptr<engine::Function> drift, pay;  // the loop entries, to leave the loops once the view is gone

    ObjectRef liveView() const {
        auto v = view.lock();
        return v && v->isLive() ? v : nullptr;
    }
};

// The view's parts and each cloud's drift stay named on the objects (`sky`, `castle`, `clouds`;
// `dir`, `speed`, `halfWidth`), as the view made them and as they may be steered.
ObjectRef part(const engine::DisplayObject& view, const char* name) { return engine::toObject(view.get(name)); }
double number(const engine::DisplayObject& o, const char* name) { return kit::number(o.get(name)); }

// A fresh random direction (-1 or +1) and speed (0.02 to 0.1 points per frame).
void redirect(orbo::Framework& fw, engine::DisplayObject& cloud) {
    engine::Random& random = fw.engine().random();
    cloud.set("dir", Value(random.next() > 0.5 ? 1 : -1));
    cloud.set("speed", Value(static_cast<double>(random.range(1, 5)) * 0.02));
}

template <class Fn>
void eachCloud(const engine::DisplayObject& view, Fn fn) {
    const Value clouds = view.get("clouds");
    if (!clouds.isTable()) return;
    for (const Value& c : clouds.asTable()->items())
        if (const ObjectRef cloud = engine::toObject(c)) fn(*cloud);
}

void driftClouds(BackgroundState& s, engine::DisplayObject& view) {
    eachCloud(view, [&s](engine::DisplayObject& cloud) {
        const double dir = number(cloud, "dir");
        const double x = cloud.x() + dir * number(cloud, "speed");
        cloud.setX(x);
        const double edge = x - number(cloud, "halfWidth");
        if ((dir < 0 && edge < s.leftBound) || (dir > 0 && edge > s.rightBound)) {
            redirect(*s.fw, cloud);
            cloud.setX(number(cloud, "dir") > 0 ? s.leftBound : s.rightBound);
        }
    });
}

void payOut(BackgroundState& s, engine::DisplayObject& view) {
    if (s.counter <= s.payout.intervalFrames) {
        s.counter += 1;
        return;
    }
    s.counter = 0;
    const ObjectRef picture = part(view, "castle");
    engine::Point at{0, 0};
    if (picture)
        if (const auto parent = picture->parent()) at = parent->localToContent(picture->x() + 50, picture->y());
    ev::send(*s.fw, ev::CoinPickup{.x = at.x, .y = at.y, .coinValue = s.payout.payout});
}

// Replaces the castle picture by the one for the upgrade state, on top of the background.
void rebuildCastle(BackgroundState& s, engine::DisplayObject& view, bool upgraded) {
    orbo::Framework& fw = *s.fw;
    s.payout = upgraded ? castle::kUpgraded : castle::kSmall;
    const ObjectRef old = part(view, "castle");
    const engine::GroupRef scenery = old ? old->parent() : nullptr;
    const ObjectRef sky = part(view, "sky");
    if (!scenery || !sky) return;
    kit::remove(fw, Value(old));
    view.set("castle", Value(ObjectRef(castle::make(fw, scenery, *sky, upgraded))));
}

Value loopEntry(const std::shared_ptr<BackgroundState>& s, void (*work)(BackgroundState&, engine::DisplayObject&),
                const char* label) {
    return orbo::op([s, work](Args) {
        const ObjectRef view = s->liveView();
        if (!view) {
            orbo::Loops& loops = orbo::loop(*s->fw);
            if (auto d = s->drift.lock()) loops.stop(Value(d));
            if (auto p = s->pay.lock()) loops.stop(Value(p), "game");
            return Value();
        }
        work(*s, *view);
        return Value();
    }, label);
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cBackground(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](Args a) {
        orbo::Framework& fw = *f;
        const Value view = engine::arg(a, 0);
        const engine::ObjectRef object = engine::toObject(view);
        if (!object) throw orbo::Error("cBackground: expected the background view, got " + view.toText());
        auto s = std::make_shared<BackgroundState>();
        s->fw = f;
        s->view = object;

        eachCloud(*object, [&fw](engine::DisplayObject& cloud) {
            redirect(fw, cloud);
            cloud.set("halfWidth", Value(cloud.contentWidth() / 2));
        });
        s->leftBound = object->x() - object->contentWidth();
        s->rightBound = object->x() + object->contentWidth();
        s->payout = save::owns(fw, catalog::kCastleUpgrade) ? castle::kUpgraded : castle::kSmall;

        ev::subscribe<ev::Store>(fw, [s](const ev::Received<ev::Store>& e) {
            const ObjectRef view = s->liveView();
            const auto purchase = e.as<ev::StorePurchase>();
            if (!view || !purchase || purchase->target != catalog::kCastleUpgrade) return;
            save::setOwned(*s->fw, catalog::kCastleUpgrade, true);
            rebuildCastle(*s, *view, true);
        }, "cBackground: castle upgrade");
        ev::subscribe<ev::Data>(fw, [s](const ev::Received<ev::Data>& e) {
            const ObjectRef view = s->liveView();
            if (!view || e.phase != ev::Data::reset) return;
            rebuildCastle(*s, *view, false);
        }, "cBackground: progress reset");

        const Value drift = loopEntry(s, driftClouds, "cBackground: cloud drift");
        const Value pay = loopEntry(s, payOut, "cBackground: castle payout");
        s->drift = drift.asFunction();
        s->pay = pay.asFunction();
        orbo::Loops& loops = orbo::loop(fw);
        loops.start(drift);
        loops.start(pay, "game");
        loops.pause("game");
        return Value();
    }, "cBackground");
}

}  // namespace zarbix
