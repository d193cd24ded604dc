#include "calibration/core/calib_stages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The calibration grid over the range 0..20: node n stands for -2.5 + n x 0.1, node 25 for 0,
// node 225 for 20.
class CalibStagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Grid.HorizSteps = 200;
        Grid.CalibMatrix.Allocate(9, 251, 251);
        Grid.StepWidth = 0.1;
        Grid.GridOrigin = -2.5f;
        Grid.CalibRangeWidth = 20;
    }
    static float& at(int layer, int x, int y) { return Grid.CalibMatrix(layer, x, y); }
    static void fill(int layer, float value) {
        for (int x = 0; x < 251; ++x)
            for (int y = 0; y < 251; ++y)
                at(layer, x, y) = value;
    }
    static bool layerIsZero(int layer) {
        for (int x = 0; x < 251; ++x)
            for (int y = 0; y < 251; ++y)
                if (at(layer, x, y) != 0) return false;
        return true;
    }
    static void setPairs0(const std::vector<std::pair<double, double>>& rows) {
        for (int r = 1; r <= int(rows.size()); ++r) {
            Grid.CalibPairs(0, r, 1) = float(rows[std::size_t(r - 1)].first);
            Grid.CalibPairs(0, r, 2) = float(rows[std::size_t(r - 1)].second);
        }
    }
};

// --- Error models ---

