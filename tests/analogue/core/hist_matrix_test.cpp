#include "analogue/core/hist_matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>; // (column, level)

// A grid of 10 steps over the climate axis 0..10 (column x stands for the value x), evenly
// spaced samples, one climate parameter and an all-zero calibration.
class HistMatrixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Grid.HorizSteps = 10;
        Grid.CalibMatrix.Allocate(9, 61, 61);
    }
    void setSamples(const std::vector<double>& values, const std::vector<QString>& depths = {}) {
        const int n = int(values.size());
        Fossil.FossilSampleCount = i16(n);
        Fossil.FossilEvenSpacing = depths.empty();
        Fossil.FossilDepths = {QString()};
        for (int i = 1; i <= n; ++i)
            Fossil.FossilDepths.push_back(depths.empty() ? QString::number(i) : depths[std::size_t(i - 1)]);
        Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
        Recon.ReconValues = Table::Constant(n + 1, 2, Missing);
        for (int i = 1; i <= n; ++i)
            Recon.ReconValues(i, 1) = values[std::size_t(i - 1)];
    }
    static HistogramRequest request(int vertSteps, int smoothing = 1) {
        HistogramRequest r;
        r.param = 1;
        r.lo = 0;
        r.hi = 10;
        r.smoothing = smoothing;
        r.vertSteps = vertSteps;
        return r;
    }
    static Cells placed() {
        Cells cells;
        for (int x = 0; x < Hist.HistMatrix.Size(1); ++x)
            for (int y = 0; y < Hist.HistMatrix.Size(2); ++y)
                if (Hist.HistMatrix(0, x, y) != 0) cells.insert({x, y});
        return cells;
    }
    // Calibration column of estimate column c, observed column x.
    static float& calib(int c, int x) { return Grid.CalibMatrix(8, c + 25, x + 25); }
};

TEST_F(HistMatrixTest, CurveIsPlacedAcrossTheLevels) {
    const struct {
        const char* name;
        std::vector<double> values;
        std::vector<QString> depths;
        int vertSteps;
        int smoothing;
        Cells expected;
    } cases[] = {
        // Levels 0, 2, 4: each segment interpolated up to, not including, the next sample's level.
        {"interpolated", {2, 6, 6}, {}, 4, 1, {{2, 0}, {4, 1}, {6, 2}, {6, 3}, {6, 4}}},
        // The sample before a missing one is placed at its own level only; the curve resumes at
        // the next valid sample.
        {"missing value", {2, Missing, 6}, {}, 4, 1, {{2, 0}, {6, 4}}},
        // Values beyond the axis leave no mark; the others are placed (0, 4, 8 of 0 -> 16).
        {"outside the axis", {0, 16}, {}, 4, 1, {{0, 0}, {4, 1}, {8, 2}}},
        // Two samples on one level: the first places nothing.
        {"same level", {1, 3, 5}, {"0", "0", "10"}, 2, 1, {{3, 0}, {4, 1}, {5, 2}}},
        // Levels 0, 4, 2 over 0..5: the first segment is cut at the last level, the one going back
        // places nothing.
        {"level going back", {1, 3, 5}, {"0", "10", "5"}, 2, 1, {{1, 0}, {2, 1}, {2, 2}, {5, 2}}},
        // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
        {"half to even", {2.5, 3.5}, {}, 1, 1, {{2, 0}, {4, 1}}},
        // Running mean of 2: windows (2,4) at depth 1.5 and (4,6) at 2.5 with Rv 4 over 1..3.
        {"smoothed", {2, 4, 6}, {}, 4, 2, {{3, 1}, {4, 2}, {5, 3}}},
        // A smoothing wider than the sequence leaves no curve.
        {"smoothing beyond the samples", {2, 4}, {}, 4, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSamples(c.values, c.depths);
        ASSERT_TRUE(BuildHistogramMatrix(request(c.vertSteps, c.smoothing)));
        EXPECT_EQ(placed(), c.expected);
    }
}

TEST_F(HistMatrixTest, EmptySampleCountsOnlyInTheRunningMean) {
    setSamples({2, 4, 6, 8});
    Fossil.FossilSampleEmpty[3] = true;
    // Level 1: its reconstructed value is used like any other (levels 0, 2, 4, 6 for Rv 6).
    ASSERT_TRUE(BuildHistogramMatrix(request(6, 1)));
    EXPECT_EQ(placed(), (Cells{{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}}));
    // Level 2: every window holding sample 3 is missing; the first window (value 3, depth 1.5 at
    // level 1) is followed by a missing one and is placed alone.
    ASSERT_TRUE(BuildHistogramMatrix(request(6, 2)));
    EXPECT_EQ(placed(), (Cells{{3, 1}}));
}

TEST_F(HistMatrixTest, EachLevelTakesTheCalibrationColumnOfItsEstimate) {
    setSamples({2, 2});
    // Column 2 of the calibration: class and probability coded as in the calibration's layer 8.
    calib(2, 1) = 1.25f;
    calib(2, 2) = 3.5f;  // the mode cell
    calib(2, 3) = -2.5f; // the average cell
    calib(2, 4) = 2.75f;
    calib(7, 4) = 9; // another estimate's column stays out
    std::vector<int> order;
    ASSERT_TRUE(BuildHistogramMatrix(request(2), [&](int level) { order.push_back(level); }));
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Hist.VertSteps, 2);
    ASSERT_EQ(Hist.HistMatrix.Size(1), 11);
    ASSERT_EQ(Hist.HistMatrix.Size(2), 3);
    for (int y : {0, 1}) { // sample 1 at level 0 interpolated to level 1
        SCOPED_TRACE(y);
        EXPECT_EQ(Hist.HistMatrix(1, 1, y), 1.25f);
        EXPECT_EQ(Hist.HistMatrix(1, 2, y), 3.5f);
        EXPECT_EQ(Hist.HistMatrix(1, 3, y), -2.5f);
        EXPECT_EQ(Hist.HistMatrix(1, 4, y), 2.75f);
        EXPECT_EQ(Hist.HistMatrix(1, 0, y), 0.0f);
        EXPECT_EQ(Hist.HistLevelFrom[std::size_t(y)], 2);
        EXPECT_EQ(Hist.HistLevelTo[std::size_t(y)], 3);
    }
    // Level 2 holds the last sample, also at column 2.
    EXPECT_EQ(Hist.HistMatrix(1, 2, 2), 3.5f);
}

