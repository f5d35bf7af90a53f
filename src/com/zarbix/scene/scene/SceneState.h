// The one state of the game's scene, shared by the parts of its script (the title and intro, the
// round, the overlays and hand-overs): the scene's collection and root, the knight of the moment,
// the world bounds of the running round and the title store overlay. The objects are kept as the
// values Stage made (handles or objects), as the scene's collection names them. One state per
// framework, kept by the framework; engine thread only.
#pragma once

#include <memory>

#include "com/orbo/Framework.h"

namespace zarbix::scene {

class Knight;

struct SceneState {
    engine::Value adManager;               // the module com.zarbix.controller.AdManager
    engine::Value collection, root;        // the scene's collection and its root group
    engine::Value knightGroup, knight;     // the knight's own render and its `player` entry
    std::weak_ptr<Knight> knightController;  // the controller cPlayer attached to `knight`
    engine::Value boundsGroup;             // the world bounds of the running round, or nil
    engine::Value storeOverlay;            // the title store overlay while it is open, or nil
    engine::Value soundtrackTouch;         // the credit's touch listener while it is touchable
    bool roundOver = false;
    bool roundEventsHeard = false;         // subscribed to GAME and AD
    engine::Value stageHandler, navigationHandler, playerHandler, gameHandler, adHandler, storeClosedHandler;
};

// The script's state, or null before the scene module ran.
SceneState* sceneState(orbo::Framework& fw);
// The script's state; throws orbo::Error before the scene module ran.
SceneState& state(orbo::Framework& fw);

}  // namespace zarbix::scene
