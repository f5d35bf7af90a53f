// CoinManager (com.zarbix.controller.CoinManager): releases bursts of coins where crushed ads
// were (AD `close`), more the longer the round has lasted and five times more with the treasure
// item, of the coin kinds the store says the player owns; ticks the spawned coins in the `game`
// loop until they may be picked up; and removes them all on `reset`. The module's value is the
// table {init, reset, kinds}; C++ code may use the typed manager below after loading the module.
// Owned by the framework; engine thread only; every operation may be called from listeners.
#pragma once

#include <string>
#include <vector>

#include "com/orbo/Framework.h"
#include "com/zarbix/kit/Catalog.h"

namespace zarbix {

class CoinManager {
public:
    static constexpr int kPickupDelayFrames = 6;
    static constexpr double kBurstImpulseX = 0.1;   // times 1 to 5, alternating sideways
    static constexpr double kBurstImpulseY = -0.5;  // upward
    static constexpr double kMsPerCoinStep = 5000;  // the most coins an ad gives grows by one per 5 s

    explicit CoinManager(orbo::Framework& fw);

    // Subscribes to AD and puts the coin ticking into the `game` loop (once).
    void init();
    // Removes every spawned coin still on the field and empties the list.
    void reset();

    // GAME `init` / `replay`: the round starts at `time` (ms) with the coin kinds owned now.
    void startRound(double time);
    // AD `close` at (x, y) at `time`: a burst of coins.
    void release(double x, double y, double time);
    // One frame of the `game` loop.
    void tick();

    // The kinds table by kind name (gold, nickel, dime, ruby, diamond): {name, rarity, img, value},
    // the module's `kinds` for code that reads them by name.
    const engine::TableRef& kinds() const { return kinds_; }
    // The owned kinds, rarest first (as of the last round start).
    const std::vector<const catalog::CoinKind*>& ownedKinds() const { return owned_; }
    // The kind a draw r (1 to 95 + 5 x owned kinds) gives: the first owned kind, rarest first,
    // whose rarity is below r; gold when none is.
    const catalog::CoinKind& kindFor(double r) const;
    const std::vector<engine::ObjectRef>& spawned() const { return spawned_; }
    double roundStart() const { return roundStart_; }
    const engine::Value& tickEntry() const { return tick_; }

private:
    std::vector<const catalog::CoinKind*> ownedNow() const;

    orbo::Framework& fw_;
    engine::TableRef kinds_;
    std::vector<const catalog::CoinKind*> byRarity_;  // every kind, rarest first
    std::vector<const catalog::CoinKind*> owned_;
    std::vector<engine::ObjectRef> spawned_;
    double roundStart_ = 0;
    engine::Value tick_;
    engine::Value adHandler_;
};

// The coin manager of this framework, loading its module first (so its body ran once).
CoinManager& coinManager(orbo::Framework& fw);

}  // namespace zarbix
