/*
 * Works out what the reconstruction pictures draw, reading and writing the program-wide records
 * rather than taking data as arguments. Samples are numbered 1..N, and every per-sample vector
 * keeps an unused entry 0. SampleDepths keeps a static copy of the numbers read from the depth
 * labels, which the positions and the running mean share. ComputeRunningMean overwrites Smoothed,
 * and RampColour overwrites Colours.CellRGB, so callers read those records after the call. The
 * curve-piece builders only turn validity flags or row indices into lines and single points.
 */
#include "analogue/core/recon_plots.h"

#include "chart/core/curve_pieces.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"

#include <cmath>
#include <cstdlib>

namespace {

// An index outside the flags counts as not empty.
bool isEmptySample(int k) {
    return k >= 0 && k < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(k)];
}

// An index outside the table gives Missing, so the running mean treats it as a gap.
double reconValue(int k, int p) {
    const Table& t = Recon.ReconValues;
    if (k < 0 || p < 0 || k >= t.rows() || p >= t.cols()) return Missing;
    return t(k, p);
}

// Outside `rows` the curve builders see -9999, their mark for "no row".
i16 rowAt(const std::vector<i16>& rows, int x) {
    if (x < 0 || x >= int(rows.size())) return i16(-9999);
    return rows[std::size_t(x)];
}

} // namespace

// --- depth axis ----------------------------------------------------------------------------

float DepthPosition(double d, double d1, double dN, int n) {
    // Linear between 10 at d1 and 10 x n at dN. Example: d1 = 0, dN = 100, n = 5, d = 50 gives 10
    // x (50 + 250) / 100 = 30.
    return float(10.0 * ((dN - d) + double(n) * (d - d1)) / (dN - d1));
}

double SampleDepth(int k) {
    if (k < 0 || k >= int(Fossil.FossilDepths.size())) return 0;
    // A sample with no label gives depth 0.
    return numtext::LeadingNumber(Fossil.FossilDepths[std::size_t(k)]);
}

bool SamplesByNumber() {
    if (Fossil.FossilEvenSpacing) return true;
    return SampleDepth(1) == SampleDepth(Fossil.FossilSampleCount);
}

float SamplePosition(int s) {
    // Example: sample 3 sits at 30.
    if (SamplesByNumber()) return float(10.0 * double(s));
    const int n = Fossil.FossilSampleCount;
    return DepthPosition(SampleDepth(s), SampleDepth(1), SampleDepth(n), n);
}

const std::vector<double>& SampleDepths() {
    // The curve is redrawn on every move of the current sample, while the labels change only
    // with a new fossil import: keep the numbers read from the labels while the labels stay the
    // same (comparing them is far cheaper than reading them again).
    static Names labels;
    static std::vector<double> depths;
    const Names& now = Fossil.FossilDepths;
    if (now != labels) {
        labels = now;
        depths.assign(now.size(), 0.0);
        for (std::size_t k = 0; k < now.size(); ++k)
            depths[k] = numtext::LeadingNumber(now[k]);
    }
    // The reference is always to the same static vector, so a caller holding it sees its contents
    // replaced when a later call finds new labels.
    return depths;
}

std::vector<float> SamplePositions() {
    const int n = std::max<int>(0, Fossil.FossilSampleCount);
    // Entry 0 stays 0 so that index k is sample k.
    std::vector<float> y(std::size_t(n) + 1, 0.0f);
    if (SamplesByNumber()) {
        for (int k = 1; k <= n; ++k)
            y[std::size_t(k)] = float(10.0 * double(k));
        return y;
    }
    const std::vector<double>& depth = SampleDepths();
    // Samples beyond the label list keep position 0.
    const int last = std::min<int>(n, int(depth.size()) - 1);
    const double d1 = SampleDepth(1), dN = SampleDepth(n);
    for (int k = 1; k <= last; ++k)
        y[std::size_t(k)] = DepthPosition(depth[std::size_t(k)], d1, dN, n);
    return y;
}

// --- running mean --------------------------------------------------------------------------

