// The seeded random source: repeatable runs and the bounds of its ranges.
#include "support/TempPath.h"
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include "../EngineFixture.h"
#include "engine/core/Random.h"

namespace enginetest {
namespace {

using engine::Random;

// Mixes int draws, float draws and value() in one list, so a comparison fails if the seed governs
// just some of them. A round appends three numbers, so n = 50 gives 150. An int or a float
// converts to double exactly, so equal lists mean equal draws.
std::vector<double> draws(Random& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(r.range(0, 1000));
        out.push_back(r.range(-5.0f, 5.0f));
        out.push_back(r.value());
    }
    return out;
}

TEST(RandomTest, SameSeedSameRun) {
    Random a(2024), b(2024), c(2025);
    const auto runA = draws(a, 50);
    EXPECT_EQ(runA, draws(b, 50));
    EXPECT_NE(runA, draws(c, 50));
    // c has already made 150 draws here, so the match below shows that setSeed restarts the
    // sequence from its beginning, whatever was drawn before.
    c.setSeed(2024);
    EXPECT_EQ(runA, draws(c, 50));
}

TEST(RandomTest, EngineUsesTheSeedOfItsOptions) {
    engine::EngineOptions options;
    options.seed = 99;
    options.saveDir = eggtest::tempPath("eggfarm-engine-seed-option");
    engine::Engine e(options);
    Random expected(99);
    // Both sources must stand at their first draw. A draw taken from engine::rng() while the
    // engine was being built would shift the whole run and fail this.
    EXPECT_EQ(draws(engine::rng(), 20), draws(expected, 20));
}

struct IntCase {
    int min, max;
};

class IntRangeTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRangeTest, StaysWithinMinInclusiveMaxExclusive) {
    const auto [min, max] = GetParam();
    Random r(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows an int.
    const long long span = static_cast<long long>(max) - min;
    // Coverage is checked for small spans, where 2000 draws are ample. {-3, 3} has span 6 and must
    // yield -3 to 2; a span in the thousands could miss values by chance.
    if (span <= 8) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value comes up
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-3, 3},
                                           IntCase{10, 18}, IntCase{INT_MIN, INT_MAX},
                                           IntCase{INT_MAX - 1, INT_MAX}, IntCase{-1000, 100000}));

TEST(RandomTest, EmptyOrReversedIntRangeGivesItsMinimum) {
    Random r(3);
    EXPECT_EQ(r.range(5, 5), 5);
    // The first argument is the result even when it is the larger one, so callers with an empty
    // list get a defined number.
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
}

struct FloatCase {
    float a, b;
};

class FloatRangeTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRangeTest, StaysWithinBothEnds) {
    const auto [a, b] = GetParam();
    // The ends may come in either order: {2, -2} is checked as -2 to 2.
    const float lo = std::fmin(a, b), hi = std::fmax(a, b);
    Random r(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.range(a, b);
        // For {-FLT_MAX, FLT_MAX} the width b - a is infinite in float, so plain scaling by the
        // width would give infinity or NaN here.
        ASSERT_TRUE(std::isfinite(v)) << v;
        ASSERT_GE(v, lo);
        // The upper end is allowed, unlike in the int range. Floats near 1e6 are 0.0625 apart, so
        // {1e6, 1e6 + 0.5} holds just nine values and rounding can land on the end.
        ASSERT_LE(v, hi);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(FloatCase{0, 1}, FloatCase{-1, 1}, FloatCase{0.1f, 0.7f},
                                           FloatCase{1e6f, 1e6f + 0.5f}, FloatCase{2, -2},
                                           FloatCase{-FLT_MAX, FLT_MAX}, FloatCase{3, 3}));

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
    Random r(8);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.range(4.5f, 4.5f), 4.5f);
}

}  // namespace
}  // namespace enginetest
