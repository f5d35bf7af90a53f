// RoundWatch: what happened in a round, told from what the field shows frame after frame: ads
// crushed (a dropped ad that is gone), coins picked up, the cloud creature stunned (its sad cloud
// shows), pow blocks set off, hits the bubble took (it grows fainter or vanishes), crown saves
// (the crowned knight is replaced by a bare one) and double jumps (a jump pressed in the air that
// lifted him). At the end it tells how the round ended. Only looks; pure, so fixtures test it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bot/FieldView.h"

namespace bot {

// Counts of what a player did, per round and summed over a run.
struct Tally {
    std::uint64_t rounds = 0, ads = 0, coins = 0, stuns = 0, pows = 0, bubbleHits = 0, crownSaves = 0,
                  doubleJumps = 0, itemsBought = 0;
    std::uint64_t coinWorth = 0;  // what the coins picked up were worth (the castle's payouts aside)
    Tally& operator+=(const Tally& o);
};

enum class RoundEnd { FallingAd, SettledAd, PileAtTop };
const char* describe(RoundEnd end);

class RoundWatch {
public:
    // Looks at this frame's field; `airJumpPressed` when the bot pressed jump last frame while he
    // was in the air.
    void see(const FieldView& field, bool airJumpPressed);
    // The round is over: how it ended, judged from the last field seen with the knight in play
    // and whether he was seen flattened.
    RoundEnd end(bool flattened) const;
    const Tally& tally() const { return tally_; }

private:
    std::vector<std::uint64_t> ads_, coins_, pows_;  // ids on the field last frame
    std::vector<double> coinValues_;                  // the worth of each of coins_
    bool seen_ = false, stunned_ = false, crowned_ = false;
    double bubble_ = 0, vy_ = 0;
    FieldView last_;
    Tally tally_;
};

}  // namespace bot
