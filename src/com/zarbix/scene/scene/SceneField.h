// The steps the scene's script takes in more than one state: the collection's entries, the
// physics world restarted for the field, the coin and ad managers reset, the knight rendered in
// a group of his own above the scene (crowned once the game is beaten) and taken off again, and
// renders above the scene. Engine thread only; callable from events, timers and transitions.
#pragma once

#include "com/orbo/Framework.h"
#include "com/plugins/Stage/Stage.h"
#include "engine/display/DisplayObject.h"

namespace zarbix::scene {

// The scene collection's entry of that name (nil when it has none), and its display object.
engine::Value entry(orbo::Framework& fw, const char* name);
engine::ObjectRef entryObject(orbo::Framework& fw, const char* name);


// Starts the physics world with the field's gravity and gives the ground and the cloud creature
// their bodies again.
void restartPhysics(orbo::Framework& fw);
void resetManagers(orbo::Framework& fw);

// Renders a description above the scene (Stage.render): its root and collection.
orbo::stage::RenderResult renderAbove(orbo::Framework& fw, const engine::Value& description);

// The knight: rendered (with his controller attached by cPlayer) and taken off again with
// everything his controller registered. renderKnight wears the crown as asked.
void renderKnight(orbo::Framework& fw, bool crown);
void removeKnight(orbo::Framework& fw);
bool crowned(orbo::Framework& fw);  // the game was beaten: the knight wears the crown
// Starts the knight of the moment for a round (his controller's init).
void startKnight(orbo::Framework& fw);
// Turns the knight's sprite in use the other way.
void mirrorKnight(orbo::Framework& fw);

}  // namespace zarbix::scene
