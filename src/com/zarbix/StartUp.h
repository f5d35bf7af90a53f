// The game's start-up, run by the entry module "main": the framework with every engine extension
// and the plugins, the display defaults, the persisted keys with their defaults, the constants
// (SFX, SPRITES, STORE_ITEMS, ...) and the bitmap font `pixel`; then, on the data store's first
// load, physics, the services, the game's events and the scene "scene". The entry module also sets
// up the return reminders (ReturnReminders.h) once it waits for that load. Engine thread only.
#pragma once

#include "com/orbo/Framework.h"

namespace zarbix::startup {

// The coin-store items in the order the store lists them, each {storeID, img, width, height,
// title, description[, coinCost]}.
engine::TableRef storeItems();

// Everything before the wait for the saved state: the framework, extensions, plugins, display
// defaults, persisted defaults, constants and the font.
void prepare(orbo::Framework& fw);

// The game's event namespaces (GAME, PLAYER, AD, POW, COIN, CONTROLS, STORE, NAVIGATION).
void declareGameEvents(orbo::Framework& fw);

// Subscribes the start handler to DATA: on the first `load` it unsubscribes and starts play
// (physics, services, events, the scene, the player identifier, the milestone monitor).
void awaitSavedState(orbo::Framework& fw);

}  // namespace zarbix::startup
