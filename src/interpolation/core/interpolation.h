#pragma once
// Climate interpolation from the stations to the target sites (the reference sites), and the
// leave-one-out estimate of every station from the others, by one of two methods: the nearest
// station within the search radius, or inverse-distance weighting of every station within it.
// Both correct for altitude with the lapse rates (increments per 100 m) of the site estimated.
//
// Distances are plain degrees, sqrt(dlon^2 + dlat^2) of the single-precision coordinates, with no
// correction for latitude. A station at distance exactly 0 is never used: that leaves a station
// out of its own estimate, and with it any station standing at the same place.

#include "data/core/records.h"

#include <QString>

#include <functional>
#include <optional>

enum class InterpolationMethod {
    MinimumDistance, // the nearest station within the radius
    InverseDistance, // every station within the radius, weighted by distance ^ exponent
};

struct InterpolationSettings {
    InterpolationMethod Method = InterpolationMethod::InverseDistance;
    int Exponent = -2; // -2 weighs by the inverse square of the distance, 0 weighs alike
    double Radius = 3; // degrees; a station at exactly this distance is in range
};

// The weighting exponent typed by the user: the leading number of the text, rounded with halves
// to the even neighbour; nullopt when the text does not begin with a number ("", "-", a word) or
// the number does not fit in 16 bits. A box without a number is never read as exponent 0.
std::optional<i16> InterpolationExponentFromText(const QString& text);

// The record of a run with `settings` on the stations and targets the tables hold now.
InterpolationRunInputs RunInputs(const InterpolationTables& tables, const InterpolationSettings& settings);

// The search radius typed by the user: the leading number of the text, 0 without one.
double SearchRadiusFromText(const QString& text);

// Distance in degrees between two positions.
double SiteDistance(float lon1, float lat1, float lon2, float lat2);

// Estimates columns 6..ColumnCount at every target (TargetEstimates, 0..TargetCount) and, leaving
// each station out, at every station (StationEstimates, 0..StationCount); Missing where no station
// is in range. Under the minimum-distance method NearestStation ends as the stations' nearest
// neighbours. A station whose value (or a lapse rate or altitude that its correction needs) is
// Missing contributes nothing to that column. `progress`, when given, is called with
// t = 1..TargetCount for the targets and then TargetCount + s for station s.
void InterpolateClimate(InterpolationTables& tables, const InterpolationSettings& settings,
                        const std::function<void(int)>& progress = {});

// Whether any site of an estimate table (TargetEstimates or StationEstimates) holds an estimate
// in a climate column (6..): a run whose radius reaches no station leaves every one Missing.
bool HasEstimate(const Table& estimates);

// Hands the target estimates to the reference sites' climate table: ClimateParamCount =
// ColumnCount - 5, parameter j is station column j + 5 with its name, RefClimate created anew
// (0..refSiteCount), ClimateParamNames resized keeping their entries, the sites named by the run's
// targets and the file by the station file, the run by the tables' last run (`Run`), no name
// mismatches; sets ClimateLoaded in `flags`.
// Sites without an estimate hold Missing.
void HandBackClimate(const InterpolationTables& tables, int refSiteCount, ClimateTable& climate,
                     WindowFlags& flags);

// --- The accuracy window's statistics: leave-one-out estimates against observations. ---

// The station column named exactly `text` among columns 4..ColumnCount (the last match wins);
// `current` when none matches.
i16 AccuracyColumnByName(const InterpolationTables& tables, const QString& text, i16 current);

// One station with both its leave-one-out estimate and its observation present in a column.
struct AccuracyPair {
    int Station;
    double Estimate;
    double Observed;
};

// The present pairs of column `col`, in station order.
std::vector<AccuracyPair> AccuracyPairs(const InterpolationTables& tables, int col);

// Axis bounds for the scatter from the estimates alone: the smallest and largest estimate,
// pushed outward to multiples of a step of half a power of ten chosen by the largest estimate.
struct AccuracyBounds {
    float Low;
    float High;
};
AccuracyBounds AccuracyAutoScale(const InterpolationTables& tables, int col);

// Counts the present pairs of `col` into ScatterPairCount, rebuilds ScatterPointX/Y (pair, column
// 1..ColumnCount) from them and returns Pearson's r rounded to 4 decimals; nullopt when the
// correlation is not defined (fewer than two pairs, or no variation on an axis).
std::optional<double> ComputeAccuracy(const InterpolationTables& tables, int col, AccuracyScatter& scatter);
