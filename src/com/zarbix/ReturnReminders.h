// Return reminders: leaving the game (exit or suspend) schedules one local notification a random
// 180 to 10800 seconds ahead, unless the last one scheduled (`nagTime`, seconds since the epoch)
// is still pending; its text is the one at `nagIndex` (1 to 13) and its sound "sfx/coin.wav".
// Coming back through a reminder (a notification delivered to the running game, or a launch from
// one) moves `nagIndex` on and pays 250 coins a quarter of a second later, or, while the coin store
// is open ("storeActive"), sends STORE freeCoins with `amount` 250 for the store to pay.
// The hooks belong to the framework (its ReturnReminders state) and are taken off the engine when
// the framework ends. Engine thread only.
#pragma once

#include <array>
#include <string_view>

#include "com/orbo/Framework.h"

namespace zarbix::reminders {

constexpr double kMinDelaySeconds = 180;
constexpr double kMaxDelaySeconds = 10800;
constexpr double kPaymentDelayMs = 250;
constexpr const char* kSound = "sfx/coin.wav";

// The reminder texts, in the order they are used (position 1 first).
extern const std::array<std::string_view, 13> kTexts;

// Hooks the scheduling step to the engine's exit and suspend events (after the data store's own
// handling, which start-up set up earlier) and the return step to delivered notifications; when the
// game was launched from a reminder, runs the return step at once. Called once, at start-up.
void setUp(orbo::Framework& fw);

// The two steps, as the hooks run them. `launch`: the return is the launch notification's, which
// the engine keeps in the store until the bonus it pays is saved.
void schedule(orbo::Framework& fw);
void welcomeBack(orbo::Framework& fw, bool launch);

}  // namespace zarbix::reminders
