#pragma once
// The least-squares line of a pair file of the calibration and the residual spread of pair
// file 1 about it, in single precision over the first N valid pairs in row order (a pair is valid
// when neither value is missing).

#include "data/core/records.h"

// Fits the first pairCount valid pairs of pair file `file` (0 or 1) into Grid.FitSlope,
// Grid.FitIntercept and Grid.FitCorrelation. When all X are equal the three keep their values;
// when all Y are equal the correlation keeps its value. Returns the number of pairs taken.
int FitPairFile(int file, int pairCount);

// Grid.FitResidualSD[1] := the population standard deviation of Y about the line of index 1 over
// the same pairs as the fit; it keeps its value when no pair is taken. Returns the pairs taken.
int ResidualSpread(int pairCount);
