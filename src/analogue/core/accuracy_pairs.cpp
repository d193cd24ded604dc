/*
 * Copies one column of the accuracy scatter into calibration pair file 1, clamped to what both
 * tables hold.
 */
#include "analogue/core/accuracy_pairs.h"

#include <algorithm>

int AccuracyColumnOfParameter(int p) {
    return p + 5;
}

void TakeAccuracyPairs(const AccuracyScatter& accuracy, CalibrationGrid& grid) {
    const int c = accuracy.ScatterColumn;
    const auto& x = accuracy.ScatterPointX;
    const auto& y = accuracy.ScatterPointY;
    if (c < 0 || c >= x.cols() || c >= y.cols()) return;
    const int rows =
        std::min({int(accuracy.ScatterPairCount), int(x.rows()) - 1, int(y.rows()) - 1, CalibPairRows});
    // Rows start at 1; row 0 of the tables is never read.
    for (int i = 1; i <= rows; ++i) {
        grid.CalibPairs(1, i, 1) = x(i, c);
        grid.CalibPairs(1, i, 2) = y(i, c);
    }
}
