#pragma once
// The stages of the probability calibration: each writes one layer of Grid.CalibMatrix from the
// layers before it, on the fixed grid of nodes 0..250 (node n stands for the value
// Grid.GridOrigin + n x Grid.StepWidth). The settings that the calibration window's controls hold
// are passed in; everything else is read from and written to the program-wide records.
//
// Layers: 0 binned pairs, 1 error model, 2 discrete model, 3 smoothing kernel, 4 smoothed model,
// 5 row-normalised, 6 probability (column-normalised, median cell negated), 7 region classes.

#include "chart/core/curve_pieces.h"
#include "data/core/records.h"

#include <array>
#include <cmath>
#include <functional>

// Nodes of one grid axis and layers of the calibration matrix the stages need.
constexpr int CalibNodes = 251;
constexpr int CalibLayers = 9;

// Told the grid column (0..250) a stage has just started; the window moves its progress bar.
using CalibProgress = std::function<void(int column)>;

// True when Grid.CalibMatrix holds every layer and node the stages touch. Every stage below
// checks it and returns false, changing nothing, when it does not.
bool CalibMatrixReady();

// --- Error models ---

// Layer 1: for every column x the normal density of the row value around
// FitSlope[1] x v(x) + FitIntercept[1] with spread FitResidualSD[1], per data unit. A spread that
// is not a positive number leaves no density to take: layer 1 is then all zero and the result
// false.
bool BuildErrorModel(const CalibProgress& progress = {});

// The generated model: the line y = x with a spread of spreadPercent % of Grid.CalibRangeWidth
// written into index 1 of the fit, then layer 1 as BuildErrorModel.
bool GenerateErrorModel(int spreadPercent, const CalibProgress& progress = {});

// Layer 0: the pairs of pair file 0 in rows 1..pairRows counted on their nearest node (halves to
// the even node); pairs off the grid and missing values are dropped. Refused (false, layer 0
// all zero) while the grid has no step width.
bool BinCalibrationData(int pairRows);

// Layer c := layer b times layer a as matrices: c(x, y) = sum over k of b(x, k) x a(k, y),
// summed in single precision in ascending k. The three layers must differ.
bool MultiplyLayers(int a, int b, int c, const CalibProgress& progress = {});

// Layer 0 from the pairs of pair file 0, then layer 2 := layer 0 with the error model (layer 1).
// Returns false when the pairs could not be binned; layer 2 is then all zero.
bool BuildDiscreteModel(int pairRows, const CalibProgress& progress = {});

// --- Smoothing and normalisation ---

// Layer 3: the triangular kernel of half-width smoothingLevel nodes, 0.5 on the diagonal; then
// layer 4 := layer 3 with layer 2. smoothingLevel is the smoothing slider's value (1..20).
bool SmoothDiscreteModel(int smoothingLevel, const CalibProgress& progress = {});

// The matrix weight of one pair at the range minimum: the row sum it gives in layer 4 at the peak
// of its error model, and the column sum it gives in layer 2.
struct CalibSampleWeights {
    double row = 0;
    double column = 0;
};

// The weights from layers 3 and 1, then layer 5: every row of layer 4 scaled to a sum of 1 when
// the sum reaches rowThreshold x 1.05 pairs' weight, else emptied; with skip, a copy of layer 4.
// Returns the weights (needed again by NormalizeColumns); zero weights when the matrix is not
// ready.
CalibSampleWeights NormalizeRows(int rowThreshold, bool skip, const CalibProgress& progress = {});

// Layer 6: every column of layer 5 scaled to a sum of 1 when layer 4's column reaches
// columnThreshold x 1.05 pairs' weight, else emptied; then the median row of every column into
// Grid.CalibAverageRow (0 for an empty column) and the median cell above row 0 negated.
bool NormalizeColumns(int columnThreshold, const CalibSampleWeights& weights,
                      const CalibProgress& progress = {});

// --- Confidence regions ---

// The ten-step search of one column's two confidence levels: step k moves each level by
// maximum / 2^k, up while the mass strictly above it is still more than its share of the total
// (a coefficient of 0..1), down otherwise. `value(row)` gives the column's cells 0..last; the
// sums run in single precision in row order, as the calibration grid and the chart both expect.
template <class Value>
std::array<float, 2> SearchRegionLevels(float maximum, float total, const float (&coefficients)[2], int last,
                                        const Value& value) {
    std::array<float, 2> level{0, 0};
    int direction[2] = {1, 1};
    for (int k = 1; k <= 10; ++k) {
        const float step = float(maximum / std::pow(2.0, k));
        for (int c = 0; c < 2; ++c)
            level[std::size_t(c)] = level[std::size_t(c)] + float(direction[c]) * step;
        for (int c = 0; c < 2; ++c) {
            float inside = 0;
            for (int row = 0; row <= last; ++row) {
                const float p = value(row);
                if (p > level[std::size_t(c)]) inside = inside + p;
            }
            direction[c] = coefficients[c] < inside / total ? 1 : -1;
        }
    }
    return level;
}

// Layer 7, Grid.CalibModeRow, Grid.CalibAverageRow and Grid.CalibRegionLevels from layer 6 and
// the two coefficients in tenths of a percent (the sliders' values, 0..1000). Classes: 0 outside
// both regions, 1 inside one, 2 inside both, 3 the mode cell (above row 0), negated at the median
// cell.
bool ComputeConfidenceRegions(int coefficient1, int coefficient2, const CalibProgress& progress = {});

// The pieces of the mode curve (from Grid.CalibModeRow, joining a jump of two rows or more only
// where the higher column rises without a dip) and of the average curve (Grid.CalibAverageRow,
// every valid neighbour joined), over the columns 25..225 and their right-hand neighbours.
std::vector<CurvePiece> ModeCurvePieces();
std::vector<CurvePiece> AverageCurvePieces();
