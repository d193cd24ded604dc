/*
 * Checks the pretreatment step in three layers: the mapping of single values by each enhancement
 * method, the choice of method made by the settings, and the tables that PretreatReference and
 * PretreatFossil leave in the shared records. Tables keep row 0 and column 0 apart from the data,
 * which starts at index 1. Each table case resets the global records, runs the reference pass,
 * then runs the fossil pass on the same raw counts and expects identical tables.
 */
#include "eof/core/pretreatment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// One value pushed through one method, with the result the method must give.
struct EnhanceCase {
    Enhancement how;
    double x;
    double expected;
};

// "LogOf0_005", "SquareRootOf0_25": the method and the value.
std::string CaseName(const EnhanceCase& c) {
    // to_string writes six decimals, so trailing zeros are cut and then a bare point: "0.005000"
    // becomes "0.005", "12.000000" becomes "12." then "12", and "0.000000" becomes "0".
    std::string value = std::to_string(c.x);
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.') value.pop_back();
    // gtest test names allow only letters, digits and underscores, so the point becomes an
    // underscore.
    std::replace(value.begin(), value.end(), '.', '_');
    const char* how = c.how == Enhancement::Log          ? "Log"
                      : c.how == Enhancement::SquareRoot ? "SquareRoot"
                                                         : "None";
    return std::string(how) + "Of" + value;
}

// gtest finds this overload to print a parameter in failure messages, so a failing case shows its
// name.
void PrintTo(const EnhanceCase& c, std::ostream* os) {
    *os << CaseName(c);
}

class EnhanceValues : public ::testing::TestWithParam<EnhanceCase> {};

