#include "audio/Mastering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "common/Biquad.h"
#include "common/Loudness.h"

namespace assetgen::audio {

namespace {

constexpr double kHighPassHz = 15, kLowPassHz = 16000;
constexpr double kLookAheadMs = 3;  // the limiter's gain is on its way down this long before a peak

LoudnessMeasure loudnessOf(const Stereo& s) {
    return measureLoudness(std::vector<double>(s.left.begin(), s.left.end()),
                           std::vector<double>(s.right.begin(), s.right.end()), kRate);
}

double peakOf(const Stereo& s) {
    double p = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) p = std::max({p, double(std::abs(s.left[i])), double(std::abs(s.right[i]))});
    return p;
}

void scale(Stereo& s, double g) {
    const auto f = static_cast<float>(g);
    for (std::size_t i = 0; i < s.frames(); ++i) s.left[i] *= f, s.right[i] *= f;
}

// One side through the filters: a second-order high-pass and a fourth-order (Butterworth) low-pass.
void filterSide(std::vector<float>& x, bool loop) {
    std::array<Biquad, 3> f;
    f[0].set(Biquad::Kind::High, kHighPassHz, 0.7071, kRate);
    f[1].set(Biquad::Kind::Low, kLowPassHz, 0.5412, kRate);
    f[2].set(Biquad::Kind::Low, kLowPassHz, 1.3066, kRate);
    auto run = [&](double v) {
        for (auto& b : f) v = b.run(v);
        return v;
    };
    if (loop)  // once round to reach the state the loop's end leaves, then for real
        for (float v : x) run(v);
    for (float& v : x) v = static_cast<float>(run(v));
}

// Holds the loop's peaks at `ceiling`: the gain each sample needs, its minimum over a window
// round it, smoothed by a moving average half as wide, so the gain is already down when a peak
// comes and never jumps. The loop's end and start are one stretch.
void limitLoop(Stereo& s, double ceiling) {
    const std::size_t n = s.frames();
    if (n == 0) return;
    const auto r = static_cast<std::size_t>(kLookAheadMs * kRate / 1000);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = std::max(std::abs(s.left[i]), std::abs(s.right[i]));
        need[i] = p > ceiling ? ceiling / p : 1.0;
    }
    auto at = [&](const std::vector<double>& v, std::int64_t i) {
        const auto m = static_cast<std::int64_t>(n);
        return v[static_cast<std::size_t>(((i % m) + m) % m)];
    };
    // Sliding minimum over [i - 2r, i + 2r] (a monotone queue), round the loop.
    std::vector<double> held(n);
    std::deque<std::pair<std::int64_t, double>> q;
    const auto w = static_cast<std::int64_t>(2 * r);
    for (std::int64_t i = -2 * w; i < static_cast<std::int64_t>(n) + w; ++i) {
        const double v = at(need, i + w);
        while (!q.empty() && q.back().second >= v) q.pop_back();
        q.emplace_back(i + w, v);
        while (q.front().first < i - w) q.pop_front();
        if (i >= 0 && i < static_cast<std::int64_t>(n)) held[static_cast<std::size_t>(i)] = q.front().second;
    }
    // Moving average over [i - r, i + r]: every sample it spans holds a minimum that covers i.
    const auto rr = static_cast<std::int64_t>(r);
    double sum = 0;
    for (std::int64_t k = -rr; k <= rr; ++k) sum += at(held, k);
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(sum / double(2 * r + 1));
        s.left[i] *= g, s.right[i] *= g;
        const auto ii = static_cast<std::int64_t>(i);
        sum += at(held, ii + rr + 1) - at(held, ii - rr);
    }
}

}  // namespace

void cleanBand(Stereo& s, bool loop) {
    filterSide(s.left, loop);
    filterSide(s.right, loop);
}

void levelTrack(Stereo& s) {
    // Limiting takes a little loudness off; a few rounds settle both.
    for (int round = 0; round < 4; ++round) {
        const double now = loudnessOf(s).integrated;
        scale(s, std::pow(10.0, (kMusicLufs - now) / 20));
        if (peakOf(s) > kMusicPeak) limitLoop(s, kMusicPeak * 0.999);
    }
    const double p = peakOf(s);
    if (p > kMusicPeak) scale(s, kMusicPeak / p);
}

void levelEffect(Stereo& s, double lufs) {
    const double loudest = loudnessOf(s).loudest, p = peakOf(s);
    if (p <= 0) return;
    scale(s, std::min(std::pow(10.0, (lufs - loudest) / 20), kEffectPeak / p));
}

}  // namespace assetgen::audio
