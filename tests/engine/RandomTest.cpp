// The run's draws are defined by the engine's output alone (mt19937_64, fixed by the standard),
// not by a standard library's distributions, so one seed gives one game on every toolchain.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/app/Random.h"

namespace {

TEST(RandomDraws, FollowTheEnginesOutputExactly) {
    std::mt19937_64 reference;  // default seed 5489: its 10000th output is fixed by the standard
    reference.discard(9999);
    EXPECT_EQ(reference(), 9981545732273789042ull);

    std::mt19937_64 a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = b();
        EXPECT_EQ(engine::drawUnit(a), static_cast<double>(x >> 11) / 9007199254740992.0);
    }
    // A span that divides 2^64 never redraws: the draw is the output modulo the span.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(engine::drawWhole(a, -8, 7), -8 + static_cast<std::int64_t>(b() % 16));
}

TEST(RandomDraws, StayInRangeAndReachEveryValue) {
    std::mt19937_64 gen(7);
    std::array<int, 11> seen{};
    for (int i = 0; i < 20000; ++i) {
        const auto v = engine::drawWhole(gen, -5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
        ++seen[static_cast<size_t>(v + 5)];
        const double u = engine::drawUnit(gen);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    for (int n : seen) EXPECT_GT(n, 1500);  // about 1818 each
    EXPECT_EQ(engine::drawWhole(gen, 3, 3), 3);
    EXPECT_EQ(engine::drawWhole(gen, 4, 1), 4);
}

TEST(RandomDraws, ARunsGeneratorRepeatsPerSeedAndDiffersAcrossSeeds) {
    engine::Random one(11), again(11), other(12);
    one.seed(5), again.seed(5), other.seed(5);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = one.range(1, 1000);
        EXPECT_EQ(x, again.range(1, 1000));
        differs = differs || x != other.range(1, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
