// Text.enableElasticScrolling(group, top, height, [elasticity 0.1], [time 250], [axis "y"]): the
// group's parent becomes a drag surface that moves the group along the axis ("y", or "x" for
// sideways). Beyond its bounds the content follows the finger only by `elasticity` of the excess
// and slides back over `time` ms (quadratic ease-out) on release. The parent hears "elastic"
// events: type "leave" when the content is dragged more than 15 units below its upper bound, and
// "top" when it comes back to within 5 of it. The state lives in the parent's touch listener.
#pragma once

#include "com/orbo/Framework.h"

namespace orbo::text {

// Returns true. Throws orbo::Error "Invalid argument #1 in enableElasticScrolling. Expected number
// got <type>" (and #2 for the height) for a top or height that is not a number, and a clear error
// when the group has no parent to drag on.
Value enableElasticScrolling(Framework& fw, Args args);

}  // namespace orbo::text
