/*
 * Checks the chart core's pure helpers: axis number text and axis values, the runs of a section
 * column and their texts, profile dot counts, class shades, print widths and print options, and
 * the join rules that turn one row per column into curve pieces. The parameterised suites name
 * each instance after its case's name field through CaseName. The interval cases build a 502 by
 * 502 class table that is zero except for chosen rows of column 100, so each case states only the
 * rows it marks.
 */
#include "chart/core/chart_core.h"
#include "chart/core/curve_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives each parameterised instance its case's name, so case names must be unique and may use only
// letters, digits and underscores.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- the short number text -------------------------------------------------------------------

struct NumberCase {
    const char* name;
    float value;
    const char* text;
};

class AxisNumber : public ::testing::TestWithParam<NumberCase> {};

// The cases fix the rules: two decimals below 10, one below 1000 (12.35 gives "12.4"), none from
// 1000 on. Trailing zeros are dropped (9.996 rounds to 10.00 and prints "10"), halves go towards
// plus (-1234.5 gives "-1234"), and a negative value that rounds to zero prints "0".
TEST_P(AxisNumber, RoundsToItsDecimalsWithHalvesUpwards) {
    EXPECT_EQ(FormatAxisNumber(GetParam().value), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AxisNumber,
    ::testing::Values(NumberCase{"TwoDecimalsDown", 1.234f, "1.23"},
                      NumberCase{"TwoDecimalsUp", 1.236f, "1.24"},
                      NumberCase{"NegativeTwoDecimals", -1.236f, "-1.24"},
                      NumberCase{"StillTwoDecimalsBelowTen", 9.996f, "10"}, NumberCase{"Ten", 10.0f, "10"},
                      NumberCase{"NoTrailingZero", 10.04f, "10"}, NumberCase{"OneDecimal", 12.35f, "12.4"},
                      NumberCase{"RoundsToThousand", 999.96f, "1000"},
                      NumberCase{"NoMinusZero", -0.004f, "0"}, NumberCase{"SmallNegative", -0.006f, "-0.01"},
                      NumberCase{"Half", 0.5f, "0.5"}, NumberCase{"NoDecimalsFromThousand", 1234.5f, "1235"},
                      NumberCase{"NegativeHalfGoesUp", -1234.5f, "-1234"}),
    CaseName<NumberCase>);

TEST(AxisValue, IndexBetweenTheRangeEnds) {
    // The ends show a linear map over 400 steps: index 221 gives -10 + 221 * 40 / 400 = 12.1.
    EXPECT_EQ(FormatAxisNumber(AxisValue(-10, 30, 221)), QStringLiteral("12.1"));
    EXPECT_EQ(AxisValue(-10, 30, 0), -10.0f);
    EXPECT_EQ(AxisValue(-10, 30, 400), 30.0f);
}

// --- intervals of a section column -------------------------------------------------------------

// Column 100 of a chart whose inside rows (class 2) are given; every other row is 0.
TableF ColumnWith(const std::vector<int>& insideRows) {
    // Table rows map to indices by subtracting 50, so row 50 is index 0 and row 450 is index 400.
    // Rows 49 and 451 are the outer rows just beyond the range.
    TableF classes = TableF::Zero(502, 502);
    for (int r : insideRows)
        classes(100, r) = 2;
    return classes;
}

// Both ends are included, so Rows(49, 60) has twelve rows.
std::vector<int> Rows(int from, int to) {
    std::vector<int> rows;
    for (int r = from; r <= to; ++r)
        rows.push_back(r);
    return rows;
}

IntervalList List(std::vector<ChartInterval> runs = {}, bool openStart = false, bool openEnd = false) {
    IntervalList list;
    list.runs = std::move(runs);
    list.openStart = openStart;
    list.openEnd = openEnd;
    return list;
}

struct IntervalCase {
    const char* name;
    std::vector<int> inside;
    IntervalList expected;
    std::vector<const char*> texts; // range 0 .. 400, so a text is its index
};

class SectionIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SectionIntervals, ListsTheRunsOfTheDisplayedRows) {
    const IntervalCase& c = GetParam();
    // Column 100, threshold 2, so only the class 2 cells count as inside.
    const IntervalList list = FindIntervals(ColumnWith(c.inside), 100, 2.0f);
    EXPECT_EQ(list, c.expected);
    std::vector<QString> expected;
    for (const char* t : c.texts)
        expected.push_back(QString::fromLatin1(t));
    // An open end prints as "?" in place of its index.
    EXPECT_EQ(IntervalTexts(list, 0, 400), expected);
}

