// SceneRoot: the group one render of a scene description makes, and the depth sort Stage applies
// to it and to named groups. The root carries `_isStage`, `collection`, `allowTouch` and the
// operations `insert`, `remove` and `orientation` as fields (set up by Stage).
// The collection names the root under `stage` while the root holds the collection under
// `collection`; once the root leaves the display it lets go of its collection, so the two do
// not keep each other alive. Engine thread only.
#pragma once

#include <memory>

#include "engine/display/Group.h"

namespace orbo::stage {

class SceneRoot : public engine::Group {
public:
    void markRemoved() override;
    // Lets go of the collection (when the root is removed, or when the framework ends).
    void releaseCollection();
};

using SceneRootRef = std::shared_ptr<SceneRoot>;

// Gives every child without `z` the value 0, then re-inserts the children by ascending `z`, so
// that the highest `z` ends in front; children of equal `z` keep their order among themselves.
void sortByDepth(engine::Group& group);

}  // namespace orbo::stage
