#include "display/core/envelope.h"

#include "analogue/core/analogue_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.1415926535898;

// A standard normal number from two uniform ones (Box-Muller; 1 - r keeps the log finite).
double normal(const UniformDraw& next) {
    const double r1 = 1.0 - double(next());
    const double r2 = next();
    return std::sqrt(-2.0 * std::log(r1)) * std::cos(2.0 * Pi * r2);
}

// The recorded scores (row, entry 1..n), one row per site or sample, packed so that the
// projections run over contiguous memory.
std::vector<double> packScores(const Table& recorded) {
    const int rows = int(recorded.rows()) - 1, axisCount = int(recorded.cols()) - 1;
    std::vector<double> packed(std::size_t(std::max(rows, 0)) * std::size_t(std::max(axisCount, 0)), 0.0);
    for (int j = 1; j <= rows; ++j)
        for (int k = 1; k <= axisCount; ++k)
            packed[std::size_t(j - 1) * axisCount + (k - 1)] = recorded(j, k);
    return packed;
}

// The score of row j on EOF `eof` as the projections read it: 0 outside the table.
double scoreAt(const Table& scores, int j, int eof) {
    return j >= 0 && j < scores.rows() && eof >= 1 && eof < scores.cols() ? scores(j, eof) : 0.0;
}

// The scores of rows 1..rows on the EOFs `axes`, (row, entry 1..n); row and column 0 are 0.
Table axisScores(const Table& scores, int rows, const std::vector<int>& axes) {
    rows = std::max(rows, 0);
    Table t = Table::Zero(rows + 1, Eigen::Index(axes.size()) + 1);
    for (int j = 1; j <= rows; ++j)
        for (std::size_t k = 0; k < axes.size(); ++k)
            t(j, Eigen::Index(k) + 1) = scoreAt(scores, j, axes[k]);
    return t;
}

// Whether `recorded` holds the scores `axisScores` would take now, value for value (a missing
// value equals a missing value).
bool sameScores(const Table& recorded, const Table& scores, int rows, const std::vector<int>& axes) {
    rows = std::max(rows, 0);
    if (recorded.rows() != rows + 1 || recorded.cols() != Eigen::Index(axes.size()) + 1) return false;
    auto same = [](double was, double now) { return was == now || (std::isnan(was) && std::isnan(now)); };
    // Every drawing of the marks asks this once: while every row and EOF lies inside the scores,
    // as it does but for a stale record, the rows are read straight, without a bounds test a value.
    const bool inside = rows < scores.rows() && std::all_of(axes.begin(), axes.end(), [&scores](int eof) {
                            return eof >= 1 && eof < scores.cols();
                        });
    if (inside) {
        const std::size_t n = axes.size();
        for (int j = 1; j <= rows; ++j) {
            const double* was = recorded.row(j).data() + 1;
            const double* now = scores.row(j).data();
            for (std::size_t k = 0; k < n; ++k)
                if (!same(was[k], now[axes[k]])) return false;
        }
        return true;
    }
    for (int j = 1; j <= rows; ++j)
        for (std::size_t k = 0; k < axes.size(); ++k)
            if (!same(recorded(j, Eigen::Index(k) + 1), scoreAt(scores, j, axes[k]))) return false;
    return true;
}

// Directions are taken a block at a time, so that each site's scores are read once per block
// rather than once per direction; within a block the projections of one site are independent
// and run side by side.
constexpr int Block = 8;

// The projections of one row of scores on the directions of a block (components interleaved:
// component k of direction b at k * Block + b). Each sum runs from the first axis upward, as
// the tie and bound tests depend on the exact value. Axes > 0 fixes the count at compile time.
template <int Axes>
inline void project(const double* directions, const double* row, int axisCount, double* q) {
    const int count = Axes > 0 ? Axes : axisCount;
    for (int b = 0; b < Block; ++b)
        q[b] = 0;
    for (int k = 0; k < count; ++k) {
        const double score = row[k];
        const double* component = directions + k * Block;
        for (int b = 0; b < Block; ++b)
            q[b] += component[b] * score;
    }
}

