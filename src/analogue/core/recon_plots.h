#pragma once
// What the pictures of the reconstruction window draw, worked out without any picture: sample
// positions on the depth axis, the running mean, which samples are joined or drawn as single
// points, the class colours of the matrix pictures, the mode and average curves, and the
// correlation of the error-model scatter.

#include "data/core/records.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// --- depth axis ----------------------------------------------------------------------------

// Position of a depth d between the first depth d1 (at 10) and the last dN (at 10 x n). The
// caller makes sure that d1 and dN differ.
float DepthPosition(double d, double d1, double dN, int n);

// True when the samples are placed by their number (sample k at 10 x k): with even spacing, and
// also when the first and the last depth are equal, where the depth formula has no value.
bool SamplesByNumber();

// The depth of sample k: its label read as a number.
double SampleDepth(int k);

// The labels of samples 0..N read as numbers.
const std::vector<double>& SampleDepths();

// Position of sample s on the depth axis.
float SamplePosition(int s);

// Positions of samples 1..N (entry 0 is 0).
std::vector<float> SamplePositions();

// --- running mean --------------------------------------------------------------------------

// Fills Smoothed.SmoothedDepth and Smoothed.SmoothedValue (0..N, all zero) for smoothing width w
// and parameter p: entry k = 1..N - w + 1 holds the mean depth (or sample number) and the mean
// reconstructed value of samples k..k+w-1, the value -9999 when the window holds an empty sample
// or a missing value. With w < 2 both stay zero. `positions` (0..N) receives the position of
// every running-mean point.
void ComputeRunningMean(int w, int p, std::vector<float>* positions = nullptr);

// --- which samples are joined --------------------------------------------------------------

struct CurvePieces {
    std::vector<std::pair<int, int>> lines; // from index, to index
    std::vector<int> points;                // single points
    bool operator==(const CurvePieces&) const = default;
};

// The raw curve over valid(1..n): a line between neighbours that are both valid; a valid value
// whose neighbours are both invalid or absent (the first and last sample included) is a point.
CurvePieces RawCurvePieces(const std::vector<bool>& valid);

// The running mean over valid(1..n): a line between neighbours that are both valid, a point at
// each end of a run, and a run of one point drawn as a point.
CurvePieces RunningMeanPieces(const std::vector<bool>& valid);

// --- matrix pictures -----------------------------------------------------------------------

// Number of vertical levels of the histogram picture for its outer size: the whole part of
// horizSteps x height / width; 0 for a picture without width.
i16 VertStepsFor(double width, double height, int horizSteps);

// The colour-ramp colour of a value (each channel rounded half to even), also left in
// Colours.CellRGB.
Rgb RampColour(double value);

// Colour of a cell of the calibration picture in the probability view, from the absolute value
// of its probability (layer 6), 25 times that value enhanced by ZEnhance.
Rgb ProbabilityCellColour(float probability);

// What PlotColouredDot leaves in its value: 20 times the probability part of a coded cell (the
// fractional part of its absolute value, times HorizSteps / 10).
float ColouredDotValue(float cell);

// Dot of a coded cell in the confidence view: 0 the light dot (|v| >= 2), 1 the dark dot
// (1 <= |v| < 2), -1 none (below 1, or not a number).
int ConfidenceDot(float cell);

// --- mode and average curves ---------------------------------------------------------------

struct GridPieces {
    struct Line {
        int x1, y1, x2, y2;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;
    std::vector<std::pair<int, int>> points; // (index, row)
    bool operator==(const GridPieces&) const = default;
};

// Average curve through rows(x) for x = first..last: each pass joins x to x + 1 when both hold a
// row and marks every row it holds. Entries outside `rows` count as missing.
GridPieces AverageCurvePieces(const std::vector<i16>& rows, int first, int last);

// Mode curve through rows(x) for x = first..last. Neighbours one row apart or less are joined;
// farther apart they are joined only when the absolute cell values of the examined column never
// decrease from the lower mode row to the higher one (one peak), else both are marked. `cell`
// gives the absolute cell value at (index, row); it is asked only for rows between two modes.
GridPieces ModeCurvePieces(const std::vector<i16>& rows, int first, int last,
                           const std::function<float(int index, int row)>& cell);

// --- error-model scatter -------------------------------------------------------------------

// Pearson correlation of the valid (estimate, observation) pairs of parameter p; nullopt when
// there is no pair or either axis has no spread.
std::optional<double> ScatterCorrelation(int p);

// The number of those pairs: sites with both an estimate and an observation of parameter p.
int ErrorModelPairCount(int p);

// The caption of the correlation: "R = " and r to 4 decimals, or "Sample too small".
QString CorrelationCaption(std::optional<double> r);
