// Bot: a player for `zarbix --autoplay`. From the title screen it presses play, plays every round
// with RoundPlayer's choices through the keyboard (the arrows and space a player uses) and taps
// retry on the game-over screen, all as input events queued at the start of a frame, the way a
// script's input arrives. It sees the field only through FieldView and never moves a body. With
// `restless` set it also leaves and comes back (suspend and resume) during rounds, visits the
// coin store and shares from the game-over screen, as a long test of the whole game wants.
// All its choices come from its own generator, seeded from the run's seed, so the same seed gives
// the same play and the game's own generator draws exactly as it would under a person.
// Lives as long as the engine's run; stops listening when destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "bot/RoundPlayer.h"
#include "bot/RoundWatch.h"
#include "bot/StoreShopper.h"
#include "engine/app/Random.h"
#include "engine/app/Signal.h"

namespace engine {
class Engine;
}

namespace bot {

struct BotOptions {
    std::uint64_t seed = 1;
    bool restless = false;  // mix in suspends, store visits and shares
    // Answers the open share pop-up (sent or cancelled); false when none is open. Empty: the bot
    // leaves shares out.
    std::function<bool(bool sent)> answerShare;
    std::ostream* log = nullptr;  // when set: a line per round and a line per minute of game time
};

struct RoundRecord {
    double seconds = 0;  // game time from the round's start to the knight's end
    int adsCrushed = 0;  // ads that stood on the field and went (crushed, one by one or by a pow block)
    int coins = 0;       // coins picked up
    Tally tally;         // everything counted in the round
    RoundEnd end = RoundEnd::SettledAd;
};

class Bot {
public:
    Bot(engine::Engine& engine, BotOptions options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    const std::vector<RoundRecord>& rounds() const { return rounds_; }
    std::uint64_t suspends() const { return suspends_; }
    std::uint64_t storeVisits() const { return storeVisits_; }
    std::uint64_t shares() const { return shares_; }
    // What happened over the whole run so far (rounds, ads, coins, stuns, ... items bought).
    const Tally& tally() const { return total_; }

private:
    enum class Phase { Title, Intro, Round, Away, Ready, Over, Store, Share, Retry, Ending };
    void frame(std::uint64_t frame);
    void playRound(std::uint64_t frame);
    void afterRound(std::uint64_t frame);
    void enter(Phase p, std::uint64_t frame) { phase_ = p, since_ = frame; }
    std::uint64_t waited(std::uint64_t frame) const { return frame - since_; }
    void hold(int direction);
    void tap(double fx, double fy);  // at a fraction of the visible screen
    void tapAt(double x, double y);  // at a point in content coordinates
    void startRound(std::uint64_t frame);
    void endRound(std::uint64_t frame, bool flattened);
    double chance() { return engine::drawUnit(random_); }

    engine::Engine& engine_;
    BotOptions options_;
    std::mt19937_64 random_;
    engine::ListenerId listener_ = 0;
    RoundPlayer player_;
    Phase phase_ = Phase::Title;
    std::uint64_t since_ = 0;
    std::uint64_t roundStart_ = 0;
    int held_ = 0;                  // the direction key held down
    bool jumpHeld_ = false;
    bool tapping_ = false;
    double tapX_ = 0, tapY_ = 0;
    std::uint64_t nextAway_ = 0;    // round frame of the next suspend, restless only
    RoundWatch watch_;
    StoreShopper shopper_;
    int knightMissing_ = 0;         // frames in a row without a knight in play
    bool airJumped_ = false;        // jump was pressed last frame with him in the air
    Tally total_;
    std::vector<RoundRecord> rounds_;
    std::uint64_t suspends_ = 0, storeVisits_ = 0, shares_ = 0;
};

}  // namespace bot
