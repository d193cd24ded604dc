/*
 * Tests the EOF (principal component) analysis on 1-based tables, where row 0 and column 0 are
 * zero padding and data start at (1, 1). Helpers copy plain sites x taxa matrices into the shared
 * Ref, Pca and Fossil records. The tests then call ComputeEigenvectors or ComputeEOFs, optionally
 * PretreatReference/PretreatFossil, and ProjectFossil, in that order. Their results in the shared
 * Eof record are checked against independent Eigen solutions and per-element formulas. Each
 * fixture resets all records in SetUp, and random inputs come from a seeded generator, so a run
 * repeats its data.
 */
#include "eof/core/eof_analysis.h"
#include "eof/core/pretreatment.h"

#include <Eigen/Eigenvalues>
#include <Eigen/SVD>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Pollen-like counts: many zeros, a few abundant taxa, a long tail.
Eigen::MatrixXd PollenCounts(int sites, int taxa, unsigned seed) {
    // The fixed seed gives each caller its own repeatable matrix; tests that compare two analyses
    // rely on getting the same counts for the same seed.
    std::mt19937 gen(seed);
    // Each cell is nonzero with probability 0.6, giving the many zeros of real counts.
    std::bernoulli_distribution present(0.6);
    // Lognormal with log-mean 2 and log-SD 1.5 gives a few very large counts and a long tail;
    // rounding can still turn a present cell into 0.
    std::lognormal_distribution<double> count(2.0, 1.5);
    Eigen::MatrixXd m(sites, taxa);
    for (int i = 0; i < sites; ++i)
        for (int j = 0; j < taxa; ++j)
            m(i, j) = present(gen) ? std::round(count(gen)) : 0;
    return m;
}

// The reference set and the analysis counts from a plain sites x taxa matrix.
void SetReference(const Eigen::MatrixXd& x, bool correlation) {
    const int r = static_cast<int>(x.rows()), n = static_cast<int>(x.cols());
    // The record fields are i16, so the sizes are narrowed here.
    Ref.RefSiteCount = static_cast<i16>(r);
    Ref.RefTaxonCount = static_cast<i16>(n);
    // Zero-filling r+1 by n+1 keeps row 0 and column 0 as padding; the data go to the 1-based
    // block below.
    Ref.RefData = Table::Zero(r + 1, n + 1);
    Ref.RefData.block(1, 1, r, n) = x;
    // The analysis counts equal the reference sizes, so every site and every taxon takes part.
    Pca.EOFRowCount = static_cast<i16>(r);
    Pca.EOFTaxonCount = static_cast<i16>(n);
    Pca.UseCorrelation = correlation;
}

void SetFossil(const Eigen::MatrixXd& x) {
    const int n = static_cast<int>(x.rows()), m = static_cast<int>(x.cols());
    Fossil.FossilSampleCount = static_cast<i16>(n);
    Fossil.FossilTaxonCount = static_cast<i16>(m);
    // Same layout as the reference: padding row and column, samples from (1, 1).
    Fossil.FossilData = Table::Zero(n + 1, m + 1);
    Fossil.FossilData.block(1, 1, n, m) = x;
}

// Rows 1..n of column k hold the k-th eigenvector.
Eigen::VectorXd Vector(int n, int k) {
    return Eof.EOFEigen.block(1, k, n, 1);
}
// The eigenvalue sits in row n+1, under its vector; for n = 2 that is row 3 of a 4-row table.
double Value(int n, int k) {
    return Eof.EOFEigen(n + 1, k);
}

// Copies a into the 1-based augmented table and solves it without a progress callback.
void Solve(const Eigen::MatrixXd& a) {
    const int n = static_cast<int>(a.rows());
    Eof.EOFAugmented = Table::Zero(n + 1, n + 1);
    Eof.EOFAugmented.block(1, 1, n, n) = a;
    ComputeEigenvectors(n);
}

// The first component that is not round-off is positive.
void ExpectSignRule(int n) {
    // For each vector, entries below 1e-12 in size are skipped as round-off, and the first
    // remaining entry must be positive. A vector made only of round-off passes unchecked.
    for (int k = 1; k <= n; ++k) {
        for (int i = 1; i <= n; ++i) {
            if (std::abs(Eof.EOFEigen(i, k)) < 1e-12) continue;
            EXPECT_GT(Eof.EOFEigen(i, k), 0) << "EOF " << k;
            break;
        }
    }
}

// Covers every result table and both percent arrays, so degenerate inputs such as one site or
// constant taxa can be checked for NaN or infinity in one call.
bool AllFinite() {
    const Table* tables[] = {&Eof.EOFMatrix, &Eof.EOFEigen,     &Eof.EOFLoadings, &Eof.TaxonMeans,
                             &Eof.TaxonSDs,  &Eof.RefRawScores, &Eof.RefScores};
    for (const Table* t : tables)
        if (!t->allFinite()) return false;
    for (float p : Eof.EOFPercent)
        if (!std::isfinite(p)) return false;
    for (float p : Eof.EOFCumPercent)
        if (!std::isfinite(p)) return false;
    return true;
}

