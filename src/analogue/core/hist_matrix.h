#pragma once
// The histogram matrix: the reconstruction curve of one climate parameter cut into equal
// vertical levels, each level taking the calibration column (layer 8 of the calibration matrix)
// of the value the curve has there. Works on the program-wide records only.

#include "data/core/records.h"

#include <functional>

// What the build needs besides the records: the window's climate axis, smoothing level and the
// number of levels its picture gives.
struct HistogramRequest {
    int param = 1;     // the climate parameter of the curve
    double lo = 0;     // lower end of the climate axis (column 0)
    double hi = 0;     // upper end (column HorizSteps)
    int smoothing = 1; // running-mean width of the drawn curve
    int vertSteps = 0; // Rv: levels 0..Rv
};

// Why a build cannot run; it then changes nothing.
enum class HistogramProblem {
    None,
    NoLevels,      // Rv below 1
    NoLevelStep,   // first and last sample at the same place (or a single sample)
    NoGridStep,    // the two ends of the climate axis are equal
    NoCalibration, // layer 8 of the calibration matrix does not cover the grid
    NoCurve,       // no reconstruction of the parameter
};

// Checks that a build can run: every division it makes has a non-zero divisor and every table
// it reads covers the cells it reads.
HistogramProblem CheckHistogram(const HistogramRequest& request);

// Told each level once its row of layer 1 and its mode and average columns are final; levels
// come from Rv down to 0.
using HistogramLevelDone = std::function<void(int level)>;

// Builds Hist afresh (VertSteps, both layers of HistMatrix, HistLevelFrom, HistLevelTo) and
// leaves the curve arrays of the build in Smoothed. Returns false, changing nothing, when
// CheckHistogram finds a problem.
bool BuildHistogramMatrix(const HistogramRequest& request, const HistogramLevelDone& levelDone = {});
