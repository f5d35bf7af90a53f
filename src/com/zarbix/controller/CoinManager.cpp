/*
 * Turns crushed-ad events into bursts of coins and keeps hold of each coin it spawned until the
 * next reset. A round start records the time and the owned kinds; a release then sizes its burst
 * from the time elapsed and picks a kind per coin by a random draw. The game loop's tick counts
 * frames on the spawned coins until they may be picked up. Ads are heard only once init has run,
 * while round starts are heard from module load.
 */
#include "com/zarbix/controller/CoinManager.h"

#include <algorithm>
#include <cmath>

#include "com/orbo/Access.h"
#include "com/orbo/data.h"
#include "com/orbo/loop.h"
#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/zarbix/Modules.h"
#include "com/zarbix/controller/Coin.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/physics/PhysicsWorld.h"

namespace zarbix {

using engine::Args;
using engine::ObjectRef;
using engine::Table;
using engine::TableRef;
using engine::Value;

namespace {

constexpr const char* kModule = "com.zarbix.controller.CoinManager";
constexpr const char* kCoinModule = "com.zarbix.controller.Coin";

}  // namespace

CoinManager::CoinManager(orbo::Framework& fw) : fw_(fw), kinds_(Table::make()) {
    for (const catalog::CoinKind& k : catalog::kCoinKinds) {
        kinds_->set(Value(k.name),
                    Value(Table::make({{"name", k.name}, {"rarity", k.rarity}, {"img", k.img}, {"value", k.value}})));
        byRarity_.push_back(&k);
    }
    // Stable, so kinds of equal rarity keep their catalog order; ownedNow and kindFor rely on this
    // rarest-first order.
    std::stable_sort(byRarity_.begin(), byRarity_.end(),
                     [](const catalog::CoinKind* a, const catalog::CoinKind* b) { return a->rarity > b->rarity; });
    // Kept as a member because init looks for this same value among the loop's entries.
    tick_ = orbo::op([this](Args) {
        tick();
        return Value();
    }, "CoinManager: coin ticking");
}

std::vector<const catalog::CoinKind*> CoinManager::ownedNow() const {
    std::vector<const catalog::CoinKind*> owned;
    for (const catalog::CoinKind* k : byRarity_)
        if (save::owns(fw_, k->name)) owned.push_back(k);
    return owned;
}

void CoinManager::init() {
    if (adHandler_.isNil())
        adHandler_ = ev::handler<ev::Ad>([this](const ev::Received<ev::Ad>& e) {
            if (const auto crushed = e.as<ev::AdClose>()) release(crushed->x, crushed->y, e.time);
        }, "CoinManager: crushed ads");
    ev::subscribe<ev::Ad>(fw_, adHandler_);
    orbo::Loops& loops = orbo::loop(fw_);
    const orbo::Loops::NamedLoop* game = loops.find("game");
    // A second entry would count each coin twice per frame and halve the pickup delay.
    if (!game || std::find(game->entries.begin(), game->entries.end(), tick_) == game->entries.end())
        loops.start(tick_, "game");
}

void CoinManager::reset() {
    // Cleaning may run listeners; the list is emptied first so that nothing sees it half done.
    std::vector<ObjectRef> coins;
    coins.swap(spawned_);
    // Collected coins stay in the list until now, so some may have left the field already.
    for (const ObjectRef& c : coins)
        if (c->isLive()) cleanCoin(fw_, c);
}

void CoinManager::startRound(double time) {
    roundStart_ = time;
    // A snapshot: a kind bought mid-round joins the draws at the next round start, unless the list
    // was empty.
    owned_ = ownedNow();
}

const catalog::CoinKind& CoinManager::kindFor(double r) const {
    // The comparison is strict: a draw of 96 passes over a rarity of 96 but accepts 95. Gold is
    // the fallback even when it is not owned.
    for (const catalog::CoinKind* k : owned_)
        if (k->rarity < r) return *k;
    return catalog::kGold;
}

void CoinManager::release(double x, double y, double time) {
    if (owned_.empty()) owned_ = ownedNow();  // no round was started: the kinds owned now
    engine::Random& random = fw_.engine().random();
    // Whole numbers from 1 to the bound, as the game's draws have always been made.
    const auto draw = [&random](double most) { return static_cast<double>(random.range(1, static_cast<long>(std::floor(most)))); };
    double direction = random.next() > 0.5 ? 1 : -1;
    // An ad crushed at the very start of a round still gives a coin.
    const double most = std::max(1.0, std::ceil((time - roundStart_) / kMsPerCoinStep));
    // For example, 12000 ms into the round gives ceil(2.4) = 3, so 1 to 3 coins before the
    // treasure factor.
    double count = draw(most);
    if (save::owns(fw_, catalog::kTreasure)) count *= catalog::kTreasureFactor;
    fw_.require(kCoinModule);
    // Each owned kind raises the top draw by 5, so three kinds give draws from 1 to 110 and high
    // rarities come within reach.
    const double top = 95 + 5 * static_cast<double>(owned_.size());
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const ObjectRef object = newCoin(fw_, kindFor(draw(top)), x, y);
        // Sideways strength is 0.1 to 0.5; the first side is random and later coins alternate,
        // which spreads the burst both ways.
        if (auto body = fw_.engine().physics().bodyOf(*object))
            body->applyLinearImpulseAtCentre((1 + 4 * random.next()) * kBurstImpulseX * direction, kBurstImpulseY);
        spawned_.push_back(object);
        direction = -direction;
    }
}

void CoinManager::tick() {
    for (const ObjectRef& c : spawned_) {
        const double ticks = c->get("ticks").asNumber();
        if (ticks >= kPickupDelayFrames) continue;
        c->set("ticks", ticks + 1);
        // Reached once per coin, on its sixth tick; from then on the check above skips it.
        if (ticks + 1 == kPickupDelayFrames) c->set("canPickup", true);
    }
}

CoinManager& coinManager(orbo::Framework& fw) { return fw.loaded<CoinManager>(kModule); }

engine::Value modules::zarbix_controller_CoinManager(orbo::Framework& fw) {
    fw.require(kCoinModule);  // the coin factory learns the scene root from the same STAGE ready
    zarbix::CoinManager& m = fw.emplace<zarbix::CoinManager>(fw);
    zarbix::CoinManager* mp = &m;
    ev::subscribe<ev::Game>(fw, [mp](const ev::Received<ev::Game>& e) {
        // Replay restarts the clock too, so burst sizes begin small again. This time is subtracted
        // from the ad event's time, so both must share one millisecond clock.
        if (e.phase == ev::Game::init || e.phase == ev::Game::replay) mp->startRound(e.time);
    }, "CoinManager: rounds");
    return Value(Table::make({{"init", orbo::op([mp](Args) {
                                   mp->init();
                                   return Value();
                               }, "CoinManager.init")},
                              {"reset", orbo::op([mp](Args) {
                                   mp->reset();
                                   return Value();
                               }, "CoinManager.reset")},
                              {"kinds", Value(m.kinds())}}));
}

}  // namespace zarbix
