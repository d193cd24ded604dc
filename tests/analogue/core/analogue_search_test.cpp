/*
 * Tests SearchAnalogues and GenerateErrorModel by exact comparison with PlainSearch, a slow
 * slot-by-slot procedure, on random data full of ties, and then checks single rules of the choice
 * on small hand-made sets. The fixtures fill the shared records Ref, Fossil, Climate, Eof and
 * View, with row and column 0 unused. The functions under test write their results into Recon, and
 * each test resets every record before and after it runs. AnalogueThresholdFor, which turns the
 * threshold slider into a distance limit, is checked on its own.
 */
#include "analogue/core/analogue_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// ---- a plain transcription of the slot procedure, the reference for the fast search ------------
//
// Slot by slot, a scan over all sites in ascending order keeps the nearest remaining site. Three
// rules of this program are written in: a distance that is 0 in single precision is no analogue,
// the top-up never uses a slot without a site, and a missing value of a parameter is left out of
// that parameter's mean.

struct Slots {
    // Row index is the target and column index the slot; index 0 of each is unused, and site 0
    // marks a slot that found nothing.
    std::vector<std::vector<int>> site;     // (target, 1..K)
    std::vector<std::vector<float>> dist;   // (target, 1..K)
    // Column 0 holds the analogue count used, columns 1..P the mean of each climate parameter.
    std::vector<std::vector<double>> value; // (target, 0..P)
};

// Only the raw and square-root transforms are written out here; the log case calls the same
// LogEnhance the code under test uses.
double Enhanced(double x, Enhancement e) {
    switch (e) {
    case Enhancement::None:
        return x;
    case Enhancement::SquareRoot:
        return std::sqrt(x); // x^0.5, correctly rounded
    case Enhancement::Log:
        return LogEnhance(x);
    }
    return x;
}

// Squared Euclidean distance in double between target i and reference site j, over the enhanced
// proportions of taxa 1..RefTaxonCount. With eofScores it runs instead over the first AxisCount
// selected axes, each score difference scaled by that axis's percent of variance over 100 before
// squaring: a difference of 1 on a 50 % axis adds 0.5² = 0.25. When the target is a reference
// site, the distance to itself is 0.
double PlainDistance(const AnalogueSettings& s, bool targetIsFossil, int i, int j) {
    double d = 0;
    if (!s.eofScores) {
        for (int t = 1; t <= Ref.RefTaxonCount; ++t) {
            const double p = Enhanced(Ref.RefProportions(j, t), s.enhancement);
            const double q = Enhanced((targetIsFossil ? Fossil.FossilProportions : Ref.RefProportions)(i, t),
                                      s.enhancement);
            d = d + (p - q) * (p - q);
        }
    } else {
        for (int a = 1; a <= View.AxisCount; ++a) {
            const int ax = View.SelectedAxes[std::size_t(a)];
            const double x =
                (Eof.RefScores(j, ax) - (targetIsFossil ? Eof.FossilScores : Eof.RefScores)(i, ax)) *
                Eof.EOFPercent[std::size_t(ax)] / 100;
            d = d + x * x;
        }
    }
    return d;
}

