#pragma once
// The modern analogue technique over the program-wide records: every fossil sample (or, for the
// error model, every reference site) takes the mean climate of its nearest reference sites.
//
// The nearest sites are chosen by distance rounded to single precision, equal distances going
// to the lower site number; a site at distance 0 (identical data) is never an analogue, nor is a
// site whose first climate parameter is missing. Each distance is summed in ascending taxon (or
// axis) order, so every distance is the same number whichever way the work is split.

#include "data/core/records.h"
#include "eof/core/pretreatment.h"

#include <functional>

// Told the number of targets done so far; always called on the calling thread.
using AnalogueProgress = std::function<void(int done)>;

// The threshold for a slider value (hundredths), transformed like the proportions when minor
// taxa are enhanced: square root, or the log enhancement.
double AnalogueThresholdFor(int sliderValue, bool enhance, bool squareRoot, bool log);

// The EOFs a distance on EOF values sums over: SelectedAxes 1..AxisCount. The axis stepping
// moves only the displayed axes and leaves them.
std::vector<int> EOFAxesInUse();

// Reconstructs every climate parameter of every fossil sample: ReconValues, ReconErrorLow and
// ReconErrorHigh, AnalogueCount, AnalogueSite, AnalogueDistance, ParAxisMin and ParAxisMax,
// AnalogueColumnCount, and what it was computed from: SearchStamp, SearchSettings, SearchAxes,
// SearchClimate. Reads Ref, Fossil, Eof, View.SelectedAxes/AxisCount and Climate.
void SearchAnalogues(const AnalogueSettings& settings, const AnalogueProgress& progress = {});

// Estimates every reference site from the other sites with the same method: RefClimateEstimate,
// with ErrorModelStamp, ErrorModelSettings, ErrorModelAxes and ErrorModelClimate.
void GenerateErrorModel(const AnalogueSettings& settings, const AnalogueProgress& progress = {});
