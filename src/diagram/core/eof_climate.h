#pragma once
// How strongly each EOF of the reference sites goes with each observed climate parameter: the
// Pearson correlation of the sites' scores with their climate values. A site whose value of a
// parameter is missing (-9999) is left out of that parameter's coefficients and range.

#include "data/core/records.h"

#include <QString>

#include <optional>
#include <utility>

// The coefficient of EOF `axis` with climate parameter `param` over the reference sites
// (Eof.RefScores, Climate.RefClimate). 0 when fewer than two sites hold a value or when either
// side has no spread.
double EofClimateCorrelation(int axis, int param);

// Every coefficient at once, (axis 0..RefTaxonCount, parameter 0..ClimateParamCount), row and
// column 0 zero. Each coefficient equals EofClimateCorrelation's, in single precision; the sums
// run over the sites in order, all axes together.
TableF EofClimateCorrelations();

// A coefficient as the table shows it: two decimals, halves to the even neighbour.
QString CorrelationText(double r);

// The smallest and largest value of a climate parameter over the reference sites that hold one;
// nullopt when none does.
std::optional<std::pair<float, float>> ClimateValueRange(int param);