// Fills K slots per target. Each slot scans sites 1..N in ascending order and keeps the strictly
// smallest float distance, so the lowest site number wins a tie and the slot distances never
// decrease. The count comes from the threshold, is topped up toward minAnalogues, and is then used
// for the weighted means.
Slots PlainSearch(const AnalogueSettings& s, bool targetIsFossil) {
    const int targets = targetIsFossil ? Fossil.FossilSampleCount : Ref.RefSiteCount;
    const int K = s.maxAnalogues, P = Climate.ClimateParamCount;
    Slots out;
    out.site.assign(std::size_t(targets) + 1, std::vector<int>(std::size_t(K) + 1, 0));
    out.dist.assign(std::size_t(targets) + 1, std::vector<float>(std::size_t(K) + 1, 0));
    out.value.assign(std::size_t(targets) + 1, std::vector<double>(std::size_t(P) + 1, 0));
    for (int i = 1; i <= targets; ++i) {
        std::vector<double> D(std::size_t(Ref.RefSiteCount) + 1);
        for (int j = 1; j <= Ref.RefSiteCount; ++j)
            D[std::size_t(j)] = PlainDistance(s, targetIsFossil, i, j);
        for (int k = 1; k <= K; ++k) {
            // The empty-slot mark; a site must lie strictly below it to enter, so a slot that
            // finds nothing keeps 9999 and site 0.
            out.dist[i][k] = 9999;
            for (int j = 1; j <= Ref.RefSiteCount; ++j) {
                bool earlier = false;
                for (int m = 1; m < k; ++m)
                    if (out.site[i][m] == j) earlier = true;
                // Both zero tests are needed: a tiny positive double that rounds to 0 in float is
                // no analogue either. Only a missing first parameter bars a site; later missing
                // parameters are dropped in the means below.
                if (D[j] != 0 && float(D[j]) != 0 && float(D[j]) < out.dist[i][k] &&
                    Climate.RefClimate(j, 1) != Missing && !earlier) {
                    out.dist[i][k] = float(D[j]);
                    out.site[i][k] = j;
                }
            }
        }
        // Because slot distances ascend, the slots under the threshold are a prefix. Empty slots
        // carry 9999, so they never count at the thresholds used here.
        int n = 0;
        for (int k = 1; k <= K; ++k)
            if (out.dist[i][k] < float(s.threshold)) ++n;
        // The number of leading slots that found a site; the top-up may not go past it.
        int filled = 0;
        while (filled < K && out.site[i][filled + 1] != 0)
            ++filled;
        // Example: with minAnalogues 8 and only four usable sites, n becomes 4, not 8.
        if (n < s.minAnalogues && s.minAnalogues != 0) n = std::min(s.minAnalogues, filled);
        out.value[i][0] = n;
        for (int p = 1; p <= P; ++p) {
            double S = 0, W = 0;
            int used = 0;
            for (int k = 1; k <= n; ++k) {
                const double c = Climate.RefClimate(out.site[i][k], p);
                if (c == Missing) continue;
                const double d = out.dist[i][k];
                // The slot distance is already a squared Euclidean one, so 1/d weights by squared
                // distance and 1/sqrt(d) by distance. d is never 0 here, since zero distances
                // never enter a slot.
                const double w = !s.inverseWeighting ? 1 : s.squareRootWeights ? 1 / std::sqrt(d) : 1 / d;
                S = S + w * c;
                W = W + w;
                ++used;
            }
            // The count in column 0 includes analogues whose value of this parameter is missing.
            out.value[i][p] = used != 0 ? S / W : Missing;
        }
    }
    return out;
}

// ---- fixtures -----------------------------------------------------------------------------------

void SetReference(const std::vector<std::vector<double>>& rows) {
    // The first row sets the taxon count, so rows must not be empty; values go to 1-based cells.
    const int n = int(rows.size()), t = int(rows[0].size());
    Ref.RefSiteCount = i16(n);
    Ref.RefTaxonCount = i16(t);
    Ref.RefProportions = Table::Zero(n + 1, t + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < t; ++j)
            Ref.RefProportions(i + 1, j + 1) = rows[std::size_t(i)][std::size_t(j)];
}

void SetFossil(const std::vector<std::vector<double>>& rows) {
    const int n = int(rows.size()), t = int(rows[0].size());
    Fossil.FossilSampleCount = i16(n);
    Fossil.FossilTaxonCount = i16(t);
    Fossil.FossilProportions = Table::Zero(n + 1, t + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < t; ++j)
            Fossil.FossilProportions(i + 1, j + 1) = rows[std::size_t(i)][std::size_t(j)];
}

// Climate row i belongs to reference site i; this sets no site count of its own.
void SetClimate(const std::vector<std::vector<double>>& rows) {
    const int n = int(rows.size()), p = int(rows[0].size());
    Climate.ClimateParamCount = i16(p);
    Climate.RefClimate = Table::Zero(n + 1, p + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < p; ++j)
            Climate.RefClimate(i + 1, j + 1) = rows[std::size_t(i)][std::size_t(j)];
}

