// Biquad: a second-order filter section (the usual audio cookbook forms, or coefficients given),
// run one sample at a time; shared by the synthesiser, the finishing of rendered sound and the
// loudness measure.
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

struct Biquad {
    enum class Kind { Low, High, Band };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void set(Kind kind, double hz, double q, double rate) {
        constexpr double kPi = 3.14159265358979323846;
        hz = std::clamp(hz, 10.0, rate * 0.45);
        const double w = 2 * kPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        switch (kind) {
            case Kind::Low: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case Kind::High: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case Kind::Band: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

}  // namespace assetgen