TEST_F(HistMatrixTest, LevelWithoutCurveStaysEmptyAndLaterColumnsWin) {
    setSamples({2, Missing, 5});
    calib(2, 6) = 3.25f;
    calib(2, 8) = 3.5f; // a later mode column overwrites the earlier one
    calib(5, 1) = -1.5f;
    calib(5, 9) = -1.25f;
    ASSERT_TRUE(BuildHistogramMatrix(request(2)));
    EXPECT_EQ(Hist.HistLevelFrom, (std::vector<i16>{8, -9999, -9999}));
    EXPECT_EQ(Hist.HistLevelTo, (std::vector<i16>{-9999, -9999, 9}));
    for (int x = 0; x <= 10; ++x)
        EXPECT_EQ(Hist.HistMatrix(1, x, 1), 0.0f) << x;
}

TEST_F(HistMatrixTest, ARebuildReplacesTheWholeRecord) {
    setSamples({2, 8});
    calib(8, 8) = 3.5f;
    ASSERT_TRUE(BuildHistogramMatrix(request(4)));
    setSamples({2, 2});
    ASSERT_TRUE(BuildHistogramMatrix(request(1)));
    EXPECT_EQ(Hist.VertSteps, 1);
    EXPECT_EQ(Hist.HistMatrix.Size(2), 2);
    EXPECT_EQ(placed(), (Cells{{2, 0}, {2, 1}}));
    EXPECT_EQ(Hist.HistLevelFrom, (std::vector<i16>{-9999, -9999}));
}

// Each of these would divide by zero or read beyond a table: the build refuses to start and the
// last matrix stays as it was.
TEST_F(HistMatrixTest, UnusableInputChangesNothing) {
    const struct {
        const char* name;
        HistogramProblem problem;
        std::function<void(HistogramRequest&)> spoil;
    } cases[] = {
        {"no levels", HistogramProblem::NoLevels, [](HistogramRequest& r) { r.vertSteps = 0; }},
        {"single sample", HistogramProblem::NoLevelStep,
         [](HistogramRequest&) { Fossil.FossilSampleCount = 1; }},
        {"equal end depths", HistogramProblem::NoLevelStep,
         [](HistogramRequest&) {
             Fossil.FossilEvenSpacing = false;
             Fossil.FossilDepths = {"", "7", "3", "7"};
         }},
        {"equal axis ends", HistogramProblem::NoGridStep, [](HistogramRequest& r) { r.hi = r.lo; }},
        {"no calibration", HistogramProblem::NoCalibration,
         [](HistogramRequest&) { Grid.CalibMatrix = Table3F(); }},
        {"calibration of another grid", HistogramProblem::NoCalibration,
         [](HistogramRequest&) { Grid.CalibMatrix.Allocate(9, 30, 30); }},
        {"no reconstruction", HistogramProblem::NoCurve,
         [](HistogramRequest&) { Recon.ReconValues = Table(); }},
        {"parameter beyond the table", HistogramProblem::NoCurve, [](HistogramRequest& r) { r.param = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid.CalibMatrix.Allocate(9, 61, 61);
        setSamples({2, 4, 6});
        ASSERT_TRUE(BuildHistogramMatrix(request(3)));
        const Cells before = placed();
        HistogramRequest r = request(3);
        c.spoil(r);
        EXPECT_EQ(CheckHistogram(r), c.problem);
        EXPECT_FALSE(BuildHistogramMatrix(r));
        EXPECT_EQ(Hist.VertSteps, 3);
        EXPECT_EQ(Hist.HistMatrix.Size(2), 4);
        EXPECT_EQ(placed(), before);
    }
}

TEST_F(HistMatrixTest, FarOutlyingDepthDoesNotStallTheBuild) {
    // The middle label lies absurdly far before the first: its segment spans some 1e29 levels,
    // of which only those inside 0..Rv are visited.
    setSamples({2, 4, 6}, {"0", "-1e30", "10"});
    ASSERT_TRUE(BuildHistogramMatrix(request(10)));
    EXPECT_TRUE(placed().count({6, 10}));
}

} // namespace
