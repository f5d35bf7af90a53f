/*
 * Builds a short list of random offsets, each followed by a return to rest, and hands it to the
 * framework's timeline to play on the group.
 */
#include "com/zarbix/scene/scene/ScreenShake.h"

#include <cmath>

#include "com/orbo/TransitionExtension.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"

namespace zarbix::scene {

void shake(orbo::Framework& fw, const engine::Value& group, double amplitude) {
    engine::Random& random = fw.engine().random();
    auto draw = [&random](long lo, long hi) { return static_cast<double>(random.range(lo, hi)); };
    // Truncated to whole points: an amplitude of 15 allows 7 across and 15 up or down.
    const long across = static_cast<long>(std::trunc(amplitude / 2)), upDown = static_cast<long>(std::trunc(amplitude));
    using engine::Table;
    using engine::Value;
    auto steps = Table::make();
    for (int i = 0; i < 2; ++i) {
        steps->append(Value(Table::make({{"x", draw(-across, across)}, {"y", draw(-upDown, upDown)}, {"time", draw(1, 20)}})));
        // Rest means 0, 0, so the group is expected to have its resting place there.
        steps->append(Value(Table::make({{"x", 0}, {"y", 0}, {"time", draw(1, 20)}})));
    }
    orbo::timeline(fw, group, Value(steps));
}

}  // namespace zarbix::scene
