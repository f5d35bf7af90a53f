// What the bot counts of a round, told from fields built by hand frame by frame, and how it judges
// the way a round ended.
#include <gtest/gtest.h>

#include "bot/RoundWatch.h"

namespace {

using bot::AdView;
using bot::CoinView;
using bot::FieldView;
using bot::PowView;
using bot::RoundEnd;
using bot::RoundWatch;

FieldView withKnight(double vy = 0) {
    FieldView f;
    f.groundTop = 360;
    bot::Knight k;
    k.id = 1;
    k.x = 160, k.y = 347, k.vy = vy;
    k.halfWidth = 11, k.halfHeight = 17.5;
    f.knight = k;
    return f;
}

AdView seenAd(std::uint64_t id, double x, double y, bool dropped, double vy = 0) {
    AdView a;
    a.id = id, a.x = x, a.y = y, a.vy = vy, a.dropped = dropped;
    a.halfWidth = a.halfHeight = 16;
    return a;
}

TEST(RoundWatch, CountsWhatLeftTheFieldAndOnlyThat) {
    RoundWatch w;
    FieldView f = withKnight();
    f.ads = {seenAd(10, 80, 344, true), seenAd(11, 160, 90, false), seenAd(12, 240, 344, true)};
    CoinView gold, diamond;
    gold.id = 20, gold.value = 1;
    diamond.id = 21, diamond.value = 50;
    f.coins = {gold, diamond};
    PowView pow;
    pow.id = 30, pow.landed = true;
    f.pows = {pow};
    w.see(f, false);
    // Ad 10 crushed, the pending ad 11 taken back by a stun (never dropped), the diamond picked
    // up, the pow block set off. A frame with no knight (the crown's swap) counts nothing.
    FieldView gap = f;
    gap.knight.reset();
    gap.ads.clear();
    w.see(gap, false);
    FieldView next = withKnight();
    next.ads = {seenAd(12, 240, 344, true)};
    next.coins = {gold};
    w.see(next, false);
    EXPECT_EQ(w.tally().ads, 1u);
    EXPECT_EQ(w.tally().coins, 1u);
    EXPECT_EQ(w.tally().coinWorth, 50u);
    EXPECT_EQ(w.tally().pows, 1u);
}

TEST(RoundWatch, StunsBubbleHitsCrownSavesAndDoubleJumpsAreCountedOnceEach) {
    struct Frame {
        bool stunned;
        double bubble;
        bool crowned;
        double vy;
        bool airJump;  // pressed jump in the air on the frame before
    };
    // A stun held over several frames, a bubble that takes two hits (the second hides it), the
    // crown given up, an air jump that lifted him and one pressed without effect (not owned).
    const Frame frames[] = {
        {false, 1.0, true, 0, false},    {true, 1.0, true, 0, false},     {true, 0.67, true, 0, false},
        {true, 0.67, true, 0, false},    {false, 0, true, 0, false},      {false, 0, false, 100, false},
        {false, 0, false, -500, true},   {false, 0, false, 200, false},   {false, 0, false, 240, true},
    };
    RoundWatch w;
    for (const Frame& fr : frames) {
        FieldView f = withKnight(fr.vy);
        f.cloudStunned = fr.stunned;
        f.knight->bubble = fr.bubble;
        f.knight->crowned = fr.crowned;
        w.see(f, fr.airJump);
    }
    EXPECT_EQ(w.tally().stuns, 1u);
    EXPECT_EQ(w.tally().bubbleHits, 2u);
    EXPECT_EQ(w.tally().crownSaves, 1u);
    EXPECT_EQ(w.tally().doubleJumps, 1u);
}

TEST(RoundWatch, TellsHowTheRoundEnded) {
    RoundWatch w;
    FieldView f = withKnight();
    f.ads = {seenAd(10, 170, 300, true, 700)};  // coming down fast on his head
    w.see(f, false);
    EXPECT_EQ(w.end(true), RoundEnd::FallingAd);
    EXPECT_EQ(w.end(false), RoundEnd::PileAtTop);

    RoundWatch settled;
    FieldView g = withKnight();
    g.ads = {seenAd(11, 160, 316, true, 40), seenAd(12, 100, 344, true, 700)};  // slow overhead; fast but aside
    settled.see(g, false);
    EXPECT_EQ(settled.end(true), RoundEnd::SettledAd);
}

}  // namespace
