/*
 * Checks the functions that turn a point into screen x, screen y and depth under View.ViewAngles,
 * and that the ViewRotation batch form gives identical results. It also checks that those
 * functions read the angles at each call, the three-degree turn of StereoShiftX, and TickStep
 * against a table of ranges. Rotation cases reset all records before writing the angles.
 */
#include "display/core/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees to radians, so the cases can give angles and expected values in degrees.
constexpr double Deg = ViewPi / 180;

struct RotationCase {
    const char* name;
    std::array<double, 3> angles;
    std::array<double, 3> point;
    std::array<double, 3> screen; // screen x, screen y, depth
};

// Lets gtest print a case by its name in failure output instead of its raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class Rotation : public ::testing::TestWithParam<RotationCase> {
  protected:
    // Clears the shared global records, including View, so no earlier test's angles leak into a
    // case.
    void SetUp() override { ResetAllRecords(); }
};

TEST_P(Rotation, PlacesThePointWhereTheTurnsPutIt) {
    const RotationCase& c = GetParam();
    View.ViewAngles = c.angles;
    const auto [x, y, z] = c.point;
    EXPECT_NEAR(RotateToScreenX(x, y, z), c.screen[0], 1e-12) << c.name;
    EXPECT_NEAR(RotateToScreenY(x, y, z), c.screen[1], 1e-12) << c.name;
    EXPECT_NEAR(RotateToDepth(x, y, z), c.screen[2], 1e-12) << c.name;
    // The batch form used by the plots gives the very same numbers.
    const ViewRotation rot(View.ViewAngles);
    // Exact equality, not a tolerance: the ViewRotation built from the same angles must give
    // bit-identical numbers to the per-call functions.
    EXPECT_EQ(rot.ScreenX(x, y, z), RotateToScreenX(x, y, z)) << c.name;
    EXPECT_EQ(rot.ScreenY(x, y, z), RotateToScreenY(x, y, z)) << c.name;
    EXPECT_EQ(rot.Depth(x, y, z), RotateToDepth(x, y, z)) << c.name;
}

// The name generator uses each case's name as the test suffix, so names must be distinct and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Rotation,
    ::testing::Values(RotationCase{"NoTurn", {0, 0, 0}, {0.3, -1.7, 2.5}, {0.3, -1.7, 2.5}},
                      RotationCase{"StartUpTiltThirdAxis",
                                   {0, 0, 15 * Deg},
                                   {0, 0, 1},
                                   {0, -std::sin(15 * Deg), std::cos(15 * Deg)}},
                      RotationCase{"StartUpTiltSecondAxis",
                                   {0, 0, 15 * Deg},
                                   {0, 1, 0},
                                   {0, std::cos(15 * Deg), std::sin(15 * Deg)}},
                      RotationCase{"QuarterTurnThirdAxis", {0, 90 * Deg, 0}, {0, 0, 1}, {-1, 0, 0}},
                      RotationCase{"QuarterTurnFirstAxis", {0, 90 * Deg, 0}, {1, 0, 0}, {0, 0, 1}},
                      // With a positive tilt the third axis's positive end moves down the screen.
                      RotationCase{"RotationAndTilt",
                                   {0, 30 * Deg, 45 * Deg},
                                   {0, 0, 2},
                                   {-2 * std::sin(30 * Deg), -2 * std::cos(30 * Deg) * std::sin(45 * Deg),
                                    2 * std::cos(30 * Deg) * std::cos(45 * Deg)}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// Only the second angle changes between the calls. The point (1, 0, 0) goes from depth 0 to depth
// 1, which shows the angle is read when the function is called.
TEST(Rotation, ReadsTheAnglesAtTheTimeOfTheCall) {
    ResetAllRecords();
    const double x = 1, y = 0, z = 0;
    View.ViewAngles = {0, 0, 0};
    EXPECT_DOUBLE_EQ(RotateToDepth(x, y, z), 0);
    View.ViewAngles[1] = 90 * Deg;
    EXPECT_NEAR(RotateToDepth(x, y, z), 1, 1e-12);
}

struct StereoCase {
    float x, depth;
    double expected;
};

TEST(Stereo, TurnsThePointByThreeDegrees) {
    const double c3 = std::cos(3 * Deg), s3 = std::sin(3 * Deg);
    // Each case is x, depth and the expected x*cos(3°) - depth*sin(3°); for example {0, 1} expects
    // -sin(3°), and {2.5, -1.25} expects 2.5*cos(3°) + 1.25*sin(3°).
    const StereoCase cases[] = {{1, 0, c3},
                                {0, 1, -s3},
                                {0, -1, s3},
                                {-1, 0, -c3},
                                {0, 0, 0},
                                {2.5f, -1.25f, 2.5 * c3 + 1.25 * s3},
                                {-0.75f, 3, -0.75 * c3 - 3 * s3}};
    for (const StereoCase& c : cases) {
        const float x = c.x, depth = c.depth;
        // The polar angle is single precision, so the turn agrees with the plain formula to about
        // 1e-7 of the radius.
        EXPECT_NEAR(StereoShiftX(x, depth), c.expected, 1e-6) << c.x << ", " << c.depth;
    }
    // The origin must give exactly zero, not just a value within the tolerance.
    EXPECT_EQ(StereoShiftX(0.0f, 0.0f), 0.0);
}

TEST(TickStep, FollowsTheRangeTable) {
    // Pairs of zoom range and expected tick step; the step falls to 1 at ranges 2 and 4 and then
    // grows with the range.
    const std::pair<double, int> table[] = {{1, 2},  {2, 1},  {4, 1},    {8, 2},   {16, 4},
                                            {32, 4}, {64, 8}, {128, 16}, {256, 32}};
    for (const auto& [range, step] : table)
        EXPECT_EQ(TickStep(range), step) << "range " << range;
    // Halves go to the even neighbour: 10 / 4 = 2.5 gives 2, 14 / 4 = 3.5 gives 4.
    EXPECT_EQ(TickStep(10), 2);
    EXPECT_EQ(TickStep(14), 4);
    // A range the zoom never gives still has a step that ends the tick loop.
    EXPECT_GE(TickStep(1.5), 1);
}

} // namespace