// An outer row marks a run's end as open only when the run reaches that end. In
// "OnlyTheRowBelowInside" row 49 stands alone, so its run is dropped, the run at row 52 becomes
// {2, 2}, and openStart stays false.
INSTANTIATE_TEST_SUITE_P(
    Columns, SectionIntervals,
    ::testing::Values(
        IntervalCase{"None", {}, List(), {}},
        IntervalCase{"WholeColumnWithBothOuterRows", Rows(49, 451), List({{0, 400}}, true, true), {"? - ?"}},
        IntervalCase{"StartsAtTheBottomRowWithRowBelowOutside",
                     Rows(50, 60),
                     List({{0, 10}}, false, false),
                     {"0 - 10"}},
        IntervalCase{"BottomRunOpenBelow", Rows(49, 60), List({{0, 10}}, true, false), {"? - 10"}},
        IntervalCase{"OnlyTheRowBelowInside", {49, 52}, List({{2, 2}}, false, false), {"2 - 2"}},
        IntervalCase{"OnlyTheRowAboveInside", {451, 440}, List({{390, 390}}, false, false), {"390 - 390"}},
        IntervalCase{"OneRow", {250}, List({{200, 200}}, false, false), {"200 - 200"}},
        IntervalCase{"TopRunOpenAbove", Rows(400, 451), List({{350, 400}}, false, true), {"350 - ?"}}),
    CaseName<IntervalCase>);

// More runs than the window's old list of eleven: every one is listed.
TEST(SectionIntervals, ThirteenRunsAreAllListed) {
    // Rows 60, 80, ..., 300; the last, row 300, is index 250.
    std::vector<int> inside;
    for (int k = 0; k < 13; ++k)
        inside.push_back(60 + 20 * k);
    const IntervalList list = FindIntervals(ColumnWith(inside), 100, 2.0f);
    ASSERT_EQ(list.runs.size(), 13u);
    EXPECT_EQ(list.runs[12], (ChartInterval{250, 250}));
    EXPECT_EQ(IntervalTexts(list, 0, 400).size(), 13u);
}

// Column 300 holds class 1 on rows 100..200, class 2 on 140..160 and class 3 at row 150. A cell
// counts when its class is at least the threshold. Threshold 2 gives rows 140..160, the class 3
// cell included, which is {90, 110}. Threshold 1 gives rows 100..200, which is {50, 150}.
TEST(SectionIntervals, ThresholdSeparatesTheTwoCoefficients) {
    TableF classes = TableF::Zero(502, 502);
    for (int r = 100; r <= 200; ++r)
        classes(300, r) = 1;
    for (int r = 140; r <= 160; ++r)
        classes(300, r) = 2;
    classes(300, 150) = 3;
    EXPECT_EQ(FindIntervals(classes, 300, 2.0f).runs, (std::vector<ChartInterval>{{90, 110}}));
    EXPECT_EQ(FindIntervals(classes, 300, 1.0f).runs, (std::vector<ChartInterval>{{50, 150}}));
}

// --- profile, shades, widths --------------------------------------------------------------------

TEST(Profile, PointsBelowTheBarLength) {
    // The count is the bar length rounded up (12.01 gives 13) and capped at 101. NaN gives 0.
    EXPECT_EQ(ProfileDots(0), 0);
    EXPECT_EQ(ProfileDots(0.5), 1);
    EXPECT_EQ(ProfileDots(12), 12);
    EXPECT_EQ(ProfileDots(12.01), 13);
    EXPECT_EQ(ProfileDots(150), 101);
    EXPECT_EQ(ProfileDots(std::nan("")), 0);
}

