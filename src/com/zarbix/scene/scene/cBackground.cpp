// cBackground (com.zarbix.scene.scene.cBackground): drifts the clouds every frame (in the
// anonymous loop, so also on the title screen and while a round is paused) and lets the castle
// pay coins into the round (in the `game` loop: 10 coins every 302 frames, or 50 every 62 with
// the castle upgrade). Attaching it pauses the `game` loop, which freezes every play controller
// until the first round starts. Follows STORE `purchase` of "castle_upgrade" and DATA `reset`.
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"
#include "com/zarbix/scene/scene/Castle.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::Args;
using engine::TableRef;
using engine::Value;

struct BackgroundState {
    orbo::Framework* fw = nullptr;
    std::weak_ptr<engine::DisplayObject> view;
    double leftBound = 0, rightBound = 0;
    double counter = 0;  // frames since the last payout; kept across rounds
    castle::Payout payout = castle::kSmall;
    std::weak_ptr<engine::Function> drift, pay;  // the loop entries, to leave the loops once the view is gone

    Value viewValue() const {
        auto v = view.lock();
        return v && v->isLive() ? Value(v) : Value();
    }
};

// A fresh random direction (-1 or +1) and speed (0.02 to 0.1 points per frame).
void redirect(orbo::Framework& fw, const Value& cloud) {
    orbo::setField(cloud, "dir", play::random(fw) > 0.5 ? 1 : -1);
    orbo::setField(cloud, "speed", play::random(fw, 1, 5) * 0.02);
}

void driftClouds(BackgroundState& s, const Value& view) {
    const Value clouds = orbo::getField(view, "clouds");
    if (!clouds.isTable()) return;
    for (const Value& cloud : clouds.asTable()->items()) {
        const double dir = play::number(orbo::getField(cloud, "dir"));
        const double x = play::number(orbo::getField(cloud, "x")) + dir * play::number(orbo::getField(cloud, "speed"));
        orbo::setField(cloud, "x", x);
        const double edge = x - play::number(orbo::getField(cloud, "halfWidth"));
        if ((dir < 0 && edge < s.leftBound) || (dir > 0 && edge > s.rightBound)) {
            redirect(*s.fw, cloud);
            orbo::setField(cloud, "x", play::number(orbo::getField(cloud, "dir")) > 0 ? s.leftBound : s.rightBound);
        }
    }
}

void payOut(BackgroundState& s, const Value& view) {
    if (s.counter <= s.payout.intervalFrames) {
        s.counter += 1;
        return;
    }
    s.counter = 0;
    const engine::ObjectRef picture = engine::toObject(orbo::getField(view, "castle"));
    engine::Point at{0, 0};
    if (picture)
        if (const auto parent = picture->parent()) at = parent->localToContent(picture->x() + 50, picture->y());
    play::send(*s.fw, "COIN", "pickup", {{"x", at.x}, {"y", at.y}, {"coinValue", s.payout.payout}});
}

// Replaces the castle picture by the one for the upgrade state, on top of the background.
void rebuildCastle(BackgroundState& s, const Value& view, bool upgraded) {
    orbo::Framework& fw = *s.fw;
    s.payout = upgraded ? castle::kUpgraded : castle::kSmall;
    const Value old = orbo::getField(view, "castle");
    const engine::ObjectRef oldObject = engine::toObject(old);
    const engine::GroupRef scenery = oldObject ? oldObject->parent() : nullptr;
    if (!scenery) return;
    play::callGlobal(fw, "display", "remove", {old});
    orbo::setField(view, "castle", castle::make(fw, Value(engine::ObjectRef(scenery)), orbo::getField(view, "sky"), upgraded));
}

Value loopEntry(const std::shared_ptr<BackgroundState>& s, void (*work)(BackgroundState&, const Value&), const char* label) {
    return orbo::op([s, work](Args) {
        const Value view = s->viewValue();
        if (view.isNil()) {
            orbo::Loops& loops = orbo::loop(*s->fw);
            if (auto d = s->drift.lock()) loops.stop(Value(d));
            if (auto p = s->pay.lock()) loops.stop(Value(p), "game");
            return Value();
        }
        work(*s, view);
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

        if (const Value clouds = orbo::getField(view, "clouds"); clouds.isTable())
            for (const Value& cloud : clouds.asTable()->items()) {
                redirect(fw, cloud);
                orbo::setField(cloud, "halfWidth", play::number(orbo::getField(cloud, "contentWidth")) / 2);
            }
        s->leftBound = object->x() - object->contentWidth();
        s->rightBound = object->x() + object->contentWidth();
        s->payout = orbo::data(fw).get(Value("store.castle_upgrade")).truthy() ? castle::kUpgraded : castle::kSmall;

        play::subscribe(fw, "STORE", [s](const TableRef& r) {
            const Value view = s->viewValue();
            if (view.isNil() || r->get("phase") != "purchase" || r->get("target") != "castle_upgrade") return;
            orbo::data(*s->fw).set(Value("store.castle_upgrade"), true);
            rebuildCastle(*s, view, true);
        }, "cBackground: castle upgrade");
        play::subscribe(fw, "DATA", [s](const TableRef& r) {
            const Value view = s->viewValue();
            if (view.isNil() || r->get("phase") != "reset") return;
            rebuildCastle(*s, view, false);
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