// Proportions in steps of 1/4 over few taxa, many sites repeated: ties and zero distances abound.
void RandomData(unsigned seed, int sites, int samples, int taxa) {
    // From site 4 on, about 3 sites in 10 copy an earlier site outright, and about 2 fossil
    // samples in 10 copy one of the first ten sites, so at least ten sites are needed. The first
    // and second parameters are each missing about 1 time in 10; the third is never missing.
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> quarter(0, 4), param(-5, 5), pick(0, 9);
    auto row = [&] {
        std::vector<double> r(static_cast<std::size_t>(taxa));
        for (double& v : r)
            v = quarter(gen) / 4.0;
        return r;
    };
    std::vector<std::vector<double>> ref, fos, clim;
    for (int i = 0; i < sites; ++i)
        ref.push_back(i > 3 && pick(gen) < 3
                          ? ref[std::size_t(std::uniform_int_distribution<int>(0, i - 1)(gen))]
                          : row());
    for (int i = 0; i < samples; ++i)
        fos.push_back(pick(gen) < 2 ? ref[std::size_t(pick(gen))] : row());
    for (int i = 0; i < sites; ++i)
        clim.push_back({pick(gen) == 0 ? Missing : double(param(gen)),
                        pick(gen) == 0 ? Missing : param(gen) * 1.5, double(param(gen))});
    SetReference(ref);
    SetFossil(fos);
    SetClimate(clim);
    // EOF scores on the same grid, so that the score distances tie as well.
    Eof.RefScores = Table::Zero(sites + 1, 4);
    Eof.FossilScores = Table::Zero(samples + 1, 4);
    for (int i = 1; i <= sites; ++i)
        for (int a = 1; a <= 3; ++a)
            Eof.RefScores(i, a) = Ref.RefProportions(i, a) * 2 - 1;
    for (int i = 1; i <= samples; ++i)
        for (int a = 1; a <= 3; ++a)
            Eof.FossilScores(i, a) = Fossil.FossilProportions(i, a) * 2 - 1;
    Eof.EOFPercent = {0, 41.5f, 22.25f, 9.75f};
    // Only axes 1 and 3 are used, because AxisCount is 2; index 0 is unused.
    View.SelectedAxes = {0, 1, 3, 2};
    View.AxisCount = 2;
}

class AnalogueSearchTest : public ::testing::Test {
  protected:
    // The functions under test read and write global records, so every test starts from and leaves
    // reset state.
    void SetUp() override { ResetAllRecords(); }
    void TearDown() override { ResetAllRecords(); }
};

// ---- the fast search equals the slot procedure ----------------------------------------------------

struct Setting {
    const char* name;
    AnalogueSettings s;
};

// The six settings cover both distance kinds, all three enhancements, K from 1 to 20, minimum
// counts, a zero threshold, each weighting, and 1 to 4 threads.
std::vector<Setting> Settings() {
    auto make = [](bool eof, Enhancement e, int k, int min, double thr, bool inv, bool root, int threads) {
        AnalogueSettings s;
        s.eofScores = eof;
        s.enhancement = e;
        s.maxAnalogues = k;
        s.minAnalogues = min;
        s.threshold = thr;
        s.inverseWeighting = inv;
        s.squareRootWeights = root;
        s.threads = threads;
        return s;
    };
    return {
        {"raw, K 8, inverse", make(false, Enhancement::None, 8, 0, 0.2, true, false, 1)},
        {"square root, K 20, min 5, 4 threads",
         make(false, Enhancement::SquareRoot, 20, 5, 0.3, true, true, 4)},
        {"log, K 1, no weighting", make(false, Enhancement::Log, 1, 0, 2.0, false, false, 3)},
        {"raw, K 12, threshold 0, min 12", make(false, Enhancement::None, 12, 12, 0.0, false, false, 2)},
        {"EOF, K 6, min 2", make(true, Enhancement::None, 6, 2, 0.5, true, false, 4)},
        {"EOF, K 20, distance weights", make(true, Enhancement::None, 20, 0, 2.0, true, true, 1)},
    };
}

