// The correlation of the EOF scores of the reference sites with their climate values.
#include "diagram/core/eof_climate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class EofClimateTest : public ::testing::Test {
  protected:
    // The correlations read the global records, so each test starts from cleared ones.
    void SetUp() override { ResetAllRecords(); }
    // Sites with one EOF score column per entry of `scores` and one climate column per entry of
    // `climate`.
    static void sites(const std::vector<std::vector<double>>& scores,
                      const std::vector<std::vector<double>>& climate) {
        // Every test passes at least one score column; its length sets the site count.
        const int n = int(scores[0].size());
        Ref.RefSiteCount = i16(n);
        // RefTaxonCount is set to the number of EOF score columns given.
        Ref.RefTaxonCount = i16(scores.size());
        Climate.ClimateParamCount = i16(climate.size());
        // Both tables are 1-based, with row 0 and column 0 left at zero.
        Eof.RefScores = Table::Zero(n + 1, Ref.RefTaxonCount + 1);
        Climate.RefClimate = Table::Zero(n + 1, Climate.ClimateParamCount + 1);
        for (int i = 1; i <= n; ++i) {
            for (std::size_t a = 0; a < scores.size(); ++a)
                Eof.RefScores(i, int(a) + 1) = scores[a][std::size_t(i - 1)];
            for (std::size_t p = 0; p < climate.size(); ++p)
                Climate.RefClimate(i, int(p) + 1) = climate[p][std::size_t(i - 1)];
        }
    }
    // Pearson's r by the textbook, over the pairs given.
    static double pearson(const std::vector<double>& x, const std::vector<double>& y) {
        // Means, cross sums and squares in double over exactly the pairs given; with no spread
        // this divides by zero, so the tests that expect 0 do not use it.
        double mx = 0, my = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            mx += x[i];
            my += y[i];
        }
        mx /= double(x.size());
        my /= double(y.size());
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            sxy += (x[i] - mx) * (y[i] - my);
            sxx += (x[i] - mx) * (x[i] - mx);
            syy += (y[i] - my) * (y[i] - my);
        }
        return sxy / std::sqrt(sxx * syy);
    }
};

TEST_F(EofClimateTest, ASiteWithoutAValueIsLeftOutOfThatParameterOnly) {
    // Hand-computed: over the sites (1, 2), (2, 1), (4, 5) r = 0.8386..., the -9999 site is out.
    sites({{1, 2, 3, 4}}, {{2, 1, Missing, 5}, {1, 2, 3, 4}});
    // The x mean is 7/3 and the y mean is 8/3. sxy = 48/9, sxx = 42/9, syy = 78/9, so r = 48 /
    // √(42 · 78) ≈ 0.8386.
    EXPECT_NEAR(EofClimateCorrelation(1, 1), pearson({1, 2, 4}, {2, 1, 5}), 1e-12);
    EXPECT_NEAR(EofClimateCorrelation(1, 1), 0.838628, 1e-6);
    // Parameter 2 has no missing value and equals the scores, so r is exactly 1.
    EXPECT_NEAR(EofClimateCorrelation(1, 2), 1.0, 1e-12);
    const TableF all = EofClimateCorrelations();
    // The table holds floats, so it is compared at float precision.
    EXPECT_FLOAT_EQ(all(1, 1), float(EofClimateCorrelation(1, 1)));
    EXPECT_FLOAT_EQ(all(1, 2), 1.0f);
}

TEST_F(EofClimateTest, NoSpreadOrTooFewSitesGiveZero) {
    // Scores: EOF 1 is {1,2,3} and EOF 2 is the constant 5. Climate: parameter 1 is constant,
    // parameter 2 has one value, parameter 3 is {1,2,4}.
    sites({{1, 2, 3}, {5, 5, 5}}, {{7, 7, 7}, {Missing, 3, Missing}, {1, 2, 4}});
    EXPECT_EQ(EofClimateCorrelation(1, 1), 0); // constant parameter
    EXPECT_EQ(EofClimateCorrelation(1, 2), 0); // one site holds a value
    EXPECT_EQ(EofClimateCorrelation(2, 3), 0); // constant scores
    const TableF all = EofClimateCorrelations();
    EXPECT_EQ(all(1, 1), 0);
    EXPECT_EQ(all(1, 2), 0);
    EXPECT_EQ(all(2, 3), 0);
    // Over {1,2,3} and {1,2,4}, r ≈ 0.98.
    EXPECT_GT(all(1, 3), 0.9f);
}

TEST_F(EofClimateTest, TheTableAgreesWithAnIndependentPearsonOnRandomData) {
    std::mt19937 gen(3);
    std::normal_distribution<double> d(0, 2);
    std::vector<std::vector<double>> scores(6, std::vector<double>(40)), climate(4, std::vector<double>(40));
    for (auto* table : {&scores, &climate})
        for (auto& column : *table)
            for (double& v : column)
                v = d(gen);
    // A single missing value at site 8 of parameter 3 tests the leaving-out on a large set.
    climate[2][7] = Missing;
    sites(scores, climate);
    const TableF all = EofClimateCorrelations();
    for (int a = 1; a <= 6; ++a)
        for (int p = 1; p <= 4; ++p) {
            std::vector<double> x, y;
            for (int i = 0; i < 40; ++i)
                if (climate[std::size_t(p - 1)][std::size_t(i)] != Missing) {
                    x.push_back(scores[std::size_t(a - 1)][std::size_t(i)]);
                    y.push_back(climate[std::size_t(p - 1)][std::size_t(i)]);
                }
            // The tolerance of 1e-6 allows for the float table.
            EXPECT_NEAR(all(a, p), pearson(x, y), 1e-6) << "EOF " << a << ", parameter " << p;
        }
}

TEST_F(EofClimateTest, TheClimateRangeIgnoresMissingValues) {
    sites({{1, 2, 3}}, {{4, Missing, -2}, {Missing, Missing, Missing}});
    // Parameter 1 reads 4 and -2 with the Missing between them skipped, so the range is (-2, 4).
    ASSERT_TRUE(ClimateValueRange(1));
    EXPECT_EQ(*ClimateValueRange(1), std::make_pair(-2.0f, 4.0f));
    // A parameter with no value at all gives no range.
    EXPECT_FALSE(ClimateValueRange(2));
    // Parameter 3 is beyond the two parameters held, and it also gives no range.
    EXPECT_FALSE(ClimateValueRange(3));
}

TEST(CorrelationText, TwoDecimalsWithHalvesToTheEvenNeighbour) {
    // 0.125 and 0.375 are exact in binary, so these are true halves: 0.125 goes to the even 0.12,
    // and 0.375 goes to 0.38.
    EXPECT_EQ(CorrelationText(0.125f), "0.12");
    EXPECT_EQ(CorrelationText(0.375f), "0.38");
    // Trailing zeros are dropped: -0.50 reads "-0.5" and 1.00 reads "1".
    EXPECT_EQ(CorrelationText(-0.5), "-0.5");
    EXPECT_EQ(CorrelationText(1), "1");
}

} // namespace
