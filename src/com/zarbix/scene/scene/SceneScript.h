// The script of the game's scene: it keeps the scene's collection once Stage reports it ready and
// moves the game between its states (title, intro, round, paused round, game over, the title store
// overlay, the ending) in answer to the STAGE, NAVIGATION, PLAYER, GAME and AD events. The states'
// steps live in TitleIntro (title and intro), RoundFlow (the round) and Handovers (the store
// overlay and the ending), over the one SceneState. One script per framework; engine thread only;
// every reaction runs inside an event delivery, a timer or a transition's completion.
#pragma once

#include "com/orbo/Framework.h"
#include "com/zarbix/scene/scene/SceneMusic.h"
#include "com/zarbix/scene/scene/SceneState.h"

namespace zarbix::scene {

// Loads the coin and ad managers and subscribes the script to STAGE, NAVIGATION and PLAYER.
void startSceneScript(orbo::Framework& fw);

}  // namespace zarbix::scene
