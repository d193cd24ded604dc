#pragma once
// The second pair file of the calibration, taken from the interpolation tool's accuracy pairs.

#include "data/core/records.h"

// The station-table column of climate parameter p of an interpolated climate table: the station
// table's first five columns are the station's name, coordinates, altitude and lapse rate.
int AccuracyColumnOfParameter(int p);

// Copies pairs 1..ScatterPairCount of column ScatterColumn into pair file 1 of CalibPairs, as
// many as both tables hold; the rows after them keep what they held.
void TakeAccuracyPairs(const AccuracyScatter& accuracy, CalibrationGrid& grid);