// Marks the sites and samples for the directions first .. first + n - 1, held in `block`.
template <int Axes>
void markBlock(const double* block, int n, int axisCount, float tolerance, const std::vector<double>& ref,
               int sites, const std::vector<double>& fossil, int samples, std::vector<char>& outside) {
    double maximum[Block], minimum[Block], q[Block];
    std::int64_t maxSite[Block], minSite[Block];
    for (int b = 0; b < Block; ++b) {
        maximum[b] = -99999999;
        minimum[b] = 99999999;
        maxSite[b] = minSite[b] = 0;
    }
    for (int j = 1; j <= sites; ++j) {
        project<Axes>(block, &ref[std::size_t(j - 1) * axisCount], axisCount, q);
        // Strictly greater or smaller: the first site in index order keeps a tie.
        for (int b = 0; b < Block; ++b) {
            const bool above = q[b] > maximum[b], below = q[b] < minimum[b];
            maximum[b] = above ? q[b] : maximum[b];
            maxSite[b] = above ? j : maxSite[b];
            minimum[b] = below ? q[b] : minimum[b];
            minSite[b] = below ? j : minSite[b];
        }
    }
    double upper[Block], lower[Block];
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    for (int b = 0; b < Block; ++b) {
        if (b < n) {
            Envelope.SiteOnEnvelope[std::size_t(maxSite[b])] = true;
            Envelope.SiteOnEnvelope[std::size_t(minSite[b])] = true;
            upper[b] = maximum[b] + double(tolerance);
            lower[b] = minimum[b] - double(tolerance);
        } else {
            // Unused places of the last block never mark anything.
            upper[b] = Infinity;
            lower[b] = -Infinity;
        }
    }
    for (int s = 1; s <= samples; ++s) {
        if (outside[s]) continue; // once outside, outside for the rest of the computation
        project<Axes>(block, &fossil[std::size_t(s - 1) * axisCount], axisCount, q);
        bool out = false;
        for (int b = 0; b < Block; ++b)
            out |= !(lower[b] <= q[b] && q[b] <= upper[b]);
        outside[s] = out;
    }
}

} // namespace

float UniformFloat(RandomSource& source) {
    // 24 bits fill a single-precision mantissa exactly, so the value stays below 1.
    const auto bits = static_cast<std::uint32_t>(source.Next() * 16777216.0);
    return std::ldexp(float(bits), -24);
}

void DrawEnvelopeDirections(RandomSource& source, bool moreAxes, int axisCount,
                            const std::function<void(int)>& accepted) {
    DrawEnvelopeDirections([&source] { return UniformFloat(source); }, moreAxes, axisCount, accepted);
}

void DrawEnvelopeDirections(const UniformDraw& next, bool moreAxes, int axisCount,
                            const std::function<void(int)>& accepted) {
    const int components = std::max<int>(Ref.RefTaxonCount, 3);
    Envelope.EnvelopeDirectionCount = EnvelopeDirectionTotal;
    Envelope.EnvelopeDirections = Table::Zero(components + 1, EnvelopeDirectionTotal + 1);
    Table& d = Envelope.EnvelopeDirections;
    axisCount = std::clamp(axisCount, 0, components);

    if (!moreAxes) {
        for (int i = 1; i <= EnvelopeDirectionTotal; ++i) {
            const double z = 2.0 * next() - 1.0;
            const double phi = 2.0 * (double(next()) * Pi);
            if (z <= -1.0) {
                // 1 - z² = 0: the formula's limit, straight down.
                d(1, i) = 0;
                d(2, i) = 0;
                d(3, i) = -1;
            } else {
                const double lambda = std::atan(z / std::sqrt(1.0 - z * z));
                d(1, i) = std::cos(phi) * std::cos(lambda);
                d(2, i) = std::sin(phi) * std::cos(lambda);
                d(3, i) = std::sin(lambda);
            }
            if (accepted) accepted(i);
        }
        return;
    }

    int i = 1;
    while (i <= EnvelopeDirectionTotal) {
        float s = 0;
        if (axisCount <= CubeRejectionMaxAxes) {
            for (int k = 1; k <= axisCount; ++k) {
                d(k, i) = 2.0 * next() - 1.0;
                s = float(s + d(k, i) * d(k, i));
            }
            if (!(s > 0.01f && s <= 1.0f)) continue; // dropped: the next candidate takes its place
        } else {
            for (int k = 1; k <= axisCount; ++k) {
                d(k, i) = normal(next);
                s = float(s + d(k, i) * d(k, i));
            }
            if (!(s > 0.0f)) continue;
        }
        const float length = std::sqrt(s);
        for (int k = 1; k <= axisCount; ++k)
            d(k, i) /= length;
        if (accepted) accepted(i);
        ++i;
    }
}

