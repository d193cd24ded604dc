/*
 * Turns one parameter's reconstruction curve into a histogram matrix. BuildHistogramMatrix first
 * reruns CheckHistogram and does nothing if it fails. It then fills Smoothed with the curve,
 * either raw or as a running mean. In layer 0 it marks the grid cell that the curve's value falls
 * in at each vertical level, interpolating linearly between samples. Finally it sums each level's
 * marks against calibration layer 8 into layer 1, recording two columns per level.
 */
#include "analogue/core/hist_matrix.h"

#include "analogue/core/recon_plots.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float MissingF = float(Missing);

struct VerticalMap {
    double origin = 0;
    double step = 0;
};

// Gives the level origin and step. Evenly spaced samples map sample numbers 1..n onto the levels;
// otherwise the depths of the first and last sample are used. For example, n = 11 with 20 levels
// gives step 0.5, so sample 3 sits at level 4.
VerticalMap verticalMap(int vertSteps) {
    const int n = Fossil.FossilSampleCount;
    if (Fossil.FossilEvenSpacing) return {1.0, double(n - 1) / vertSteps};
    const double first = SampleDepth(1);
    return {first, (SampleDepth(n) - first) / vertSteps};
}

double gridStep(const HistogramRequest& r) {
    return (r.hi - r.lo) / Grid.HorizSteps;
}

// A zero or non-finite step would make every position infinite or NaN, so CheckHistogram refuses
// it.
bool usable(double divisor) {
    return std::isfinite(divisor) && divisor != 0;
}

// The curve the build places: the raw reconstruction for smoothing level 1, otherwise the
// running mean the drawn curve uses.
void fillCurve(int k, int p) {
    // For smoothing level 1, the raw values fill Smoothed with the same 1-based layout; higher
    // levels are left to ComputeRunningMean.
    const int n = Fossil.FossilSampleCount;
    if (k >= 2) {
        ComputeRunningMean(k, p);
        return;
    }
    Smoothed.SmoothedDepth.assign(std::size_t(n) + 1, 0.0f);
    Smoothed.SmoothedValue.assign(std::size_t(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        Smoothed.SmoothedDepth[std::size_t(i)] = Fossil.FossilEvenSpacing ? float(i) : float(SampleDepth(i));
        Smoothed.SmoothedValue[std::size_t(i)] = float(Recon.ReconValues(i, p));
    }
}

} // namespace

HistogramProblem CheckHistogram(const HistogramRequest& r) {
    const int n = Fossil.FossilSampleCount;
    // Rv above 32767 would not fit the i16 VertSteps.
    if (r.vertSteps < 1 || r.vertSteps > 32767) return HistogramProblem::NoLevels;
    if (n < 1 || r.param < 1 || Recon.ReconValues.rows() <= n || Recon.ReconValues.cols() <= r.param)
        return HistogramProblem::NoCurve;
    if (!usable(verticalMap(r.vertSteps).step)) return HistogramProblem::NoLevelStep;
    if (Grid.HorizSteps < 1 || !usable(gridStep(r))) return HistogramProblem::NoGridStep;
    // Layer 8 is read at offsets 25..R+25 on both axes, so it must cover that square.
    if (!Grid.CalibMatrix.Contains(8, Grid.HorizSteps + 25, Grid.HorizSteps + 25))
        return HistogramProblem::NoCalibration;
    return HistogramProblem::None;
}

bool BuildHistogramMatrix(const HistogramRequest& r, const HistogramLevelDone& levelDone) {
    if (CheckHistogram(r) != HistogramProblem::None) return false;
    const int n = Fossil.FossilSampleCount;
    const int R = Grid.HorizSteps;
    const int rv = r.vertSteps;
    // A smoothing below 1 is treated as 1.
    const int k = std::max(1, r.smoothing);

    Hist.VertSteps = i16(rv);
    Hist.HistMatrix.Allocate(2, R + 1, rv + 1);
    // -9999 stays for any level where no column meets the tests below.
    Hist.HistLevelFrom.assign(std::size_t(rv) + 1, -9999);
    Hist.HistLevelTo.assign(std::size_t(rv) + 1, -9999);

    fillCurve(k, r.param);
    const std::vector<float>& depth = Smoothed.SmoothedDepth;
    const std::vector<float>& value = Smoothed.SmoothedValue;
    const VerticalMap vmap = verticalMap(rv);
    const double g = gridStep(r);
    const auto level = [&](int i) {
        return numtext::RoundHalfEven((double(depth[std::size_t(i)]) - vmap.origin) / vmap.step);
    };
    const auto col = [&](float v) { return numtext::RoundHalfEven((double(v) - r.lo) / g); };
    // A cell outside the axis range or the levels leaves no mark; the comparisons also refuse a
    // position that is not a number.
    const auto place = [&](double x, double y) {
        if (x >= 0 && x <= R && y >= 0 && y <= rv) Hist.HistMatrix(0, int(x), int(y)) = 1.0f;
    };

    // The curve is walked as n-k+1 points: the segments between them are handled here, and the
    // final point is placed after the loop.
    for (int i = 1; i <= n - k; ++i) {
        const double from = level(i);
        const double d = level(i + 1) - from;
        // A segment that does not advance by at least one level is skipped. This covers equal
        // levels, a backward step and NaN.
        if (!(d > 0)) continue;
        const float a = value[std::size_t(i)], b = value[std::size_t(i + 1)];
        if (a == MissingF) continue;
        // When only the end is missing, the start value is still marked at its own level.
        if (b == MissingF) {
            place(col(a), from);
            continue;
        }
        // Only the steps that land on a level can leave a mark, however far apart the samples.
        const double jFirst = std::max(0.0, -from);
        const double jLast = std::min(d - 1, double(rv) - from);
        const double count = std::min(jLast - jFirst, double(rv));
        for (int m = 0; m <= count; ++m) {
            const double j = jFirst + m;
            place(col(a + (b - a) * float(j) / float(d)), from + j);
        }
    }
    const int last = n - k + 1;
    if (last >= 1 && value[std::size_t(last)] != MissingF) place(col(value[std::size_t(last)]), level(last));

    // Row y of layer 1 is the sum, for each column x, of the layer-8 calibration values of every
    // marked cell in row y, each weighted by its mark.
    std::vector<int> placed;
    placed.reserve(std::size_t(R) + 1);
    for (int y = rv; y >= 0; --y) {
        placed.clear();
        for (int c = 0; c <= R; ++c)
            if (Hist.HistMatrix(0, c, y) != 0.0f) placed.push_back(c);
        for (int x = 0; x <= R; ++x) {
            float s = 0.0f;
            for (int c : placed)
                s += Hist.HistMatrix(0, c, y) * Grid.CalibMatrix(8, c + 25, x + 25);
            Hist.HistMatrix(1, x, y) = s;
            // HistLevelTo ends as the last column with a negative sum, and HistLevelFrom as the
            // last with a magnitude of at least 3.
            if (s < 0) Hist.HistLevelTo[std::size_t(y)] = i16(x);
            if (std::fabs(s) >= 3.0f) Hist.HistLevelFrom[std::size_t(y)] = i16(x);
        }
        // Levels are reported from rv down to 0, each once its row is final.
        if (levelDone) levelDone(y);
    }
    return true;
}
