// The title state and the intro of the game's scene. The title shows the menu's elements, the
// princess on the grass and the knight (crowned once the game is beaten) over the title track,
// and makes the soundtrack credit touchable. The intro fades the menu out, shows the level
// caption while the cloud creature carries off the princess and the knight walks to the centre
// and hops, then hands over to the round (RoundFlow's startRound). Engine thread only.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::scene {

void enterTitle(orbo::Framework& fw);
// Fades the title's elements out and makes the credit untouchable.
void fadeTitleElements(orbo::Framework& fw);
void playIntro(orbo::Framework& fw);
// The cloud creature waits off the left edge of the screen.
void parkCloudGuy(orbo::Framework& fw);

}  // namespace zarbix::scene
