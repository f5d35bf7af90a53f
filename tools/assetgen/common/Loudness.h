// Loudness as listeners hear it (ITU-R BS.1770 / EBU R128): the signal K-weighted (a high shelf
// for the head, a high-pass for the ear), its mean square per channel summed, in LUFS. Used by the
// asset build to level the music and the effects, and by the tests that check the built sound.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

// The loudness of stereo samples (of full scale, left and right of equal length) at `rate`.
struct LoudnessMeasure {
    double integrated = -70;  // gated over 400 ms blocks (absolute -70 LUFS, relative -10 LU)
    double loudest = -70;     // of the loudest 400 ms window: how loud a short effect is heard
};
LoudnessMeasure measureLoudness(const std::vector<double>& left, const std::vector<double>& right, int rate);

}  // namespace assetgen
