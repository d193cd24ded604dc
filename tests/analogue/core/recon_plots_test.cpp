/*
 * Checks the plot helpers that place samples vertically, compute running means into the Smoothed
 * record, and split curves into line segments and lone points. It also covers picture sizing, cell
 * colours, dot classes, mode and average curves on the grid, and the scatter correlation caption.
 * SetSamples and SetPairs reset the global records and build 1-based tables whose index 0 is
 * unused; values not given stay Missing. Most tests check a table of cases, so each expected
 * vector can be read as a worked trace of the rule under test.
 */
#include "analogue/core/recon_plots.h"

#include "display/core/colour_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// N samples with the given labels, none empty, one parameter with the given values.
void SetSamples(const std::vector<QString>& depths, bool even, const std::vector<double>& values = {}) {
    ResetAllRecords();
    const int n = int(depths.size());
    // The sample count is stored narrowed to i16, so tests keep n small.
    Fossil.FossilSampleCount = i16(n);
    Fossil.FossilEvenSpacing = even;
    // Index 0 gets a null label so that the given depths land at 1 to n.
    Fossil.FossilDepths = {QString()};
    Fossil.FossilDepths.insert(Fossil.FossilDepths.end(), depths.begin(), depths.end());
    Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
    // The table has n + 1 rows and two columns; only column 1 is the tested parameter. Values
    // beyond those supplied stay Missing.
    Recon.ReconValues = Table::Constant(n + 1, 2, Missing);
    for (int k = 1; k <= n && k <= int(values.size()); ++k)
        Recon.ReconValues(k, 1) = values[std::size_t(k - 1)];
}

std::vector<QString> Labels(int n) {
    std::vector<QString> v;
    for (int k = 1; k <= n; ++k)
        v.push_back(QString::number(k));
    return v;
}

// With depth spacing, the first to last depth maps linearly onto 10 to 10n. For depths 0, 10 and
// 40 with n = 3, depth 10 gives 10 + 20·10/40 = 15, and depth 40 gives 30.
TEST(SamplePositions, DepthSpacingFollowsTheDepthsLinearly) {
    SetSamples({"0", "10", "40"}, false);
    const std::vector<float> y = SamplePositions();
    EXPECT_FLOAT_EQ(y[1], 10);
    EXPECT_FLOAT_EQ(y[2], 15);
    EXPECT_FLOAT_EQ(y[3], 30);
    EXPECT_FLOAT_EQ(SamplePosition(2), 15);
}

// Even spacing ignores the labels, so sample k sits at 10·k.
TEST(SamplePositions, EvenSpacingPutsSampleKAtTenK) {
    SetSamples({"a", "b", "c", "d"}, true);
    EXPECT_FLOAT_EQ(SamplePositions()[4], 40);
    EXPECT_FLOAT_EQ(SamplePosition(9999), 99990); // no overflow at the largest sample count
}

// Equal first and last depths would leave the linear map with a zero span, so positions fall back
// to 10·k, as with even spacing.
TEST(SamplePositions, EqualFirstAndLastDepthsPlaceTheSamplesEvenly) {
    SetSamples({"5", "7", "5"}, false);
    const std::vector<float> y = SamplePositions();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(std::isfinite(y[std::size_t(k)]));
        EXPECT_FLOAT_EQ(y[std::size_t(k)], 10.0f * k);
    }
    EXPECT_FLOAT_EQ(SamplePosition(2), 20);
    std::vector<float> mean;
    // Setting every value, row 0 included, keeps Missing out of the windows, so only the positions
    // are tested.
    Recon.ReconValues.col(1).setConstant(1);
    ComputeRunningMean(2, 1, &mean);
    EXPECT_FLOAT_EQ(mean[1], 15); // the mean sample number of samples 1 and 2
    // Samples 2 and 3 give a mean sample number of 2.5, which becomes 25.
    EXPECT_FLOAT_EQ(mean[2], 25);
}

// A window of 3 over 10 samples gives 8 windows. Window k covers samples k to k+2, so its mean
// value and mean sample number are both k+1, and its position is 10·(k+1). Entries 0, 9 and 10
// stay 0.
TEST(RunningMean, TenSamplesWindowThree) {
    SetSamples(Labels(10), true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::vector<float> y;
    ComputeRunningMean(3, 1, &y);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_FLOAT_EQ(Smoothed.SmoothedDepth[std::size_t(k)], float(k + 1));
        EXPECT_FLOAT_EQ(Smoothed.SmoothedValue[std::size_t(k)], float(k + 1));
        EXPECT_FLOAT_EQ(y[std::size_t(k)], 10.0f * (k + 1));
    }
    for (int k : {0, 9, 10}) {
        EXPECT_EQ(Smoothed.SmoothedDepth[std::size_t(k)], 0);
        EXPECT_EQ(Smoothed.SmoothedValue[std::size_t(k)], 0);
    }
}