class EofTest : public ::testing::Test {
  protected:
    // The records are globals shared by all tests, so each test starts from reset tables.
    void SetUp() override { ResetAllRecords(); }
};

using EigenSolver = EofTest;

// For [[2,1],[1,2]] the eigenvalues are 3 and 1, with vectors (h, h) and (h, -h), h = sqrt(0.5).
// They come in descending order, and the sign rule makes both first components positive.
TEST_F(EigenSolver, TwoByTwo) {
    Eigen::MatrixXd a(2, 2);
    a << 2, 1, 1, 2;
    std::vector<int> steps;
    Eof.EOFAugmented = Table::Zero(3, 3);
    Eof.EOFAugmented.block(1, 1, 2, 2) = a;
    // The callback is called once per eigenvector with its 1-based index, so it records 1 then 2.
    ComputeEigenvectors(2, [&](int k) { steps.push_back(k); });
    ASSERT_EQ(Eof.EOFEigen.rows(), 4);
    ASSERT_EQ(Eof.EOFEigen.cols(), 3);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(Value(2, 1), 3, 1e-12);
    EXPECT_NEAR(Value(2, 2), 1, 1e-12);
    EXPECT_TRUE(Vector(2, 1).isApprox(Eigen::Vector2d(h, h), 1e-12));
    EXPECT_TRUE(Vector(2, 2).isApprox(Eigen::Vector2d(h, -h), 1e-12));
    // The padding row and column must stay exactly zero.
    EXPECT_EQ(Eof.EOFEigen.row(0).norm(), 0);
    EXPECT_EQ(Eof.EOFEigen.col(0).norm(), 0);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

// Every nonzero vector is an eigenvector of the identity, so no particular basis is expected. Only
// the eigenvalues, orthonormality and the sign rule are checked.
TEST_F(EigenSolver, FindsEveryVectorOfTheIdentity) {
    Solve(Eigen::MatrixXd::Identity(3, 3));
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(Value(3, k), 1, 1e-12);
    const Eigen::MatrixXd v = Eof.EOFEigen.block(1, 1, 3, 3);
    EXPECT_TRUE((v.transpose() * v).isIdentity(1e-12));
    ExpectSignRule(3);
}

// Block diagonal: 5 on the first axis, and the [[2,1],[1,2]] block gives 3 and 1. The last two
// vectors start with 0, so their sign must come from the second component: (0, h, h) and (0, h,
// -h).
TEST_F(EigenSolver, SignRuleLooksPastAZeroFirstComponent) {
    Eigen::MatrixXd a(3, 3);
    a << 5, 0, 0, 0, 2, 1, 0, 1, 2;
    Solve(a);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(Value(3, 1), 5, 1e-12);
    EXPECT_NEAR(Value(3, 2), 3, 1e-12);
    EXPECT_NEAR(Value(3, 3), 1, 1e-12);
    EXPECT_TRUE(Vector(3, 1).isApprox(Eigen::Vector3d(1, 0, 0), 1e-12));
    EXPECT_TRUE(Vector(3, 2).isApprox(Eigen::Vector3d(0, h, h), 1e-12));
    EXPECT_TRUE(Vector(3, 3).isApprox(Eigen::Vector3d(0, h, -h), 1e-12));
}

TEST_F(EigenSolver, StoresRoundOffBelowZeroAsZero) {
    // Rank one: the second eigenvalue is 0 up to round-off of either sign.
    Eigen::VectorXd u = Eigen::VectorXd::LinSpaced(6, 0.1, 0.7);
    // u = 0.1, 0.22, ..., 0.7 makes u u^T rank one. Its single nonzero eigenvalue is
    // u.squaredNorm(). The other five must be stored in [0, 1e-12), so negative round-off is not
    // kept as a negative value.
    Solve(u * u.transpose());
    EXPECT_NEAR(Value(6, 1), u.squaredNorm(), 1e-12);
    for (int k = 2; k <= 6; ++k) {
        EXPECT_GE(Value(6, k), 0);
        EXPECT_LT(Value(6, k), 1e-12);
    }
}

// Checks a full 50 x 50 correlation solve for orthonormal vectors, the residual of A v = lambda v
// for each vector, non-increasing eigenvalues and the sign rule.
TEST_F(EigenSolver, SolvesALargeCorrelationMatrix) {
    SetReference(PollenCounts(80, 50, 7), true);
    ComputeEOFs();
    const int n = 50;
    const Eigen::MatrixXd a = Eof.EOFMatrix.block(1, 1, n, n);
    const Eigen::MatrixXd v = Eof.EOFEigen.block(1, 1, n, n);
    EXPECT_TRUE((v.transpose() * v).isIdentity(1e-9));
    for (int k = 1; k <= n; ++k) {
        EXPECT_LT((a * v.col(k - 1) - Value(n, k) * v.col(k - 1)).norm(), 1e-9) << "EOF " << k;
        if (k > 1) {
            EXPECT_GE(Value(n, k - 1), Value(n, k));
        }
    }
    ExpectSignRule(n);
}

// The eigenvalues against the singular values of the centred (covariance) or standardised
// (correlation) data: sigma^2 / R.
class EofEigenvaluesMatchSvd : public EofTest, public ::testing::WithParamInterface<bool> {};

// Covariance is C^T C / R, so its eigenvalues are sigma_k^2 / 200 for the singular values of the
// centred data. In correlation mode the columns are first divided by their population SD.
TEST_P(EofEigenvaluesMatchSvd, OfTheDataMatrix) {
    const bool correlation = GetParam();
    const Eigen::MatrixXd x = PollenCounts(200, 12, 3);
    SetReference(x, correlation);
    ComputeEOFs();
    Eigen::MatrixXd c = x.rowwise() - x.colwise().mean();
    if (correlation)
        for (int j = 0; j < 12; ++j)
            c.col(j) /= std::sqrt(c.col(j).squaredNorm() / 200);
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(c);
    const Eigen::VectorXd sigma = svd.singularValues();
    for (int k = 1; k <= 12; ++k)
        EXPECT_NEAR(Value(12, k), sigma(k - 1) * sigma(k - 1) / 200, 1e-10 * sigma(0) * sigma(0))
            << "EOF " << k;
}

// Names the two instances Correlation and Covariance after the boolean parameter.
INSTANTIATE_TEST_SUITE_P(Matrices, EofEigenvaluesMatchSvd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Correlation" : "Covariance"; });

// Straight per-pair statistics, two-pass, population form.
double Mean(const Eigen::VectorXd& v) {
    return v.sum() / static_cast<double>(v.size());
}
// Two-pass: subtracts both means before multiplying, and returns the undivided sum of products;
// callers divide by R for a covariance.
double CrossSum(const Eigen::VectorXd& a, const Eigen::VectorXd& b) {
    const double ma = Mean(a), mb = Mean(b);
    double s = 0;
    for (Eigen::Index r = 0; r < a.size(); ++r)
        s += (a(r) - ma) * (b(r) - mb);
    return s;
}

// 30 sites; taxon 3 constant (0.3 summed 30 times and divided by 30 is not 0.3 again), taxon 5
// a copy of taxon 2.
Eigen::MatrixXd MatrixFixture() {
    // Column 2 (taxon 3) is set constant and column 4 (taxon 5) is copied from column 1 (taxon 2).
    // The tests then expect an exact zero spread and a correlation of 1.
    Eigen::MatrixXd x = PollenCounts(30, 8, 11);
    x.col(2).setConstant(0.3);
    x.col(4) = x.col(1);
    return x;
}

using EofMatrix = EofTest;

TEST_F(EofMatrix, CorrelationFollowsThePairFormula) {
    const Eigen::MatrixXd x = MatrixFixture();
    SetReference(x, true);
    ComputeEOFs();
    const Table& m = Eof.EOFMatrix;
    ASSERT_EQ(m.rows(), 9);
    ASSERT_EQ(m.cols(), 9);
    for (int i = 1; i <= 8; ++i) {
        // Exact equality: the constant taxon's round-off deviations must not produce a nonzero
        // diagonal or correlation.
        EXPECT_EQ(m(i, i), i == 3 ? 0 : 1) << "the constant taxon correlates with nothing, itself included";
        for (int j = 1; j <= 8; ++j) {
            EXPECT_EQ(m(i, j), m(j, i));
            if (i == j) continue;
            if (i == 3 || j == 3) {
                EXPECT_EQ(m(i, j), 0) << i << ", " << j;
                continue;
            }
            const Eigen::VectorXd a = x.col(i - 1), b = x.col(j - 1);
            const double expected = CrossSum(a, b) / std::sqrt(CrossSum(a, a) * CrossSum(b, b));
            EXPECT_NEAR(m(i, j), expected, 1e-12) << i << ", " << j;
        }
    }
    // Taxa 2 and 5 are identical columns, so their correlation is 1.
    EXPECT_NEAR(m(2, 5), 1, 1e-12);
    // Row 0 of TaxonSDs holds the raw population SD, which must be exactly 0 for the constant
    // taxon.
    EXPECT_EQ(Eof.TaxonSDs(0, 3), 0);
    // Column 0 of the raw scores is padding and must stay zero.
    EXPECT_EQ(Eof.RefRawScores.col(0).norm(), 0);
}

TEST_F(EofMatrix, CovarianceFollowsThePairFormula) {
    const Eigen::MatrixXd x = MatrixFixture();
    SetReference(x, false);
    ComputeEOFs();
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j) {
            const double expected = CrossSum(x.col(i - 1), x.col(j - 1)) / 30;
            // The tolerance is relative to the expected value, because count covariances vary
            // widely in size.
            EXPECT_NEAR(Eof.EOFMatrix(i, j), expected, 1e-12 * (1 + std::abs(expected))) << i << ", " << j;
        }
}

TEST_F(EofMatrix, CovarianceOfTwoSitesDividesByTwo) {
    Eigen::MatrixXd x(2, 3);
    // Taxon means are 2, 4 and 3, so site 1 deviates by (-1, -2, 2) and site 2 by (1, 2, -2). For
    // example, cov(1,3) = ((-1)(2) + (1)(-2)) / 2 = -2; dividing by R - 1 would double every
    // entry.
    x << 1, 2, 5, 3, 6, 1;
    SetReference(x, false);
    ComputeEOFs();
    Eigen::MatrixXd expected(3, 3);
    expected << 1, 2, -2, 2, 4, -4, -2, -4, 4;
    EXPECT_TRUE(Eof.EOFMatrix.block(1, 1, 3, 3).isApprox(expected, 1e-14));
}

class EofSingleSite : public EofTest, public ::testing::WithParamInterface<bool> {};

// With one site every deviation is zero. The results must stay finite, with zero scores and zero
// SDs. Under covariance the matrix and all percentages must be exactly zero rather than 0/0.
TEST_P(EofSingleSite, StaysFinite) {
    Eigen::MatrixXd x(1, 4);
    x << 3, 0, 0.1, 7;
    SetReference(x, GetParam());
    ComputeEOFs();
    EXPECT_TRUE(AllFinite());
    EXPECT_EQ(Eof.RefScores.norm(), 0);
    EXPECT_EQ(Eof.TaxonSDs.row(0).norm(), 0);
    if (!GetParam()) {
        EXPECT_EQ(Eof.EOFMatrix.norm(), 0);
        for (int k = 0; k <= 4; ++k) {
            EXPECT_EQ(Eof.EOFPercent[k], 0);
            EXPECT_EQ(Eof.EOFCumPercent[k], 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, EofSingleSite, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Correlation" : "Covariance"; });

TEST_F(EofTest, UncorrelatedTaxaShareTheVarianceEvenly) {
    // Orthogonal, equally spread columns: the correlation matrix is the identity.
    Eigen::MatrixXd x(4, 3);
    // Columns (2,0,2,0), (1,1,-1,-1) and (1,-1,-1,1) have means 1, 0 and 0. Centred, they are
    // pairwise orthogonal with population variance 1 each, so the correlation matrix is exactly
    // the identity and each EOF carries 100/3 percent.
    x << 2, 1, 1, 0, 1, -1, 2, -1, -1, 0, -1, 1;
    SetReference(x, true);
    ComputeEOFs();
    EXPECT_TRUE(Eof.EOFMatrix.block(1, 1, 3, 3).isIdentity(0));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(Value(3, k), 1, 1e-12);
        EXPECT_NEAR(Eof.EOFPercent[k], 100.0 / 3, 1e-4);
    }
    EXPECT_FLOAT_EQ(Eof.EOFCumPercent[3], 100);
}

// Properties every analysis must have, for both matrix types.
class EofResults : public EofTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EofResults, AreStandardisedAndAddUp) {
    const int r = 60, n = 15;
    SetReference(PollenCounts(r, n, 5), GetParam());
    std::vector<int> steps;
    // The progress callback must be called once per EOF and end at n.
    ComputeEOFs([&](int k) { steps.push_back(k); });
    EXPECT_EQ(static_cast<int>(steps.size()), n);
    EXPECT_EQ(steps.back(), n);
    ASSERT_EQ(Eof.RefScores.rows(), r + 1);
    ASSERT_EQ(Eof.RefScores.cols(), n + 1);
    ASSERT_EQ(Eof.EOFPercent.size(), static_cast<size_t>(n + 1));

    // Percentages are float, hence the 1e-3 tolerance on their sum.
    float sum = 0;
    for (int k = 1; k <= n; ++k) {
        sum += Eof.EOFPercent[k];
        const Eigen::VectorXd s = Eof.RefScores.block(1, k, r, 1);
        const Eigen::VectorXd l = Eof.EOFLoadings.block(1, k, n, 1);
        // Row 2 of TaxonSDs holds the SD of raw scores. An EOF with zero spread cannot be
        // standardised, so it is skipped.
        if (Eof.TaxonSDs(2, k) != 0) {
            EXPECT_NEAR(Mean(s), 0, 1e-12) << "EOF " << k;
            EXPECT_NEAR(std::sqrt(CrossSum(s, s) / r), 1, 1e-12) << "EOF " << k;
        }
        // Loadings are standardised across taxa, not sites, so their mean and SD are taken over
        // the n entries.
        EXPECT_NEAR(Mean(l), 0, 1e-12) << "EOF " << k;
        EXPECT_NEAR(std::sqrt(CrossSum(l, l) / n), 1, 1e-12) << "EOF " << k;
        EXPECT_GE(Eof.EOFCumPercent[k], Eof.EOFCumPercent[k - 1]);
    }
    EXPECT_NEAR(sum, 100, 1e-3);
    EXPECT_EQ(Eof.EOFPercent[0], 0);
    EXPECT_EQ(Eof.EOFCumPercent[0], 0);
    EXPECT_FLOAT_EQ(Eof.EOFCumPercent[n], 100);
}

// The projected input is the standardised data under "Correlation" and the deviations from the
// taxon means under "Variance / Covariance", the data whose principal axes the eigenvectors are.
TEST_P(EofResults, FollowThePerElementFormulas) {
    // Traces the analysis by hand. Row 0 of TaxonMeans and TaxonSDs holds the raw means and
    // population SDs. Row 1 of TaxonSDs holds the divisor (the SD under correlation, 1 under
    // covariance), and row 1 of TaxonMeans holds the mean of the divided deviations, near 0 but
    // stored as computed. Row 2 holds the mean and SD of each EOF's raw scores.
    const bool correlation = GetParam();
    const int r = 25, n = 6;
    const Eigen::MatrixXd x = PollenCounts(r, n, 9);
    SetReference(x, correlation);
    ComputeEOFs();
    Eigen::MatrixXd z(r, n);
    for (int j = 0; j < n; ++j) {
        const double m = Mean(x.col(j)), sd = std::sqrt(CrossSum(x.col(j), x.col(j)) / r);
        EXPECT_NEAR(Eof.TaxonMeans(0, j + 1), m, 1e-12 * m);
        EXPECT_NEAR(Eof.TaxonSDs(0, j + 1), sd, 1e-12 * sd);
        const double divisor = correlation ? sd : 1;
        EXPECT_NEAR(Eof.TaxonSDs(1, j + 1), divisor, 1e-12 * divisor);
        for (int i = 0; i < r; ++i)
            z(i, j) = (x(i, j) - m) / divisor;
        EXPECT_NEAR(Eof.TaxonMeans(1, j + 1), Mean(z.col(j)), 1e-12);
    }
    for (int k = 1; k <= n; ++k) {
        Eigen::VectorXd raw(r);
        for (int i = 0; i < r; ++i) {
            raw(i) = 0;
            for (int t = 0; t < n; ++t)
                raw(i) += (z(i, t) - Eof.TaxonMeans(1, t + 1)) * Eof.EOFEigen(t + 1, k);
        }
        const double m = Mean(raw), sd = std::sqrt(CrossSum(raw, raw) / r);
        EXPECT_NEAR(Eof.TaxonMeans(2, k), m, 1e-12);
        EXPECT_NEAR(Eof.TaxonSDs(2, k), sd, 1e-12 * sd);
        for (int i = 0; i < r; ++i) {
            EXPECT_NEAR(Eof.RefRawScores(i + 1, k), raw(i), 1e-12 * (1 + std::abs(raw(i))));
            // Reference scores are the raw scores standardised by the row-2 mean and SD.
            EXPECT_NEAR(Eof.RefScores(i + 1, k), (raw(i) - m) / sd, 1e-10);
        }
        // Loadings: sqrt(eigenvalue) times the vector, standardised over the taxa.
        Eigen::VectorXd l = std::sqrt(Value(n, k)) * Vector(n, k);
        const double lm = Mean(l), ls = std::sqrt(CrossSum(l, l) / n);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(Eof.EOFLoadings(i + 1, k), (l(i) - lm) / ls, 1e-10);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, EofResults, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Correlation" : "Covariance"; });

// Under "Variance / Covariance" the scores are principal-component scores of the analysed data:
// uncorrelated between EOFs and, up to sign, those of an independent analysis of X - mean.
struct CovarianceCase {
    // name labels the instance; the three flags go straight into PretreatmentSettings.
    const char* name;
    bool convert, enhance, log;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CovarianceCase& c, std::ostream* os) {
    *os << c.name;
}

class CovarianceScores : public EofTest, public ::testing::WithParamInterface<CovarianceCase> {};

TEST_P(CovarianceScores, ArePrincipalComponentScores) {
    const CovarianceCase& c = GetParam();
    const int r = 40, n = 7;
    SetReference(PollenCounts(r, n, 17), false);
    PretreatmentSettings s;
    s.convertToProportions = c.convert;
    s.enhance = c.enhance;
    s.logEnhance = c.log;
    PretreatReference(s);
    // The analysed data are read back after pretreatment, since PretreatReference rewrites RefData
    // in place.
    const Eigen::MatrixXd x = Ref.RefData.block(1, 1, r, n); // the analysed data
    ComputeEOFs();

    const Eigen::MatrixXd scores = Eof.RefScores.block(1, 1, r, n);
    for (int k = 0; k < n; ++k)
        for (int l = k + 1; l < n; ++l) {
            const Eigen::VectorXd a = scores.col(k), b = scores.col(l);
            // Score columns of different EOFs must be uncorrelated, within 1e-9.
            EXPECT_LT(std::abs(CrossSum(a, b)) / std::sqrt(CrossSum(a, a) * CrossSum(b, b)), 1e-9)
                << "EOF " << k + 1 << " and EOF " << l + 1;
        }

    const Eigen::MatrixXd centred = x.rowwise() - x.colwise().mean();
    // An independent eigen-solution of the population covariance, C^T C / R.
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> pca(centred.transpose() * centred / r);
    for (int k = 1; k <= n; ++k) {
        // SelfAdjointEigenSolver returns eigenvalues in increasing order, so EOF k is index n - k.
        const double lambda = pca.eigenvalues()(n - k); // increasing order
        // Dividing by sqrt(lambda) below needs lambda clearly above zero.
        ASSERT_GT(lambda, 1e-9 * pca.eigenvalues()(n - 1)) << "the fixture's EOFs all have spread";
        // Projecting onto the unit eigenvector gives variance lambda; dividing by sqrt(lambda)
        // gives the unit SD the reference scores have.
        const Eigen::VectorXd expected = centred * pca.eigenvectors().col(n - k) / std::sqrt(lambda);
        const Eigen::VectorXd got = scores.col(k - 1);
        // Eigenvectors are defined only up to sign, so the smaller of the differences from
        // +expected and -expected is compared.
        EXPECT_LT(std::min((got - expected).cwiseAbs().maxCoeff(), (got + expected).cwiseAbs().maxCoeff()),
                  1e-9)
            << "EOF " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Pretreatments, CovarianceScores,
                         ::testing::Values(CovarianceCase{"AsRead", true, false, false},
                                           CovarianceCase{"SquareRoot", true, true, false},
                                           CovarianceCase{"Log", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under "Correlation" the projection takes the standardised data, as it always has: the scores
// of a small set are pinned to the values the analysis has given all along.
TEST_F(EofTest, CorrelationScoresStayAsTheyWere) {
    Eigen::MatrixXd x(6, 4);
    x << 12, 3, 0, 7, 30, 1, 4, 2, 8, 9, 1, 0, 15, 0, 6, 3, 22, 5, 2, 9, 4, 7, 8, 1;
    SetReference(x, true);
    ComputeEOFs();
    // The fossil sample is site 5 with 1 added to taxon 1 and 2 to taxon 3.
    SetFossil(x.row(4) + Eigen::RowVector4d(1, 0, 2, 0));
    ProjectFossil();
    const double ref[6][4] = {
        {0.62574195488320539, -1.049422913938713, -0.58994710435798536, -1.3580375751991252},
        {0.89617482435657125, 1.0826519344077641, 1.4565596285032214, 0.40560549024752107},
        {-1.1839750949309686, -1.0417630444558745, 1.3519810103899716, -0.25606374321797454},
        {0.22551353146765568, 1.2267311447250309, -0.61541922056845066, -1.0336083695706539},
        {0.98198189625102095, -0.85496443391538957, -0.6624486420196416, 1.5356528777097456},
        {-1.5454371120274846, 0.63676731317718238, -0.94072567194711498, 0.70645132003048727},
    };
    const double fossil[4] = {0.88583459665250885, -0.37720088680833125, -1.0137963728423889,
                              2.2485264276200905};
    for (int k = 1; k <= 4; ++k) {
        for (int i = 1; i <= 6; ++i)
            EXPECT_DOUBLE_EQ(Eof.RefScores(i, k), ref[i - 1][k - 1]) << "site " << i << " EOF " << k;
        EXPECT_DOUBLE_EQ(Eof.FossilScores(1, k), fossil[k - 1]) << "EOF " << k;
    }
}

// The whole path: both sets pre-treated with the same choice, the fossil set holding the
// reference sites; each sample must land on its site's scores.
struct ProjectionCase {
    // correlation selects the matrix type; the other flags feed PretreatmentSettings for both
    // sets.
    const char* name;
    bool convert, enhance, log, correlation;
};

void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Projection : public EofTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, PutsAReferenceSiteOnItsScores) {
    const ProjectionCase& c = GetParam();
    const int r = 40, n = 10;
    const Eigen::MatrixXd counts = PollenCounts(r, n, 21);
    SetReference(counts, c.correlation);
    PretreatmentSettings s;
    s.convertToProportions = c.convert;
    s.enhance = c.enhance;
    s.logEnhance = c.log;
    PretreatReference(s);
    ComputeEOFs();

    Eigen::MatrixXd samples(3, n);
    // The samples are sites 8, 1 and 40, given as raw counts so the fossil pretreatment must
    // repeat the reference's.
    samples.row(0) = counts.row(7);
    samples.row(1) = counts.row(0);
    samples.row(2) = counts.row(r - 1);
    SetFossil(samples);
    // The same settings as the reference, so each sample is transformed exactly as its site was.
    PretreatFossil(s);
    std::vector<int> steps;
    ProjectFossil([&](int k) { steps.push_back(k); });
    EXPECT_EQ(static_cast<int>(steps.size()), n);

    // Three samples plus the padding row.
    ASSERT_EQ(Eof.FossilScores.rows(), 4);
    ASSERT_EQ(Eof.FossilScores.cols(), n + 1);
    const int sites[] = {8, 1, r};
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= n; ++k)
            EXPECT_NEAR(Eof.FossilScores(i, k), Eof.RefScores(sites[i - 1], k), 1e-9)
                << "sample " << i << " EOF " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Pretreatments, Projection,
    ::testing::Values(ProjectionCase{"ConvertNotEnhanced", true, false, false, true},
                      ProjectionCase{"ConvertNotEnhancedCovariance", true, false, false, false},
                      ProjectionCase{"ConvertSquareRoot", true, true, false, true},
                      ProjectionCase{"ConvertLogCovariance", true, true, true, false},
                      ProjectionCase{"ConvertSquareRootCovariance", true, true, false, false},
                      ProjectionCase{"AsReadSquareRootCovariance", false, true, false, false},
                      ProjectionCase{"AsReadSquareRoot", false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EofTest, ProjectionOfTheMeanSampleSubtractsTheStandardisedMeans) {
    const int r = 20, n = 5;
    SetReference(PollenCounts(r, n, 4), true);
    ComputeEOFs();
    // The fossil sample is the raw taxon means from row 0. Its divided deviations are then zero,
    // so its raw score is minus the projected row-1 means.
    SetFossil(Eof.TaxonMeans.block(0, 1, 1, n));
    ProjectFossil();
    EXPECT_NEAR(Eof.FossilStandardised.block(1, 1, 1, n).norm(), 0, 1e-12);
    for (int k = 1; k <= n; ++k) {
        double raw = 0;
        for (int t = 1; t <= n; ++t)
            raw -= Eof.TaxonMeans(1, t) * Eof.EOFEigen(t, k);
        EXPECT_NEAR(Eof.FossilRawScores(1, k), raw, 1e-12);
        // The fossil raw score is standardised with the reference's row-2 mean and SD, not its
        // own.
        EXPECT_NEAR(Eof.FossilScores(1, k), (raw - Eof.TaxonMeans(2, k)) / Eof.TaxonSDs(2, k), 1e-9);
    }
}

// A taxon without spread (a column of 0 in every site, as taxa absent from a region are) must
// carry no variance: the analysis of the set with it equals that of the set without it, and its
// EOF, of eigenvalue 0, comes last.
struct ConstantTaxonCase {
    // name labels the instance; constant is the value written into each constant column, 0 unless
    // given.
    const char* name;
    bool correlation;
    int sites, taxa;
    std::vector<int> constantColumns; // 0-based positions in the set with them
    double constant = 0;
};

void PrintTo(const ConstantTaxonCase& c, std::ostream* os) {
    *os << c.name;
}

class ConstantTaxa : public EofTest, public ::testing::WithParamInterface<ConstantTaxonCase> {};

TEST_P(ConstantTaxa, CarryNoVariance) {
    const ConstantTaxonCase& c = GetParam();
    const int z = static_cast<int>(c.constantColumns.size());
    const int n = c.taxa, r = c.sites, kept = n - z;
    // Columns are drawn from the same seed as the set without constants, so both analyses see
    // identical varying taxa.
    const Eigen::MatrixXd without = PollenCounts(r, kept, 31) + Eigen::MatrixXd::Constant(r, kept, 1);
    Eigen::MatrixXd with(r, n);
    // For example, with 9 taxa and column 2 constant, source is 0, 1, -1, 2, 3, ..., 7.
    std::vector<int> source(n, -1); // column of `without` for each column of `with`
    for (int j = 0, t = 0; j < n; ++j) {
        const bool constant =
            std::find(c.constantColumns.begin(), c.constantColumns.end(), j) != c.constantColumns.end();
        if (constant) {
            with.col(j).setConstant(c.constant);
        } else {
            with.col(j) = without.col(t);
            source[j] = t++;
        }
    }

    SetReference(without, c.correlation);
    ComputeEOFs();
    // Copies the first analysis before the second one overwrites the shared Eof record.
    const EOFResult alone = Eof;
    SetReference(with, c.correlation);
    ComputeEOFs();
    ASSERT_TRUE(AllFinite());
    // Constant taxa still get an EOF each, so the count is n, not kept.
    ASSERT_EQ(Eof.EOFPercent.size(), static_cast<std::size_t>(n + 1)); // still one EOF per taxon

    // The largest eigenvalue scales the tolerances below.
    const double largest = alone.EOFEigen(kept + 1, 1);
    for (int k = 1; k <= kept; ++k) {
        SCOPED_TRACE("EOF " + std::to_string(k));
        const double lambda = alone.EOFEigen(kept + 1, k);
        EXPECT_NEAR(Value(n, k), lambda, 1e-12 * largest);
        EXPECT_NEAR(Eof.EOFPercent[k], alone.EOFPercent[k], 1e-5);
        EXPECT_NEAR(Eof.EOFCumPercent[k], alone.EOFCumPercent[k], 1e-5);
        for (int j = 0; j < n; ++j) {
            if (source[j] < 0) {
                // A constant taxon must carry exactly zero weight in every EOF with variance.
                EXPECT_EQ(Eof.EOFEigen(j + 1, k), 0) << "taxon " << j + 1;
                continue;
            }
            EXPECT_NEAR(Eof.EOFEigen(j + 1, k), alone.EOFEigen(source[j] + 1, k), 1e-9) << "taxon " << j + 1;
            EXPECT_NEAR(Eof.EOFLoadings(j + 1, k), alone.EOFLoadings(source[j] + 1, k), 1e-9)
                << "taxon " << j + 1;
        }
        // Scores of an EOF without variance are standardised round-off; only real ones compare.
        if (lambda > 1e-9 * largest) {
            EXPECT_TRUE(Eof.RefScores.block(1, k, r, 1).isApprox(alone.RefScores.block(1, k, r, 1), 1e-8));
        }
    }
    // The constant taxa's own EOFs, in taxon order, at the end.
    for (int e = 0; e < z; ++e) {
        // The constant taxa's EOFs follow the kept ones, in constantColumns order. Each has
        // eigenvalue exactly 0, zero percent, zero scores, and a unit vector on its own taxon.
        const int k = kept + 1 + e;
        SCOPED_TRACE("EOF " + std::to_string(k));
        EXPECT_EQ(Value(n, k), 0);
        EXPECT_EQ(Eof.EOFPercent[k], 0);
        Eigen::VectorXd unit = Eigen::VectorXd::Zero(n);
        unit(c.constantColumns[e]) = 1;
        EXPECT_EQ(Vector(n, k), unit);
        EXPECT_EQ(Eof.RefScores.block(1, k, r, 1).norm(), 0);
    }
    EXPECT_FLOAT_EQ(Eof.EOFCumPercent[n], 100);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ConstantTaxa,
    ::testing::Values(ConstantTaxonCase{"OneZeroTaxonCorrelation", true, 30, 9, {2}},
                      ConstantTaxonCase{"ThreeZeroTaxaCorrelation", true, 30, 12, {0, 5, 11}},
                      ConstantTaxonCase{"ConstantNotZeroCorrelation", true, 30, 9, {4}, 0.3},
                      ConstantTaxonCase{"OneZeroTaxonCovariance", false, 30, 9, {2}},
                      // More taxa than sites: the set has zero eigenvalues of its own.
                      ConstantTaxonCase{"FewerSitesThanTaxaCorrelation", true, 6, 10, {1, 7}},
                      ConstantTaxonCase{"FewerSitesThanTaxaCovariance", false, 6, 10, {1, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

class EofFewTaxa : public EofTest, public ::testing::WithParamInterface<int> {};

TEST_P(EofFewTaxa, AnalyseAndProject) {
    const int n = GetParam(), r = 9;
    const Eigen::MatrixXd x = PollenCounts(r, n, 13) + Eigen::MatrixXd::Constant(r, n, 1);
    SetReference(x, true);
    ComputeEOFs();
    // n + 2 rows: n vector rows plus padding row 0 and the eigenvalue row n + 1.
    ASSERT_EQ(Eof.EOFEigen.rows(), n + 2);
    ASSERT_EQ(Eof.EOFEigen.cols(), n + 1);
    EXPECT_TRUE(AllFinite());
    EXPECT_FLOAT_EQ(Eof.EOFCumPercent[n], 100);

    // Projecting the first two reference sites as fossils must reproduce their scores, even with
    // only 1 or 2 taxa.
    SetFossil(x.topRows(2));
    ProjectFossil();
    ASSERT_EQ(Eof.FossilScores.rows(), 3);
    ASSERT_EQ(Eof.FossilScores.cols(), n + 1);
    EXPECT_TRUE(Eof.FossilScores.allFinite());
    EXPECT_TRUE(Eof.FossilScores.block(1, 1, 2, n).isApprox(Eof.RefScores.block(1, 1, 2, n), 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Counts, EofFewTaxa, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "OneTaxon" : "TwoTaxa"; });

} // namespace
