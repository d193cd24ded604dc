// The column layout of the pollen diagram, the scale ticks of a column, the slant of the taxon
// names and the level ticks of the dendrogram.
#include "diagram/core/diagram_layout.h"

#include <gtest/gtest.h>

namespace {

class DiagramLayoutTest : public ::testing::Test {
  protected:
    // The layout reads the global records, so each test starts from cleared ones.
    void SetUp() override { ResetAllRecords(); }
    // n samples whose largest percentages per taxon are the given ones (reached at sample 2).
    static void columns(std::vector<double> widest, int n = 3) {
        const int N = int(widest.size());
        Fossil.FossilTaxonCount = i16(N);
        Fossil.FossilSampleCount = i16(n);
        Fossil.FossilProportions = Table::Zero(n + 1, N + 1);
        for (int k = 1; k <= N; ++k) {
            // Sample 1 gets half of each largest value, so the maximum must come from sample 2.
            // With n = 1 both writes hit row 1 and the full value wins.
            Fossil.FossilProportions(1, k) = widest[std::size_t(k - 1)] / 200;
            Fossil.FossilProportions(std::min(2, n), k) = widest[std::size_t(k - 1)] / 100;
        }
    }
};

TEST_F(DiagramLayoutTest, ColumnsAreTheirWidestPercentagePlusOneGapApart) {
    columns({40, 0, 12.5});
    const DiagramScroll s = LayoutColumns(5);
    // Slot 0 is 0 and column 1 starts at 5. Each next column starts at the previous left edge plus
    // its largest percentage plus the gap of 20: 5 + 40 + 20 = 65, 65 + 0 + 20 = 85, 85 + 12.5 +
    // 20 = 117.5. The last slot is where a fourth column would start.
    EXPECT_EQ(Diagram.TaxonColumnX, (std::vector<float>{0, 5, 65, 85, 117.5f}));
    EXPECT_FLOAT_EQ(Diagram.LastColumnMax, 12.5f);
    EXPECT_EQ(Diagram.ColumnGap, 20);
    // T = 137.5 against W = 1000: everything fits.
    EXPECT_EQ(s.max, -862);
    EXPECT_EQ(s.largeChange, 1000);
    EXPECT_FALSE(s.visible);
}

struct ScaleCase {
    const char* name;
    int slider;
    float scaleX;
    int gap, largeChange;
};

class ScaleTable : public DiagramLayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale is slider / 10. The gap is about 100 / slider, rounded to a whole unit; the visible
// width is 500 / scale, so slider 3 gives 1666.7, which rounds to 1667.
TEST_P(ScaleTable, GapAndVisibleWidthFollowTheScale) {
    columns({40});
    const ScaleCase c = GetParam();
    const DiagramScroll s = LayoutColumns(c.slider);
    EXPECT_FLOAT_EQ(Diagram.DiagramScaleX, c.scaleX);
    EXPECT_EQ(Diagram.ColumnGap, c.gap);
    EXPECT_EQ(s.largeChange, c.largeChange);
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, ScaleTable,
    ::testing::Values(ScaleCase{"One", 1, 0.1f, 100, 5000}, ScaleCase{"Two", 2, 0.2f, 50, 2500},
                      ScaleCase{"Three", 3, 0.3f, 33, 1667}, ScaleCase{"Four", 4, 0.4f, 25, 1250},
                      ScaleCase{"Five", 5, 0.5f, 20, 1000}, ScaleCase{"Six", 6, 0.6f, 17, 833},
                      ScaleCase{"Seven", 7, 0.7f, 14, 714}, ScaleCase{"Eight", 8, 0.8f, 12, 625},
                      ScaleCase{"Nine", 9, 0.9f, 11, 556}, ScaleCase{"Ten", 10, 1.0f, 10, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramLayoutTest, ManyWideColumnsOverflowSixteenBitsAndStillScrollToTheEnd) {
    columns(std::vector<double>(499, 100.0));
    const DiagramScroll s = LayoutColumns(1);
    // 499 columns of 100 plus a gap of 100 each: about 99,800 percent units past the view.
    EXPECT_GT(s.max, 32767);
    // Slider 1 gives scale 0.1, a gap of 100 and a view of 5000. The 499 columns start at 5 and
    // sit 200 apart, so slot 500 is 5 + 498 · 200 + 200; one more gap gives the total, and the
    // view is subtracted from it.
    EXPECT_EQ(s.max, int(5 + 498 * 200 + 100 + 200 - 5000));
    EXPECT_TRUE(s.visible);
}

TEST_F(DiagramLayoutTest, ALayoutReadsNoMoreThanTheTablesHold) {
    // Counts from a later import, tables still of the earlier size.
    columns({30, 20});
    Fossil.FossilTaxonCount = 5;
    Fossil.FossilSampleCount = 9;
    LayoutColumns(5);
    // TaxonColumnX follows the new count of 5 taxa: 5 + 2 = 7 slots.
    EXPECT_EQ(Diagram.TaxonColumnX.size(), 7u);
    // Taxa 3 to 5 lie outside the 3-column table, so they count as 0 wide and add only their gaps.
    EXPECT_FLOAT_EQ(Diagram.TaxonColumnX[3], 5 + 30 + 20 + 2 * 20);
    // The last taxon, 5, is past the table, so its largest value is 0.
    EXPECT_FLOAT_EQ(Diagram.LastColumnMax, 0);
}

struct TickCase {
    const char* name;
    float width;
    std::vector<int> marks;
};

class ColumnTickTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(ColumnTickTable, MarksStandWhileTheColumnIsWiderThanMarkPlusFive) {
    // A mark m beyond 0 stands only while m + 5 is below the width: at 15, mark 10 fails, since 15
    // is not below 15; at 30, mark 20 passes and mark 30 does not.
    EXPECT_EQ(ColumnTicks(GetParam().width), GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnTickTable,
                         ::testing::Values(TickCase{"Zero", 0, {0}}, TickCase{"Fifteen", 15, {0}},
                                           TickCase{"FifteenAndAHalf", 15.5f, {0, 10}},
                                           TickCase{"Thirty", 30, {0, 10, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    Names names;
    std::vector<int> italic;
};

class NameSlantTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameSlantTable, FamilyEndingsStandUprightTheRestLean) {
    const NameCase& c = GetParam();
    // The count passed is size - 1, because slot 0 is unused and always 0. A name ending in "ae"
    // or "AE" stands upright; "Ae", a trailing space or a shorter name leans. When no name ends
    // that way, the second case shows that every entry is 0.
    EXPECT_EQ(TaxonNameItalics(c.names, int(c.names.size()) - 1), c.italic);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NameSlantTable,
    ::testing::Values(NameCase{"MixedList",
                               {"", "Poaceae", "ASTERACEAE", "Pinus", "Betula", "Rosae ", "ApiaceAe", "e"},
                               {0, 0, 0, 1, 1, 1, 1, 1}},
                      NameCase{"NoFamilyNamesAllUpright", {"", "Pinus", "Betula", "Rosae "}, {0, 0, 0, 0}},
                      NameCase{"ShortNamesComparedWhole", {"", "ae", "a", "Poaceae"}, {0, 0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConissTicks, UnitTicksStopBelowOnePointTwoTimesTheTopLevel) {
    // 1.2 × 0.5 = 0.6, yet tick 1 still stands, so at least one tick is returned even for a top
    // level of 0.
    EXPECT_EQ(ConissLevelTicks(0.5, 0.01), (std::vector<double>{1}));
    // 1.2 × 5.2 = 6.24, so the unit ticks run up to 6.
    EXPECT_EQ(ConissLevelTicks(5.2, 0.05), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ConissLevelTicks(0, 0.01), (std::vector<double>{1}));
}

TEST(ConissTicks, RawCountLevelsGiveOneTickPerPixelColumnNotOnePerUnit) {
    // perPixel is the level span of one pixel column when 1.1 L fills 113 of them. Unit ticks
    // would number about 10^9; 1.2 L / perPixel ≈ 123 columns, which the bounds of 113 and 140
    // enclose.
    const double L = 1e9, perPixel = 1.1 * L / 113;
    const std::vector<double> ticks = ConissLevelTicks(L, perPixel);
    EXPECT_LE(ticks.size(), 140u);
    EXPECT_GE(ticks.size(), 113u);
    // No pixel column between the first and the last tick is skipped.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_LE(ticks[i] - ticks[i - 1], perPixel);
}

} // namespace
