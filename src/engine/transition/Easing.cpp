/*
 * Builds easing curves from a table of families and a table of forms. easingByName() splits a name
 * into form and family and hands the family's "in" curve to make(), which returns a closure
 * deriving the requested form from it. easingNames() walks the same tables, so a new row extends
 * both lookup and listing.
 */
#include "engine/transition/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Curve = double (*)(double);

// Each family is defined by its "in" form; out, inOut and outIn follow from it.
double inQuad(double p) { return p * p; }
double inCubic(double p) { return p * p * p; }
double inQuart(double p) { return p * p * p * p; }
double inQuint(double p) { return p * p * p * p * p; }
double inSine(double p) { return 1 - std::cos(p * std::numbers::pi / 2); }
// The bare power would give 2^-10, about 0.001, at 0, hence the explicit zero.
double inExpo(double p) { return p <= 0 ? 0 : std::pow(2.0, 10 * (p - 1)); }
double inCirc(double p) { return 1 - std::sqrt(1 - p * p); }
double inBack(double p) {
    constexpr double s = 1.70158;  // about a tenth of overshoot
    // Negative until p reaches s / (s + 1), about 0.63: at 0.5 it gives about -0.088, a step back
    // before moving forward.
    return p * p * ((s + 1) * p - s);
}
double inElastic(double p) {
    if (p <= 0 || p >= 1) return p <= 0 ? 0 : 1;
    constexpr double period = 0.3;
    constexpr double shift = period / 4;
    const double q = p - 1;
    // The quarter-period shift puts the sine at -1 when q is 0, so the swing grows into exactly
    // the end value.
    return -std::pow(2.0, 10 * q) * std::sin((q - shift) * 2 * std::numbers::pi / period);
}
// Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375. At p = 1 / 2.75 the
// first gives 1, and so does the second.
double outBounce(double p) {
    constexpr double k = 7.5625;
    if (p < 1 / 2.75) return k * p * p;
    if (p < 2 / 2.75) {
        p -= 1.5 / 2.75;
        return k * p * p + 0.75;
    }
    if (p < 2.5 / 2.75) {
        p -= 2.25 / 2.75;
        return k * p * p + 0.9375;
    }
    p -= 2.625 / 2.75;
    return k * p * p + 0.984375;
}
// Bounce is written in its "out" form, so it is mirrored here to fit the table of "in" curves.
double inBounce(double p) { return 1 - outBounce(1 - p); }

struct Family {
    const char* name;
    Curve in;
};

constexpr Family kFamilies[] = {
    {"Quad", inQuad},   {"Cubic", inCubic}, {"Quart", inQuart}, {"Quint", inQuint},     {"Sine", inSine},
    {"Expo", inExpo},   {"Circ", inCirc},   {"Back", inBack},   {"Elastic", inElastic}, {"Bounce", inBounce},
};

enum class Form { In, Out, InOut, OutIn };
constexpr std::pair<const char*, Form> kForms[] = {
    {"in", Form::In}, {"out", Form::Out}, {"inOut", Form::InOut}, {"outIn", Form::OutIn}};

// The ends are pinned so that a transition lands exactly on its target whatever rounding the
// formulas do (inBack(1) is 1 only up to rounding, for example).
Easing make(Curve in, Form form) {
    return [in, form](double p) {
        if (p <= 0) return 0.0;
        if (p >= 1) return 1.0;
        // The "in" curve turned half round: for inQuad, out(0.25) is 1 - 0.75 * 0.75 = 0.4375.
        auto out = [in](double q) { return 1 - in(1 - q); };
        switch (form) {
            case Form::In: return in(p);
            case Form::Out: return out(p);
            // Each half runs a full curve at double speed and half height, meeting at 0.5:
            // inOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
            case Form::InOut: return p < 0.5 ? in(2 * p) / 2 : 0.5 + out(2 * p - 1) / 2;
            case Form::OutIn: return p < 0.5 ? out(2 * p) / 2 : 0.5 + in(2 * p - 1) / 2;
        }
        return p;
    };
}

}  // namespace

double easeLinear(double p) { return p <= 0 ? 0 : (p >= 1 ? 1 : p); }

Easing easingByName(std::string_view name) {
    if (name == "linear") return easeLinear;
    for (const auto& [prefix, form] : kForms) {
        const std::string_view pre(prefix);
        // "inOutQuad" also starts with "in", but the remaining "OutQuad" is no family, so the
        // search goes on to the "inOut" row.
        if (!name.starts_with(pre)) continue;
        const std::string_view rest = name.substr(pre.size());
        for (const auto& f : kFamilies)
            if (rest == f.name) return make(f.in, form);
    }
    return {};
}

const std::vector<std::string>& easingNames() {
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"linear"};
        for (const auto& f : kFamilies)
            for (const auto& [prefix, form] : kForms) n.push_back(std::string(prefix) + f.name);
        return n;
    }();
    return names;
}

}  // namespace engine
