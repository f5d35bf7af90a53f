/*
 * Creates the scene's one state and routes events to the functions that change it.
 * startSceneScript has to run first, since state() throws until the state exists. STAGE `ready`
 * then fills in the collection and shows the title; from there NAVIGATION picks the next state,
 * and a lost crown is passed on to the round.
 */
#include "com/zarbix/scene/scene/SceneScript.h"

#include <string>

#include "com/orbo/Error.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/Handovers.h"
#include "com/zarbix/scene/scene/RoundFlow.h"
#include "com/zarbix/scene/scene/TitleIntro.h"

namespace zarbix::scene {

namespace {

using engine::TableRef;
using engine::Value;

// STAGE `ready` of the scene: the script keeps its collection and shows the title.
void onStage(orbo::Framework& fw, const ev::Received<ev::Stage>& e) {
    SceneState& s = state(fw);
    const auto ready = e.as<ev::StageReady>();
    // Only the first `ready` counts: a collection already kept turns later ones away, and the
    // handler is dropped below.
    if (!ready || !s.collection.isNil()) return;
    s.collection = ready->collection;
    s.root = s.collection.isTable() ? s.collection.asTable()->index(Value("stage")) : Value();
    ev::unsubscribe<ev::Stage>(fw, s.stageHandler);
    enterTitle(fw);
}

void onNavigation(orbo::Framework& fw, ev::Navigation::Phase phase) {
    switch (phase) {
        case ev::Navigation::title: enterTitle(fw); break;
        case ev::Navigation::play: playIntro(fw); break;
        case ev::Navigation::store: openStore(fw); break;
        case ev::Navigation::ending: showEnding(fw); break;
        case ev::Navigation::play_purchased_ending: showPurchasedEnding(fw); break;
    }
}

}  // namespace

SceneState* sceneState(orbo::Framework& fw) { return fw.find<SceneState>(); }

SceneState& state(orbo::Framework& fw) {
    SceneState* s = fw.find<SceneState>();
    if (!s) throw orbo::Error("the game's scene has not started its script");
    return *s;
}

void startSceneScript(orbo::Framework& fw) {
    // The state comes before the subscriptions because their handlers reach it through state().
    SceneState& s = fw.emplace<SceneState>();
    fw.require("com.zarbix.controller.CoinManager");
    s.adManager = fw.require("com.zarbix.controller.AdManager");
    // The handlers outlive this call, so they capture a pointer to the framework, which has to
    // outlive them.
    orbo::Framework* f = &fw;
    s.stageHandler = ev::subscribe<ev::Stage>(fw, [f](const ev::Received<ev::Stage>& e) { onStage(*f, e); }, "scene: STAGE");
    s.navigationHandler = ev::subscribe<ev::Navigation>(
        fw, [f](const ev::Received<ev::Navigation>& e) { onNavigation(*f, e.phase); }, "scene: NAVIGATION");
    s.playerHandler = ev::subscribe<ev::Player>(fw, [f](const ev::Received<ev::Player>& e) {
        if (const auto lost = e.as<ev::PlayerLostCrown>()) lostCrown(*f, lost->x, lost->y, lost->xScale);
    }, "scene: PLAYER");
}

}  // namespace zarbix::scene
