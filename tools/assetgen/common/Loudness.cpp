/*
 * Measures the loudness of a stereo sound in LUFS: its loudest 400 ms block and a gated average.
 * Both channels pass through two filters in series, and their squared output is summed in steps of
 * 100 ms. Overlapping blocks are built from these sums, so the filters run over the sound once.
 * Nothing is kept between calls.
 */
#include "common/Loudness.h"

#include <algorithm>
#include <cmath>

#include "common/Biquad.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = -70;

// The two K-weighting stages, designed for the rate from their analogue prototypes (the 48 kHz
// coefficients of the recommendation come out of these).
void kWeighting(Biquad& shelf, Biquad& highPass, double rate) {
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2 * (k * k - 1) / a0;
        shelf.a2 = (1 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
        highPass.b0 = 1, highPass.b1 = -2, highPass.b2 = 1;
        highPass.a1 = 2 * (k * k - 1) / a0;
        highPass.a2 = (1 - k / q + k * k) / a0;
    }
}

// Zero has no logarithm, so silence and whatever measures below -70 sit at -70; a mean square of
// 0.01 gives -20.691.
double lufs(double meanSquare) { return meanSquare > 0 ? std::max(kSilence, -0.691 + 10 * std::log10(meanSquare)) : kSilence; }

}  // namespace

LoudnessMeasure measureLoudness(const std::vector<double>& left, const std::vector<double>& right, int rate) {
    const std::size_t n = std::min(left.size(), right.size());
    // Per 100 ms step: the K-weighted energy of both channels.
    const auto step = static_cast<std::size_t>(rate / 10);
    std::vector<double> energy((n + step - 1) / step, 0.0);
    for (const auto* side : {&left, &right}) {
        Biquad shelf, hp;
        kWeighting(shelf, hp, rate);
        for (std::size_t i = 0; i < n; ++i) {
            const double y = hp.run(shelf.run((*side)[i]));
            energy[i / step] += y * y;
        }
    }
    // Blocks of 400 ms every 100 ms; a sound shorter than a block is one block of its length.
    const std::size_t steps = energy.size(), per = std::min<std::size_t>(4, std::max<std::size_t>(1, steps));
    std::vector<double> blocks;
    for (std::size_t b = 0; b + per <= steps; ++b) {
        double e = 0;
        for (std::size_t k = 0; k < per; ++k) e += energy[b + k];
        // A short sound is divided by its own length: 10000 frames at 44100 make 3 steps and one
        // block, divided by 10000 and not 13230.
        blocks.push_back(e / double(std::min(n, per * step)));
    }
    LoudnessMeasure m;
    if (blocks.empty()) return m;
    m.loudest = lufs(*std::max_element(blocks.begin(), blocks.end()));
    // Strictly above the gate, so blocks on the -70 floor never count; when none pass, the mean is
    // 0, which lufs turns back into -70.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++count;
        return count ? sum / double(count) : 0.0;
    };
    // The first pass leaves out silence and sets the second gate 10 below its result: a mean of
    // -20 drops blocks at -30 or less.
    const double relative = lufs(gatedMean(kSilence)) - 10;
    m.integrated = lufs(gatedMean(std::max(kSilence, relative)));
    return m;
}

}  // namespace assetgen
