/*
 * Builds the calibration chart at twice the node resolution from layer 6 of the grid's calibration
 * matrix. spreadProbability first fills ChartProbability. Each node row and column becomes an even
 * chart row and column, and the odd cells hold averages of neighbouring nodes.
 * FillCalibrationChart then scans the filled chart column by column for mode rows, median rows,
 * the two region levels and a class per cell. The spreading must therefore finish before any of
 * these scans.
 */
#include "calibration/core/calib_chart.h"

#include "calibration/core/calib_stages.h"

#include <cmath>

namespace {

constexpr int LastChartRow = 500;
constexpr int FirstColumn = 50, LastColumn = 450; // chart columns of grid nodes 25..225

float probability(int column, int row) {
    // The absolute value keeps every chart sum and average at zero or above, even where the matrix
    // holds negative values.
    return std::fabs(Grid.CalibMatrix(6, column, row));
}

// The probability with its midpoints on the chart grid.
void spreadProbability(TableF& chart) {
    // Node row r lands on chart row 2r. Node row 250 is handled after this loop because it has no
    // row above it to average with.
    for (int r = 0; r <= 249; ++r) {
        float w = 0;
        for (int c = 0; c < CalibNodes; ++c)
            w = w + probability(c, r);
        for (int n = 25; n <= 225; ++n) {
            const int x = 2 * n, y = 2 * r;
            if (w == 0) {
                // A row without probability anywhere also clears the midpoints on both sides.
                chart(x, y) = chart(x, y + 1) = chart(x + 1, y) = chart(x + 1, y + 1) = 0;
                if (r > 0) chart(x, y - 1) = chart(x + 1, y - 1) = 0;
                continue;
            }
            const float p00 = probability(n, r), p01 = probability(n, r + 1);
            const float p10 = probability(n + 1, r), p11 = probability(n + 1, r + 1);
            chart(x, y) = p00;
            chart(x, y + 1) = (p00 + p01) / 2;
            // Horizontal midpoints need probability in both neighbouring node columns; otherwise
            // they stay zero rather than fading into an empty column.
            if (p00 + p01 != 0 && p10 + p11 != 0) {
                chart(x + 1, y) = (p00 + p10) / 2;
                chart(x + 1, y + 1) = (p00 + p10 + p01 + p11) / 4;
            } else {
                chart(x + 1, y) = chart(x + 1, y + 1) = 0;
            }
        }
    }
    for (int n = 25; n <= 225; ++n) {
        const float a = probability(n, 250), b = probability(n + 1, 250);
        chart(2 * n, LastChartRow) = a;
        // The last chart row has only horizontal midpoints, and each needs both of its nodes to be
        // nonzero.
        chart(2 * n + 1, LastChartRow) = a != 0 && b != 0 ? (a + b) / 2 : 0;
    }
}

} // namespace

bool FillCalibrationChart(int coefficient1, int coefficient2) {
    if (!CalibMatrixReady()) return false;
    CalibrationChartRecord& c = CalibrationChart;
    TableF& p = c.ChartProbability;
    spreadProbability(p);

    // The mode of every chart column, its maximum and total.
    float maxima[LastColumn + 1] = {}, totals[LastColumn + 1] = {};
    for (int x = FirstColumn; x <= LastColumn; ++x) {
        float m = 0, t = 0;
        for (int y = 0; y <= LastChartRow; ++y) {
            c.ChartConfidenceClass(x, y) = 0;
            // The strict comparison keeps the earliest row on ties; for example, values 0, 3, 3
            // give mode row 1.
            if (p(x, y) > m) {
                m = p(x, y);
                c.ChartModeRow[std::size_t(x)] = i16(y);
            }
            t = t + p(x, y);
            // While the running total is still zero the mode is reset to -9999, so an all-zero
            // column ends with -9999.
            if (t == 0) c.ChartModeRow[std::size_t(x)] = -9999;
        }
        maxima[x] = m;
        totals[x] = t;
    }

    // The median row of every chart column.
    for (int x = 0; x <= LastChartRow; ++x) {
        float s = 0;
        for (int y = 0; y <= LastChartRow; ++y)
            s = s + p(x, y);
        i16& average = c.ChartAverageRow[std::size_t(x)];
        if (s == 0) {
            average = -9999;
            continue;
        }
        const float half = s / 2;
        float running = 0;
        for (int y = 0; y <= LastChartRow; ++y) {
            running = running + p(x, y);
            // The median is the first row whose running total passes half the column: values 1, 1,
            // 2 give s 4, half 2 and running totals 1, 2, 4, so row 2.
            if (half < running) {
                average = i16(y);
                break;
            }
        }
    }

    // The two levels and the classes.
    const float coefficients[2] = {float(coefficient1 / 1000.0), float(coefficient2 / 1000.0)};
    // When either coefficient is 1000, every class-0 cell is lifted to class 1 in the loop below.
    const bool full = coefficient1 == 1000 || coefficient2 == 1000;
    for (int x = FirstColumn; x <= LastColumn; ++x) {
        const float m = maxima[x], t = totals[x];
        // Empty columns keep the class 0 set in the first scan and get no region levels.
        if (t == 0) continue;
        const std::array<float, 2> level =
            SearchRegionLevels(m, t, coefficients, LastChartRow, [&](int y) { return p(x, y); });
        c.ChartRegionLevels(x, 0) = level[0];
        c.ChartRegionLevels(x, 1) = level[1];
        const int mode = c.ChartModeRow[std::size_t(x)];
        for (int y = 0; y <= LastChartRow; ++y) {
            // The class counts how many levels the cell exceeds, from 0 to 2. The mode row
            // overrides it with 3 unless the mode is row 0.
            float cls = float((p(x, y) > level[0] ? 1 : 0) + (p(x, y) > level[1] ? 1 : 0));
            if (y > 0 && y == mode) cls = 3;
            if (full && cls == 0) cls = 1;
            c.ChartConfidenceClass(x, y) = cls;
        }
    }
    return true;
}
