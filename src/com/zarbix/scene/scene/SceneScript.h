// The script of the game's scene: it keeps the scene's collection once Stage reports it ready and
// moves the game between its states (title, intro, round, paused round, game over, the title store
// overlay, the ending) in answer to the STAGE, NAVIGATION, PLAYER, GAME and AD events. It renders
// the knight, the world bounds, the level caption and the overlays in groups of their own above
// the scene. One script per framework (its state is kept by the framework); engine thread only;
// every reaction runs inside an event delivery, a timer or a transition's completion.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::scene {

struct SceneState {
    engine::Value coinManager, adManager;  // com.zarbix.controller.CoinManager / AdManager
    engine::Value collection, root;        // the scene's collection and its root group
    engine::Value knightGroup, knight;     // the knight's own render and its `player` entry
    engine::Value boundsGroup;             // the world bounds of the running round, or nil
    engine::Value storeOverlay;            // the title store overlay while it is open, or nil
    engine::Value soundtrackTouch;         // the credit's touch listener while it is touchable
    bool roundOver = false;
    bool roundEventsHeard = false;         // subscribed to GAME and AD
    engine::Value stageHandler, navigationHandler, playerHandler, gameHandler, adHandler, storeClosedHandler;
};

// Loads the coin and ad managers and subscribes the script to STAGE, NAVIGATION and PLAYER.
void startSceneScript(orbo::Framework& fw);

// The script's state, or null before the scene module ran.
SceneState* sceneState(orbo::Framework& fw);

// The eight play tracks, and the title track.
inline constexpr const char* kTitleTrack = "music/menu_beach.mp3";
inline constexpr const char* kPlayTracks[] = {"beach_riot",  "fario",        "helicop",
                                              "rocket_skates", "scenic_drive", "spikey_turtle_shell",
                                              "tennessee_tennis", "unicycle_tightrope_act"};

}  // namespace zarbix::scene