TEST_F(AnalogueSearchTest, FastSearchEqualsTheSlotProcedureOnDataFullOfTies) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // 150 sites make three blocks of the work split, one of them partial.
        RandomData(seed, 150, 70, 3);
        for (const Setting& c : Settings()) {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            // Every comparison below uses exact equality, so the fast search must give the same
            // sites, the same float distances, the same tie choices and the same means as
            // PlainSearch.
            SearchAnalogues(c.s);
            const Slots plain = PlainSearch(c.s, true);
            const int K = c.s.maxAnalogues;
            int differences = 0;
            for (int i = 1; i <= Fossil.FossilSampleCount; ++i) {
                for (int k = 1; k <= K; ++k) {
                    differences += Recon.AnalogueSite(i, k) != plain.site[i][k];
                    differences += Recon.AnalogueDistance(i, k) != plain.dist[i][k];
                }
                for (int p = 0; p <= Climate.ClimateParamCount; ++p)
                    differences += Recon.ReconValues(i, p) != plain.value[i][p];
                // The count column must agree with the count held in column 0 of the
                // reconstruction.
                EXPECT_EQ(Recon.AnalogueCount[std::size_t(i)], plain.value[i][0]);
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

TEST_F(AnalogueSearchTest, FastErrorModelEqualsTheSlotProcedureOverTheReferenceSites) {
    for (unsigned seed : {4u, 5u}) {
        // Every reference site is a target here, and its own site is barred by the zero distance.
        // One fossil sample is enough, since fossils are not read.
        RandomData(seed, 200, 1, 3);
        for (const Setting& c : Settings()) {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            GenerateErrorModel(c.s);
            const Slots plain = PlainSearch(c.s, false);
            int differences = 0;
            for (int i = 1; i <= Ref.RefSiteCount; ++i)
                for (int p = 0; p <= Climate.ClimateParamCount; ++p)
                    differences += Recon.RefClimateEstimate(i, p) != plain.value[i][p];
            EXPECT_EQ(differences, 0);
        }
    }
}

// ---- the rules of the choice, on small hand-made sets --------------------------------------------

TEST_F(AnalogueSearchTest, ChoiceRulesOnASmallSet) {
    // Sample (0.5, 0.5). Site 1 is identical (distance 0); site 2 lacks the first parameter;
    // sites 3 and 4 tie at 0.02; site 5 differs from site 3 only beyond single precision.
    SetReference({{0.5, 0.5}, {0.4, 0.6}, {0.6, 0.4}, {0.4, 0.6}, {0.6 + 1e-12, 0.4}, {1, 0}});
    // Site 1 has distance 0 and site 2 has a missing first parameter, so both are barred. Sites 3,
    // 4 and 5 tie in float and fill slots 1 to 3 in site order; site 6 at 0.5 takes slot 4, and
    // slot 5 stays empty.
    SetFossil({{0.5, 0.5}});
    SetClimate({{10, 1}, {Missing, 2}, {20, 3}, {30, 4}, {40, 5}, {50, 6}});
    AnalogueSettings s;
    s.maxAnalogues = 5;
    s.threshold = 2;
    s.inverseWeighting = false;
    SearchAnalogues(s);
    const int expected[] = {0, 3, 4, 5, 6, 0};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(Recon.AnalogueSite(1, k), expected[k]) << "slot " << k;
    EXPECT_EQ(Recon.AnalogueDistance(1, 1), float(0.02));
    EXPECT_EQ(Recon.AnalogueDistance(1, 3), Recon.AnalogueDistance(1, 1));
    EXPECT_EQ(Recon.AnalogueDistance(1, 4), 0.5f);
    EXPECT_EQ(Recon.AnalogueDistance(1, 5), 9999.0f);
    // All four found distances lie below the threshold 2, so the mean runs over 20, 30, 40 and 50.
    EXPECT_EQ(Recon.AnalogueCount[1], 4);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 1), (20 + 30 + 40 + 50) / 4.0);
    // Across the four analogues, the low bound is the smallest value (20) and the high bound the
    // largest (6 of 3..6).
    EXPECT_EQ(Recon.ReconErrorLow(1, 1), 20);
    EXPECT_EQ(Recon.ReconErrorHigh(1, 2), 6);
    // The site table is as wide as 0..20 whatever K is, while the distance table has only K+1
    // columns.
    EXPECT_EQ(Recon.AnalogueSite.cols(), 21); // as wide as the analogue-count slider's range
    EXPECT_EQ(Recon.AnalogueDistance.cols(), 6);
}

TEST_F(AnalogueSearchTest, InverseWeightsBySquaredDistanceOrByDistance) {
    SetReference({{0.5, 0.5}, {0.4, 0.6}, {0.2, 0.8}});
    SetFossil({{0.5, 0.5}});
    SetClimate({{10}, {20}, {40}});
    AnalogueSettings s;
    s.maxAnalogues = 3;
    s.threshold = 2;
    // inverseWeighting is left at its default here and gives 1/d weights. Site 1 is identical to
    // the sample and is left out.
    SearchAnalogues(s);
    // d = 0.02 and 0.18 (single precision): weights 1/d.
    const double d2 = float(0.02), d3 = float(0.18);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 1), (20 / d2 + 40 / d3) / (1 / d2 + 1 / d3));
    s.squareRootWeights = true;
    SearchAnalogues(s);
    const double w2 = 1 / std::sqrt(d2), w3 = 1 / std::sqrt(d3);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 1), (20 * w2 + 40 * w3) / (w2 + w3));
}

