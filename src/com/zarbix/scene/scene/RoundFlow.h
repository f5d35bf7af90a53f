// The round of the game's scene: started by the intro (GAME `init`, the coin manager, the knight
// and the world bounds), replayed after a game over with a fresh knight and another track,
// paused and resumed with the music faded down and up, and ended on the first GAME `over` (the
// knight and the bounds go, the game-over screen comes 200 ms later with the `game` loop and
// physics stopped). A landed ad shakes the scene; a knight that loses his crown comes back
// uncrowned where he stood. Engine thread only.
#pragma once

#include "com/orbo/Framework.h"
#include "com/zarbix/kit/GameEvents.h"

namespace zarbix::scene {

// Hears GAME and AD (once) and sends GAME `init`.
void startRound(orbo::Framework& fw);
void onGame(orbo::Framework& fw, ev::Game::Phase phase);
// The screen shakes by the landed ad's size in grid squares.
void shake(orbo::Framework& fw, double spaces);
void lostCrown(orbo::Framework& fw, double x, double y, double xScale);

}  // namespace zarbix::scene
