/*
 * Fits a least-squares line to the first valid pairs of a pair file in Grid.CalibPairs and stores
 * its slope, intercept and correlation under the file's index. It then computes the residual
 * spread of pair file 1 about the line stored at index 1, and turns these results into caption
 * text. The fit and the spread both select pairs through takePairs, so the same pairCount gives
 * both the same pairs. ResidualSpread reads index 1 of the fit, which FitPairFile or
 * GenerateErrorModel must have written first. All sums run in single precision.
 */
#include "calibration/core/calib_regression.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Pair {
    float x, y;
};

// The first pairCount valid pairs of the file, rows 1..CalibPairRows.
std::vector<Pair> takePairs(int file, int pairCount) {
    // Rows are scanned in order until pairCount pairs are collected or row CalibPairRows is
    // passed. A row with either value equal to Missing is skipped and not counted: with pairCount
    // 3 and row 2 missing, rows 1, 3 and 4 are taken. An out-of-range file or a pairCount below 1
    // yields an empty list.
    std::vector<Pair> pairs;
    if (file < 0 || file > 1 || pairCount < 1) return pairs;
    for (int r = 1; r <= CalibPairRows && int(pairs.size()) < pairCount; ++r) {
        const float x = Grid.CalibPairs(file, r, 1);
        const float y = Grid.CalibPairs(file, r, 2);
        if (x == float(Missing) || y == float(Missing)) continue;
        pairs.push_back({x, y});
    }
    return pairs;
}

} // namespace

int ValidPairCount(int file) {
    if (file < 0 || file > 1) return 0;
    // Clamped to the rows the table holds, so a Rows count above CalibPairRows never reads past
    // it.
    const int rows = std::min(CalibFields.PairFiles[std::size_t(file)].Rows, CalibPairRows);
    int n = 0;
    for (int r = 1; r <= rows; ++r)
        if (Grid.CalibPairs(file, r, 1) != float(Missing) && Grid.CalibPairs(file, r, 2) != float(Missing))
            ++n;
    return n;
}

int FitPairFile(int file, int pairCount) {
    const std::vector<Pair> pairs = takePairs(file, pairCount);
    const int n = int(pairs.size());
    if (n == 0) return 0;
    float sumX = 0, sumY = 0;
    for (const Pair& p : pairs) {
        sumX = sumX + p.x;
        sumY = sumY + p.y;
    }
    const float meanX = sumX / float(n);
    const float meanY = sumY / float(n);
    float sxy = 0, sxx = 0, syy = 0;
    for (const Pair& p : pairs) {
        sxy = sxy + (p.y - meanY) * (p.x - meanX);
        sxx = sxx + (p.x - meanX) * (p.x - meanX);
        syy = syy + (p.y - meanY) * (p.y - meanY);
    }
    // With every X equal there is no slope to form; the earlier fit values stay, and the count is
    // still returned.
    if (sxx == 0) return n;
    const std::size_t i = std::size_t(file);
    Grid.FitSlope[i] = sxy / sxx;
    Grid.FitIntercept[i] = meanY - Grid.FitSlope[i] * meanX;
    const float t = std::sqrt(sxx * syy);
    if (t != 0) Grid.FitCorrelation[i] = sxy / t;
    return n;
}

bool PairFileFits(int file, int pairCount) {
    const std::vector<Pair> pairs = takePairs(file, pairCount);
    if (pairs.size() < 2) return false;
    float sumX = 0;
    for (const Pair& p : pairs)
        sumX = sumX + p.x;
    const float meanX = sumX / float(pairs.size());
    float sxx = 0;
    for (const Pair& p : pairs)
        sxx = sxx + (p.x - meanX) * (p.x - meanX);
    return sxx != 0;
}

int ResidualSpread(int pairCount) {
    const std::vector<Pair> pairs = takePairs(1, pairCount);
    const int m = int(pairs.size());
    if (m == 0) return 0;
    const float a = Grid.FitSlope[1], b = Grid.FitIntercept[1];
    float s = 0;
    for (const Pair& p : pairs) {
        const float r = p.y - (a * p.x + b);
        s = s + r * r;
    }
    // Population form: the sum of squared residuals is divided by m, not m - 1.
    Grid.FitResidualSD[1] = std::sqrt(s / float(m));
    return m;
}

float RoundToDecimals(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return float(numtext::RoundHalfEven(double(value) * scale) / scale);
}

QString FittingLineText() {
    const float b = Grid.FitIntercept[1];
    return QStringLiteral("y = ") + numtext::NumberText(RoundToDecimals(Grid.FitSlope[1], 3)) +
           QStringLiteral(" x + ") + numtext::NumberText(RoundToDecimals(b, b < 100 ? 3 : 2));
}

QString ResidualSpreadText() {
    const float sd = Grid.FitResidualSD[1];
    const int decimals = sd < 10 ? 5 : sd < 100 ? 4 : sd < 1000 ? 3 : sd < 10000 ? 2 : 1;
    return numtext::NumberText(RoundToDecimals(sd, decimals));
}

QString CorrelationText(int file) {
    return numtext::NumberText(RoundToDecimals(Grid.FitCorrelation[std::size_t(file == 0 ? 0 : 1)], 4));
}
