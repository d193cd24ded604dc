/*
 * Computes Pearson coefficients between the reference sites' EOF scores and their climate
 * parameters, and the value range of a parameter. EofClimateCorrelation handles one pair in two
 * passes, first the means and then the centred sums. EofClimateCorrelations does the same for each
 * parameter over all axes at once through CorrelateParameter, which collects the sites holding a
 * value first. Both read Eof.RefScores and Climate.RefClimate at 1-based rows and columns, with
 * SiteCount bounding the rows.
 */
#include "diagram/core/eof_climate.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A table with fewer rows than RefSiteCount limits every loop; the outer max keeps the count at
// zero when a table is empty.
int SiteCount() {
    return std::max(0, std::min<int>({Ref.RefSiteCount, int(Eof.RefScores.rows()) - 1,
                                      int(Climate.RefClimate.rows()) - 1}));
}

bool HasValue(double v) {
    return v != Missing;
}

// Coefficients of every axis 1..axes with parameter p, into row 1..axes of `out` column p.
void CorrelateParameter(int p, int axes, int sites, TableF& out) {
    const Table& x = Eof.RefScores;
    const Table& y = Climate.RefClimate;
    std::vector<int> valid;
    valid.reserve(std::size_t(sites));
    for (int i = 1; i <= sites; ++i)
        if (HasValue(y(i, p))) valid.push_back(i);
    const int n = int(valid.size());
    // With fewer than two valid sites, or no axes, column p keeps the zeros it was created with.
    if (n < 2 || axes < 1) return;
    using Row = Eigen::Array<double, 1, Eigen::Dynamic>;
    Row sumX = Row::Zero(axes);
    double sumY = 0;
    for (int i : valid) {
        // segment(1, axes) takes columns 1..axes and skips column 0, so entry a - 1 of each row
        // sum belongs to axis a.
        sumX += x.row(i).segment(1, axes).array();
        sumY += y(i, p);
    }
    const Row mx = sumX / double(n);
    const double my = sumY / double(n);
    Row sxy = Row::Zero(axes), sxx = Row::Zero(axes);
    double syy = 0;
    for (int i : valid) {
        const double dy = y(i, p) - my;
        const Row dx = x.row(i).segment(1, axes).array() - mx;
        sxy += dy * dx;
        sxx += dx * dx;
        syy += dy * dy;
    }
    for (int a = 1; a <= axes; ++a) {
        // No spread on either side makes d zero, and the coefficient is then 0 instead of a
        // division by zero.
        const double d = std::sqrt(sxx(a - 1) * syy);
        out(a, p) = d == 0 ? 0.0f : float(sxy(a - 1) / d);
    }
}

} // namespace

double EofClimateCorrelation(int axis, int param) {
    const int sites = SiteCount();
    // The indices are checked against the table widths, not against RefTaxonCount or
    // ClimateParamCount.
    if (axis < 1 || axis >= Eof.RefScores.cols() || param < 1 || param >= Climate.RefClimate.cols()) return 0;
    const Table& x = Eof.RefScores;
    const Table& y = Climate.RefClimate;
    double sx = 0, sy = 0;
    int n = 0;
    for (int i = 1; i <= sites; ++i)
        if (HasValue(y(i, param))) {
            sx += x(i, axis);
            sy += y(i, param);
            ++n;
        }
    if (n < 2) return 0;
    const double mx = sx / n, my = sy / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int i = 1; i <= sites; ++i)
        if (HasValue(y(i, param))) {
            const double dx = x(i, axis) - mx, dy = y(i, param) - my;
            sxy += dy * dx;
            sxx += dx * dx;
            syy += dy * dy;
        }
    const double d = std::sqrt(sxx * syy);
    return d == 0 ? 0 : sxy / d;
}

TableF EofClimateCorrelations() {
    const int axes = std::max(0, std::min<int>(Ref.RefTaxonCount, int(Eof.RefScores.cols()) - 1));
    const int params =
        std::max(0, std::min<int>(Climate.ClimateParamCount, int(Climate.RefClimate.cols()) - 1));
    // The table is sized by the counts even when the score or climate tables are narrower; the
    // extra rows and columns stay zero.
    TableF out = TableF::Zero(std::max<int>(0, Ref.RefTaxonCount) + 1,
                              std::max<int>(0, Climate.ClimateParamCount) + 1);
    const int sites = SiteCount();
    for (int p = 1; p <= params; ++p)
        CorrelateParameter(p, axes, sites, out);
    return out;
}

std::optional<std::pair<float, float>> ClimateValueRange(int param) {
    const Table& y = Climate.RefClimate;
    if (param < 1 || param >= y.cols()) return std::nullopt;
    const int sites = std::min<int>(Ref.RefSiteCount, int(y.rows()) - 1);
    std::optional<std::pair<float, float>> range;
    for (int i = 1; i <= sites; ++i) {
        if (!HasValue(y(i, param))) continue;
        const float v = float(y(i, param));
        if (!range)
            range = std::pair{v, v};
        else
            range = std::pair{std::min(range->first, v), std::max(range->second, v)};
    }
    return range;
}

QString CorrelationText(double r) {
    // Example: r = 0.125 becomes 12.5, rounds to the even 12, and shows as 0.12.
    return numtext::NumberText(numtext::RoundHalfEven(r * 100) / 100);
}
