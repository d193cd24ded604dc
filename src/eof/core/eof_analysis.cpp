#include "eof/core/eof_analysis.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using Row = Eigen::Matrix<double, 1, Eigen::Dynamic>;

// Population mean and standard deviation (divisor = count) of every column of `block`, two-pass.
template <typename Block> void ColumnStats(const Block& block, Row& mean, Row& sd) {
    const double count = static_cast<double>(block.rows());
    mean = block.colwise().sum() / count;
    sd = ((block.rowwise() - mean).array().square().colwise().sum() / count).sqrt().matrix();
}

// (value - mean) / sd per column, or 0 in a column whose sd is 0.
template <typename Block, typename Mean, typename Sd>
void Standardise(Block&& block, const Mean& mean, const Sd& sd) {
    for (Eigen::Index j = 0; j < block.cols(); ++j) {
        if (sd(0, j) == 0)
            block.col(j).setZero();
        else
            block.col(j) = (block.col(j).array() - mean(0, j)) / sd(0, j);
    }
}

void Report(const Progress& progress, int steps) {
    if (!progress) return;
    for (int k = 1; k <= steps; ++k)
        progress(k);
}

} // namespace

void ComputeEigenvectors(int n, const Progress& progress) {
    Eof.EOFEigen = Table::Zero(n + 2, n + 1);
    if (n < 1) return;

    // A taxon whose row and column are 0 (one without spread) carries no variance: its unit
    // vector is an eigenvector of eigenvalue 0 exactly. Solving the rest alone keeps those
    // vectors from mixing with the other zero eigenvalues (fewer sites than taxa), places them
    // last in taxon order, and gives the other EOFs exactly what the set without those taxa
    // gives.
    const auto full = Eof.EOFAugmented.block(1, 1, n, n);
    std::vector<int> active, inactive;
    for (int i = 0; i < n; ++i)
        (full.row(i).isZero(0) && full.col(i).isZero(0) ? inactive : active).push_back(i);
    const int m = static_cast<int>(active.size());

    Eigen::MatrixXd a(m, m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            a(i, j) = full(active[i], active[j]);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver;
    if (m > 0) solver.compute(a);
    const Eigen::VectorXd values = m > 0 ? solver.eigenvalues() : Eigen::VectorXd();
    const Eigen::MatrixXd vectors = m > 0 ? solver.eigenvectors() : Eigen::MatrixXd();

    // Decreasing eigenvalue; a stable sort keeps equal eigenvalues in the solver's order, which
    // is fixed for a given matrix.
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) { return values(p) > values(q); });

    for (int k = 1; k <= m; ++k) {
        const int src = order[k - 1];
        // The correlation and covariance matrices have no negative eigenvalues; what shows up
        // below 0 is round-off and would make the loadings' square root NaN.
        Eof.EOFEigen(n + 1, k) = std::max(values(src), 0.0);
        // An eigenvector's sign is arbitrary; fixing it keeps results and score plots the same
        // from run to run: the first component that is not round-off is positive.
        double sign = 1;
        for (int i = 0; i < m; ++i) {
            if (std::abs(vectors(i, src)) >= 1e-12) {
                sign = vectors(i, src) < 0 ? -1 : 1;
                break;
            }
        }
        for (int i = 0; i < m; ++i)
            Eof.EOFEigen(active[i] + 1, k) = sign * vectors(i, src);
    }
    for (int k = m + 1; k <= n; ++k)
        Eof.EOFEigen(inactive[k - m - 1] + 1, k) = 1;
    Report(progress, n);
}

