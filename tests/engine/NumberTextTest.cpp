// The number texts of scripts, recordings and the command line: read and written exactly as the
// standard library's charconv does on this platform (the texts recorded scripts already hold),
// without using it, so a library that lacks floating-point charconv reads and writes them alike.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/app/NumberText.h"

namespace {

std::string reference(double v) {
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

// The whole text read by from_chars, as readNumber promises to read it.
bool referenceRead(const std::string& text, double& v) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool sameDouble(double a, double b) {
    return std::isnan(a) ? std::isnan(b) && std::signbit(a) == std::signbit(b)
                         : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(NumberText, WritesTheShortestTextPlainOrScientific) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"}, {-0.0, "-0"}, {100, "100"}, {10000, "10000"}, {100000, "1e+05"}, {0.001, "0.001"},
        {0.0001, "1e-04"}, {1.5e-7, "1.5e-07"}, {-2.75, "-2.75"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"},
        {1798249623.87, "1798249623.87"}, {1e22, "1e+22"}, {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        // a plain integer past 2^53 shows its exact digits, not the shortest ones and zeros
        {12345678901234567890.0, "12345678901234567168"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::exactNumber(c.v), c.text);
}

TEST(NumberText, ReadsTheStandardFormsAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        double v;
    } cases[] = {
        {"12", true, 12}, {"-0.5", true, -0.5}, {".5", true, 0.5}, {"5.", true, 5}, {"1E5", true, 1e5},
        {"2.5e-3", true, 2.5e-3}, {"00012", true, 12}, {"4e-320", true, 4e-320}, {"Infinity", true, INFINITY},
        {"-inf", true, -INFINITY}, {"", false, 0}, {"+1", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
        {".", false, 0}, {"-", false, 0}, {"1e", false, 0}, {"1e+", false, 0}, {"0x10", false, 0},
        {"1_", false, 0}, {"infin", false, 0}, {"nan(", false, 0}, {"1,5", false, 0},
        // out of range: infinite, or zero from digits that are not
        {"1e400", false, 0}, {"-1e400", false, 0}, {"1e-400", false, 0}, {"1e5000000000000000000", false, 0},
    };
    for (const auto& c : cases) {
        double v = -7;
        EXPECT_EQ(engine::readNumber(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.v : -7) << c.text;  // untouched on failure
    }
    double v = 0;
    EXPECT_TRUE(engine::readNumber("NaN(tag_1)", v));
    EXPECT_TRUE(std::isnan(v));
}

// Every kind of double (all exponents, integers past 2^53, short decimals as a script holds them,
// subnormals) is written as the standard library writes it and reads back to itself; texts made
// of number characters at random are read (or refused) as the standard library reads them.
TEST(NumberText, MatchesTheStandardLibraryAndRoundTrips) {
    std::mt19937_64 gen(22);
    for (int i = 0; i < 60000; ++i) {
        double v;
        switch (i % 4) {
            case 0: v = std::bit_cast<double>(gen()); break;
            case 1: v = static_cast<double>(gen() >> (gen() % 64)); break;
            case 2: v = static_cast<double>(static_cast<std::int64_t>(gen() % 2000001) - 1000000) / 100; break;
            default: v = std::bit_cast<double>(gen() & 0x800fffffffffffffull); break;  // subnormal
        }
        const std::string text = engine::exactNumber(v);
        ASSERT_EQ(text, reference(v)) << std::hexfloat << v;
        double back = 0;
        ASSERT_TRUE(engine::readNumber(text, back)) << text;
        ASSERT_TRUE(sameDouble(back, v)) << text;
    }
    const char alphabet[] = "0123456789.-+eE";
    for (int i = 0; i < 60000; ++i) {
        std::string text;
        for (int n = 1 + static_cast<int>(gen() % 8); n > 0; --n) text += alphabet[gen() % (sizeof alphabet - 1)];
        if (i % 3 == 0) text = reference(std::bit_cast<double>(gen())) + (i % 2 ? "" : "0");
        double expected = -7, got = -7;
        const bool ok = referenceRead(text, expected);
        ASSERT_EQ(engine::readNumber(text, got), ok) << text;
        if (ok) {
            ASSERT_TRUE(sameDouble(got, expected)) << text;
        }
    }
}

}  // namespace
