/*
 * Checks NiceUpperBound and NiceLowerBound against a table of argument pairs and their expected
 * results. It also checks that a zero upper bound has no sign bit, and that a repeated call gives
 * the same value and leaves its inputs unchanged.
 */
#include "display/core/nice_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BoundCase {
    float a, b;
    float upper, lower;
};

TEST(NiceBounds, RoundAwayFromZeroPastAMultipleAndTowardsZeroOntoOne) {
    // Each row is a, b, then the expected upper and lower bound; for example 99.5 with 0 expects
    // 100 and 95, while 12 with 250 expects 50 and 0, so b can change both results.
    const BoundCase cases[] = {
        {12.3f, 0, 15, 10},
        {10, 0, 15, 10},
        {-12, 3, -10, -15},
        {-10, 3, -10, -15},
        {0, 55, 0, 0},
        {12, 250, 50, 0},
        {100, 0, 150, 100},
        {99.5f, 0, 100, 95},
        {12345, 0, 13000, 12000},
        {-12345, 0, -10000, -15000},
        {9999, -20000, 10000, 9000},
        {-0.4f, 0.2f, 0, -5},
        {-3, 0, 0, -5},
        {4999, 9999, 5000, 4500},
    };
    for (const BoundCase& c : cases) {
        EXPECT_EQ(NiceUpperBound(c.a, c.b), c.upper) << "upper " << c.a << ", " << c.b;
        EXPECT_EQ(NiceLowerBound(c.a, c.b), c.lower) << "lower " << c.a << ", " << c.b;
    }
}

TEST(NiceBounds, AZeroResultIsNeverNegativeZero) {
    // Every input here expects an upper bound of zero. EXPECT_EQ alone would also accept -0.0f,
    // since it compares equal to 0.0f, so the sign bit is checked separately.
    for (float a : {-0.4f, -3.0f, -4.99f, 0.0f, -0.0f}) {
        const float upper = NiceUpperBound(a, 0.2f);
        EXPECT_EQ(upper, 0.0f) << a;
        EXPECT_FALSE(std::signbit(upper)) << a;
    }
    EXPECT_FALSE(std::signbit(NiceLowerBound(0.0f, 7)));
    EXPECT_FALSE(std::signbit(NiceLowerBound(3.0f, 7)));
}

TEST(NiceBounds, LeaveTheirArgumentsAndDependOnlyOnThem) {
    const float a = 12.3f, b = 250;
    EXPECT_EQ(NiceUpperBound(a, b), NiceUpperBound(a, b));
    EXPECT_EQ(a, 12.3f);
    EXPECT_EQ(b, 250.0f);
}

} // namespace
