// MasterLimiter: the last stage of the mix. The channels are summed with room to spare (32-bit),
// and this brings the sum back to 16 bits without ever reaching full scale: below the knee a
// sample passes unchanged, bit for bit (the music alone stays under it, so its level is what the
// tracks hold); above it a gain follows the louder side's peak, bending the level smoothly towards
// the ceiling, which it never reaches. The gain drops at once when a peak comes (nothing overshoots)
// and recovers over the release time, so stacked effects duck together instead of clipping.
// Deterministic: the same input gives the same output on every run.
#pragma once

#include <cstdint>

namespace engine {

class MasterLimiter {
public:
    static constexpr double kKnee = 0.75;      // of full scale: untouched below (about -2.5 dBFS)
    static constexpr double kCeiling = 0.944;  // of full scale: never reached (about -0.5 dBFS)
    static constexpr double kReleaseMs = 120;  // the gain's way back after a peak

    explicit MasterLimiter(int rate);
    // Limits `frames` interleaved stereo frames of the summed channels into out.
    void process(const std::int32_t* in, std::int16_t* out, int frames);

private:
    double release_;   // the peak follower's fall per frame
    double envelope_ = 0;  // followed peak, of full scale
};

}  // namespace engine
