#include "eof/core/pretreatment.h"

#include <cmath>

double LogEnhance(double x) {
    // Negative values have no logarithm; the data sets hold none, and 0 keeps a stray one from
    // turning the whole analysis into NaN.
    if (!(x > 0)) return 0;
    const double y = std::log10(100 * x) / 2;
    return y < 0 ? 0 : y;
}

double EnhanceValue(double x, Enhancement how) {
    switch (how) {
    case Enhancement::None:
        return x;
    case Enhancement::SquareRoot:
        return x > 0 ? std::sqrt(x) : 0;
    case Enhancement::Log:
        return LogEnhance(x);
    }
    return x;
}

void BuildProportions(const Table& data, int rows, int columns, bool convert, Table& out) {
    out = Table::Zero(data.rows(), data.cols());
    for (int i = 1; i <= rows; ++i) {
        if (!convert) {
            for (int j = 1; j <= columns; ++j)
                out(i, j) = data(i, j);
            continue;
        }
        double total = 0;
        for (int j = 1; j <= columns; ++j)
            total += data(i, j);
        out(i, 0) = total;
        // An empty site keeps proportions of 0 rather than 0/0.
        if (total == 0) continue;
        for (int j = 1; j <= columns; ++j)
            out(i, j) = data(i, j) / total;
    }
}

namespace {

// Proportions of `data` into `proportions`, then, with enhancement, the enhanced proportions
// back into `data`. Without enhancement `data` keeps the values as read.
void Pretreat(Table& data, Table& proportions, int rows, int columns, const PretreatmentSettings& s) {
    BuildProportions(data, rows, columns, s.convertToProportions, proportions);
    if (proportions.rows() != rows + 1 || proportions.cols() != columns + 1)
        proportions.conservativeResizeLike(Table::Zero(rows + 1, columns + 1));
    if (!s.enhance) return;
    const Enhancement how = s.enhancement();
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j)
            data(i, j) = EnhanceValue(proportions(i, j), how);
}

} // namespace

void PretreatReference(const PretreatmentSettings& s) {
    Pretreat(Ref.RefData, Ref.RefProportions, Ref.RefSiteCount, Ref.RefTaxonCount, s);
    Pca.MinorTaxaEnhanced = s.enhance;
}

void PretreatFossil(const PretreatmentSettings& s) {
    // The projection compares fossil values with the reference EOF input, so the fossil set goes
    // through exactly the reference steps: not enhanced, both sets stay as read.
    Pretreat(Fossil.FossilData, Fossil.FossilProportions, Fossil.FossilSampleCount, Fossil.FossilTaxonCount,
             s);
}
