#include "diagram/core/coniss.h"

#include "analogue/core/recon_plots.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Squared Euclidean distance of two profiles over taxa 1..m, summed in taxon order in double
// precision from the single-precision profiles.
double ProfileDistance(const float* a, const float* b, int m) {
    double sum = 0;
    for (int k = 1; k <= m; ++k) {
        const double d = double(a[k]) - double(b[k]);
        sum += d * d;
    }
    return sum;
}

} // namespace

void ClusterConiss(const Table& proportions, int n, int m, const std::vector<float>& positions,
                   ConissClustering& out, const std::function<void(int)>& progress) {
    n = std::max(n, 0);
    m = std::max(m, 0);
    const std::size_t size = std::size_t(n) + 1;
    out.ConissProfile = TableF::Zero(n + 1, m + 1);
    out.ConissClusterPos.assign(size, 0.0f);
    out.ConissClusterLevel.assign(size, 0.0);
    out.ConissPairDistance.assign(size, 0.0);
    out.ConissMergeUpper.assign(size, 0.0f);
    out.ConissMergeLower.assign(size, 0.0f);
    out.ConissMergeLevel.assign(size, 0.0f);

    // Empty samples take part with a profile of zeros.
    const int rows = std::min<int>(n, int(proportions.rows()) - 1);
    const int columns = std::min<int>(m, int(proportions.cols()) - 1);
    for (int i = 1; i <= rows; ++i)
        for (int k = 1; k <= columns; ++k)
            out.ConissProfile(i, k) = float(proportions(i, k));
    std::vector<float>& pos = out.ConissClusterPos;
    for (int i = 1; i <= n; ++i)
        pos[i] = std::size_t(i) < positions.size() ? positions[std::size_t(i)] : float(10.0 * i);
    if (n < 2) return;

    std::vector<double>& level = out.ConissClusterLevel;
    std::vector<double>& distance = out.ConissPairDistance;

    // A merge changes only the merged cluster, so only the distances to its two neighbours change.
    // Recomputing just those gives the very same values as recomputing every pair at every step
    // (each is summed from the same profiles in the same order), and keeps a run at the largest
    // data sets to n x n cheap slot moves instead of n x n x m arithmetic. For the same reason the
    // profiles stay in the row of the cluster's first sample (slot j's profile is row id[j]) while
    // the cheap per-cluster values move down the slots as clusters close.
    std::vector<int> id(size);
    std::iota(id.begin(), id.end(), 0);
    // The cluster last in sample order as each step began, by the number c of clusters open then.
    std::vector<int> lastId(size, 0);
    auto profile = [&](int slot) { return out.ConissProfile.row(id[std::size_t(slot)]).data(); };

    for (int j = 1; j <= n - 1; ++j)
        distance[j] = ProfileDistance(profile(j), profile(j + 1), m);

    for (int s = 1; s <= n - 1; ++s) {
        const int c = n - s + 1;
        if (progress) progress(s);
        lastId[c] = id[c];

        // The smallest distance in single precision; the earliest pair wins a tie. The search
        // starts above every distance rather than at a fixed bound: without the conversion to
        // proportions the profiles hold the values as read, whose distances can be far beyond
        // any bound, and a step must still merge a pair.
        float best = std::numeric_limits<float>::infinity();
        int p = 0;
        for (int j = 1; j <= c - 1; ++j) {
            const float d = float(distance[j]);
            if (d < best) {
                best = d;
                p = j;
            }
        }
        if (p == 0) { // every distance overflowed the single precision
            p = 1;
            best = float(distance[1]);
        }

        out.ConissMergeUpper[s] = pos[p];
        out.ConissMergeLower[s] = pos[p + 1];
        out.ConissMergeLevel[s] = float(double(best) + level[p] + level[p + 1]);

        // Plain means: the clustering is not weighted by cluster size.
        float* upper = profile(p);
        const float* lower = profile(p + 1);
        for (int k = 1; k <= m; ++k)
            upper[k] = (lower[k] + upper[k]) / 2.0f;
        pos[p] = (pos[p + 1] + pos[p]) / 2.0f;
        level[p] = out.ConissMergeLevel[s];

        // Close the gap: slots p + 2 .. c move down by one; slot c keeps its old values.
        std::copy(id.begin() + p + 2, id.begin() + c + 1, id.begin() + p + 1);
        std::copy(pos.begin() + p + 2, pos.begin() + c + 1, pos.begin() + p + 1);
        std::copy(level.begin() + p + 2, level.begin() + c + 1, level.begin() + p + 1);
        std::copy(distance.begin() + p + 2, distance.begin() + c + 1, distance.begin() + p + 1);

        const int open = c - 1;
        if (p > 1) distance[p - 1] = ProfileDistance(profile(p - 1), profile(p), m);
        if (p < open) distance[p] = ProfileDistance(profile(p), profile(p + 1), m);
    }

    // Leave the profile rows as the slot moves would have left them: row 1 holds the whole set,
    // row c the cluster that was last when c clusters were open. That cluster's row has not
    // changed since (the last cluster never absorbs a neighbour), and lastId[c] >= c, so filling
    // the rows in ascending order never overwrites a row still to be read.
    for (int c = 2; c <= n; ++c)
        if (lastId[c] != c) out.ConissProfile.row(c) = out.ConissProfile.row(lastId[c]);
}

void ComputeConiss(const std::function<void(int)>& progress) {
    ClusterConiss(Fossil.FossilProportions, Fossil.FossilSampleCount, Pca.EOFTaxonCount, SamplePositions(),
                  Coniss, progress);
}

double ConissTopLevel(const ConissClustering& c) {
    const std::size_t steps = c.ConissMergeLevel.size();
    return steps >= 3 ? double(c.ConissMergeLevel[steps - 2]) : 0.0;
}
