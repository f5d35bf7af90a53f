// A steady 441 Hz sine (exactly 100 samples a period) written as a real mono WAV file, for tests
// that measure levels in the captured mix: its RMS is known, so a fade or a duck shows as a ratio.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/WavFile.h"
#include "support/AudioLevels.h"

namespace testaudio {

constexpr double kToneAmp = 0.5;  // of full scale
inline double toneRms() { return kToneAmp / std::sqrt(2.0); }

inline bool writeTone(const std::filesystem::path& file, double ms) {
    const auto n = framesOf(ms);
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<std::int16_t>(std::lrint(kToneAmp * 32767 * std::sin(2 * M_PI * double(i) / 100.0)));
    return engine::writeWav(file, s, kRate, 1);
}

}  // namespace testaudio
