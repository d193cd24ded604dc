#pragma once
// The least-squares line of a pair file of the calibration and the residual spread of pair
// file 1 about it, in single precision over the first N valid pairs in row order (a pair is valid
// when neither value is missing).

#include "data/core/records.h"

// The valid pairs pair file `file` (0 or 1) holds: those of its rows 1..PairFiles[file].Rows.
int ValidPairCount(int file);

// Fits the first pairCount valid pairs of pair file `file` (0 or 1) into Grid.FitSlope,
// Grid.FitIntercept and Grid.FitCorrelation. When all X are equal the three keep their values;
// when all Y are equal the correlation keeps its value. Returns the number of pairs taken.
int FitPairFile(int file, int pairCount);

// Whether those pairs give a line of their own: at least two, and not all of one X value. When
// they do not, FitPairFile leaves an earlier file's line in place.
bool PairFileFits(int file, int pairCount);

// Grid.FitResidualSD[1] := the population standard deviation of Y about the line of index 1 over
// the same pairs as the fit; it keeps its value when no pair is taken. Returns the pairs taken.
int ResidualSpread(int pairCount);

// Round(value, decimals) with halves to the even neighbour, back in single precision.
float RoundToDecimals(float value, int decimals);

// The captions of the fit of pair file 1: the line "y = a x + b" (slope to 3 decimals, intercept
// to 3 below 100 and to 2 from 100 on), the spread (5 decimals below 10, 4 below 100, 3 below
// 1000, 2 below 10000, else 1) and a correlation to 4 decimals.
QString FittingLineText();
QString ResidualSpreadText();
QString CorrelationText(int file);
