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

// The selected score columns 1..axisCount of a score table, one row per site or sample, packed
// so that the projections run over contiguous memory.
std::vector<double> packScores(const Table& scores, int rows, int axisCount) {
    std::vector<double> packed(std::size_t(rows) * axisCount, 0.0);
    for (int j = 1; j <= rows && j < scores.rows(); ++j)
        for (int k = 1; k <= axisCount; ++k) {
            const int eof = k < int(View.SelectedAxes.size()) ? View.SelectedAxes[k] : 0;
            if (eof >= 1 && eof < scores.cols())
                packed[std::size_t(j - 1) * axisCount + (k - 1)] = scores(j, eof);
        }
    return packed;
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
    axisCount = std::clamp<int>(axisCount, 0, int(d.rows()) - 1);
    std::vector<int> axes;
    for (int k = 1; k <= axisCount; ++k)
        axes.push_back(k < int(View.SelectedAxes.size()) ? View.SelectedAxes[std::size_t(k)] : 0);
    Envelope.Axes = std::move(axes);
    if (sites < 1 || axisCount < 1) return;
    const int directions = std::min<int>(Envelope.EnvelopeDirectionCount, int(d.cols()) - 1);

    const std::vector<double> ref = packScores(Eof.RefScores, sites, axisCount);
    const std::vector<double> fossil = packScores(Eof.FossilScores, std::max(samples, 0), axisCount);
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

bool EnvelopeInForce() {
    return Envelope.Axes && *Envelope.Axes == EOFAxesInUse();
}

bool SiteOnEnvelope(int site) {
    const std::vector<bool>& v = Envelope.SiteOnEnvelope;
    return EnvelopeInForce() && site >= 0 && site < int(v.size()) && v[std::size_t(site)];
}

bool SampleOutsideEnvelope(int sample) {
    const std::vector<bool>& v = Envelope.FossilOutsideEnvelope;
    return EnvelopeInForce() && sample >= 0 && sample < int(v.size()) && v[std::size_t(sample)];
}
