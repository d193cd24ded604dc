/*
 * Checks ClusterConiss against hand-worked merge sequences and against LiteralClustering, a slow
 * reference that recomputes every distance at every step. ClusterConiss joins neighbouring samples
 * into clusters one step at a time. Tables and vectors are 1-based: row 0 and column 0 stay zero,
 * and samples sit at positions 10, 20, 30, … unless a test gives other positions. The merge of
 * step s lands in slot s of ConissMergeUpper, ConissMergeLower and ConissMergeLevel, so with n
 * samples slot n is never written. The last test goes through ComputeConiss, which reads the
 * global fossil records and fills the global Coniss.
 */
#include "diagram/core/coniss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Profiles = std::vector<std::vector<double>>;

// Samples 1..n with the given profiles (one row each) in a proportions table.
Table ProportionTable(const Profiles& rows) {
    // An empty list gives a 1 x 1 zero table, because m is taken from the first row only when one
    // exists.
    const int n = int(rows.size());
    const int m = n > 0 ? int(rows[0].size()) : 0;
    Table t = Table::Zero(n + 1, m + 1);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= m; ++k)
            t(i, k) = rows[std::size_t(i - 1)][std::size_t(k - 1)];
    return t;
}

// Slot 0 stays 0 so that sample i reads its position from slot i; for example, n = 3 gives {0, 10,
// 20, 30}.
std::vector<float> EvenPositions(int n) {
    std::vector<float> y(std::size_t(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        y[std::size_t(i)] = float(10 * i);
    return y;
}

// The taxon count comes from the first row, and the positions are the even ones; no progress
// callback is passed.
ConissClustering Cluster(const Profiles& rows) {
    ConissClustering c;
    const int n = int(rows.size());
    ClusterConiss(ProportionTable(rows), n, n > 0 ? int(rows[0].size()) : 0, EvenPositions(n), c);
    return c;
}

// One expected step: the positions of the two joined clusters and the level at which they join.
struct Merge {
    float upper, lower;
    double level;
};

struct MergeCase {
    const char* name;
    Profiles samples;
    // Entry s - 1 holds step s, so a case with n samples lists n - 1 merges.
    std::vector<Merge> merges; // by step
};

// Set to 2^-20; its square of 2^-40 changes a distance near 0.0625 in double but not once the
// distance is rounded to float.
const double tiny = std::ldexp(1.0, -20);

// Example for the third case: the distances are 0.5, 0, 0.52, so samples 2 and 3 join at 0, at
// position 25. Then {0.5,0.5} meets {0,0} at 0.5, at position 17.5 with profile {0.25,0.25}. Last,
// 0.0225 + 0.1225 against {0.4,0.6} plus the 0.5 below gives 0.645. In the fifth case d(1,2)
// exceeds d(2,3) by 2^-40 only in double, so as floats they tie and pair 1 wins.
const std::vector<MergeCase> mergeCases = {
    {"two samples: one merge at the distance of their profiles", {{0.5, 0.5}, {0.2, 0.8}}, {{10, 20, 0.18}}},
    {"levels add up: 0.04, then 0.1 + 0.04 + 0",
     {{0, 0}, {0.2, 0}, {0.4, 0.1}},
     {{10, 20, 0.04}, {15, 30, 0.14}}},
    {"two empty neighbours merge at 0 before anything else",
     {{0.5, 0.5}, {0, 0}, {0, 0}, {0.4, 0.6}},
     {{20, 30, 0}, {10, 25, 0.5}, {17.5, 40, 0.645}}},
    {"equal distances: the earliest pair merges first",
     {{0}, {0.25}, {0.5}, {0.75}},
     {{10, 20, 0.0625}, {30, 40, 0.0625}, {15, 35, 0.375}}},
    {"distances equal only in single precision: still the earliest pair",
     {{0, 0}, {0.25, tiny}, {0.5, tiny}},
     {{10, 20, 0.0625}, {15, 30, 0.203125}}},
    {"merged profiles and positions are plain means, not weighted by size",
     {{0}, {0}, {0}, {0.8}},
     {{10, 20, 0}, {15, 30, 0}, {22.5, 40, 0.64}}},
};

TEST(Coniss, HandComputedMergeSequences) {
    for (const MergeCase& t : mergeCases) {
        SCOPED_TRACE(t.name);
        const ConissClustering c = Cluster(t.samples);
        const std::size_t n = t.samples.size();
        // Every output array holds n + 1 slots, index 0 included.
        ASSERT_EQ(c.ConissMergeUpper.size(), n + 1);
        ASSERT_EQ(t.merges.size(), n - 1);
        for (std::size_t s = 1; s < n; ++s) {
            SCOPED_TRACE(s);
            EXPECT_FLOAT_EQ(c.ConissMergeUpper[s], t.merges[s - 1].upper);
            EXPECT_FLOAT_EQ(c.ConissMergeLower[s], t.merges[s - 1].lower);
            EXPECT_NEAR(c.ConissMergeLevel[s], t.merges[s - 1].level, 1e-6);
        }
        // No step writes slot n, since n samples take only n - 1 merges.
        EXPECT_EQ(c.ConissMergeLevel[n], 0.0f);
        // The top level is the level of the final merge, at slot n - 1.
        EXPECT_DOUBLE_EQ(ConissTopLevel(c), double(c.ConissMergeLevel[n - 1]));
    }
}

TEST(Coniss, FinalClusterHoldsThePlainMeanOfItsMembers) {
    // 0, 0, 0 and 0.8: the lone last sample counts as much as the three before it.
    const ConissClustering c = Cluster({{0}, {0}, {0}, {0.8}});
    // Cluster 1 takes the mean of each pair: (0 + 0.8) / 2 = 0.4, which is not the 0.2 that
    // weighting by member count would give.
    EXPECT_FLOAT_EQ(c.ConissProfile(1, 1), 0.4f);
    EXPECT_FLOAT_EQ(c.ConissClusterPos[1], 31.25f); // (((10 + 20) / 2 + 30) / 2 + 40) / 2
    // The surviving cluster carries the level of the last merge as its own level.
    EXPECT_DOUBLE_EQ(c.ConissClusterLevel[1], double(c.ConissMergeLevel[3]));
}

TEST(Coniss, FewerThanTwoSamplesGiveNoMerge) {
    for (const Profiles& rows : {Profiles{}, Profiles{{0.3, 0.7}}}) {
        const std::size_t n = rows.size();
        SCOPED_TRACE(n);
        ConissClustering c;
        int calls = 0;
        // The callback counts progress steps; with no merge it must never be called.
        ClusterConiss(ProportionTable(rows), int(n), 2, EvenPositions(int(n)), c, [&](int) { ++calls; });
        EXPECT_EQ(calls, 0);
        // The arrays are still sized n + 1 and zeroed, even when nothing is merged.
        EXPECT_EQ(c.ConissMergeUpper, std::vector<float>(n + 1, 0.0f));
        EXPECT_EQ(c.ConissMergeLevel, std::vector<float>(n + 1, 0.0f));
        EXPECT_EQ(c.ConissProfile.rows(), Eigen::Index(n + 1));
        EXPECT_EQ(c.ConissProfile.cols(), 3);
        EXPECT_EQ(ConissTopLevel(c), 0.0);
        if (n == 1) {
            // A single sample keeps its proportions as its profile and its even position, 10.
            EXPECT_FLOAT_EQ(c.ConissProfile(1, 2), 0.7f);
            EXPECT_FLOAT_EQ(c.ConissClusterPos[1], 10.0f);
        }
    }
}

TEST(Coniss, RawValuesFarApartStillMergeTheNearestPair) {
    // Without the conversion to proportions the profiles are the values as read: every distance
    // here is beyond 9999, and the nearest pair (samples 3 and 4) must still merge first.
    const ConissClustering c = Cluster({{0}, {500}, {1000}, {1200}});
    EXPECT_FLOAT_EQ(c.ConissMergeUpper[1], 30);
    EXPECT_FLOAT_EQ(c.ConissMergeLower[1], 40);
    // 1000 and 1200 are 200 apart, and 200 squared is 40000, the smallest of the three distances.
    // The other two are 500 squared, 250000 each.
    EXPECT_FLOAT_EQ(c.ConissMergeLevel[1], 40000);
    EXPECT_FLOAT_EQ(c.ConissMergeUpper[2], 10);
    EXPECT_FLOAT_EQ(c.ConissMergeLower[2], 20);
    // Samples 1 and 2, at 0 and 500, now join at 250000. The profiles left are 250 and 1100.
    EXPECT_FLOAT_EQ(c.ConissMergeLevel[2], 250000);
    EXPECT_FLOAT_EQ(c.ConissMergeUpper[3], 15);
    EXPECT_FLOAT_EQ(c.ConissMergeLower[3], 35);
    // 250 and 1100 are 850 apart: 722500 + 250000 + 40000.
    EXPECT_FLOAT_EQ(c.ConissMergeLevel[3], 1012500);
}

TEST(Coniss, ProfilesReadOnlyWithinTheProportionTable) {
    // Two more taxa and one more sample than the table holds: they count as 0, nothing is read
    // outside the table, and the missing position is the even one.
    const Table prop = ProportionTable({{0.5, 0.5}, {0.5, 0.5}});
    ConissClustering c;
    // Here n = 3 and m = 4 exceed the 3 x 3 table and the 3-slot position vector.
    ClusterConiss(prop, 3, 4, EvenPositions(2), c);
    // The profile width follows m, not the table: m + 1 = 5 columns.
    EXPECT_EQ(c.ConissProfile.cols(), 5);
    EXPECT_FLOAT_EQ(c.ConissMergeUpper[1], 10);
    EXPECT_FLOAT_EQ(c.ConissMergeLower[1], 20);
    // The two samples are identical, so they join at 0, at position 15.
    EXPECT_FLOAT_EQ(c.ConissMergeLevel[1], 0);
    // Sample 3 lies at the even position 30 with an all-zero profile. Its distance from {0.5, 0.5,
    // 0, 0} is 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(c.ConissMergeLower[2], 30);
    EXPECT_FLOAT_EQ(c.ConissMergeLevel[2], 0.5f);
}

// The clustering step by step as described for the zonation: every distance recomputed from the
// current profiles at every step, and every working array closing its gap slot by slot.
ConissClustering LiteralClustering(const Table& proportions, int n, int m,
                                   const std::vector<float>& positions) {
    // Fills the same fields as ClusterConiss, so that every array, left-over slots included, can
    // be compared.
    ConissClustering c;
    c.ConissProfile = TableF::Zero(n + 1, m + 1);
    c.ConissClusterPos.assign(std::size_t(n) + 1, 0.0f);
    c.ConissClusterLevel.assign(std::size_t(n) + 1, 0.0);
    c.ConissPairDistance.assign(std::size_t(n) + 1, 0.0);
    c.ConissMergeUpper.assign(std::size_t(n) + 1, 0.0f);
    c.ConissMergeLower.assign(std::size_t(n) + 1, 0.0f);
    c.ConissMergeLevel.assign(std::size_t(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= m; ++k)
            c.ConissProfile(i, k) = float(proportions(i, k));
        c.ConissClusterPos[i] = positions[i];
    }
    // Each step s leaves n - s clusters; cluster j sits between its neighbours j - 1 and j + 1.
    for (int s = 1; s <= n - 1; ++s) {
        // All n - s - 1 neighbour distances are recomputed from the current profiles. The loop
        // also writes slot n - s, reading cluster n - s + 1, whose values were shifted down by the
        // step before.
        for (int j = 1; j <= n - s; ++j) {
            c.ConissPairDistance[j] = 0;
            for (int k = 1; k <= m; ++k) {
                const double d = double(c.ConissProfile(j, k)) - double(c.ConissProfile(j + 1, k));
                c.ConissPairDistance[j] += d * d;
            }
        }
        // The search starts at 9999 and compares floats, so it matches ClusterConiss only while
        // every distance stays below 9999. The strict < keeps the earliest of equal pairs.
        float best = 9999.0f;
        int p = 0;
        for (int j = 1; j <= n - s; ++j)
            if (float(c.ConissPairDistance[j]) < best) {
                p = j;
                best = float(c.ConissPairDistance[j]);
            }
        // The recorded positions are those of the clusters just before they join.
        c.ConissMergeUpper[s] = c.ConissClusterPos[p];
        c.ConissMergeLower[s] = c.ConissClusterPos[p + 1];
        // The level adds the pair's distance to the levels of both members. Singletons start at
        // level 0, so a level never falls below either member's level.
        c.ConissMergeLevel[s] = float(best + c.ConissClusterLevel[p] + c.ConissClusterLevel[p + 1]);
        // Profile and position become plain means of the two clusters, whatever their sizes.
        for (int k = 1; k <= m; ++k)
            c.ConissProfile(p, k) = (c.ConissProfile(p + 1, k) + c.ConissProfile(p, k)) / 2;
        c.ConissClusterPos[p] = (c.ConissClusterPos[p + 1] + c.ConissClusterPos[p]) / 2;
        c.ConissClusterLevel[p] = c.ConissMergeLevel[s];
        // Closing the gap at p + 1 shifts every later slot down by one. The slot beyond n - s
        // keeps its stale copy, and the comparison checks that copy too.
        for (int j = p + 1; j <= n - s; ++j) {
            c.ConissProfile.row(j) = c.ConissProfile.row(j + 1);
            c.ConissClusterPos[j] = c.ConissClusterPos[j + 1];
            c.ConissClusterLevel[j] = c.ConissClusterLevel[j + 1];
            c.ConissPairDistance[j] = c.ConissPairDistance[j + 1];
        }
    }
    return c;
}

TEST(Coniss, SameArraysAsRecomputingEveryDistanceAtEveryStep) {
    // Many ties (a few coarse values, runs of empty samples) and uneven positions, so that the
    // order of the merges and the left-over slots are all put to the test.
    std::mt19937 gen(11);
    // Few distinct values, so equal distances and equal profiles occur often.
    const std::vector<double> coarse = {0, 0.125, 0.25, 0.5};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Each round draws n from 2 to 41 samples and m from 1 to 6 taxa.
        const int n = 2 + int(gen() % 40), m = 1 + int(gen() % 6);
        Table prop = Table::Zero(n + 1, m + 1);
        std::vector<float> pos(std::size_t(n) + 1, 0.0f);
        for (int i = 1; i <= n; ++i) {
            // Positions 10 i plus 0 to 6, so the merged positions are not multiples of 5.
            pos[i] = float(10 * i + int(gen() % 7));
            // About one sample in five stays all zero, so runs of empty samples appear.
            if (gen() % 5 == 0) continue; // empty sample
            for (int k = 1; k <= m; ++k)
                prop(i, k) =
                    round % 2 ? coarse[gen() % coarse.size()] : std::generate_canonical<double, 53>(gen);
        }
        ConissClustering fast;
        ClusterConiss(prop, n, m, pos, fast);
        const ConissClustering literal = LiteralClustering(prop, n, m, pos);
        // Exact equality, not a tolerance: the merge order and the float roundings must match step
        // for step.
        EXPECT_EQ(fast.ConissMergeUpper, literal.ConissMergeUpper);
        EXPECT_EQ(fast.ConissMergeLower, literal.ConissMergeLower);
        EXPECT_EQ(fast.ConissMergeLevel, literal.ConissMergeLevel);
        EXPECT_EQ(fast.ConissClusterPos, literal.ConissClusterPos);
        EXPECT_EQ(fast.ConissClusterLevel, literal.ConissClusterLevel);
        EXPECT_EQ(fast.ConissPairDistance, literal.ConissPairDistance);
        EXPECT_TRUE(fast.ConissProfile == literal.ConissProfile);
    }
}

TEST(Coniss, LevelsNeverFallBelowTheirMembers) {
    std::mt19937 gen(5);
    // 60 samples and 4 taxa, with row 0 and column 0 left at zero.
    Table prop = Table::Zero(61, 5);
    for (int i = 1; i <= 60; ++i)
        for (int k = 1; k <= 4; ++k)
            prop(i, k) = std::generate_canonical<double, 53>(gen) / 4;
    ConissClustering c;
    ClusterConiss(prop, 60, 4, EvenPositions(60), c);
    // Each level is a distance, which cannot be negative, plus the levels of both members, so the
    // final merge at step 59 is the highest.
    for (int s = 1; s <= 59; ++s)
        EXPECT_LE(c.ConissMergeLevel[s], c.ConissMergeLevel[59]);
    EXPECT_DOUBLE_EQ(ConissTopLevel(c), double(c.ConissMergeLevel[59]));
}

TEST(Coniss, ComputeConissClustersTheFossilRecordsOnTheirDepthAxis) {
    ResetAllRecords();
    Fossil.FossilSampleCount = 3;
    Fossil.FossilTaxonCount = 2;
    Pca.EOFTaxonCount = 2;
    Fossil.FossilEvenSpacing = false;
    // The depths run from 100 to 300 and map onto 10 to 30: 10 + 20 (d - 100) / 200 gives 10, 15
    // and 30.
    Fossil.FossilDepths = {"", "100", "150", "300"};
    Fossil.FossilSampleEmpty.assign(4, false);
    // Column 0 holds the sample totals, which take no part.
    Fossil.FossilProportions = ProportionTable({{0.4, 0.6}, {0.5, 0.5}, {1, 0}});
    // Sample totals of 50 in column 0 would change every distance if they were read as a taxon.
    Fossil.FossilProportions.col(0).setConstant(50);

    std::vector<int> steps;
    // The callback receives each step number in order; 3 samples give steps 1 and 2.
    ComputeConiss([&](int s) { steps.push_back(s); });
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // Samples at 10, 15 and 30; the first two merge (0.02), then with the third (0.605 + 0.02).
    EXPECT_FLOAT_EQ(Coniss.ConissMergeUpper[1], 10);
    EXPECT_FLOAT_EQ(Coniss.ConissMergeLower[1], 15);
    // The profiles {0.4,0.6} and {0.5,0.5} give 0.01 + 0.01. The joined profile {0.45,0.55} then
    // lies 0.3025 + 0.3025 from {1,0}.
    EXPECT_NEAR(Coniss.ConissMergeLevel[1], 0.02, 1e-6);
    EXPECT_FLOAT_EQ(Coniss.ConissMergeUpper[2], 12.5);
    EXPECT_FLOAT_EQ(Coniss.ConissMergeLower[2], 30);
    EXPECT_NEAR(Coniss.ConissMergeLevel[2], 0.625, 1e-6);
    EXPECT_EQ(Coniss.ConissProfile.cols(), 3);

    // Every run creates the arrays anew for the current data set.
    Fossil.FossilSampleCount = 2;
    Fossil.FossilDepths = {"", "100", "300"};
    // Two samples, at depths 100 and 300, map onto positions 10 and 20.
    Fossil.FossilProportions = ProportionTable({{1, 0}, {0, 1}});
    ComputeConiss();
    EXPECT_EQ(Coniss.ConissMergeUpper.size(), 3u);
    EXPECT_FLOAT_EQ(Coniss.ConissMergeUpper[1], 10);
    EXPECT_FLOAT_EQ(Coniss.ConissMergeLower[1], 20);
    // The profiles {1,0} and {0,1} differ by 1 in each of the two taxa: 1 + 1 = 2.
    EXPECT_FLOAT_EQ(Coniss.ConissMergeLevel[1], 2);
    // The records are global, so they are cleared again to keep them from leaking into later
    // tests.
    ResetAllRecords();
}

} // namespace
