// Random: the one seeded generator all randomness of a run comes from. The run's base seed
// (--seed) is mixed into every reseed, so a reseed from the clock stays reproducible per seed.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t baseSeed = 1) : base_(baseSeed), gen_(baseSeed) {}

    void seed(std::uint64_t s) { gen_.seed(base_ * 0x9E3779B97F4A7C15ull ^ s); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    // Uniform whole number in [lo, hi].
    long range(long lo, long hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<long>(lo, hi)(gen_);
    }
    std::uint64_t baseSeed() const { return base_; }

private:
    std::uint64_t base_;
    std::mt19937_64 gen_;
};

}  // namespace engine