void ComputeEOFs(const Progress& progress) {
    const int n = Pca.EOFTaxonCount;
    const int r = Pca.EOFRowCount;

    Eof.EOFMatrix = Table::Zero(n + 1, n + 1);
    Eof.EOFAugmented = Table::Zero(n + 1, n + 1);
    Eof.EOFEigen = Table::Zero(n + 2, n + 1);
    Eof.EOFLoadings = Table::Zero(n + 1, n + 1);
    Eof.EOFPercent.assign(n + 1, 0.0f);
    Eof.EOFCumPercent.assign(n + 1, 0.0f);
    Eof.TaxonMeans = Table::Zero(3, n + 1);
    Eof.TaxonSDs = Table::Zero(3, n + 1);
    Eof.RefRawScores = Table::Zero(r + 1, n + 1);
    Eof.RefScores = Table::Zero(r + 1, n + 1);
    if (n < 1 || r < 1) return;

    const auto x = Ref.RefData.block(1, 1, r, n);

    // Base statistics. A taxon whose values are all equal gets its value as the mean exactly,
    // so its deviations are exactly 0 and it counts as having no spread; sum / r can be off by
    // one unit in the last place, and the standardisation would blow those round-off
    // deviations up to ±1.
    Row mean = x.colwise().sum() / static_cast<double>(r);
    for (int j = 0; j < n; ++j)
        if (x.col(j).maxCoeff() == x.col(j).minCoeff()) mean(j) = x(0, j);

    // The one work table (sites x taxa, no index 0): first the deviations from the taxon means,
    // later the input of the projection.
    Table z = x.rowwise() - mean;

    // Sums of cross products of the deviations, lower triangle only (the matrix is symmetric).
    auto s = Eof.EOFMatrix.block(1, 1, n, n);
    s.selfadjointView<Eigen::Lower>().rankUpdate(z.transpose());
    const Eigen::VectorXd sxx = s.diagonal();

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            const double sxy = s(i, j);
            double v = 0;
            if (Pca.UseCorrelation) {
                // A taxon without spread correlates with nothing, itself included: a 1 on its
                // diagonal would make an EOF of that taxon alone with a share of the variance.
                const double d = std::sqrt(sxx(i) * sxx(j));
                if (i == j)
                    v = sxx(i) != 0 ? 1 : 0;
                else if (d != 0)
                    v = sxy / d;
            } else if (r >= 2) {
                v = sxy / r;
            }
            s(i, j) = v;
            s(j, i) = v;
        }
    }
    Eof.EOFAugmented.block(1, 1, n, n) = s;

    ComputeEigenvectors(n, progress);
    const auto eigen = Eof.EOFEigen.block(1, 1, n, n);
    const auto lambda = Eof.EOFEigen.row(n + 1).segment(1, n);

    // Loadings, standardised over the taxa that have spread: a taxon without any has a loading
    // of 0 on every EOF and must not move the others, so that the loadings are those of the set
    // without it. Its own loadings take the same scale.
    auto loadings = Eof.EOFLoadings.block(1, 1, n, n);
    loadings = eigen * lambda.array().sqrt().matrix().asDiagonal();
    Row lm, ls;
    {
        std::vector<int> spread;
        for (int j = 0; j < n; ++j)
            if (sxx(j) != 0) spread.push_back(j);
        if (spread.empty() || static_cast<int>(spread.size()) == n) {
            ColumnStats(loadings, lm, ls);
        } else {
            Table part(static_cast<Eigen::Index>(spread.size()), n);
            for (std::size_t t = 0; t < spread.size(); ++t)
                part.row(static_cast<Eigen::Index>(t)) = loadings.row(spread[t]);
            ColumnStats(part, lm, ls);
        }
    }
    Standardise(loadings, lm, ls);

    // Percent of variance, rescaled so that the shares add up to 100. The rescaling is done in
    // double so that the last cumulative percent comes out as 100 exactly.
    for (int k = 1; k <= n; ++k) {
        Eof.EOFPercent[k] = static_cast<float>(Eof.EOFEigen(n + 1, k) * 100 / n);
        Eof.EOFCumPercent[k] = Eof.EOFPercent[k] + Eof.EOFCumPercent[k - 1];
    }
    // Every eigenvalue 0 (a single site, or no taxon with spread): the percentages stay 0.
    const double total = Eof.EOFCumPercent[n];
    if (total != 0) {
        for (int k = 1; k <= n; ++k) {
            Eof.EOFPercent[k] = static_cast<float>(Eof.EOFPercent[k] * 100.0 / total);
            Eof.EOFCumPercent[k] = static_cast<float>(Eof.EOFCumPercent[k] * 100.0 / total);
        }
    }

    // The data the eigenvectors are the principal axes of: a correlation matrix is that of the
    // standardised data, so each taxon's deviations are divided by its standard deviation; a
    // covariance matrix is that of the deviations themselves, which are projected as they are
    // (divided by 1, which changes no bit). Projecting standardised data onto covariance axes
    // would give EOF scores that correlate with each other. A taxon without spread enters as 0.
    const Eigen::ArrayXd sd = (sxx / r).array().sqrt();
    const Eigen::ArrayXd scale = Pca.UseCorrelation ? sd : (sd != 0).cast<double>();
    Eof.TaxonMeans.block(0, 1, 1, n) = mean;
    Eof.TaxonSDs.block(0, 1, 1, n) = sd.transpose();
    Eof.TaxonSDs.block(1, 1, 1, n) = scale.transpose();
    for (int j = 0; j < n; ++j) {
        if (scale(j) == 0)
            z.col(j).setZero();
        else
            z.col(j) /= scale(j);
    }
    const Row zmean = z.colwise().sum() / static_cast<double>(r);
    Eof.TaxonMeans.block(1, 1, 1, n) = zmean;

    // Raw scores: (input - its mean) times the eigenvectors, with the means subtracted after the
    // product so that the input needs no second copy.
    auto raw = Eof.RefRawScores.block(1, 1, r, n);
    raw.noalias() = z * eigen;
    const Row shift = zmean * eigen;
    raw.rowwise() -= shift;

    Row rm, rs;
    ColumnStats(raw, rm, rs);
    Eof.TaxonMeans.block(2, 1, 1, n) = rm;
    Eof.TaxonSDs.block(2, 1, 1, n) = rs;
    auto scores = Eof.RefScores.block(1, 1, r, n);
    scores = raw;
    Standardise(scores, rm, rs);
}