// Missing sample 5 lies in the windows starting at 3 (3–5), 4 (4–6) and 5 (5–7). Those three get
// -9999 and the other five keep values.
TEST(RunningMean, AGapVoidsEveryWindowThatHoldsIt) {
    SetSamples(Labels(10), true, {1, 2, 3, 4, Missing, 6, 7, 8, 9, 10});
    ComputeRunningMean(3, 1);
    const std::vector<float>& s = Smoothed.SmoothedValue;
    for (int k : {3, 4, 5})
        EXPECT_EQ(s[std::size_t(k)], -9999.0f) << k;
    for (int k : {1, 2, 6, 7, 8})
        EXPECT_NE(s[std::size_t(k)], -9999.0f) << k;
    // Drawn as two pieces, each end shown.
    std::vector<bool> valid(9, false);
    for (int k = 1; k <= 8; ++k)
        valid[std::size_t(k)] = s[std::size_t(k)] != -9999.0f;
    // Index 0 is unused and 1 to 8 are the windows. Runs 1–2 and 6–8 give three lines, and the
    // ends next to the gap (2 and 6) are marked as points.
    const CurvePieces pieces = RunningMeanPieces(valid);
    EXPECT_EQ(pieces.lines, (std::vector<std::pair<int, int>>{{1, 2}, {6, 7}, {7, 8}}));
    EXPECT_EQ(pieces.points, (std::vector<int>{2, 6}));
}

// With width 2, empty sample 1 voids window 1 (samples 1 and 2). Window 2 averages samples 2 and 3
// to 2.5.
TEST(RunningMean, AnEmptySampleVoidsItsWindows) {
    SetSamples(Labels(5), true, {1, 2, 3, 4, 5});
    Fossil.FossilSampleEmpty[1] = true;
    ComputeRunningMean(2, 1);
    EXPECT_EQ(Smoothed.SmoothedValue[1], -9999.0f);
    EXPECT_FLOAT_EQ(Smoothed.SmoothedValue[2], 2.5f);
}

