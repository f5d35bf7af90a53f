/*
 * Counts events by comparing each field with the one seen before it. Things that vanish are found
 * by id, changes in the knight or the cloud by remembered values, and see() overwrites both for
 * its next call. The memory therefore has to be fed frame after frame, and end() judges from the
 * last field it kept.
 */
#include "bot/RoundWatch.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

bool contains(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// How many of last frame's ids are gone now; `ids` becomes this frame's.
std::uint64_t gone(std::vector<std::uint64_t>& ids, std::vector<std::uint64_t> now) {
    // Counts before replacing the list: {3, 5, 8} followed by {5, 8, 9} gives 1, and the new 9
    // adds nothing.
    std::uint64_t n = 0;
    for (auto id : ids)
        if (!contains(now, id)) ++n;
    ids = std::move(now);
    return n;
}

template <class T, class Keep>
std::vector<std::uint64_t> idsOf(const std::vector<T>& movers, Keep keep) {
    std::vector<std::uint64_t> ids;
    for (const auto& m : movers)
        if (keep(m)) ids.push_back(m.id);
    return ids;
}

}  // namespace

Tally& Tally::operator+=(const Tally& o) {
    rounds += o.rounds, ads += o.ads, coins += o.coins, stuns += o.stuns, pows += o.pows;
    bubbleHits += o.bubbleHits, crownSaves += o.crownSaves, doubleJumps += o.doubleJumps;
    itemsBought += o.itemsBought, coinWorth += o.coinWorth;
    return *this;
}

const char* describe(RoundEnd end) {
    switch (end) {
        case RoundEnd::FallingAd: return "a falling ad";
        case RoundEnd::SettledAd: return "a settling ad";
        case RoundEnd::PileAtTop: return "the pile at the top";
    }
    return "";
}

void RoundWatch::see(const FieldView& f, bool airJumpPressed) {
    // Leaves all memory untouched, so the next living knight is compared with the last one and a
    // crown lost across the swap still counts.
    if (!f.knight || !f.knight->alive) return;  // between knights (the crown's swap) or the end
    const Knight& k = *f.knight;
    tally_.ads += gone(ads_, idsOf(f.ads, [](const AdView& a) { return a.dropped; }));
    // coinValues_ runs parallel to coins_, so the worth is added up before gone() replaces the
    // ids.
    for (std::size_t i = 0; i < coins_.size(); ++i)
        if (std::none_of(f.coins.begin(), f.coins.end(), [&](const CoinView& c) { return c.id == coins_[i]; }))
            tally_.coinWorth += static_cast<std::uint64_t>(coinValues_[i]);
    coinValues_.clear();
    for (const auto& c : f.coins) coinValues_.push_back(c.value);
    tally_.coins += gone(coins_, idsOf(f.coins, [](const CoinView&) { return true; }));
    tally_.pows += gone(pows_, idsOf(f.pows, [](const PowView&) { return true; }));
    if (f.cloudStunned && !stunned_) ++tally_.stuns;
    stunned_ = f.cloudStunned;
    // The first field has nothing to be compared with. A bubble going from 1 to 0.95 is no hit;
    // from 0.6 to 0 is one.
    if (seen_) {
        if (k.bubble < bubble_ - 0.1) ++tally_.bubbleHits;
        if (crowned_ && !k.crowned) ++tally_.crownSaves;
        // The jump impulse lifts him several hundred points a second at once; gravity never does.
        if (airJumpPressed && k.vy < vy_ - 300) ++tally_.doubleJumps;
    }
    seen_ = true;
    bubble_ = k.bubble;
    crowned_ = k.crowned;
    vy_ = k.vy;
    last_ = f;
}

RoundEnd RoundWatch::end(bool flattened) const {
    if (!flattened) return RoundEnd::PileAtTop;
    if (last_.knight) {
        const Knight& k = *last_.knight;
        for (const auto& a : last_.ads) {
            const double reach = a.xSpaces == 1 ? 24 : 44.8;
            // With the knight's centre at y 400 and half height 17.5, the ad's bottom must lie
            // between 342.5 and 417.5, and a one-space ad at most 28 points to his side.
            if (a.vy > 300 && std::abs(a.x - k.x) <= reach + 4 && a.bottom() < k.bottom() && a.bottom() > k.top() - 40)
                return RoundEnd::FallingAd;
        }
    }
    return RoundEnd::SettledAd;
}

}  // namespace bot
