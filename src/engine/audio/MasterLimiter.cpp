#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr double kFullScale = 32768.0;

// The level the followed peak is brought to: itself up to the knee, then a curve that leaves the
// knee with a slope of one and approaches the ceiling without reaching it.
double limitedLevel(double peak) {
    const double room = MasterLimiter::kCeiling - MasterLimiter::kKnee;
    return MasterLimiter::kKnee + room * (1.0 - std::exp(-(peak - MasterLimiter::kKnee) / room));
}

}  // namespace

MasterLimiter::MasterLimiter(int rate) : release_(std::exp(-1000.0 / (kReleaseMs * rate))) {}

void MasterLimiter::process(const std::int32_t* in, std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const std::int32_t l = in[2 * i], r = in[2 * i + 1];
        const double peak = std::max(std::abs(l), std::abs(r)) / kFullScale;
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ <= kKnee) {
            out[2 * i] = static_cast<std::int16_t>(l);  // under the knee a sample is in range already
            out[2 * i + 1] = static_cast<std::int16_t>(r);
            continue;
        }
        const double gain = limitedLevel(envelope_) / envelope_;
        out[2 * i] = static_cast<std::int16_t>(std::lrint(l * gain));
        out[2 * i + 1] = static_cast<std::int16_t>(std::lrint(r * gain));
    }
}

}  // namespace engine
