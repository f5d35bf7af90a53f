/*
 * Looks up easing curves by name and checks their end points, known values, range and symmetry.
 * The checks that hold for every curve walk easingNames, so a curve added there is tested too,
 * while the count has to be updated by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/transition/Easing.h"

using namespace engine;

TEST(Easing, EveryCurveIsNamedAndPinnedAtBothEnds) {
    const auto& names = easingNames();
    EXPECT_EQ(names.size(), 41u);  // linear and ten families in four forms
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const auto& n : {"linear", "inQuad", "outQuad", "inOutQuad", "outInQuad", "inOutBack", "outBounce",
                          "outInElastic", "inExpo", "outCirc", "inOutSine", "outInQuint", "inQuart", "outCubic"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    for (const auto& n : names) {
        const Easing e = easingByName(n);
        ASSERT_TRUE(e) << n;
        EXPECT_EQ(e(0), 0.0) << n;
        EXPECT_EQ(e(1), 1.0) << n;
        // Progress outside 0 to 1 is held at the nearest end.
        EXPECT_EQ(e(-0.5), 0.0) << n;
        EXPECT_EQ(e(1.5), 1.0) << n;
    }
}

TEST(Easing, UnknownNamesGiveNoCurve) {
    // Matching is exact, including case, and an unknown name gives an empty curve that must not be
    // called.
    for (const auto& n : {"", "quad", "InQuad", "inquad", "inOut", "outInLinear", "inQuadx", "easeOutQuad"})
        EXPECT_FALSE(easingByName(n)) << n;
}

TEST(Easing, IntermediateValues) {
    struct Case {
        const char* name;
        double p, expected;
    };
    // The two-part forms run one half-size curve after another: outInQuad at 0.25 is outQuad at
    // 0.5, halved, so 0.75 / 2 = 0.375. outBounce touches 1 at 1 / 2.75, where its first arc ends.
    const Case cases[] = {
        {"linear", 0.25, 0.25},      {"inQuad", 0.5, 0.25},       {"outQuad", 0.5, 0.75},
        {"inOutQuad", 0.25, 0.125},  {"inOutQuad", 0.75, 0.875},  {"outInQuad", 0.25, 0.375},
        {"outInQuad", 0.75, 0.625},  {"inCubic", 0.5, 0.125},     {"outCubic", 0.5, 0.875},
        {"inQuart", 0.5, 0.0625},    {"inQuint", 0.5, 0.03125},   {"inSine", 0.5, 1 - std::sqrt(0.5)},
        {"outSine", 0.5, std::sqrt(0.5)}, {"inExpo", 0.5, 1.0 / 32}, {"outExpo", 0.5, 1 - 1.0 / 32},
        {"inCirc", 0.6, 0.2},        {"outCirc", 0.4, 0.8},       {"outBounce", 1 / 2.75, 1.0},
        {"outBounce", 0.5, 0.765625}, {"inBounce", 0.5, 0.234375}, {"inOutQuad", 0.5, 0.5},
        {"inOutElastic", 0.5, 0.5},  {"outInBack", 0.5, 0.5},
    };
    for (const auto& c : cases) EXPECT_NEAR(easingByName(c.name)(c.p), c.expected, 1e-12) << c.name << " at " << c.p;
}

TEST(Easing, BackAndElasticOvershootOthersStayInRange) {
    EXPECT_LT(easingByName("inBack")(0.2), 0);
    EXPECT_GT(easingByName("outBack")(0.8), 1);
    // Starting from the normal range, these move only if a curve leaves it.
    double lo = 0, hi = 1;
    for (double p = 0; p <= 1; p += 0.01) {
        lo = std::min(lo, easingByName("inElastic")(p));
        hi = std::max(hi, easingByName("outElastic")(p));
    }
    EXPECT_LT(lo, -0.05);
    EXPECT_GT(hi, 1.05);
    for (const char* n : {"inQuad", "outCubic", "inOutQuart", "outInQuint", "inSine", "outExpo", "inOutCirc",
                          "outBounce", "inOutBounce"}) {
        const Easing e = easingByName(n);
        for (double p = 0; p <= 1; p += 0.01) {
            EXPECT_GE(e(p), 0) << n << " at " << p;
            EXPECT_LE(e(p), 1) << n << " at " << p;
        }
    }
}

TEST(Easing, InOutFormsArePointSymmetric) {
    for (const auto& n : easingNames()) {
        if (!n.starts_with("inOut") && !n.starts_with("outIn")) continue;
        const Easing e = easingByName(n);
        // Mirrored points add up to 1: inOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
        for (double p : {0.1, 0.2, 0.3, 0.45}) EXPECT_NEAR(e(p) + e(1 - p), 1.0, 1e-12) << n << " at " << p;
    }
}
