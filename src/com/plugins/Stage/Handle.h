// Handles: the small tables a render puts into its collection in place of the objects it built.
// A handle holds `isProxy` (true), `name` (the entry name) and its object as the table's native
// display object, so every engine operation that takes an object accepts it. Reading any other
// field reads the object's; writing any other field writes the object's, and writing `z` also
// re-sorts the render's scene root by depth at once.
// The handles of one render share one behaviour, which refers to the root weakly. A handle keeps
// its object alive. Engine thread only.
#pragma once

#include <memory>

#include "com/plugins/Stage/SceneRoot.h"
#include "engine/value/Table.h"

namespace orbo::stage {

// The behaviour every handle of one render shares.
std::shared_ptr<engine::Table::Behaviour> handleBehaviour(const std::weak_ptr<SceneRoot>& root);

engine::TableRef makeHandle(const engine::ObjectRef& object, const engine::Value& name,
                            const std::shared_ptr<engine::Table::Behaviour>& behaviour);

}  // namespace orbo::stage