TEST_P(EnhanceValues, MapAsTheMethodSays) {
    const EnhanceCase& c = GetParam();
    // The Log rows fit (log10(x) + 2) / 2 with a floor of zero: 0.1 gives (-1 + 2) / 2 = 0.5, 10
    // gives 1.5, and 0.005, which would go negative, gives 0.
    EXPECT_NEAR(EnhanceValue(c.x, c.how), c.expected, 1e-15) << "x " << c.x;
    if (c.how == Enhancement::Log) {
        // For the log method, LogEnhance on its own must give the same value as EnhanceValue.
        EXPECT_NEAR(LogEnhance(c.x), c.expected, 1e-15) << "x " << c.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, EnhanceValues,
    ::testing::Values(EnhanceCase{Enhancement::Log, 0, 0}, EnhanceCase{Enhancement::Log, 0.005, 0},
                      EnhanceCase{Enhancement::Log, 0.01, 0}, EnhanceCase{Enhancement::Log, 0.1, 0.5},
                      EnhanceCase{Enhancement::Log, 1, 1}, EnhanceCase{Enhancement::Log, 10, 1.5},
                      EnhanceCase{Enhancement::SquareRoot, 0.25, 0.5},
                      EnhanceCase{Enhancement::SquareRoot, 0, 0}, EnhanceCase{Enhancement::None, 0.37, 0.37},
                      EnhanceCase{Enhancement::None, 12, 12}),
    [](const ::testing::TestParamInfo<EnhanceCase>& info) { return CaseName(info.param); });

// logEnhance has no effect until enhance is set; after that it picks Log, and clearing it picks
// SquareRoot.
TEST(EnhanceSettings, ChooseTheMethodOnlyWhenEnhancing) {
    PretreatmentSettings s;
    s.logEnhance = true;
    EXPECT_EQ(s.enhancement(), Enhancement::None);
    s.enhance = true;
    EXPECT_EQ(s.enhancement(), Enhancement::Log);
    s.logEnhance = false;
    EXPECT_EQ(s.enhancement(), Enhancement::SquareRoot);
}

// Three sites by three taxa; site 2 is empty.
Table RawCounts() {
    // Row 0 and column 0 stay zero, so rows 1 to 3 are the sites and columns 1 to 3 are the taxa.
    Table t = Table::Zero(4, 4);
    t.row(1) << 0, 2, 6, 0;
    t.row(3) << 0, 1, 0, 9;
    return t;
}

// Lists start at row 1 but at column 0, so each list spells out column 0; rows not listed stay
// zero.
Table Rows(std::initializer_list<std::initializer_list<double>> rows) {
    Table t = Table::Zero(4, 4);
    int i = 1;
    for (const auto& row : rows) {
        int j = 0;
        for (double v : row)
            t(i, j++) = v;
        ++i;
    }
    return t;
}

struct PretreatCase {
    const char* name;
    PretreatmentSettings settings;
    Table proportions;
    Table data;
};

void PrintTo(const PretreatCase& c, std::ostream* os) {
    *os << c.name;
}

PretreatmentSettings Settings(bool convert, bool enhance, bool log) {
    PretreatmentSettings s;
    s.convertToProportions = convert;
    s.enhance = enhance;
    s.logEnhance = log;
    return s;
}

std::vector<PretreatCase> PretreatCases() {
    const Table asRead = RawCounts();
    // Column 0 holds each site's total, 2 + 6 = 8 and 1 + 9 = 10, and the shares are 2 / 8 = 0.25
    // and so on; empty site 2 stays all zero instead of being divided by a zero total.
    const Table shares = Rows({{8, 0.25, 0.75, 0}, {0, 0, 0, 0}, {10, 0.1, 0, 0.9}});
    const Table copy = Rows({{0, 2, 6, 0}, {0, 0, 0, 0}, {0, 1, 0, 9}});
    // Without enhance, RefData keeps the raw counts; with it, RefData holds the enhanced shares,
    // or the enhanced raw values when not converting. Column 0 is zero in both of those. Without
    // convert, the proportions are a copy of the counts with column 0 zero.
    return {
        {"ConvertOnly", Settings(true, false, false), shares, asRead},
        {"Neither", Settings(false, false, false), copy, asRead},
        {"ConvertAndSquareRoot", Settings(true, true, false), shares,
         Rows({{0, 0.5, std::sqrt(0.75), 0}, {0, 0, 0, 0}, {0, std::sqrt(0.1), 0, std::sqrt(0.9)}})},
        {"SquareRootOfValuesAsRead", Settings(false, true, false), copy,
         Rows({{0, std::sqrt(2.0), std::sqrt(6.0), 0}, {0, 0, 0, 0}, {0, 1, 0, 3}})},
        {"ConvertAndLog", Settings(true, true, true), shares,
         Rows({{0, std::log10(25.0) / 2, std::log10(75.0) / 2, 0},
               {0, 0, 0, 0},
               {0, 0.5, 0, std::log10(90.0) / 2}})},
    };
}

class Pretreatment : public ::testing::TestWithParam<PretreatCase> {
  protected:
    // Ref, Fossil and Pca are global, so each case starts from reset records and none sees the one
    // before.
    void SetUp() override { ResetAllRecords(); }
};

void ExpectTable(const Table& actual, const Table& expected, const char* what) {
    // Sizes are asserted first so the loop below never reads past either table; a failed ASSERT
    // returns only from this helper.
    ASSERT_EQ(actual.rows(), expected.rows()) << what;
    ASSERT_EQ(actual.cols(), expected.cols()) << what;
    for (Eigen::Index i = 0; i < expected.rows(); ++i)
        for (Eigen::Index j = 0; j < expected.cols(); ++j)
            EXPECT_NEAR(actual(i, j), expected(i, j), 1e-14) << what << " (" << i << ", " << j << ")";
}

TEST_P(Pretreatment, GivesTheTablesOfTheChoice) {
    const PretreatCase& c = GetParam();
    Ref.RefSiteCount = 3;
    Ref.RefTaxonCount = 3;
    Ref.RefData = RawCounts();
    // A table of the wrong shape is left in place, so the pass must rebuild the table at the
    // result size.
    Ref.RefProportions = Table::Constant(6, 2, 7); // left over from elsewhere
    PretreatReference(c.settings);
    ExpectTable(Ref.RefProportions, c.proportions, "RefProportions");
    ExpectTable(Ref.RefData, c.data, "RefData");
    // The pass also records in Pca whether minor taxa were enhanced.
    EXPECT_EQ(Pca.MinorTaxaEnhanced, c.settings.enhance);

    // The fossil set must land on the scale of the reference EOF input.
    Fossil.FossilSampleCount = 3;
    Fossil.FossilTaxonCount = 3;
    Fossil.FossilData = RawCounts();
    // The fossil pass gets the same raw counts as the reference pass, so it must give the same two
    // tables.
    PretreatFossil(c.settings);
    ExpectTable(Fossil.FossilProportions, c.proportions, "FossilProportions");
    ExpectTable(Fossil.FossilData, c.data, "FossilData");
}

INSTANTIATE_TEST_SUITE_P(Choices, Pretreatment, ::testing::ValuesIn(PretreatCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PretreatBuildProportions, LeavesRowZeroAndUnlistedRowsAlone) {
    Table data = Table::Constant(4, 3, 5);
    Table out;
    // Only rows 1 and 2 and columns 1 and 2 take part: row 1 column 0 gets the total 5 + 5 = 10,
    // each share is 5 / 10 = 0.5, and rows 0 and 3 stay zero.
    BuildProportions(data, 2, 2, true, out);
    ASSERT_EQ(out.rows(), 4);
    ASSERT_EQ(out.cols(), 3);
    EXPECT_EQ(out.row(0).norm(), 0);
    EXPECT_EQ(out.row(3).norm(), 0);
    EXPECT_DOUBLE_EQ(out(1, 0), 10);
    EXPECT_DOUBLE_EQ(out(2, 2), 0.5);
}

} // namespace
