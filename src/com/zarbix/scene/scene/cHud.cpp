// cHud (com.zarbix.scene.scene.cHud): the HUD's controller. It counts the round's coins (every
// COIN `pickup`, the castle's payouts included), shows them through Text.thousands with a rising
// "+value" label per pickup, and on the round's first GAME `over` banks them: the best round,
// "coins" and "totalCollectedCoins", a save, then the best round to the "BestRound" leaderboard.
// The HUD shows only during rounds. The count is kept after `over`, and no longer changes, so the
// game-over screen can copy the counter's text.
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/data.h"
#include "com/plugins/Text/TextFormat.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

struct HudState {
    orbo::Framework* fw = nullptr;
    std::weak_ptr<orbo::stage::SceneRoot> group;  // the HUD's render
    double roundCoins = 0;
    bool banked = false;
    engine::TransitionHandle fading;  // the running fade in or out, replaced by the next

    std::shared_ptr<orbo::stage::SceneRoot> liveGroup() const {
        auto g = group.lock();
        return g && g->isLive() ? g : nullptr;
    }
};

// A fade replaces the one still running, so a short round cannot end with the HUD showing.
void fade(HudState& s, const ObjectRef& group, double alpha, double ms) {
    if (s.fading) s.fw->engine().transitions().cancel(s.fading);
    s.fading = orbo::transitionTo(*s.fw, group, {.alpha = alpha, .time = ms, .transition = engine::easingByName("inOutQuad")});
}

// The count, as vHud names it on the group.
void showCount(HudState& s, const engine::DisplayObject& group) {
    if (const auto count = std::dynamic_pointer_cast<orbo::BitmapText>(engine::toObject(group.get("coinCount"))))
        count->setText(Value(orbo::text::thousands(Value(s.roundCoins))));
}

// A "+value" label rises from the pickup and fades.
void floatLabel(HudState& s, orbo::stage::SceneRoot& group, double x, double y, double coinValue) {
    orbo::Framework& fw = *s.fw;
    const auto label = orbo::newBitmapText(fw, {.text = Value("+" + Value(coinValue).toText()), .font = kit::pixelFont(fw), .fontSize = 12, .kerning = 0, .shadowColor = {}});
    const Value labelValue{ObjectRef(label)};
    kit::stage(fw).insertIntoRoot(group, engine::Args(&labelValue, 1));
    const engine::GroupRef& row = label->row();
    row->setAnchorX(0.5);
    row->setAnchorY(0.5);
    row->setX(x);
    row->setY(y - 10);
    orbo::Framework* f = &fw;
    orbo::transitionTo(fw, label, {.y = y - 30, .alpha = 0, .time = 750, .transition = engine::easingByName("outQuad"),
                                   .onComplete = [f](const ObjectRef& done) { orbo::removeOnComplete(*f, Value(done)); }});
}

void bank(HudState& s) {
    orbo::Framework& fw = *s.fw;
    if (s.roundCoins > save::get(fw, save::bestRound)) save::set(fw, save::bestRound, s.roundCoins);
    save::set(fw, save::coins, save::get(fw, save::coins) + s.roundCoins);
    save::set(fw, save::totalCollectedCoins, save::get(fw, save::totalCollectedCoins) + s.roundCoins);
    // Saved after the totals, so that the round's coins are on disk as soon as it ends; reported
    // last, so that a failing game network cannot cost the player the round.
    orbo::data(fw).save();
    // The Leaderboard plugin speaks by name only.
    orbo::callField(fw.global("Leaderboard"), "score", {"BestRound", save::get(fw, save::bestRound)});
}

void onGame(HudState& s, const ev::Received<ev::Game>& e) {
    const auto group = s.liveGroup();
    if (!group) return;
    if (e.phase == ev::Game::init || e.phase == ev::Game::replay) {
        s.roundCoins = 0;
        s.banked = false;
        showCount(s, *group);
        fade(s, group, 1, 300);
    } else if (e.phase == ev::Game::over && !s.banked) {
        s.banked = true;
        fade(s, group, 0, 200);
        bank(s);
    }
}

void onCoin(HudState& s, const ev::Received<ev::Coin>& e) {
    const auto group = s.liveGroup();
    const auto pickup = e.as<ev::CoinPickup>();
    // Once the round is banked its count is final: a castle payout in the moments before the
    // round stops would otherwise show coins that were never banked.
    if (!group || !pickup || s.banked) return;
    s.roundCoins += pickup->coinValue;
    showCount(s, *group);
    floatLabel(s, *group, pickup->x, pickup->y, pickup->coinValue);
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cHud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args a) {
        const auto group = std::dynamic_pointer_cast<orbo::stage::SceneRoot>(engine::toObject(engine::arg(a, 0)));
        if (!group) throw orbo::Error("cHud: expected the HUD's render, got " + engine::arg(a, 0).toText());
        group->setAlpha(0);
        auto s = std::make_shared<HudState>();
        s->fw = f;
        s->group = group;
        // The subscriptions own the state; it holds the group weakly, so a removed HUD goes quiet.
        ev::subscribe<ev::Game>(*f, [s](const ev::Received<ev::Game>& e) { onGame(*s, e); }, "cHud: rounds");
        ev::subscribe<ev::Coin>(*f, [s](const ev::Received<ev::Coin>& e) { onCoin(*s, e); }, "cHud: coins");
        return Value();
    }, "cHud");
}

}  // namespace zarbix
