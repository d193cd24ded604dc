#pragma once
// The calibration chart at twice the grid's resolution: the column-normalised probability
// (layer 6 of the calibration matrix, its median mark dropped) spread onto the chart grid with
// midpoints, and per chart column the mode, the median, the two confidence levels and the
// region class of every cell, by the same column rules as the calibration's own regions.

#include "data/core/records.h"

// Fills CalibrationChart from layer 6 of Grid.CalibMatrix; the coefficients are the sliders'
// values in tenths of a percent (0..1000). Refused (false, nothing changed) while the matrix does
// not hold the layers and nodes the calibration uses.
bool FillCalibrationChart(int coefficient1, int coefficient2);
