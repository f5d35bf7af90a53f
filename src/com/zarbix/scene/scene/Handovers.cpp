#include "com/zarbix/scene/scene/Handovers.h"

#include "com/orbo/Dispatcher.h"
#include "com/orbo/TransitionExtension.h"
#include "com/orbo/content.h"
#include "com/orbo/data.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Kit.h"
#include "com/zarbix/kit/Save.h"
#include "com/zarbix/scene/scene/SceneField.h"
#include "com/zarbix/scene/scene/SceneState.h"
#include "com/zarbix/scene/scene/TitleIntro.h"
#include "engine/bindings/ObjectValue.h"

namespace zarbix::scene {

namespace {

using engine::ObjectRef;
using engine::Table;
using engine::Value;

// The root keeps its `allowTouch` field, which Stage's touch handling reads.
void allowTouch(SceneState& s, bool on) {
    if (const ObjectRef root = engine::toObject(s.root)) root->set("allowTouch", on);
}

void storeClosed(orbo::Framework& fw) {
    SceneState& s = state(fw);
    save::set(fw, save::storeActive, false);
    ev::unsubscribeClosing(fw, ev::Closing::storeMenu, s.storeClosedHandler);
    s.storeOverlay = Value();
    allowTouch(s, true);
}

void fadeToEnding(orbo::Framework& fw) {
    SceneState& s = state(fw);
    if (const ObjectRef knight = engine::toObject(s.knight)) orbo::transitionTo(fw, knight, {.alpha = 0, .time = 150});
    orbo::transitionTo(fw, entryObject(fw, "princess"), {.alpha = 0, .time = 150});
    renderAbove(fw, Value("ending"));
}

}  // namespace

void openStore(orbo::Framework& fw) {
    SceneState& s = state(fw);
    allowTouch(s, false);
    kit::playEffect(fw, catalog::Sfx::select);
    // Oversized like the game-over screen's, so it also covers the strip a Kindle's screen
    // metrics leave at the display's bottom edge.
    const orbo::ScreenMetrics& m = orbo::screen(fw).metrics;
    auto dimmer = Table::make({{"width", m.screenWidth + 200},
                               {"height", m.screenHeight + 200},
                               {"color", Value(Table::list({0, 0, 0, 0.9}))},
                               {"alpha", 0},
                               {"z", 0},
                               {"_x", 0.5},
                               {"_y", 0.5},
                               {"_orient", true}});
    const orbo::stage::RenderResult overlay = renderAbove(fw, Value(Table::make({{"dimmer", dimmer}, {"store", "gameOver.vStore"}})));
    s.storeOverlay = Value(ObjectRef(overlay.root));
    orbo::transitionTo(fw, engine::toObject(overlay.collection->index(Value("dimmer"))), {.alpha = 1, .time = 250});
    save::set(fw, save::storeActive, true);
    // One handler for every opening, so that a second opening does not close the store twice.
    orbo::Framework* f = &fw;
    if (s.storeClosedHandler.isNil())
        s.storeClosedHandler = ev::closingHandler([f] { storeClosed(*f); }, "scene: closing_store_menu");
    ev::subscribeClosing(fw, ev::Closing::storeMenu, s.storeClosedHandler);
}

void showEnding(orbo::Framework& fw) {
    fadeTitleElements(fw);
    fadeToEnding(fw);
}

// The title store closed just before this: its closing switched the title menu back on, so the
// title elements go as they do before the menu's ending, and nothing beneath reacts until the
// ending hands back with `title`.
void showPurchasedEnding(orbo::Framework& fw) {
    fadeTitleElements(fw);
    parkCloudGuy(fw);
    restartPhysics(fw);
    state(fw).roundOver = false;
    resetManagers(fw);
    orbo::Framework* f = &fw;
    kit::after(fw, 400, [f] { fadeToEnding(*f); });
}

}  // namespace zarbix::scene