void ComputeRunningMean(int w, int p, std::vector<float>* positions) {
    const int n = std::max<int>(0, Fossil.FossilSampleCount);
    Smoothed.SmoothedDepth.assign(std::size_t(n) + 1, 0.0f);
    Smoothed.SmoothedValue.assign(std::size_t(n) + 1, 0.0f);
    if (positions) positions->assign(std::size_t(n) + 1, 0.0f);
    // The vectors are sized and zeroed before this test, so with w < 2 readers can still index
    // 0..N.
    if (w < 2) return;
    const bool even = Fossil.FossilEvenSpacing;
    const bool byNumber = SamplesByNumber();
    std::vector<double> depth(std::size_t(n) + 1, 0.0);
    const std::vector<double>& labelDepth = SampleDepths();
    // The depth is the sample number under even spacing; otherwise it is the label read as a
    // number, or 0 for a sample without a label.
    for (int k = 1; k <= n; ++k)
        depth[std::size_t(k)] = even                         ? double(k)
                                : k < int(labelDepth.size()) ? labelDepth[std::size_t(k)]
                                                             : 0.0;
    const double d1 = n > 0 ? depth[1] : 0, dN = n > 0 ? depth[std::size_t(n)] : 0;
    // The window k..k+w-1 must end at n, so only the first n - w + 1 entries are filled. Example:
    // n = 10, w = 3 fills 1..8, and 9..10 stay 0.
    for (int k = 1; k <= n - w + 1; ++k) {
        double sumDepth = 0, sumValue = 0, sumNumber = 0;
        bool gap = false;
        for (int j = 0; j < w; ++j) {
            // Depth and number are summed over the whole window even after a gap, so the point
            // keeps its place while its value is marked missing.
            sumDepth += depth[std::size_t(k + j)];
            sumNumber += double(k + j);
            if (gap) continue;
            const double v = reconValue(k + j, p);
            if (isEmptySample(k + j) || v == Missing) {
                gap = true;
                // w x Missing divided by w below gives exactly Missing. Example: w = 3 gives
                // -29997 / 3 = -9999.
                sumValue = double(w) * Missing;
            } else {
                sumValue += v;
            }
        }
        Smoothed.SmoothedDepth[std::size_t(k)] = float(sumDepth / w);
        Smoothed.SmoothedValue[std::size_t(k)] = float(sumValue / w);
        if (!positions) continue;
        float y;
        // Under even spacing the mean depth is the mean sample number, so this matches
        // SamplePositions. Example: window 4..6 gives 50.
        if (even) y = float(10.0 * double(Smoothed.SmoothedDepth[std::size_t(k)]));
        // Equal first and last depths: the points lie at the mean sample number instead.
        else if (byNumber)
            y = float(10.0 * sumNumber / w);
        else
            y = DepthPosition(Smoothed.SmoothedDepth[std::size_t(k)], d1, dN, n);
        (*positions)[std::size_t(k)] = y;
    }
}

// --- which samples are joined --------------------------------------------------------------

CurvePieces RawCurvePieces(const std::vector<bool>& valid) {
    CurvePieces out;
    // Entry 0 of `valid` is ignored.
    const int n = int(valid.size()) - 1;
    // Out of range counts as invalid, so the first and the last samples have an absent neighbour.
    auto ok = [&](int k) { return k >= 1 && k <= n && valid[std::size_t(k)]; };
    for (int k = 2; k <= n; ++k)
        if (ok(k - 1) && ok(k)) out.lines.emplace_back(k - 1, k);
    // A value with no valid neighbour would otherwise not show at all; this holds for the first
    // and the last sample as much as for those in between.
    for (int k = 1; k <= n; ++k)
        if (ok(k) && !ok(k - 1) && !ok(k + 1)) out.points.push_back(k);
    return out;
}

CurvePieces RunningMeanPieces(const std::vector<bool>& valid) {
    CurvePieces out;
    const int n = int(valid.size()) - 1;
    auto ok = [&](int k) { return k >= 1 && k <= n && valid[std::size_t(k)]; };
    for (int k = 2; k <= n; ++k) {
        if (ok(k - 1) && ok(k))
            out.lines.emplace_back(k - 1, k);
        else if (ok(k - 1))
            out.points.push_back(k - 1);
        else if (ok(k))
            out.points.push_back(k);
    }
    // A single running-mean point has no neighbour to be joined to or marked from.
    if (n == 1 && ok(1)) out.points.push_back(1);
    return out;
}

// --- matrix pictures -----------------------------------------------------------------------

i16 VertStepsFor(double width, double height, int horizSteps) {
    // The negated tests also reject NaN.
    if (!(width > 0) || !(height >= 0)) return 0;
    const double v = std::floor(double(horizSteps) * height / width);
    // Clamped to the i16 range. Example: horizSteps 100, height 300 and width 200 give 150.
    if (v > 32767) return 32767;
    return i16(v);
}

Rgb RampColour(double value) {
    for (int c = 0; c < 3; ++c) {
        const double level = ColourRampLevel(i16(c), value);
        // A level that ToInt16 cannot convert becomes 0.
        Colours.CellRGB[c] = numtext::ToInt16(level).value_or(0);
    }
    return {Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]};
}

