#pragma once
// Calibration charts for the chart window's tests: a ridge along the diagonal, or hand-made
// columns, written into CalibrationChart as the calibration window's hand-over leaves it.

#include "data/core/records.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace chart_fixture {

// Column c: the given probabilities of rows 0..500 (normalised to a sum of 1 unless all zero);
// its mode, median and the two region levels of 68.2 % and 95.4 %, and its classes.
inline void SetColumn(int c, const std::vector<double>& weights) {
    auto& ch = CalibrationChart;
    double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (int r = 0; r <= 500; ++r)
        ch.ChartProbability(c, r) = total > 0 ? float(weights[std::size_t(r)] / total) : 0.0f;
    for (int r = 0; r <= 500; ++r)
        ch.ChartConfidenceClass(c, r) = 0;
    if (c > 450 || c < 50) return;
    if (total <= 0) {
        ch.ChartModeRow[std::size_t(c)] = -9999;
        ch.ChartAverageRow[std::size_t(c)] = -9999;
        return;
    }
    int mode = 0;
    float best = 0, running = 0;
    int median = -9999;
    for (int r = 0; r <= 500; ++r) {
        const float p = ch.ChartProbability(c, r);
        if (p > best) best = p, mode = r;
        running += p;
        if (median == -9999 && running > 0.5f) median = r;
    }
    ch.ChartModeRow[std::size_t(c)] = short(mode);
    ch.ChartAverageRow[std::size_t(c)] = short(median);
    std::vector<float> sorted;
    for (int r = 0; r <= 500; ++r)
        sorted.push_back(ch.ChartProbability(c, r));
    std::sort(sorted.rbegin(), sorted.rend());
    for (int k = 0; k < 2; ++k) {
        const double share = k == 0 ? 0.682 : 0.954;
        double sum = 0;
        float level = 0;
        for (float p : sorted) {
            sum += p;
            level = p;
            if (sum >= share) break;
        }
        ch.ChartRegionLevels(c, k) = level * 0.999f;
    }
    for (int r = 0; r <= 500; ++r) {
        const float p = ch.ChartProbability(c, r);
        float cls = float(p > ch.ChartRegionLevels(c, 0)) + float(p > ch.ChartRegionLevels(c, 1));
        if (r == mode && r >= 1) cls = 3;
        ch.ChartConfidenceClass(c, r) = cls;
    }
}

// Every column 50..451 peaks on the diagonal, with a spread of `sigma` rows.
inline void FillDiagonal(double sigma = 30) {
    for (int c = 50; c <= 451; ++c) {
        std::vector<double> w(501);
        for (int r = 0; r <= 500; ++r)
            w[std::size_t(r)] = std::exp(-0.5 * std::pow((r - c) / sigma, 2));
        SetColumn(c, w);
    }
}

} // namespace chart_fixture