TEST_F(AnalogueSearchTest, ThresholdAndMinimumCount) {
    // Four usable sites at increasing distances from every sample; the last sample has its own.
    SetReference({{0.9, 0.1}, {0.8, 0.2}, {0.7, 0.3}, {0.6, 0.4}});
    SetFossil({{1, 0}, {1, 0}, {0.6, 0.4}});
    SetClimate({{1, 5}, {2, 6}, {3, 7}, {4, 8}});
    AnalogueSettings s;
    s.maxAnalogues = 8;
    s.inverseWeighting = false;

    s.threshold = 0; // nothing passes and nothing tops up
    SearchAnalogues(s);
    EXPECT_EQ(Recon.ReconValues(1, 1), Missing);
    EXPECT_EQ(Recon.ReconValues(2, 0), 0);
    EXPECT_EQ(Recon.AnalogueCount[1], 0);
    // With no analogue, the error bounds and the per-parameter axis range keep their sentinel
    // values.
    EXPECT_EQ(Recon.ReconErrorLow(1, 2), 999999);
    EXPECT_EQ(Recon.ReconErrorHigh(1, 2), -999999);
    EXPECT_EQ(Recon.ParAxisMin[1], 9999.0f);
    EXPECT_EQ(Recon.ParAxisMax[2], -9999.0f);

    s.minAnalogues = 2; // exactly the two nearest
    SearchAnalogues(s);
    EXPECT_EQ(Recon.AnalogueCount[1], 2);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 1), 1.5);
    // The axis range spans the reconstructed values over all samples: 1.5 for samples 1 and 2, and
    // 2.5, the mean of 3 and 2, for sample 3.
    EXPECT_EQ(Recon.ParAxisMin[1], 1.5f);
    EXPECT_EQ(Recon.ParAxisMax[1], 2.5f); // the third sample's own site is no analogue: 3 and 2

    // More than the usable sites: the top-up stops at the last slot that found a site.
    s.minAnalogues = 8;
    SearchAnalogues(s);
    EXPECT_EQ(Recon.AnalogueCount[1], 4);
    EXPECT_EQ(Recon.AnalogueCount[3], 3);
    // Sample 1 averages all four sites, (1+2+3+4)/4. Sample 3 averages its three: (7+6+5)/3 = 6.
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(3, 2), 6.0);
    EXPECT_EQ(Recon.AnalogueColumnCount, 3); // the last sample's count, not the largest
    EXPECT_EQ(Recon.AnalogueSite(1, 5), 0);
    EXPECT_EQ(Recon.AnalogueDistance(1, 5), 9999.0f);
}

TEST_F(AnalogueSearchTest, MissingValueOfALaterParameterIsLeftOutOfItsMean) {
    SetReference({{0.9, 0.1}, {0.8, 0.2}, {0.7, 0.3}});
    SetFossil({{1, 0}, {0.75, 0.25}});
    // Only site 1 holds the third parameter, and it lacks the second.
    SetClimate({{1, Missing, 7}, {2, 10, Missing}, {3, 20, Missing}});
    AnalogueSettings s;
    s.maxAnalogues = 1;
    s.threshold = 2;
    s.inverseWeighting = false;
    SearchAnalogues(s);
    EXPECT_EQ(Recon.ReconValues(1, 2), Missing); // its one analogue (site 1) lacks it
    EXPECT_EQ(Recon.ReconValues(1, 0), 1);
    EXPECT_EQ(Recon.ReconErrorLow(1, 2), 999999);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 3), 7);

    s.maxAnalogues = 3;
    SearchAnalogues(s);
    // With three analogues, parameter 2 averages sites 2 and 3, (10+20)/2. Sample 2 ties sites 2
    // and 3 at 0.005 and also reaches 15, so the minimum over samples is 15.
    EXPECT_DOUBLE_EQ(Recon.ReconValues(1, 2), 15);
    EXPECT_EQ(Recon.ReconErrorLow(1, 2), 10);
    EXPECT_EQ(Recon.ReconErrorHigh(1, 2), 20);
    EXPECT_DOUBLE_EQ(Recon.ReconValues(2, 3), 7);
    EXPECT_EQ(Recon.ParAxisMin[2], 15.0f);
}

