#include "display/core/envelope.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.1415926535898;

// A uniform number in [0, 1) at single precision, as the directions are drawn.
float uniform(RandomSource& source) {
    const float r = float(source.Next());
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

// A standard normal number from two uniform ones (Box-Muller; 1 - r keeps the log finite).
double normal(RandomSource& source) {
    const double r1 = 1.0 - double(uniform(source));
    const double r2 = uniform(source);
    return std::sqrt(-2.0 * std::log(r1)) * std::cos(2.0 * Pi * r2);
}

// The selected score columns 1..axisCount of a score table, one row per site or sample, packed
// so that the projections run over contiguous memory.
std::vector<double> packScores(const Table& scores, int rows, int axisCount) {
    std::vector<double> packed(std::size_t(rows) * axisCount, 0.0);
    for (int j = 1; j <= rows && j < scores.rows(); ++j)
        for (int k = 1; k <= axisCount; ++k) {
            const int eof = k < int(View.SelectedAxes.size()) ? View.SelectedAxes[k] : 0;
            if (eof >= 1 && eof < scores.cols()) packed[std::size_t(j - 1) * axisCount + (k - 1)] = scores(j, eof);
        }
    return packed;
}

} // namespace

void DrawEnvelopeDirections(RandomSource& source, bool moreAxes, int axisCount,
                            const std::function<void(int)>& accepted) {
    const int components = std::max<int>(Ref.RefTaxonCount, 3);
    Envelope.EnvelopeDirectionCount = EnvelopeDirectionTotal;
    Envelope.EnvelopeDirections = Table::Zero(components + 1, EnvelopeDirectionTotal + 1);
    Table& d = Envelope.EnvelopeDirections;
    axisCount = std::clamp(axisCount, 0, components);

    if (!moreAxes) {
        for (int i = 1; i <= EnvelopeDirectionTotal; ++i) {
            const double z = 2.0 * uniform(source) - 1.0;
            const double phi = 2.0 * (double(uniform(source)) * Pi);
            // z = -1 gives 0 / 0 under the root's limit: the direction points straight down.
            const double lambda = z <= -1.0 ? -Pi / 2 : std::atan(z / std::sqrt(1.0 - z * z));
            d(1, i) = std::cos(phi) * std::cos(lambda);
            d(2, i) = std::sin(phi) * std::cos(lambda);
            d(3, i) = std::sin(lambda);
            if (accepted) accepted(i);
        }
        return;
    }

    int i = 1;
    while (i <= EnvelopeDirectionTotal) {
        float s = 0;
        if (axisCount <= CubeRejectionMaxAxes) {
            for (int k = 1; k <= axisCount; ++k) {
                d(k, i) = 2.0 * uniform(source) - 1.0;
                s = float(s + d(k, i) * d(k, i));
            }
            if (!(s > 0.01f && s <= 1.0f)) continue; // dropped: the next candidate takes its place
        } else {
            for (int k = 1; k <= axisCount; ++k) {
                d(k, i) = normal(source);
                s = float(s + d(k, i) * d(k, i));
            }
            if (!(s > 0.0f)) continue;
        }
        const float length = std::sqrt(s);
        for (int k = 1; k <= axisCount; ++k) d(k, i) /= length;
        if (accepted) accepted(i);
        ++i;
    }
}

void MarkEnvelope(int axisCount, float tolerance, const std::function<void(int)>& progress) {
    const int sites = Ref.RefSiteCount, samples = Fossil.FossilSampleCount;
    Envelope.SiteOnEnvelope.assign(std::size_t(sites) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(samples) + 1, false);
    const Table& d = Envelope.EnvelopeDirections;
    axisCount = std::clamp<int>(axisCount, 0, int(d.rows()) - 1);
    if (sites < 1 || axisCount < 1) return;

    const std::vector<double> ref = packScores(Eof.RefScores, sites, axisCount);
    const std::vector<double> fossil = packScores(Eof.FossilScores, samples, axisCount);
    std::vector<double> dir(static_cast<std::size_t>(axisCount));

    for (int i = 1; i <= Envelope.EnvelopeDirectionCount && i < d.cols(); ++i) {
        if (progress) progress(i);
        for (int k = 1; k <= axisCount; ++k) dir[k - 1] = d(k, i);
        auto project = [&](const double* row) {
            double q = 0; // summed from the first axis upward
            for (int k = 0; k < axisCount; ++k) q += dir[k] * row[k];
            return q;
        };
        double maximum = -99999999, minimum = 99999999;
        int maxSite = 0, minSite = 0;
        for (int j = 1; j <= sites; ++j) {
            const double q = project(&ref[std::size_t(j - 1) * axisCount]);
            if (q > maximum) maximum = q, maxSite = j;
            if (q < minimum) minimum = q, minSite = j;
        }
        Envelope.SiteOnEnvelope[maxSite] = true;
        Envelope.SiteOnEnvelope[minSite] = true;
        const double upper = maximum + tolerance, lower = minimum - tolerance;
        for (int s = 1; s <= samples; ++s) {
            if (Envelope.FossilOutsideEnvelope[s]) continue;
            const double p = project(&fossil[std::size_t(s - 1) * axisCount]);
            if (!(lower <= p && p <= upper)) Envelope.FossilOutsideEnvelope[s] = true;
        }
    }
}