void ProjectFossil(const Progress& progress) {
    const int n = Fossil.FossilSampleCount;
    const int m = Fossil.FossilTaxonCount;
    Eof.FossilStandardised = Table::Zero(n + 1, m + 1);
    Eof.FossilRawScores = Table::Zero(n + 1, m + 1);
    Eof.FossilScores = Table::Zero(n + 1, m + 1);
    // The fossil import accepts only a set with the reference taxa; should the analysis not
    // match anyway, nothing is read past its tables.
    const bool analysisFits = Eof.EOFEigen.rows() >= m + 2 && Eof.EOFEigen.cols() >= m + 1 &&
                              Eof.TaxonMeans.rows() == 3 && Eof.TaxonMeans.cols() >= m + 1 &&
                              Eof.TaxonSDs.rows() == 3 && Eof.TaxonSDs.cols() >= m + 1 &&
                              Fossil.FossilData.rows() >= n + 1 && Fossil.FossilData.cols() >= m + 1;
    if (n < 1 || m < 1 || !analysisFits) {
        Report(progress, m);
        return;
    }

    auto standardised = Eof.FossilStandardised.block(1, 1, n, m);
    standardised = Fossil.FossilData.block(1, 1, n, m);
    // Deviations from the reference means, scaled as the reference input was (TaxonSDs row 1).
    Standardise(standardised, Eof.TaxonMeans.block(0, 1, 1, m), Eof.TaxonSDs.block(1, 1, 1, m));

    // The subtracted mean is the reference set's, so that a fossil sample equal to a reference
    // site lands on that site's scores.
    const auto eigen = Eof.EOFEigen.block(1, 1, m, m);
    auto raw = Eof.FossilRawScores.block(1, 1, n, m);
    raw.noalias() = standardised * eigen;
    const Row shift = Eof.TaxonMeans.row(1).segment(1, m) * eigen;
    raw.rowwise() -= shift;

    auto scores = Eof.FossilScores.block(1, 1, n, m);
    scores = raw;
    Standardise(scores, Eof.TaxonMeans.block(2, 1, 1, m), Eof.TaxonSDs.block(2, 1, 1, m));
    Report(progress, m);
}
