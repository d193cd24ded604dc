#pragma once
// Whether the calibration returned to the reconstruction window and the histogram built on it are
// in force: each records what it was computed from, and counts only while all of it is what the
// window shows. Every draw, save, copy and button of the window asks these.

#include "data/core/records.h"

// The returned calibration, for the parameter `param` shown: returned and not withdrawn since,
// computed for that parameter, from the error model now in use.
bool CalibrationInForceFor(int param);

// What the reconstruction window shows that a histogram was built from.
struct HistogramShown {
    int param = 0;     // the parameter shown
    int smoothing = 0; // the smoothing level of the curve
};

// The histogram: built and not withdrawn since, of the parameter and smoothing shown, from the
// search now in use and on the calibration in force. Its levels (VertSteps) are its picture's:
// every change of that picture's size withdraws it (the window's HistResize).
bool HistogramInForceFor(const HistogramShown& shown);
