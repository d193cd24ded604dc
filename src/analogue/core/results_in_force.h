#pragma once
// Whether the results of the reconstruction window are in force: the search, the error model, the
// calibration returned to the window and the histogram built on it each record what they were
// computed from, and count only while all of it is what the window shows. Every draw, save, copy
// and button of the window, and every other window that shows or saves them, asks these.

#include "data/core/records.h"

#include <vector>

// What the reconstruction window shows that a search or an error model is computed from.
struct AnalogueShown {
    AnalogueSettings settings; // as the controls hold them; the thread count is not compared
    std::vector<int> axes;     // the EOFs a distance on EOF values would sum over now
    std::uint64_t climate = 0; // the Stamp of the climate table in use
};

// The search: done and not withdrawn since, with the settings, EOFs (on EOF values) and climate
// table shown.
bool ReconstructionInForceFor(const AnalogueShown& shown);
// The leave-one-out error model: generated and not withdrawn since, with the same.
bool ErrorModelInForceFor(const AnalogueShown& shown);

// The returned calibration, for the parameter `param` shown: returned and not withdrawn since,
// computed for that parameter, from the error model now in use, which is in force.
bool CalibrationInForceFor(int param, const AnalogueShown& shown);

// What the reconstruction window shows that a histogram was built from.
struct HistogramShown {
    int param = 0;     // the parameter shown
    int smoothing = 0; // the smoothing level of the curve
    AnalogueShown analogue;
};

// The histogram: built and not withdrawn since, of the parameter and smoothing shown, from the
// search now in use, which is in force, and on the calibration in force. Its levels (VertSteps)
// are its picture's: every change of that picture's size withdraws it (the window's HistResize).
bool HistogramInForceFor(const HistogramShown& shown);
