// The bonus the game pays for progress: milestones reached and returns through a reminder each add
// 250 coins to the balance and to the lifetime total, with a sound effect. Engine thread only;
// callable from event subscribers and timers (the coin sets are delivered nested in the caller's).
#pragma once

#include "com/orbo/Framework.h"
#include "com/zarbix/kit/Catalog.h"

namespace zarbix {

using catalog::kBonusCoins;

// Adds kBonusCoins to `coins` and to `totalCollectedCoins`, in this order, and plays the sound
// effect `SFX[effect]` through the audio extension (which obeys the player's `sfx` switch).
void grantBonusCoins(orbo::Framework& fw, catalog::Sfx effect);

}  // namespace zarbix
