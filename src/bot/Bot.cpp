#include "bot/Bot.h"

#include <algorithm>
#include <ostream>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"

namespace bot {

namespace {

// Game time between pressing a button and the round it starts: the intro after play, the short
// pause before a retried round.
constexpr std::uint64_t kIntroFrames = 204;
constexpr std::uint64_t kGameOverSettle = 90;   // the game-over screen slides in
constexpr std::uint64_t kRetryPatience = 150;   // a retry tap that started nothing is repeated
constexpr std::uint64_t kMinuteFrames = 3600;   // one minute of game time

constexpr std::uint64_t kEndingFrames = 1900;   // the ending plays on its own, then the title returns
constexpr std::uint64_t kHandsOffFrames = 15;
constexpr int kKnightGone = 4;                   // frames without a knight that end a round (the
                                                 // crown's swap leaves him out for one)

void logTally(std::ostream& out, const Tally& t) {
    out << t.rounds << " rounds, " << t.ads << " ads, " << t.coins << " coins, " << t.stuns << " stuns, " << t.pows
        << " pow blocks, " << t.bubbleHits << " bubble hits, " << t.crownSaves << " crown saves, " << t.doubleJumps
        << " double jumps, " << t.itemsBought << " items bought, " << t.coinWorth << " coins' worth";
}

}  // namespace

// The seed is read from options_ because the parameter has been moved from by then; this relies on
// options_ being declared before random_.
Bot::Bot(engine::Engine& engine, BotOptions options)
    : engine_(engine), options_(std::move(options)), random_(options_.seed * 0x2545F4914F6CDD1Dull + 13) {
    listener_ = engine_.frameStarts().add([this](const engine::FrameEvent& e) { frame(e.frame); });
}

// The listener captures this, so it must not outlive the bot.
Bot::~Bot() { engine_.frameStarts().remove(listener_); }

// The old key is released before the new one is pressed: going from -1 to 1 sends left up, then
// right down. An unchanged direction sends nothing.
void Bot::hold(int direction) {
    if (direction == held_) return;
    if (held_ != 0) engine_.input().key(false, held_ < 0 ? "left" : "right");
    if (direction != 0) engine_.input().key(true, direction < 0 ? "left" : "right");
    held_ = direction;
}

void Bot::tap(double fx, double fy) {
    const auto& c = engine_.content();
    tapAt(c.screenOriginX + fx * c.visibleWidth(), c.screenOriginY + fy * c.visibleHeight());
}

void Bot::tapAt(double x, double y) {
    tapX_ = x;
    tapY_ = y;
    engine_.input().touch(engine::TouchPhase::Began, tapX_, tapY_, 0);
    tapping_ = true;
}

void Bot::frame(std::uint64_t frame) {
    if (options_.log && frame % kMinuteFrames == 0) {
        *options_.log << "bot: minute " << frame / kMinuteFrames << ": frame " << frame << ", ";
        // The round in play counts too: one round can outlast many minutes.
        Tally now = total_;
        if (phase_ == Phase::Round || phase_ == Phase::Away || phase_ == Phase::Ready) now += watch_.tally();
        logTally(*options_.log, now);
        *options_.log << ", " << suspends_ << " suspends, " << storeVisits_ << " store visits, " << shares_ << " shares"
                      << std::endl;
    }
    if (tapping_) {  // a tap is a touch that ends one frame after it began
        engine_.input().touch(engine::TouchPhase::Ended, tapX_, tapY_, 0);
        tapping_ = false;
        return;
    }
    if (jumpHeld_) {
        engine_.input().key(false, "space");
        jumpHeld_ = false;
    }
    switch (phase_) {
        case Phase::Title:
            if (waited(frame) >= 30) {
                tap(0.5, 0.30);  // play
                enter(Phase::Intro, frame);
            }
            break;
        case Phase::Intro:
            if (waited(frame) >= kIntroFrames) {
                startRound(frame);
            }
            break;
        case Phase::Round: playRound(frame); break;
        case Phase::Away:  // the app is in the background; the game is frozen meanwhile
            if (waited(frame) >= 120) {
                engine_.app().raise(engine::AppEventType::Resumed);
                enter(Phase::Ready, frame);
            }
            break;
        case Phase::Ready:  // "ready?": a tap starts the countdown, then play goes on
            if (waited(frame) == 20) tap(0.5, 0.5);
            if (waited(frame) >= 20 + 200) enter(Phase::Round, frame);
            break;
        case Phase::Ending:  // the princess is saved; the title screen follows
            if (waited(frame) >= kEndingFrames) enter(Phase::Title, frame);
            break;
        default: afterRound(frame); break;
    }
}

void Bot::startRound(std::uint64_t frame) {
    roundStart_ = frame;
    player_.reset({.doubleJump = shopper_.owns("double_jump"),
                   .candy = shopper_.owns("candy") || shopper_.owns("unlimited_candies")});
    shopper_.roundStarted();
    watch_ = {};
    knightMissing_ = 0;
    airJumped_ = false;
    nextAway_ = 600 + static_cast<std::uint64_t>(chance() * 1800);
    enter(Phase::Round, frame);
}

void Bot::playRound(std::uint64_t frame) {
    const FieldView f = readField(engine_);
    if (f.knight && !f.knight->alive) {  // flattened
        endRound(frame, true);
        return;
    }
    if (!f.knight) {  // gone without being flattened: the pile reached the top, or the crown's swap
        hold(0);
        if (++knightMissing_ >= kKnightGone) endRound(frame, false);
        return;
    }
    knightMissing_ = 0;
    watch_.see(f, airJumped_);
    airJumped_ = false;
    // The knight takes the keys only once his round has started: a key pressed before then
    // would be lost, and the bot would believe him running.
    if (frame - roundStart_ < kHandsOffFrames) return;
    if (options_.restless && frame - roundStart_ >= nextAway_) {
        hold(0);
        engine_.app().raise(engine::AppEventType::Suspended);
        ++suspends_;
        nextAway_ = frame - roundStart_ + 600 + static_cast<std::uint64_t>(chance() * 2400);
        enter(Phase::Away, frame);
        return;
    }
    const Hands h = player_.decide(f);
    hold(h.direction);
    if (h.jump) {
        engine_.input().key(true, "space");
        jumpHeld_ = true;
        airJumped_ = h.airJump;
    }
}

void Bot::endRound(std::uint64_t frame, bool flattened) {
    hold(0);
    RoundRecord r;
    r.seconds = static_cast<double>(frame - roundStart_ - (flattened ? 0 : kKnightGone - 1)) / 60.0;
    r.tally = watch_.tally();
    r.tally.rounds = 1;
    r.adsCrushed = static_cast<int>(r.tally.ads);
    r.coins = static_cast<int>(r.tally.coins);
    r.end = watch_.end(flattened);
    rounds_.push_back(r);
    total_ += r.tally;
    if (options_.log)
        *options_.log << "bot: round " << rounds_.size() << ": " << r.seconds << " s, " << r.adsCrushed
                      << " ads crushed, " << r.coins << " coins, " << r.tally.stuns << " stuns, " << r.tally.pows
                      << " pow blocks, ended by " << describe(r.end) << std::endl;
    enter(Phase::Over, frame);
}

void Bot::afterRound(std::uint64_t frame) {
    switch (phase_) {
        case Phase::Over:
            if (waited(frame) < kGameOverSettle) break;
            if (options_.restless && chance() < 0.25) {
                tap(0.07 + 123.0 / 320 / 2, 0.94 - 20.0 / 480);  // the coin store, bottom left
                ++storeVisits_;
                shopper_.begin();
                enter(Phase::Store, frame);
            } else if (options_.restless && options_.answerShare && chance() < 0.3) {
                tap(0.93 - 123.0 / 320 / 2, 0.94 - 20.0 / 480);  // share, bottom right
                enter(Phase::Share, frame);
            } else {
                tap(0.5, 0.6);  // retry
                enter(Phase::Retry, frame);
            }
            break;
        case Phase::Store: {  // buy what the coins reach, cheapest first, then close it
            const StoreStep step = shopper_.step(engine_);
            for (const auto& item : shopper_.takeBought()) {
                ++total_.itemsBought;
                if (options_.log)
                    *options_.log << "bot: bought " << item << " at frame " << frame  << " (game minute "
                                  << frame / kMinuteFrames << "), " << total_.coinWorth << " coins' worth picked up so far"
                                  << std::endl;
            }
            if (step.tap) tapAt(step.tap->first, step.tap->second);
            if (step.toEnding) enter(Phase::Ending, frame);
            else if (step.done) enter(Phase::Over, frame - kGameOverSettle + 30);
            break;
        }
        case Phase::Share:
            if (waited(frame) == 60) tap(0.5 - 40.0 / 320, 0.5 - 60.0 / 480);  // the first network's row
            if (waited(frame) == 120 && options_.answerShare(chance() < 0.5)) ++shares_;
            if (waited(frame) == 160) tap(0.5, 0.08);  // off the panel: it closes
            if (waited(frame) >= 220) enter(Phase::Over, frame - kGameOverSettle);
            break;
        case Phase::Retry: {
            const FieldView f = readField(engine_);
            if (f.knight && f.knight->alive) {
                startRound(frame);
            } else if (waited(frame) >= kRetryPatience) {
                enter(Phase::Over, frame - kGameOverSettle);
            }
            break;
        }
        default: break;
    }
}

}  // namespace bot