TEST_F(AnalogueSearchTest, EofDistanceWeighsEachAxisByItsPercentOfVariance) {
    // The proportions are all equal, so only the scores can separate the sites. The fossil scores
    // are all zero.
    SetReference({{0.5, 0.5}, {0.5, 0.5}});
    SetFossil({{0.5, 0.5}});
    SetClimate({{10}, {20}});
    Eof.RefScores = Table::Zero(3, 3);
    Eof.FossilScores = Table::Zero(2, 3);
    Eof.RefScores(1, 1) = 1;   // 1 x 50 % on axis 1
    Eof.RefScores(2, 2) = 1.5; // 1.5 x 20 % on axis 2
    Eof.EOFPercent = {0, 50, 20};
    View.SelectedAxes = {0, 1, 2};
    View.AxisCount = 2;
    AnalogueSettings s;
    s.eofScores = true;
    s.enhancement = Enhancement::SquareRoot; // not applied to scores
    s.maxAnalogues = 2;
    s.threshold = 2;
    SearchAnalogues(s);
    EXPECT_EQ(Recon.AnalogueSite(1, 1), 2);
    // Site 2: (1.5·20/100)² = 0.09. Site 1: (1·50/100)² = 0.25.
    EXPECT_FLOAT_EQ(Recon.AnalogueDistance(1, 1), 0.09f);
    EXPECT_EQ(Recon.AnalogueDistance(1, 2), 0.25f);
}

TEST_F(AnalogueSearchTest, ErrorModelLeavesOutIdenticalSitesAndEstimatesSitesWithoutClimate) {
    // Sites 1 and 2 are identical; site 4 has no first parameter.
    SetReference({{0.5, 0.5}, {0.5, 0.5}, {0.7, 0.3}, {0.55, 0.45}});
    SetClimate({{1, 10}, {2, 20}, {3, 30}, {Missing, 40}});
    AnalogueSettings s;
    s.maxAnalogues = 1;
    s.threshold = 2;
    s.inverseWeighting = false;
    GenerateErrorModel(s);
    EXPECT_EQ(Recon.RefClimateEstimate(1, 1), 3); // not site 2, nor site 4
    EXPECT_EQ(Recon.RefClimateEstimate(2, 1), 3);
    EXPECT_EQ(Recon.RefClimateEstimate(4, 2), 10); // sites 1 and 2 tie: the lower wins
    EXPECT_EQ(Recon.RefClimateEstimate(4, 0), 1);
    // One row per reference site plus the unused row 0.
    EXPECT_EQ(Recon.RefClimateEstimate.rows(), 5);

    s.threshold = 0;
    GenerateErrorModel(s);
    EXPECT_EQ(Recon.RefClimateEstimate(3, 1), Missing);
    EXPECT_EQ(Recon.RefClimateEstimate(3, 0), 0);
}

TEST_F(AnalogueSearchTest, ThresholdIsTransformedLikeTheProportions) {
    struct Case {
        int slider;
        bool enhance, root, log;
        double expected;
    };
    // The slider is read as a percent. Square root turns 25 into 0.5, and log gives
    // log10(slider)/2. A slider of 0 gives 0 instead of a logarithm. Without enhance, or with
    // neither method chosen, the value is only divided by 100.
    const Case cases[] = {
        {25, false, true, false, 0.25},
        {25, true, true, false, 0.5},
        {20, true, false, true, std::log10(20.0) / 2},
        {0, true, false, true, 0},
        {1, true, false, true, 0},    // log10(1) / 2 = 0
        {200, true, false, false, 2}, // neither method chosen: untouched
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AnalogueThresholdFor(c.slider, c.enhance, c.root, c.log), c.expected) << c.slider;
}

TEST_F(AnalogueSearchTest, TablesSmallerThanTheirCountsAreNeverReadPast) {
    SetReference({{0.5, 0.5}, {0.4, 0.6}});
    SetFossil({{0.5, 0.5}});
    SetClimate({{1}, {2}});
    // The site and parameter counts now exceed the climate table. The searches must stop at the
    // rows and columns the tables hold.
    Ref.RefSiteCount = 50;                             // more than the climate table holds
    Climate.ClimateParamCount = 9;                     // more than its columns
    Fossil.FossilProportions.conservativeResize(2, 2); // fewer taxa than the reference
    AnalogueSettings s;
    s.threshold = 2;
    SearchAnalogues(s);
    EXPECT_EQ(Recon.AnalogueSite(1, 1), 1);
    GenerateErrorModel(s);
    EXPECT_EQ(Recon.RefClimateEstimate(1, 1), 2);
}

} // namespace