struct ShadeCase {
    const char* name;
    float cls;
    // The expected shade on the window, on the print, and on the print with the mode shown.
    int window, printed, printedWithMode;
};

class ClassShades : public ::testing::TestWithParam<ShadeCase> {};

// Below 0.5 gives shade 0, from 0.5 up to 1.5 gives 1, and from 1.5 gives 2. A class of 3 keeps
// shade 3 only when the print shows the mode.
TEST_P(ClassShades, AtTheClassBoundaries) {
    const ShadeCase& c = GetParam();
    EXPECT_EQ(ConfidenceShade(c.cls), c.window);
    EXPECT_EQ(PrintedClassShade(c.cls, false), c.printed);
    EXPECT_EQ(PrintedClassShade(c.cls, true), c.printedWithMode);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ClassShades,
                         ::testing::Values(ShadeCase{"JustBelowHalf", 0.49f, 0, 0, 0},
                                           ShadeCase{"Half", 0.5f, 1, 1, 1},
                                           ShadeCase{"JustBelowOneAndHalf", 1.49f, 1, 1, 1},
                                           ShadeCase{"OneAndHalf", 1.5f, 2, 2, 2},
                                           ShadeCase{"Mode", 3.0f, 2, 2, 3}),
                         CaseName<ShadeCase>);

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, 0.5 gives 0). 40000 and infinity give
// no width.
TEST(PrintWidths, RoundHalfToEvenAndRefuseBeyondSixteenBits) {
    EXPECT_EQ(PrintDrawWidth(5.0f), 5);
    EXPECT_EQ(PrintDrawWidth(2.5f), 2);
    EXPECT_EQ(PrintDrawWidth(3.5f), 4);
    EXPECT_EQ(PrintDrawWidth(0.5f), 0);
    EXPECT_EQ(PrintDrawWidth(40000.0f), std::nullopt);
    EXPECT_EQ(PrintDrawWidth(std::numeric_limits<float>::infinity()), std::nullopt);
}

struct OptionsCase {
    const char* name;
    PrintOptionsRecord options;
    bool valid;
};

PrintOptionsRecord With(float dot, float frame, float zoom, float font) {
    PrintOptionsRecord o;
    o.PrintDotSize = dot;
    o.PrintFrameThickness = frame;
    o.PrintZoom = zoom;
    o.PrintFontSize = font;
    return o;
}

class PrintOptionsCheck : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PrintOptionsCheck, RefusesWhatCannotBeLaidOut) {
    EXPECT_EQ(PrintOptionsValid(GetParam().options), GetParam().valid);
}

const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Zoom and font must be above zero, and dot and frame must not be negative. Every value must be
// finite, and NaN is refused. The frame is scaled by the zoom before the 16-bit check: 300 * 200 =
// 60000 fails. Zero dot and frame with a zoom of 1e30 is also refused.
INSTANTIATE_TEST_SUITE_P(
    Options, PrintOptionsCheck,
    ::testing::Values(OptionsCase{"Defaults", With(6, 3, 1, 10), true},
                      OptionsCase{"ZeroDotPrintsOnePixel", With(0, 0, 1, 10), true},
                      OptionsCase{"ZeroZoom", With(6, 3, 0, 10), false},
                      OptionsCase{"NegativeZoom", With(6, 3, -1, 10), false},
                      OptionsCase{"ZeroFont", With(6, 3, 1, 0), false},
                      OptionsCase{"NegativeDot", With(-6, 3, 1, 10), false},
                      OptionsCase{"NegativeFrame", With(6, -3, 1, 10), false},
                      OptionsCase{"InfiniteDot", With(Inf, 3, 1, 10), false},
                      OptionsCase{"NotANumberZoom", With(6, 3, NaN, 10), false},
                      OptionsCase{"DotWidthBeyondSixteenBits", With(40000, 3, 1, 10), false},
                      OptionsCase{"FrameWidthBeyondSixteenBitsByZoom", With(6, 300, 200, 10), false},
                      OptionsCase{"HugeZoom", With(0, 0, 1e30f, 10), false}),
    CaseName<OptionsCase>);

