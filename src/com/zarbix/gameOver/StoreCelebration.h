// The coin store's celebration of a purchase: a black layer fading in to 80 % over 100 ms, the
// small scroll with "congrats! ... way to spend that money!" and the item's name in the gap, and
// a transparent catcher over the whole screen. The catcher swallows every touch during the fade-in
// and then waits for a touch to end: that touch takes the scroll, texts and catcher away, fades
// the layer out over 100 ms (removing it) and calls `dismissed`. Everything is made on top of the
// display and owns itself; nothing needs to be kept by the caller. Engine thread.
#pragma once

#include <functional>
#include <string>

#include "com/orbo/Framework.h"

namespace zarbix::gameover {

inline constexpr double kCelebrationFadeMs = 100;

void celebrate(orbo::Framework& fw, const std::string& itemTitle, std::function<void()> dismissed);

}  // namespace zarbix::gameover
