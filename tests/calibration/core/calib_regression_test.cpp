/*
 * Tests the least-squares line fitted to a pair file held in Grid.CalibPairs, whose rows start at
 * 1. Rows with Missing in either coordinate are skipped, and only the first `count` valid pairs
 * are used. FitPairFile stores slope, intercept and correlation per file, and ResidualSpread
 * stores the residual spread of pair file 1. Degenerate data leaves the earlier results in place,
 * and the text functions format the stored values for display.
 */
#include "calibration/core/calib_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

class CalibRegressionTest : public ::testing::Test {
  protected:
    // The pair table and fit results are shared globals, so each test starts from cleared records.
    void SetUp() override { ResetAllRecords(); }
    // Rows 1.. of a pair file; Missing marks a gap.
    static void setPairs(int file, const std::vector<std::pair<double, double>>& rows) {
        for (int r = 1; r <= int(rows.size()); ++r) {
            Grid.CalibPairs(file, r, 1) = float(rows[std::size_t(r - 1)].first);
            Grid.CalibPairs(file, r, 2) = float(rows[std::size_t(r - 1)].second);
        }
    }
};

// With means x = 2 and y = 2: Sxy = 1, Sxx = 2 and Syy = 2. So the slope is 0.5, the intercept is
// 2 − 0.5 × 2 = 1, and r = 1 / √(2 × 2) = 0.5. The (100, −50) row lies beyond the three valid
// pairs.
TEST_F(CalibRegressionTest, HandComputedFitAndSpreadSkipMissingRows) {
    // (1,1), (2,3), (3,2): slope 0.5, intercept 1, r 0.5, residuals -0.5, 1, -0.5.
    setPairs(1, {{Missing, 4}, {1, 1}, {7, Missing}, {2, 3}, {3, 2}, {100, -50}});
    EXPECT_EQ(FitPairFile(1, 3), 3);
    EXPECT_FLOAT_EQ(Grid.FitSlope[1], 0.5f);
    EXPECT_FLOAT_EQ(Grid.FitIntercept[1], 1.0f);
    EXPECT_FLOAT_EQ(Grid.FitCorrelation[1], 0.5f);
    // The squared residuals 0.25 + 1 + 0.25 = 1.5, divided by the 3 pairs, give 0.5, whose root is
    // the expected spread.
    EXPECT_EQ(ResidualSpread(3), 3);
    EXPECT_FLOAT_EQ(Grid.FitResidualSD[1], std::sqrt(0.5f));
}

// All three points lie on y = 2x + 1.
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
    // r % 2 + 1 marks column 2 on odd rows and column 1 on even rows, so every row lacks one
    // coordinate and no pair is valid.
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
    // The first three valid pairs, (0,1), (1,2) and (2,3), lie on y = x + 1. Adding (3,30)
    // steepens the slope past 5.
    EXPECT_EQ(FitPairFile(1, 3), 3);
    EXPECT_FLOAT_EQ(Grid.FitSlope[1], 1.0f);
    EXPECT_FLOAT_EQ(Grid.FitIntercept[1], 1.0f);
    EXPECT_EQ(FitPairFile(1, 4), 4);
    EXPECT_GT(Grid.FitSlope[1], 5.0f);
}

// 0.0625 shows ties rounding to even, giving 0.062. The spread is shown to six significant digits
// with trailing zeros dropped, so 9.999999 gives "10".
TEST_F(CalibRegressionTest, CaptionsRoundToTheirDecimalsHalvesToEven) {
    struct Line {
        float slope, intercept;
        const char* text;
    };
    for (const Line& c :
         {Line{0.95f, -1.234f, "y = 0.95 x + -1.234"}, Line{1.23456f, 99.99949f, "y = 1.235 x + 99.999"},
          Line{1, 123.456f, "y = 1 x + 123.46"}, Line{1, -500.12345f, "y = 1 x + -500.123"},
          Line{0.0625f, 0.0625f, "y = 0.062 x + 0.062"}}) {
        Grid.FitSlope[1] = c.slope;
        Grid.FitIntercept[1] = c.intercept;
        EXPECT_EQ(FittingLineText(), QString::fromLatin1(c.text));
    }
    struct Spread {
        float sd;
        const char* text;
    };
    for (const Spread& c : {Spread{9.123456f, "9.12346"}, Spread{9.999999f, "10"}, Spread{10, "10"},
                            Spread{99.12345f, "99.1235"}, Spread{999.12345f, "999.123"},
                            Spread{9999.126f, "9999.13"}, Spread{10000.46f, "10000.5"}, Spread{0, "0"}}) {
        Grid.FitResidualSD[1] = c.sd;
        EXPECT_EQ(ResidualSpreadText(), QString::fromLatin1(c.text)) << c.sd;
    }
    Grid.FitCorrelation[0] = 0.987654f;
    Grid.FitCorrelation[1] = -0.5f;
    EXPECT_EQ(CorrelationText(0), QStringLiteral("0.9877"));
    EXPECT_EQ(CorrelationText(1), QStringLiteral("-0.5"));
}

// A fit needs at least two valid pairs within the count whose X values differ. A differing X
// beyond the count does not help.
TEST_F(CalibRegressionTest, AFileFitsOnlyWithTwoPairsOfDifferentX) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;
        int count;
        bool fits;
    };
    for (const Case& c : {Case{"two pairs", {{1, 1}, {2, 5}}, 2, true}, Case{"one pair", {{1, 1}}, 1, false},
                          Case{"all X equal", {{3, 1}, {3, 2}, {3, 4}}, 3, false},
                          Case{"X differs only beyond the count", {{3, 1}, {3, 2}, {4, 4}}, 2, false},
                          Case{"gaps skipped", {{Missing, 1}, {3, 2}, {7, Missing}, {4, 4}}, 2, true}}) {
        SCOPED_TRACE(c.name);
        ResetAllRecords();
        setPairs(1, c.rows);
        EXPECT_EQ(PairFileFits(1, c.count), c.fits);
    }
}

} // namespace