// --- the curves' join rule ---------------------------------------------------------------------

struct CurveCase {
    const char* name;
    std::vector<int> modes;                 // rows of columns 0, 1, ...
    std::vector<std::vector<float>> column; // probabilities by column and row
    std::vector<CurvePiece> expected;
};

class ModeJoin : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ModeJoin, JoinsOnlyOnePeak) {
    const CurveCase& c = GetParam();
    // A column past the modes has MissingRow. A row past a column's probabilities reads 0 in cell.
    auto row = [&](int x) { return x < int(c.modes.size()) ? c.modes[std::size_t(x)] : MissingRow; };
    auto cell = [&](int x, int r) {
        const auto& col = c.column[std::size_t(x)];
        return r < int(col.size()) ? col[std::size_t(r)] : 0.0f;
    };
    // The last pair starts at the next-to-last column. Float and double instantiations must yield
    // the same pieces.
    EXPECT_EQ(ModeCurveJoin<float>(row, 0, int(c.modes.size()) - 2, cell), c.expected);
    EXPECT_EQ(ModeCurveJoin<double>(row, 0, int(c.modes.size()) - 2, cell), c.expected);
}

// A piece is {x1, row1, x2, row2}, and a lone point repeats its column and row. Rows one apart
// always join. Further apart, the pieces read the column with the higher mode. They join only when
// its probabilities do not dip on the way up to that mode, and equal values pass. Otherwise each
// end becomes a point. "FallingWalksTheLeftColumn" reads column 0 from row 4 down to 1: 0.4, 0.2,
// 0.3, 0.1. Row 3 dips below row 2, so the pieces are two points.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ModeJoin,
    ::testing::Values(
        CurveCase{"RowApartJoined", {3, 4}, {{}, {}}, {{0, 3, 1, 4}}},
        CurveCase{"FarApartWithDipTwoPoints",
                  {1, 5},
                  {{}, {0, 0.2f, 0.1f, 0.05f, 0.2f, 0.3f}},
                  {{0, 1, 0, 1}, {1, 5, 1, 5}}},
        CurveCase{"FarApartRisingJoined", {1, 5}, {{}, {0, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f}}, {{0, 1, 1, 5}}},
        CurveCase{"PlateauJoined", {1, 4}, {{}, {0, 0.2f, 0.2f, 0.2f, 0.2f}}, {{0, 1, 1, 4}}},
        CurveCase{"FallingWalksTheLeftColumn",
                  {4, 1},
                  {{0, 0.1f, 0.3f, 0.2f, 0.4f}, {}},
                  {{0, 4, 0, 4}, {1, 1, 1, 1}}},
        CurveCase{"OneMissingLeavesAPoint", {MissingRow, 7}, {{}, {}}, {{1, 7, 1, 7}}},
        CurveCase{"TwoMissingLeaveNothing", {MissingRow, MissingRow}, {{}, {}}, {}}),
    CaseName<CurveCase>);

TEST(AverageJoin, JoinsEveryPairWithBothRowsHoweverFarApart) {
    // From 0 to 3 the pairs are (0,1), (1,2), (2,3) and (3,4). Pair (0,1) joins 10 to 300 despite
    // the distance. Pair (1,2) leaves the point at 300, pair (2,3) leaves nothing, and pair (3,4)
    // leaves the point at 20.
    const std::vector<int> rows = {10, 300, MissingRow, MissingRow, 20};
    auto row = [&](int x) { return rows[std::size_t(x)]; };
    EXPECT_EQ(AverageCurveJoin(row, 0, 3),
              (std::vector<CurvePiece>{{0, 10, 1, 300}, {1, 300, 1, 300}, {4, 20, 4, 20}}));
}

} // namespace
