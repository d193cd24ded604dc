#include "calibration/core/calib_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

class CalibRegressionTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllRecords(); }
    // Rows 1.. of a pair file; Missing marks a gap.
    static void setPairs(int file, const std::vector<std::pair<double, double>>& rows) {
        for (int r = 1; r <= int(rows.size()); ++r) {
            Grid.CalibPairs(file, r, 1) = float(rows[std::size_t(r - 1)].first);
            Grid.CalibPairs(file, r, 2) = float(rows[std::size_t(r - 1)].second);
        }
    }
};

TEST_F(CalibRegressionTest, HandComputedFitAndSpreadSkipMissingRows) {
    // (1,1), (2,3), (3,2): slope 0.5, intercept 1, r 0.5, residuals -0.5, 1, -0.5.
    setPairs(1, {{Missing, 4}, {1, 1}, {7, Missing}, {2, 3}, {3, 2}, {100, -50}});
    EXPECT_EQ(FitPairFile(1, 3), 3);
    EXPECT_FLOAT_EQ(Grid.FitSlope[1], 0.5f);
    EXPECT_FLOAT_EQ(Grid.FitIntercept[1], 1.0f);
    EXPECT_FLOAT_EQ(Grid.FitCorrelation[1], 0.5f);
    EXPECT_EQ(ResidualSpread(3), 3);
    EXPECT_FLOAT_EQ(Grid.FitResidualSD[1], std::sqrt(0.5f));
}

TEST_F(CalibRegressionTest, PairsOnALineGiveZeroSpreadAndFullCorrelation) {
    setPairs(0, {{1, 3}, {2, 5}, {4, 9}});
    setPairs(1, {{1, 3}, {2, 5}, {4, 9}});
    FitPairFile(0, 3);
    EXPECT_FLOAT_EQ(Grid.FitSlope[0], 2.0f);
    EXPECT_FLOAT_EQ(Grid.FitIntercept[0], 1.0f);
    EXPECT_FLOAT_EQ(Grid.FitCorrelation[0], 1.0f);
    EXPECT_EQ(Grid.FitSlope[1], 0.0f); // the other file is untouched
    FitPairFile(1, 3);
    ResidualSpread(3);
    EXPECT_EQ(Grid.FitResidualSD[1], 0.0f);
}

TEST_F(CalibRegressionTest, DegenerateFitsKeepTheirEarlierResults) {
    Grid.FitSlope[1] = 7;
    Grid.FitIntercept[1] = 8;
    Grid.FitCorrelation[1] = 0.25f;
    Grid.FitResidualSD[1] = 3;

    setPairs(1, {{2, 1}, {2, 5}, {2, 9}}); // all X equal: nothing changes
    EXPECT_EQ(FitPairFile(1, 3), 3);
    EXPECT_EQ(Grid.FitSlope[1], 7.0f);
    EXPECT_EQ(Grid.FitIntercept[1], 8.0f);
    EXPECT_EQ(Grid.FitCorrelation[1], 0.25f);

    setPairs(1, {{1, 4}, {2, 4}, {3, 4}}); // all Y equal: the line, not the correlation
    FitPairFile(1, 3);
    EXPECT_EQ(Grid.FitSlope[1], 0.0f);
    EXPECT_EQ(Grid.FitIntercept[1], 4.0f);
    EXPECT_EQ(Grid.FitCorrelation[1], 0.25f);

    // No valid pair at all (or no count): no division, nothing changes.
    ResetAllRecords();
    Grid.FitSlope[1] = 7;
    Grid.FitResidualSD[1] = 3;
    for (int r = 1; r <= CalibPairRows; ++r)
        Grid.CalibPairs(1, r, r % 2 + 1) = float(Missing);
    EXPECT_EQ(FitPairFile(1, 2), 0);
    EXPECT_EQ(ResidualSpread(2), 0);
    EXPECT_EQ(FitPairFile(1, 0), 0);
    EXPECT_EQ(Grid.FitSlope[1], 7.0f);
    EXPECT_EQ(Grid.FitResidualSD[1], 3.0f);
}

TEST_F(CalibRegressionTest, OnlyTheFirstCountedValidPairsAreFitted) {
    // The fourth pair is far off the line; a count of 3 leaves it out.
    setPairs(1, {{Missing, Missing}, {0, 1}, {1, 2}, {2, 3}, {3, 30}});
    EXPECT_EQ(FitPairFile(1, 3), 3);
    EXPECT_FLOAT_EQ(Grid.FitSlope[1], 1.0f);
    EXPECT_FLOAT_EQ(Grid.FitIntercept[1], 1.0f);
    EXPECT_EQ(FitPairFile(1, 4), 4);
    EXPECT_GT(Grid.FitSlope[1], 5.0f);
}

} // namespace
