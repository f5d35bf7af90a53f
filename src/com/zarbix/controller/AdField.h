// What the ads, the ad manager, the pow blocks and the cloud creature share: the scene's root
// group the ads are put into (learned from the first STAGE `ready` after the Ad module loads),
// the live ad list (every ad on the field that has not been closed, oldest first), and the steps
// they all take on the field: putting an object on it, dropping it and taking it off again.
// Owned by the framework (one per framework); engine thread only; callable from any callback.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "com/orbo/Framework.h"
#include "engine/display/DisplayObject.h"

namespace zarbix {

inline constexpr double kGridSquare = 32;  // points
inline constexpr double kDropSpeed = 500;  // points per second, straight down

struct AdField {
    std::weak_ptr<engine::DisplayObject> root;  // the scene's root group
    std::vector<engine::ObjectRef> live;       // ads not yet closed, in creation order

    // Takes the ad off the live list (nothing when it is not on it).
    void forget(const engine::DisplayObject& ad);
};

// The field state of this framework, made on first use.
AdField& adField(orbo::Framework& fw);

// The group play objects go into: the learned scene root while it is on the display, else the
// current scene's root, else the stage.
engine::Value fieldRoot(orbo::Framework& fw);
// Stage's current scene root while it is on the display, else null.
engine::ObjectRef currentSceneRoot(orbo::Framework& fw);
// Puts the object into `root` through Stage's insert when `root` is a scene root (so the depth
// order holds); returns false, doing nothing, for anything else.
bool insertIntoSceneRoot(orbo::Framework& fw, const engine::ObjectRef& root, const engine::ObjectRef& object);
// Takes the object out of `root`'s collection and off the display when `root` is a scene root;
// returns false, doing nothing, for anything else.
bool removeFromSceneRoot(orbo::Framework& fw, const engine::ObjectRef& root, const engine::Value& object);
// Puts an object into the field's root: Stage's insert for a scene root (so the depth order holds), else the group's.
void putOnField(orbo::Framework& fw, const engine::Value& object);
// Takes an object off the field: out of its scene root's collection and off the display. An
// object already removed is left alone.
void removeFromField(orbo::Framework& fw, const engine::Value& object);

// Drops a thrown ad or pow block: `dropX` becomes its x, its body turns dynamic and falls at
// kDropSpeed, and `dropped` is set.
void dropOnField(orbo::Framework& fw, const engine::ObjectRef& object);

}  // namespace zarbix
