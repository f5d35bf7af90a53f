// cHud (com.zarbix.scene.scene.cHud): the HUD's controller. It counts the round's coins (every
// COIN `pickup`, the castle's payouts included), shows them through Text.thousands with a rising
// "+value" label per pickup, and on the round's first GAME `over` banks them: the best round,
// "coins" and "totalCollectedCoins", a save, then the best round to the "BestRound" leaderboard.
// The HUD shows only during rounds. The count is kept after `over`, and no longer changes, so the
// game-over screen can copy the counter's text.
#include <memory>

#include "com/orbo/Access.h"
#include "com/orbo/data.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/PlayCalls.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix {

namespace {

using engine::TableRef;
using engine::Value;

struct HudState {
    orbo::Framework* fw = nullptr;
    std::weak_ptr<engine::DisplayObject> group;
    double roundCoins = 0;
    bool banked = false;
    Value fading;  // the running fade in or out, replaced by the next

    Value groupValue() const {
        auto g = group.lock();
        return g && g->isLive() ? Value(g) : Value();
    }
};

// A fade replaces the one still running, so a short round cannot end with the HUD showing.
void fade(HudState& s, const Value& group, double alpha, double ms) {
    if (!s.fading.isNil()) play::callGlobal(*s.fw, "transition", "cancel", {s.fading});
    s.fading = play::callGlobal(*s.fw, "transition", "to",
                                {group, Value(engine::Table::make({{"alpha", alpha}, {"time", ms}, {"transition", "inOutQuad"}}))});
}

void showCount(HudState& s, const Value& group) {
    const Value text = play::callGlobal(*s.fw, "Text", "thousands", {s.roundCoins});
    orbo::setField(orbo::getField(group, "coinCount"), "text", text);
}

void floatLabel(HudState& s, const Value& group, double x, double y, const Value& coinValue) {
    orbo::Framework& fw = *s.fw;
    const Value label = play::callGlobal(
        fw, "display", "newBitmapText",
        {Value(engine::Table::make({{"text", "+" + coinValue.toText()}, {"font", fw.global("pixel")}, {"fontSize", 12}}))});
    play::call(group, "insert", {group, label});
    orbo::setField(label, "anchorX", 0.5);
    orbo::setField(label, "anchorY", 0.5);
    orbo::setField(label, "x", x);
    orbo::setField(label, "y", y - 10);
    play::callGlobal(fw, "transition", "to",
                     {label, Value(engine::Table::make({{"y", y - 30},
                                                        {"alpha", 0},
                                                        {"time", 750},
                                                        {"transition", "outQuad"},
                                                        {"onComplete", orbo::getField(fw.global("transition"), "removeOnComplete")}}))});
}

void bank(HudState& s) {
    orbo::Framework& fw = *s.fw;
    orbo::DataStore& store = orbo::data(fw);
    if (s.roundCoins > play::number(store.get(Value("bestRound")))) store.set(Value("bestRound"), Value(s.roundCoins));
    store.set(Value("coins"), Value(play::number(store.get(Value("coins"))) + s.roundCoins));
    store.set(Value("totalCollectedCoins"), Value(play::number(store.get(Value("totalCollectedCoins"))) + s.roundCoins));
    // Saved after the totals, so that the round's coins are on disk as soon as it ends; reported
    // last, so that a failing game network cannot cost the player the round.
    store.save();
    play::callGlobal(fw, "Leaderboard", "score", {"BestRound", store.get(Value("bestRound"))});
}

void onGame(HudState& s, const TableRef& r) {
    const Value group = s.groupValue();
    if (group.isNil()) return;
    const Value phase = r->get("phase");
    if (phase == "init" || phase == "replay") {
        s.roundCoins = 0;
        s.banked = false;
        showCount(s, group);
        fade(s, group, 1, 300);
    } else if (phase == "over" && !s.banked) {
        s.banked = true;
        fade(s, group, 0, 200);
        bank(s);
    }
}

void onCoin(HudState& s, const TableRef& r) {
    const Value group = s.groupValue();
    // Once the round is banked its count is final: a castle payout in the moments before the
    // round stops would otherwise show coins that were never banked.
    if (group.isNil() || r->get("phase") != "pickup" || s.banked) return;
    const Value coinValue = r->get("coinValue");
    s.roundCoins += play::number(coinValue);
    showCount(s, group);
    floatLabel(s, group, play::number(r->get("x")), play::number(r->get("y")), coinValue);
}

}  // namespace

engine::Value modules::zarbix_scene_scene_cHud(orbo::Framework& fw) {
    orbo::Framework* f = &fw;
    return orbo::op([f](engine::Args a) {
        const engine::ObjectRef group = engine::toObject(engine::arg(a, 0));
        if (!group) throw orbo::Error("cHud: expected the HUD group, got " + engine::arg(a, 0).toText());
        group->setAlpha(0);
        auto s = std::make_shared<HudState>();
        s->fw = f;
        s->group = group;
        // The subscriptions own the state; it holds the group weakly, so a removed HUD goes quiet.
        play::subscribe(*f, "GAME", [s](const TableRef& r) { onGame(*s, r); }, "cHud: rounds");
        play::subscribe(*f, "COIN", [s](const TableRef& r) { onCoin(*s, r); }, "cHud: coins");
        return Value();
    }, "cHud");
}

}  // namespace zarbix
