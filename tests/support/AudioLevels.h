// Level measurements on interleaved 16-bit stereo at 44100 Hz, for tests that check what was mixed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testaudio {

constexpr int kRate = 44100;

inline std::size_t framesOf(double ms) { return static_cast<std::size_t>(std::llround(ms * kRate / 1000.0)); }

// RMS of both channels over frames [from, to), as a fraction of full scale.
inline double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    to = std::min(to, s.size() / 2);
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(2 * (to - from))) / 32768.0;
}
inline double rmsMs(const std::vector<std::int16_t>& s, double fromMs, double toMs) {
    return rms(s, framesOf(fromMs), framesOf(toMs));
}

inline int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (auto v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// Index of the first and one past the last frame whose samples are not silent, in ms.
inline double firstSoundMs(const std::vector<std::int16_t>& s, int threshold = 8) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > threshold) return double(i / 2) * 1000.0 / kRate;
    return -1;
}
inline double lastSoundMs(const std::vector<std::int16_t>& s, int threshold = 8) {
    for (std::size_t i = s.size(); i-- > 0;)
        if (std::abs(int(s[i])) > threshold) return double(i / 2 + 1) * 1000.0 / kRate;
    return -1;
}

}  // namespace testaudio
