/*
 * Turns events into scene changes. startSceneScript creates the shared SceneState and subscribes;
 * STAGE `ready` then fills in the collection and opens the title, and NAVIGATION phases choose the
 * later steps. Those steps look up the same state through state(fw), so it has to exist before any
 * of them runs.
 */
#include "com/zarbix/scene/scene/SceneScript.h"

#include <string>

#include "com/orbo/Error.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/scene/scene/Handovers.h"
#include "com/zarbix/scene/scene/RoundFlow.h"
#include "com/zarbix/scene/scene/TitleIntro.h"

namespace zarbix::scene {

namespace {

using engine::TableRef;
using engine::Value;

// STAGE `ready` of the scene: the script keeps its collection and shows the title.
void onStage(orbo::Framework& fw, const TableRef& record) {
    SceneState& s = state(fw);
    // Only the first `ready` counts; a later one would replace the collection the running scene
    // depends on.
    if (record->get("phase") != "ready" || !s.collection.isNil()) return;
    s.collection = record->get("collection");
    s.root = s.collection.isTable() ? s.collection.asTable()->index(Value("stage")) : Value();
    // The handler has done its work once the collection is kept, so it is dropped before the title
    // is entered.
    kit::unsubscribe(fw, "STAGE", s.stageHandler);
    enterTitle(fw);
}

// Phases not listed here are ignored.
void onNavigation(orbo::Framework& fw, const std::string& phase) {
    if (phase == "title") {
        enterTitle(fw);
    } else if (phase == "play") {
        playIntro(fw);
    } else if (phase == "store") {
        openStore(fw);
    } else if (phase == "ending") {
        showEnding(fw);
    } else if (phase == "play_purchased_ending") {
        showPurchasedEnding(fw);
    }
}

}  // namespace

SceneState* sceneState(orbo::Framework& fw) { return fw.find<SceneState>(); }

SceneState& state(orbo::Framework& fw) {
    SceneState* s = fw.find<SceneState>();
    // Throws where sceneState would return null, so callers of state can use the reference without
    // a check.
    if (!s) throw orbo::Error("the game's scene has not started its script");
    return *s;
}

void startSceneScript(orbo::Framework& fw) {
    // Created before the subscriptions, because their handlers reach for it and their handles are
    // stored in it.
    SceneState& s = fw.emplace<SceneState>();
    fw.require("com.zarbix.controller.CoinManager");
    s.adManager = fw.require("com.zarbix.controller.AdManager");
    orbo::Framework* f = &fw;
    s.stageHandler = kit::subscribe(fw, "STAGE", [f](const TableRef& r) { onStage(*f, r); }, "scene: STAGE");
    s.navigationHandler = kit::subscribe(
        fw, "NAVIGATION", [f](const TableRef& r) { onNavigation(*f, r->get("phase").toText()); }, "scene: NAVIGATION");
    s.playerHandler = kit::subscribe(fw, "PLAYER", [f](const TableRef& r) {
        if (r->get("phase") == "lostCrown")
            lostCrown(*f, r->get("x").asNumber(0), r->get("y").asNumber(0), r->get("xScale").asNumber(1));
    }, "scene: PLAYER");
}

}  // namespace zarbix::scene
