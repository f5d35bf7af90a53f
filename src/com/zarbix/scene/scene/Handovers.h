// The overlays and hand-overs of the game's scene: the title store overlay (dimmed, touch on the
// scene held until the store closes with `closing_store_menu`) and the hand-over to the ending,
// from the title menu or right after the ending was bought in the title store. Engine thread only.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::scene {

void openStore(orbo::Framework& fw);
// The menu's ending: the title elements fade and the ending is rendered over the scene.
void showEnding(orbo::Framework& fw);
// The ending bought in the title store: the title fades and the field is readied, then the ending.
void showPurchasedEnding(orbo::Framework& fw);

}  // namespace zarbix::scene