// Widths 0 and 1, and 11 with 10 samples, give no windows. The vectors are still sized n + 1 = 11
// and are all zero.
TEST(RunningMean, WidthBelowTwoOrAboveTheCountGivesNoPoints) {
    for (int w : {0, 1, 11}) {
        SetSamples(Labels(10), true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ComputeRunningMean(w, 1);
        ASSERT_EQ(Smoothed.SmoothedValue.size(), 11u);
        for (float v : Smoothed.SmoothedValue)
            EXPECT_EQ(v, 0) << w;
        for (float v : Smoothed.SmoothedDepth)
            EXPECT_EQ(v, 0) << w;
    }
}

// The mean depths are 5 for samples 1 and 2 and 25 for samples 2 and 3. Through the 0..40 to
// 10..30 map they sit at 10 + 20·5/40 = 12.5 and 10 + 20·25/40 = 22.5.
TEST(RunningMean, DepthSpacingUsesTheMeanDepth) {
    SetSamples({"0", "10", "40"}, false, {1, 2, 3});
    std::vector<float> y;
    ComputeRunningMean(2, 1, &y);
    EXPECT_FLOAT_EQ(Smoothed.SmoothedDepth[1], 5);
    EXPECT_FLOAT_EQ(Smoothed.SmoothedDepth[2], 25);
    EXPECT_FLOAT_EQ(y[1], 12.5f);
    EXPECT_FLOAT_EQ(y[2], 22.5f);
}

// Prepends false for the unused index 0, so the inputs read 1-based.
std::vector<bool> Valid(const std::vector<int>& v) {
    std::vector<bool> out{false};
    for (int x : v)
        out.push_back(x != 0);
    return out;
}

// The raw curve joins each pair of adjacent valid samples. A valid sample with no valid neighbour
// becomes a point, but the ends of a run are not marked.
TEST(CurvePieces, RawCurveJoinsValidNeighboursAndShowsLoneValues) {
    struct Case {
        std::vector<int> valid;
        std::vector<std::pair<int, int>> lines;
        std::vector<int> points;
    };
    const Case cases[] = {
        // 5, -9999, 7, -9999: no line; sample 3 alone, and sample 1 (first, next to a gap) too.
        {{1, 0, 1, 0}, {}, {1, 3}},
        {{1, 1, 1}, {{1, 2}, {2, 3}}, {}},
        {{0, 1, 1, 0, 1}, {{2, 3}}, {5}}, // the last sample next to a gap is a point
        {{1}, {}, {1}},
        {{0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        const CurvePieces p = RawCurvePieces(Valid(c.valid));
        EXPECT_EQ(p.lines, c.lines);
        EXPECT_EQ(p.points, c.points);
    }
}

// Unlike the raw curve, the running mean marks every run end that touches a gap. In {0,1,0,1,1}
// the lone 2 is marked on both sides, so it is listed twice, and 4 is marked after its gap. A
// single point with no neighbours is listed once.
TEST(CurvePieces, RunningMeanMarksRunEndsAndAPointAlone) {
    EXPECT_EQ(RunningMeanPieces(Valid({1})).points, std::vector<int>{1}); // one running-mean point
    EXPECT_TRUE(RunningMeanPieces(Valid({0})).points.empty());
    const CurvePieces p = RunningMeanPieces(Valid({0, 1, 0, 1, 1}));
    EXPECT_EQ(p.lines, (std::vector<std::pair<int, int>>{{4, 5}}));
    EXPECT_EQ(p.points, (std::vector<int>{2, 2, 4}));
}

// The results match round(200 · height / width). For example, 200·5415/2055 = 526.9 rounds to 527
// and 200·2000/3001 = 133.3 rounds to 133. A zero width gives 0.
TEST(MatrixPictures, VertStepsForThePictureSizes) {
    EXPECT_EQ(VertStepsFor(2055, 5415, 200), 527);
    EXPECT_EQ(VertStepsFor(2000, 3000, 200), 300);
    EXPECT_EQ(VertStepsFor(3001, 2000, 200), 133);
    EXPECT_EQ(VertStepsFor(0, 2000, 200), 0);
}

// A negative cell gives the same colour as its absolute value. The call also leaves the green part
// in CellRGB[1]. With ZEnhance 2, a value of 0.01 gets the colour that 0.02 gets at ZEnhance 1.
TEST(MatrixPictures, ProbabilityColourFollowsTheRamp) {
    ResetAllRecords();
    LoadSchemeValues(false);
    Colours.ZEnhance = 1;
    EXPECT_EQ(ProbabilityCellColour(0.02f), (Rgb{255, 191, 0}));
    EXPECT_EQ(ProbabilityCellColour(-0.02f), (Rgb{255, 191, 0})); // an average-row cell
    EXPECT_EQ(Colours.CellRGB[1], 191);
    EXPECT_EQ(ProbabilityCellColour(0.0f), (Rgb{0, 0, 0}));
    Colours.ZEnhance = 2;
    EXPECT_EQ(ProbabilityCellColour(0.01f), (Rgb{255, 191, 0}));
}

// The integer part and the sign are dropped: 3.0 gives 0, and with 200 horizontal steps 2.03 gives
// 0.6.
TEST(MatrixPictures, ColouredDotTakesTheProbabilityPart) {
    ResetAllRecords();
    Grid.HorizSteps = 200;
    EXPECT_NEAR(ColouredDotValue(2.03f), 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(ColouredDotValue(-1.01f), ColouredDotValue(1.01f));
    EXPECT_FLOAT_EQ(ColouredDotValue(3.0f), 0.0f);
}

// An absolute value of 2 or more gives 0, from 1 up to 2 gives 1, and below 1 or NaN gives -1.
TEST(MatrixPictures, ConfidenceDotAtTheClassBoundaries) {
    const std::pair<float, int> cases[] = {
        {2.0f, 0},    {3.4f, 0},   {-2.5f, 0},
        {1.0f, 1},    {1.999f, 1}, {-1.0f, 1},
        {0.999f, -1}, {0.0f, -1},  {std::numeric_limits<float>::quiet_NaN(), -1},
    };
    for (auto [v, dot] : cases)
        EXPECT_EQ(ConfidenceDot(v), dot) << v;
}

// Rows hold -9999 where there is no average. The single join from (50,100) to (51,102) comes with
// three points, the last end appearing twice.
TEST(ModeAndAverage, AverageCurveJoinsAndMarks) {
    std::vector<i16> rows(251, -9999);
    rows[50] = 100;
    rows[51] = 102;
    const GridPieces g = AverageCurvePieces(rows, 50, 51);
    EXPECT_EQ(g.lines, (std::vector<GridPieces::Line>{{50, 100, 51, 102}}));
    EXPECT_EQ(g.points, (std::vector<std::pair<int, int>>{{50, 100}, {51, 102}, {51, 102}}));
    // Entries beyond the table are missing, not read.
    EXPECT_TRUE(AverageCurvePieces(std::vector<i16>(3, 7), 2, 5).lines.empty());
}

TEST(ModeAndAverage, ModeJoinTable) {
    struct Case {
        int a, b;
        std::vector<float> column; // absolute cells of the examined column at rows 100..104
        bool joined;
        std::vector<std::pair<int, int>> points;
    };
    const Case cases[] = {
        {100, 101, {}, true, {}},
        {101, 100, {}, true, {}},
        {100, 100, {}, true, {}},
        {100, 104, {0.01f, 0.02f, 0.02f, 1.03f, 3.05f}, true, {}},
        {100, 104, {0.01f, 0.03f, 0.02f, 1.03f, 3.05f}, false, {{50, 100}, {51, 104}}},
        {104, 100, {0.01f, 0.02f, 0.02f, 1.03f, 3.05f}, true, {}},
        {104, 100, {0.01f, 0.03f, 0.02f, 1.03f, 3.05f}, false, {{50, 104}, {51, 100}}},
        {100, -9999, {}, false, {{50, 100}}},
        {-9999, 120, {}, false, {{51, 120}}},
        {-9999, -9999, {}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<i16> rows(251, -9999);
        rows[50] = i16(c.a);
        rows[51] = i16(c.b);
        // Climbing modes examine column 51, falling ones column 50.
        const int examined = c.a < c.b ? 51 : 50;
        int asked = 0;
        // Counts every cell lookup and fails if one leaves the examined column or rows 100 to 104.
        const auto cell = [&](int column, int row) {
            ++asked;
            EXPECT_EQ(column, examined);
            EXPECT_GE(row, 100);
            EXPECT_LE(row, 104);
            return c.column.empty() ? 0.0f : c.column[std::size_t(row - 100)];
        };
        const GridPieces g = ModeCurvePieces(rows, 50, 50, cell);
        EXPECT_EQ(g.lines.size(), c.joined ? 1u : 0u) << c.a << " " << c.b;
        EXPECT_EQ(g.points, c.points) << c.a << " " << c.b;
        if (c.column.empty()) {
            EXPECT_EQ(asked, 0);
        }
    }
}

// The pairs are (estimate, observed) for parameter 1 across n reference sites. Column 0 and row 0
// stay zero.
void SetPairs(const std::vector<std::pair<double, double>>& pairs) {
    ResetAllRecords();
    const int n = int(pairs.size());
    Ref.RefSiteCount = i16(n);
    Recon.RefClimateEstimate = Table::Zero(n + 1, 2);
    Climate.RefClimate = Table::Zero(n + 1, 2);
    for (int i = 1; i <= n; ++i) {
        Recon.RefClimateEstimate(i, 1) = pairs[std::size_t(i - 1)].first;
        Climate.RefClimate(i, 1) = pairs[std::size_t(i - 1)].second;
    }
}

// A pair with Missing on either side is dropped from both R and the count. Fewer than two pairs,
// or constant estimates (all 2), give "Sample too small", yet the count still counts the three
// pairs. In {1,1},{2,3},{3,2}, cov = 1 and both variances are 2, so R = 0.5. R is shown to four
// decimals.
TEST(ScatterCaption, CorrelationOfTheValidPairs) {
    struct Case {
        std::vector<std::pair<double, double>> pairs;
        QString caption;
        int pairCount;
    };
    const Case cases[] = {
        {{{1, 2}, {3, 5}}, "R = 1", 2},
        {{{1, 5}, {3, 2}}, "R = -1", 2},
        {{{1, 5}, {3, 2}, {Missing, 7}, {4, Missing}}, "R = -1", 2},
        {{{1, 2}}, "Sample too small", 1},
        {{{2, 1}, {2, 5}, {2, 9}}, "Sample too small", 3},
        {{{Missing, 1}}, "Sample too small", 0},
        {{{Missing, 1}, {Missing, Missing}}, "Sample too small", 0},
        {{{1, 1}, {2, 3}, {3, 2}}, "R = 0.5", 3},
        {{{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 7}}, "R = 0.8242", 5},
    };
    for (const Case& c : cases) {
        SetPairs(c.pairs);
        EXPECT_EQ(CorrelationCaption(ScatterCorrelation(1)), c.caption);
        EXPECT_EQ(ErrorModelPairCount(1), c.pairCount) << c.caption.toStdString();
    }
    // The tables have only columns 0 and 1, so parameter 2 has no pairs.
    EXPECT_EQ(ErrorModelPairCount(2), 0); // a parameter the tables do not hold
}

} // namespace