void MarkEnvelope(int axisCount, float tolerance, const std::function<void(int)>& progress) {
    const int sites = Ref.RefSiteCount, samples = Fossil.FossilSampleCount;
    Envelope.SiteOnEnvelope.assign(std::size_t(std::max(sites, 0)) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(std::max(samples, 0)) + 1, false);
    const Table& d = Envelope.EnvelopeDirections;
    const int directions = std::min<int>(Envelope.EnvelopeDirectionCount, int(d.cols()) - 1);
    // Without a direction (none drawn yet) no sample is tested: no marks, and none in force.
    if (d.rows() < 2 || directions < 1) {
        Envelope.Inputs.reset();
        return;
    }
    axisCount = std::clamp<int>(axisCount, 0, int(d.rows()) - 1);
    Envelope.Inputs = EnvelopeInputsInUse(axisCount, tolerance);
    if (sites < 1 || axisCount < 1) return;

    // The marks are computed from the scores they record, so the record is what they came from.
    const std::vector<double> ref = packScores(Envelope.Inputs->RefScores);
    const std::vector<double> fossil = packScores(Envelope.Inputs->FossilScores);
    std::vector<char> outside(std::size_t(std::max(samples, 0)) + 1, 0);
    std::vector<double> block(std::size_t(axisCount) * Block);

    for (int first = 1; first <= directions; first += Block) {
        const int n = std::min(Block, directions - first + 1);
        for (int b = 0; b < n; ++b)
            if (progress) progress(first + b);
        // Unused places of the last block hold a zero direction.
        for (int k = 0; k < axisCount; ++k)
            for (int b = 0; b < Block; ++b)
                block[std::size_t(k) * Block + b] = b < n ? d(k + 1, first + b) : 0.0;

        switch (axisCount) {
        case 2:
            markBlock<2>(block.data(), n, axisCount, tolerance, ref, sites, fossil, samples, outside);
            break;
        case 3:
            markBlock<3>(block.data(), n, axisCount, tolerance, ref, sites, fossil, samples, outside);
            break;
        default:
            markBlock<0>(block.data(), n, axisCount, tolerance, ref, sites, fossil, samples, outside);
            break;
        }
    }
    for (int s = 1; s <= samples; ++s)
        Envelope.FossilOutsideEnvelope[s] = outside[s] != 0;
}

EnvelopeInputs EnvelopeInputsInUse(int axisCount, float tolerance) {
    EnvelopeInputs in;
    for (int k = 1; k <= axisCount; ++k)
        in.Axes.push_back(k < int(View.SelectedAxes.size()) ? View.SelectedAxes[std::size_t(k)] : 0);
    in.Tolerance = tolerance;
    in.RefScores = axisScores(Eof.RefScores, Ref.RefSiteCount, in.Axes);
    in.FossilScores = axisScores(Eof.FossilScores, Fossil.FossilSampleCount, in.Axes);
    return in;
}

bool EnvelopeInForce() {
    if (!Envelope.Inputs) return false;
    const EnvelopeInputs& in = *Envelope.Inputs;
    // The cheap comparisons first; the scores only when all else matches.
    return in.Tolerance == Envelope.EnvelopeTolerance && in.Axes == EOFAxesInUse() &&
           sameScores(in.RefScores, Eof.RefScores, Ref.RefSiteCount, in.Axes) &&
           sameScores(in.FossilScores, Eof.FossilScores, Fossil.FossilSampleCount, in.Axes);
}

bool SiteOnEnvelope(int site) {
    return EnvelopeMarksInForce().SiteOnEnvelope(site);
}

bool SampleOutsideEnvelope(int sample) {
    return EnvelopeMarksInForce().SampleOutside(sample);
}

bool EnvelopeMarksInForce::SiteOnEnvelope(int site) const {
    const std::vector<bool>& v = Envelope.SiteOnEnvelope;
    return inForce_ && site >= 0 && site < int(v.size()) && v[std::size_t(site)];
}

bool EnvelopeMarksInForce::SampleOutside(int sample) const {
    const std::vector<bool>& v = Envelope.FossilOutsideEnvelope;
    return inForce_ && sample >= 0 && sample < int(v.size()) && v[std::size_t(sample)];
}
