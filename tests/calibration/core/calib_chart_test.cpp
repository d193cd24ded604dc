#include "calibration/core/calib_chart.h"

#include <gtest/gtest.h>

namespace {

class CalibChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Grid.CalibMatrix.Allocate(9, 251, 251);
    }
    static float& p(int x, int y) { return Grid.CalibMatrix(6, x, y); }
    static float chart(int x, int y) { return CalibrationChart.ChartProbability(x, y); }
    static float cls(int x, int y) { return CalibrationChart.ChartConfidenceClass(x, y); }
    // Every grid column 25..226 holds the same small bump around row r0: 0.1, 0.2, 0.4, 0.2, 0.1.
    static void bumps(int r0) {
        const float shape[5] = {0.1f, 0.2f, 0.4f, 0.2f, 0.1f};
        for (int x = 25; x <= 226; ++x)
            for (int k = 0; k < 5; ++k)
                p(x, r0 - 2 + k) = shape[k];
    }
};

TEST_F(CalibChartTest, NodesCarryTheProbabilityAndMidpointsTheMeansWithoutTheMedianSign) {
    bumps(100);
    p(60, 100) = -0.4f; // the median mark is dropped
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    EXPECT_FLOAT_EQ(chart(120, 200), 0.4f);
    EXPECT_FLOAT_EQ(chart(120, 201), (0.4f + 0.2f) / 2); // vertical midpoint
    EXPECT_FLOAT_EQ(chart(121, 200), 0.4f);              // horizontal midpoint of equal columns
    EXPECT_FLOAT_EQ(chart(121, 201), (0.4f + 0.4f + 0.2f + 0.2f) / 4);
    // Columns outside the calibration range stay 0.
    EXPECT_EQ(chart(48, 200), 0.0f);
    EXPECT_EQ(chart(460, 200), 0.0f);
}

TEST_F(CalibChartTest, AZeroGridRowClearsItsChartRowAndTheHalfRowsOnBothSides) {
    bumps(100);
    // Grid row 99 empties: its chart row 198 and the half-rows 197 and 199 are 0 in every column,
    // although the vertical midpoint 199 lies between row 99 and the non-zero row 100.
    for (int x = 0; x <= 250; ++x)
        p(x, 99) = 0;
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    for (int x = 50; x <= 451; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(chart(x, 197), 0.0f);
        EXPECT_EQ(chart(x, 198), 0.0f);
        EXPECT_EQ(chart(x, 199), 0.0f);
    }
    EXPECT_GT(chart(120, 200), 0.0f);
}

TEST_F(CalibChartTest, AColumnWithoutNeighbourProbabilityHasNoHorizontalMidpoint) {
    bumps(100);
    // Column 61 has nothing at rows 100 and 101: the midpoints between 60 and 61 there are 0,
    // while column 60's own vertical midpoint is the mean.
    p(61, 100) = p(61, 101) = 0;
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    EXPECT_EQ(chart(121, 200), 0.0f);
    EXPECT_EQ(chart(121, 201), 0.0f);
    EXPECT_FLOAT_EQ(chart(120, 201), (0.4f + 0.2f) / 2);
}

TEST_F(CalibChartTest, AnEmptyColumnHasNoModeNoMedianAndNoClass) {
    bumps(100);
    for (int y = 0; y <= 250; ++y)
        p(80, y) = p(81, y) = 0;
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    // Chart column 161 lies between the two empty grid columns.
    for (int x : {160, 161, 162}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(CalibrationChart.ChartModeRow[std::size_t(x)], -9999);
        EXPECT_EQ(CalibrationChart.ChartAverageRow[std::size_t(x)], -9999);
        for (int y = 0; y <= 500; ++y)
            ASSERT_EQ(cls(x, y), 0.0f) << y;
    }
    // A column beyond the range has no probability either: its median row is -9999.
    EXPECT_EQ(CalibrationChart.ChartAverageRow[10], -9999);
}

TEST_F(CalibChartTest, ModeIsMarkedThreeAndTheRegionsAreNested) {
    bumps(100);
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    const int x = 120;
    EXPECT_EQ(CalibrationChart.ChartModeRow[std::size_t(x)], 200);
    EXPECT_EQ(cls(x, 200), 3.0f);
    // The median of the symmetric bump is its centre row.
    EXPECT_EQ(CalibrationChart.ChartAverageRow[std::size_t(x)], 200);
    // The 95.4 % level lies below the 68.2 % level; cells far away are outside both.
    EXPECT_LT(CalibrationChart.ChartRegionLevels(x, 1), CalibrationChart.ChartRegionLevels(x, 0));
    EXPECT_EQ(cls(x, 150), 0.0f);
    EXPECT_GE(cls(x, 199), 1.0f);
}

TEST_F(CalibChartTest, AFullCoefficientPutsEveryCellOfANonEmptyColumnInARegion) {
    bumps(100);
    ASSERT_TRUE(FillCalibrationChart(1000, 954));
    for (int x : {50, 120, 450})
        for (int y = 0; y <= 500; ++y)
            ASSERT_GE(cls(x, y), 1.0f) << x << ", " << y;
}

TEST_F(CalibChartTest, AModeOnRowZeroIsNotMarked) {
    for (int x = 25; x <= 226; ++x) {
        p(x, 0) = 0.6f;
        p(x, 1) = 0.4f;
    }
    ASSERT_TRUE(FillCalibrationChart(682, 954));
    EXPECT_EQ(CalibrationChart.ChartModeRow[120], 0);
    EXPECT_LT(cls(120, 0), 3.0f);
}

TEST_F(CalibChartTest, NothingChangesWithoutTheMatrix) {
    Grid.CalibMatrix = {};
    CalibrationChart.ChartProbability(100, 100) = 7;
    EXPECT_FALSE(FillCalibrationChart(682, 954));
    EXPECT_EQ(chart(100, 100), 7.0f);
}

} // namespace
