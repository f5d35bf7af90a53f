// Random: the one seeded generator all randomness of a run comes from. The run's base seed
// (--seed) is mixed into every reseed, so a reseed from the clock stays reproducible per seed.
// The engine (mt19937_64) is exactly specified by the C++ standard, but the standard library's
// distributions are not: each library turns its output into numbers its own way. The draws here
// are our own arithmetic on the engine's output, so one seed gives one game on every toolchain
// and a recorded session replays the same everywhere.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Uniform in [0, 1): the top 53 bits of one draw, as a double's mantissa holds them.
inline double drawUnit(std::mt19937_64& gen) { return static_cast<double>(gen() >> 11) * 0x1.0p-53; }

// Uniform whole number in [lo, hi] (lo when hi < lo), without modulo bias: draws that fall in the
// incomplete last block of the 64-bit range are drawn again.
inline std::int64_t drawWhole(std::mt19937_64& gen, std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(gen());  // the whole 64-bit range
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x = gen();
    while (x >= limit) x = gen();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + x % span);
}

class Random {
public:
    explicit Random(std::uint64_t baseSeed = 1) : base_(baseSeed), gen_(baseSeed) {}

    void seed(std::uint64_t s) { gen_.seed(base_ * 0x9E3779B97F4A7C15ull ^ s); }
    // Uniform in [0, 1).
    double next() { return drawUnit(gen_); }
    // Uniform whole number in [lo, hi].
    std::int64_t range(std::int64_t lo, std::int64_t hi) { return drawWhole(gen_, lo, hi); }
    std::uint64_t baseSeed() const { return base_; }

private:
    std::uint64_t base_;
    std::mt19937_64 gen_;
};

}  // namespace engine