TEST_F(CalibStagesTest, GeneratedModelIsTheUnitNormalAroundTheDiagonal) {
    std::vector<int> columns;
    ASSERT_TRUE(GenerateErrorModel(5, [&](int x) { columns.push_back(x); }));
    EXPECT_EQ(Grid.FitSlope[1], 1.0f);
    EXPECT_EQ(Grid.FitIntercept[1], 0.0f);
    EXPECT_EQ(Grid.FitResidualSD[1], 1.0f); // 5 % of 20
    EXPECT_EQ(columns.size(), 251u);
    EXPECT_EQ(columns.back(), 250);
    struct Case {
        int offset;
        float density;
    };
    for (const Case c :
         {Case{0, 0.398942f}, Case{10, 0.241971f}, Case{-10, 0.241971f}, Case{20, 0.053991f}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_NEAR(at(1, 100, 100 + c.offset), c.density, 1e-6);
        EXPECT_NEAR(at(1, 25, 25 + c.offset), c.density, 1e-6); // the margin is filled too
    }
}

TEST_F(CalibStagesTest, FittedModelIsCentredOnTheLineOfPairFileOne) {
    Grid.FitSlope[1] = 0.5f;
    Grid.FitIntercept[1] = 5;
    Grid.FitResidualSD[1] = 0.5f;
    ASSERT_TRUE(BuildErrorModel());
    // Column 125 stands for 10: centre 0.5 x 10 + 5 = 10, row 125.
    EXPECT_NEAR(at(1, 125, 125), 0.797885f, 1e-6);
    EXPECT_NEAR(at(1, 125, 130), 0.797885f * std::exp(-0.5f), 1e-6);
    // Column 25 stands for 0: centre 5, row 75.
    EXPECT_NEAR(at(1, 25, 75), 0.797885f, 1e-6);
    EXPECT_LT(at(1, 25, 25), 1e-20f);
}

TEST_F(CalibStagesTest, ModelWithoutSpreadIsLeftEmptyInsteadOfDividingByZero) {
    for (float sigma : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(sigma);
        fill(1, 3);
        Grid.FitSlope[1] = 1;
        Grid.FitResidualSD[1] = sigma;
        EXPECT_FALSE(BuildErrorModel());
        EXPECT_TRUE(layerIsZero(1));
    }
    Grid.CalibRangeWidth = 0; // an empty range with the generated model
    fill(1, 3);
    EXPECT_FALSE(GenerateErrorModel(5));
    EXPECT_TRUE(layerIsZero(1));
}

TEST_F(CalibStagesTest, PairsAreCountedOnTheirNearestNodeHalvesToEven) {
    Grid.GridOrigin = 0;
    Grid.StepWidth = 1;
    setPairs0({{2.5, 3.5},    // node (2, 4)
               {2.5, 3.5},    // counted again
               {Missing, 5},  // dropped
               {5, Missing},  // dropped
               {-0.4, 250.4}, // node (0, 250), in the margin
               {-0.6, 10},    // off the grid
               {10, 250.6},   // off the grid
               {7, 7}});      // beyond the rows asked for
    fill(0, 9);
    ASSERT_TRUE(BinCalibrationData(7));
    EXPECT_EQ(at(0, 2, 4), 2.0f);
    EXPECT_EQ(at(0, 0, 250), 1.0f);
    EXPECT_EQ(at(0, 7, 7), 0.0f);
    float total = 0;
    for (int x = 0; x < 251; ++x)
        for (int y = 0; y < 251; ++y)
            total += at(0, x, y);
    EXPECT_EQ(total, 3.0f);
}

TEST_F(CalibStagesTest, BinningWithoutStepWidthIsRefused) {
    Grid.StepWidth = 0;
    setPairs0({{1, 1}});
    fill(0, 9);
    EXPECT_FALSE(BinCalibrationData(1));
    EXPECT_TRUE(layerIsZero(0));
    // A row count beyond the pair table stays within it.
    Grid.StepWidth = 0.1;
    EXPECT_TRUE(BinCalibrationData(32767));
}

TEST_F(CalibStagesTest, DiscreteModelMixesTheErrorModelsOfTheCountedSiteValues) {
    // Column 30 holds two pairs on row 40 and one on row 200 (a margin row reaches layer 2 too).
    Grid.GridOrigin = 0;
    Grid.StepWidth = 1;
    setPairs0({{30, 40}, {30, 40}, {30, 200}, {240, 3}});
    for (int y = 0; y < 251; ++y) {
        at(1, 40, y) = float(y);
        at(1, 200, y) = 1000;
        at(1, 3, y) = 0.5f;
    }
    ASSERT_TRUE(BuildDiscreteModel(4));
    EXPECT_EQ(at(2, 30, 0), 1000.0f);
    EXPECT_EQ(at(2, 30, 7), 2 * 7.0f + 1000);
    EXPECT_EQ(at(2, 240, 100), 0.5f);
    EXPECT_EQ(at(2, 31, 7), 0.0f);
}

TEST_F(CalibStagesTest, DiscreteModelWithoutPairsOnTheGridIsZero) {
    fill(1, 1);
    fill(2, 5);
    setPairs0({{Missing, Missing}, {500, 1}});
    EXPECT_TRUE(BuildDiscreteModel(2));
    EXPECT_TRUE(layerIsZero(2));
}

TEST_F(CalibStagesTest, MultiplyingALayerIntoOneOfItsInputsIsRefused) {
    fill(0, 1);
    EXPECT_FALSE(MultiplyLayers(1, 0, 0));
    EXPECT_FALSE(MultiplyLayers(2, 0, 2));
    EXPECT_FALSE(layerIsZero(0));
}

TEST_F(CalibStagesTest, StagesRefuseAMatrixThatDoesNotCoverTheGrid) {
    for (const std::vector<int>& size : {std::vector<int>{}, {9, 61, 61}, {8, 251, 251}}) {
        if (size.empty())
            Grid.CalibMatrix = Table3F();
        else
            Grid.CalibMatrix.Allocate(size[0], size[1], size[2]);
        Grid.FitResidualSD[1] = 1;
        setPairs0({{1, 1}});
        EXPECT_FALSE(CalibMatrixReady());
        EXPECT_FALSE(BuildErrorModel());
        EXPECT_FALSE(GenerateErrorModel(5));
        EXPECT_FALSE(BinCalibrationData(1));
        EXPECT_FALSE(BuildDiscreteModel(1));
        EXPECT_FALSE(SmoothDiscreteModel(10));
        const CalibSampleWeights w = NormalizeRows(2, false);
        EXPECT_EQ(w.row, 0.0);
        EXPECT_FALSE(NormalizeColumns(1, w));
        EXPECT_FALSE(ComputeConfidenceRegions(682, 954));
        EXPECT_TRUE(ModeCurvePieces().empty());
    }
}

// --- Smoothing and normalisation ---

TEST_F(CalibStagesTest, KernelIsTriangularWithHalfWidthOfTheSliderValue) {
    ASSERT_TRUE(SmoothDiscreteModel(10));
    struct Case {
        int offset;
        float value;
    };
    for (const Case c :
         {Case{0, 0.5f}, Case{1, 0.45f}, Case{-1, 0.45f}, Case{9, 0.05f}, Case{10, 0}, Case{11, 0}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_NEAR(at(3, 100, 100 + c.offset), c.value, 1e-7);
    }
    float row = 0;
    for (int y = 0; y < 251; ++y)
        row += at(3, 100, y);
    EXPECT_NEAR(row, 5.0f, 1e-5);
    EXPECT_FALSE(SmoothDiscreteModel(0)); // below the slider: no zero half-width
}

TEST_F(CalibStagesTest, NarrowestKernelHalvesTheDiscreteModel) {
    at(2, 40, 60) = 3;
    at(2, 41, 7) = 1;
    ASSERT_TRUE(SmoothDiscreteModel(1));
    EXPECT_EQ(at(3, 40, 41), 0.0f);
    EXPECT_EQ(at(4, 40, 60), 1.5f);
    EXPECT_EQ(at(4, 41, 7), 0.5f);
    EXPECT_EQ(at(4, 41, 60), 0.0f);
}

// Weights of one pair: a kernel column at node 25 summing to 5 and an error model column at node
// 25 of 0.25, 0.5, 0.25: row weight 5 x 0.5 = 2.5, column weight 1.
class NormalizeTest : public CalibStagesTest {
  protected:
    void SetUp() override {
        CalibStagesTest::SetUp();
        at(3, 25, 25) = 3;
        at(3, 26, 25) = 2;
        at(1, 25, 24) = 0.25f;
        at(1, 25, 25) = 0.5f;
        at(1, 25, 26) = 0.25f;
    }
};

TEST_F(NormalizeTest, RowsAreNormalisedFromTheirThresholdOn) {
    // With threshold 2 a row needs 2.5 x 2 x 1.05 = 5.25.
    at(4, 10, 30) = 3; // row 30 sums to 5.25 exactly: normalised
    at(4, 11, 30) = 2.25f;
    at(4, 10, 31) = 3; // row 31 sums to 5.24: emptied
    at(4, 11, 31) = 2.24f;
    at(4, 10, 32) = 0.001f; // a tiny row
    fill(5, 7);
    std::vector<int> rows;
    const CalibSampleWeights w = NormalizeRows(2, false, [&](int y) { rows.push_back(y); });
    EXPECT_DOUBLE_EQ(w.row, 2.5);
    EXPECT_DOUBLE_EQ(w.column, 1.0);
    EXPECT_EQ(rows.size(), 251u);
    EXPECT_FLOAT_EQ(at(5, 10, 30), 3 / 5.25f);
    EXPECT_FLOAT_EQ(at(5, 11, 30), 2.25f / 5.25f);
    EXPECT_EQ(at(5, 10, 31), 0.0f);
    EXPECT_EQ(at(5, 10, 32), 0.0f);
    EXPECT_EQ(at(5, 10, 33), 0.0f); // a zero row, without a division

    // Threshold 0: every row with a positive sum is normalised.
    NormalizeRows(0, false);
    EXPECT_EQ(at(5, 10, 32), 1.0f);
    EXPECT_FLOAT_EQ(at(5, 10, 31), 3 / 5.24f);
    EXPECT_EQ(at(5, 10, 33), 0.0f);
}

TEST_F(NormalizeTest, SkipCopiesTheSmoothedLayerAndStillTakesTheWeights) {
    at(4, 10, 30) = 0.001f;
    at(4, 200, 3) = 42;
    fill(5, 7);
    const CalibSampleWeights w = NormalizeRows(10, true);
    EXPECT_DOUBLE_EQ(w.row, 2.5);
    EXPECT_DOUBLE_EQ(w.column, 1.0);
    for (int x = 0; x < 251; ++x)
        for (int y = 0; y < 251; ++y)
            ASSERT_EQ(at(5, x, y), at(4, x, y));
}

TEST_F(NormalizeTest, ColumnsAreTestedOnTheSmoothedLayerAndDividedByTheRowNormalisedOne) {
    const CalibSampleWeights w{2.5, 1.0}; // threshold 1 needs a layer-4 column of 1.05
    // Column 40: enough weight; layer 5 holds 1, 1, 1 on rows 30..32: median row 31, marked.
    at(4, 40, 30) = 1.05f;
    for (int y = 30; y <= 32; ++y)
        at(5, 40, y) = 1;
    // Column 41: too little weight before the row normalisation.
    at(4, 41, 30) = 1.04f;
    at(5, 41, 30) = 1;
    // Column 42: enough weight, but the row normalisation emptied it.
    at(4, 42, 30) = 5;
    // Column 43: all weight on row 0: median 0, no mark.
    at(4, 43, 0) = 2;
    at(5, 43, 0) = 2;
    Grid.CalibAverageRow.assign(251, 77);
    fill(6, 9);
    ASSERT_TRUE(NormalizeColumns(1, w));
    EXPECT_FLOAT_EQ(at(6, 40, 30), 1 / 3.0f);
    EXPECT_FLOAT_EQ(at(6, 40, 31), -1 / 3.0f);
    EXPECT_FLOAT_EQ(at(6, 40, 32), 1 / 3.0f);
    EXPECT_EQ(Grid.CalibAverageRow[40], 31);
    EXPECT_EQ(at(6, 41, 30), 0.0f);
    EXPECT_EQ(Grid.CalibAverageRow[41], 0);
    EXPECT_EQ(at(6, 42, 30), 0.0f);
    EXPECT_EQ(Grid.CalibAverageRow[42], 0);
    EXPECT_EQ(at(6, 43, 0), 1.0f);
    EXPECT_EQ(Grid.CalibAverageRow[43], 0);
    EXPECT_EQ(Grid.CalibAverageRow[100], 0); // an empty column
    EXPECT_EQ(at(6, 100, 50), 0.0f);
}

TEST_F(NormalizeTest, MedianIsTheFirstRowPastHalfTheTotal) {
    struct Case {
        std::vector<float> column; // rows 10..
        int median;
    };
    for (const Case& c :
         {Case{{0.5f, 0.5f}, 11}, // exactly half is not past it
          Case{{0.6f, 0.4f}, 10}, Case{{0.25f, 0.25f, 0.5f}, 12}, Case{{0.1f, 0, 0, 0.9f}, 13}}) {
        fill(4, 0);
        fill(5, 0);
        for (int k = 0; k < int(c.column.size()); ++k)
            at(5, 60, 10 + k) = at(4, 60, 10 + k) = c.column[std::size_t(k)];
        ASSERT_TRUE(NormalizeColumns(0, {0, 0}));
        EXPECT_EQ(Grid.CalibAverageRow[60], c.median);
        EXPECT_LT(at(6, 60, c.median), 0.0f);
    }
}

// --- Confidence regions ---

class ConfidenceTest : public CalibStagesTest {
  protected:
    // Layer 6 column i from row `first` on, the median given by a negative value.
    static void setColumn(int i, int first, const std::vector<float>& values) {
        for (int k = 0; k < int(values.size()); ++k)
            at(6, i, first + k) = values[std::size_t(k)];
    }
};

TEST_F(ConfidenceTest, HandComputedColumnGetsItsRegionsModeAndMedian) {
    // Total 1, maximum 0.4: the levels end just below 0.2 (68.2 %) and just below 0.1 (95.4 %).
    setColumn(80, 100, {0.1f, 0.2f, -0.4f, 0.2f, 0.1f});
    fill(7, 5);
    std::vector<int> columns;
    ASSERT_TRUE(ComputeConfidenceRegions(682, 954, [&](int i) { columns.push_back(i); }));
    EXPECT_EQ(columns.size(), 251u);
    EXPECT_FLOAT_EQ(Grid.CalibRegionLevels(80, 0), 0.2f - 0.4f / 1024);
    EXPECT_FLOAT_EQ(Grid.CalibRegionLevels(80, 1), 0.1f - 0.4f / 1024);
    const std::vector<float> classes = {1, 2, -3, 2, 1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(at(7, 80, 100 + k), classes[std::size_t(k)]) << "row " << 100 + k;
    EXPECT_EQ(at(7, 80, 99), 0.0f);
    EXPECT_EQ(at(7, 80, 105), 0.0f);
    EXPECT_EQ(Grid.CalibModeRow[80], 102);
    EXPECT_EQ(Grid.CalibAverageRow[80], 102);
    // An empty column: both rows -9999 and no class.
    EXPECT_EQ(Grid.CalibModeRow[81], -9999);
    EXPECT_EQ(Grid.CalibAverageRow[81], -9999);
    EXPECT_EQ(at(7, 81, 100), 0.0f);
}

TEST_F(ConfidenceTest, ModeIsTheLowestOfEqualMaximaAndRowZeroIsNotMarked) {
    setColumn(50, 0, {0.5f, 0.25f, -0.25f});            // mode on row 0, median row 2
    setColumn(51, 1, {0.5f, -0.1f, 0.4f});              // mode on row 1
    setColumn(52, 40, {0.4f, 0.1f, -0.1f, 0, 0, 0.4f}); // equal maxima on rows 40 and 45
    ASSERT_TRUE(ComputeConfidenceRegions(682, 954));
    EXPECT_EQ(Grid.CalibModeRow[50], 0);
    EXPECT_NE(at(7, 50, 0), 3.0f);
    EXPECT_EQ(Grid.CalibModeRow[51], 1);
    EXPECT_EQ(at(7, 51, 1), 3.0f);
    EXPECT_EQ(Grid.CalibModeRow[52], 40);
    EXPECT_EQ(at(7, 52, 40), 3.0f);
    EXPECT_EQ(Grid.CalibAverageRow[52], 42);
}

TEST_F(ConfidenceTest, UnmarkedMedianOnRowZeroKeepsTheStoredRow) {
    setColumn(60, 0, {0.7f, 0.3f});
    Grid.CalibAverageRow[60] = 0; // as the column normalisation stored it
    ASSERT_TRUE(ComputeConfidenceRegions(682, 954));
    EXPECT_EQ(Grid.CalibAverageRow[60], 0);
}

TEST_F(ConfidenceTest, FullCoefficientPutsEveryCellInsideAndKeepsTheMedianMark) {
    // The median falls on a tiny cell that lies below every level.
    setColumn(70, 10, {0.5f, -0.000001f, 0.499999f});
    at(6, 71, 10) = 1; // a second column: all other rows become class 1
    ASSERT_TRUE(ComputeConfidenceRegions(1000, 954));
    EXPECT_EQ(at(7, 70, 11), -1.0f);
    EXPECT_EQ(Grid.CalibAverageRow[70], 11);
    for (int y = 0; y < 251; ++y)
        ASSERT_GE(std::fabs(at(7, 71, y)), 1.0f) << y;
    EXPECT_EQ(at(7, 72, 10), 0.0f); // an empty column stays outside
}

TEST_F(ConfidenceTest, ZeroCoefficientKeepsOnlyTheTopCells) {
    setColumn(90, 100, {0.1f, 0.2f, -0.4f, 0.3f});
    ASSERT_TRUE(ComputeConfidenceRegions(0, 0));
    EXPECT_FLOAT_EQ(Grid.CalibRegionLevels(90, 0), 0.4f * 1023 / 1024);
    EXPECT_EQ(at(7, 90, 102), -3.0f);
    EXPECT_EQ(at(7, 90, 101), 0.0f);
    EXPECT_EQ(at(7, 90, 103), 0.0f);
}

TEST_F(ConfidenceTest, ModeCurveJoinsOnlyJumpsWithoutADip) {
    Grid.CalibModeRow.assign(251, -9999);
    Grid.CalibModeRow[25] = 100;
    Grid.CalibModeRow[26] = 101; // one row: joined
    Grid.CalibModeRow[27] = 110; // rises across column 27: joined when 27 rises steadily
    Grid.CalibModeRow[28] = 120; // column 28 dips on the way: two points
    Grid.CalibModeRow[30] = 50;  // after a gap
    for (int r = 101; r <= 110; ++r)
        at(6, 27, r) = float(r - 100);
    for (int r = 110; r <= 120; ++r)
        at(6, 28, r) = r == 115 ? 0.0f : float(r);
    const std::vector<CurvePiece> pieces = ModeCurvePieces();
    const std::vector<CurvePiece> expected = {{25, 100, 26, 101}, {26, 101, 27, 110}, {27, 110, 27, 110},
                                              {28, 120, 28, 120}, {28, 120, 28, 120}, {30, 50, 30, 50},
                                              {30, 50, 30, 50}};
    EXPECT_EQ(pieces, expected);
}

TEST_F(ConfidenceTest, AverageCurveJoinsEveryValidNeighbour) {
    Grid.CalibAverageRow.assign(251, -9999);
    Grid.CalibAverageRow[25] = 10;
    Grid.CalibAverageRow[26] = 200;
    Grid.CalibAverageRow[28] = 12;
    Grid.CalibAverageRow[226] = 5;
    const std::vector<CurvePiece> expected = {
        {25, 10, 26, 200}, {26, 200, 26, 200}, {28, 12, 28, 12}, {28, 12, 28, 12}, {226, 5, 226, 5}};
    EXPECT_EQ(AverageCurvePieces(), expected);
}

// The whole chain on a few pairs: every column that holds probability sums to 1.
TEST_F(CalibStagesTest, FullChainGivesColumnsOfProbability) {
    std::vector<std::pair<double, double>> pairs;
    for (int k = 0; k < 40; ++k)
        pairs.emplace_back(2 + 0.4 * k, 2.5 + 0.4 * k);
    setPairs0(pairs);
    ASSERT_TRUE(GenerateErrorModel(5));
    ASSERT_TRUE(BuildDiscreteModel(40));
    ASSERT_TRUE(SmoothDiscreteModel(10));
    const CalibSampleWeights w = NormalizeRows(2, false);
    ASSERT_TRUE(NormalizeColumns(1, w));
    ASSERT_TRUE(ComputeConfidenceRegions(682, 954));
    int filled = 0;
    for (int x = 0; x < 251; ++x) {
        float total = 0;
        int marks = 0;
        for (int y = 0; y < 251; ++y) {
            total += std::fabs(at(6, x, y));
            marks += at(6, x, y) < 0;
        }
        if (total == 0) {
            EXPECT_EQ(Grid.CalibModeRow[std::size_t(x)], -9999);
            continue;
        }
        ++filled;
        EXPECT_NEAR(total, 1.0f, 1e-4);
        EXPECT_EQ(marks, 1);
        EXPECT_LT(at(7, x, Grid.CalibAverageRow[std::size_t(x)]), 0.0f);
    }
    EXPECT_GT(filled, 100);
}

} // namespace