Rgb ProbabilityCellColour(float probability) {
    // 1.25 x 200 / 10 = 25. Example: probability 0.4 gives 10 before ZEnhance.
    const float p = float(std::fabs(probability) * 1.25f * 200.0f / 10.0f);
    return RampColour(double(Colours.ZEnhance * p));
}

float ColouredDotValue(float cell) {
    const float a = std::fabs(cell);
    // Example: cell -3.45 with HorizSteps 200 gives fraction 0.45 and a value of about 9.
    const float fraction = a - std::floor(a);
    return float(double(Grid.HorizSteps) * double(fraction) / 10.0);
}

int ConfidenceDot(float cell) {
    const float a = std::fabs(cell);
    // NaN fails both comparisons and falls to -1.
    if (a >= 2.0f) return 0;
    if (a >= 1.0f) return 1;
    return -1;
}

// --- mode and average curves ---------------------------------------------------------------

GridPieces AverageCurvePieces(const std::vector<i16>& rows, int first, int last) {
    GridPieces out;
    for (int x = first; x <= last; ++x) {
        // The last pass reads x = last + 1 as well.
        const int a = rowAt(rows, x), b = rowAt(rows, x + 1);
        if (a != -9999 && b != -9999) out.lines.push_back({x, a, x + 1, b});
        // An inner row is pushed twice, once as b and again as a on the next pass.
        if (a != -9999) out.points.emplace_back(x, a);
        if (b != -9999) out.points.emplace_back(x + 1, b);
    }
    return out;
}

GridPieces ModeCurvePieces(const std::vector<i16>& rows, int first, int last,
                           const std::function<float(int index, int row)>& cell) {
    GridPieces out;
    for (const CurvePiece& p :
         ModeCurveJoin<double>([&](int x) { return rowAt(rows, x); }, first, last, cell)) {
        // Each piece from ModeCurveJoin is copied to points or lines by its IsPoint test.
        if (p.IsPoint())
            out.points.emplace_back(p.x1, p.row1);
        else
            out.lines.push_back({p.x1, p.row1, p.x2, p.row2});
    }
    return out;
}

// --- error-model scatter -------------------------------------------------------------------

namespace {

// The (estimate, observation) pairs of parameter p that are both present.
std::vector<std::pair<double, double>> ErrorModelPairs(int p) {
    const Table& est = Recon.RefClimateEstimate;
    const Table& obs = Climate.RefClimate;
    const int sites = Ref.RefSiteCount;
    std::vector<std::pair<double, double>> pairs;
    if (p < 0 || p >= est.cols() || p >= obs.cols()) return pairs;
    // Sites run from 1, bounded by the site count and by both tables' rows, so row 0 is never
    // read.
    const int last = std::min<int>({sites, int(est.rows()) - 1, int(obs.rows()) - 1});
    for (int i = 1; i <= last; ++i) {
        const double x = est(i, p), y = obs(i, p);
        if (x != Missing && y != Missing) pairs.emplace_back(x, y);
    }
    return pairs;
}

} // namespace

int ErrorModelPairCount(int p) {
    return static_cast<int>(ErrorModelPairs(p).size());
}

std::optional<double> ScatterCorrelation(int p) {
    const std::vector<std::pair<double, double>> pairs = ErrorModelPairs(p);
    if (pairs.empty()) return std::nullopt;
    const double n = double(float(pairs.size()));
    double sx = 0, sy = 0;
    for (auto [x, y] : pairs) {
        sx += x;
        sy += y;
    }
    const double mx = sx / n, my = sy / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (auto [x, y] : pairs) {
        sxy += (y - my) * (x - mx);
        sxx += (x - mx) * (x - mx);
        syy += (y - my) * (y - my);
    }
    // The result is zero when either sum of squares is zero. Example: pairs (1,2), (2,4), (3,6)
    // give sxy = 4, sxx = 2, syy = 8, d = 4, r = 1.
    const double d = std::pow(syy * sxx, 0.5);
    if (d == 0) return std::nullopt;
    return sxy / d;
}

QString CorrelationCaption(std::optional<double> r) {
    if (!r) return QStringLiteral("Sample too small");
    // Example: 0.123456 x 10000 = 1234.56, which rounds to 1235, giving 0.1235.
    const double rounded = numtext::RoundHalfEven(*r * 10000.0) / 10000.0;
    return QStringLiteral("R = ") + numtext::NumberText(rounded);
}
