/*
 * Checks the climate interpolation core against values worked out by hand. Tables() builds 1-based
 * station and target tables as an import would leave them: row and column 0 are unused, columns 1
 * to 5 hold longitude, latitude, altitude and the two lapse rates, and columns 6 and up hold
 * parameters. InterpolateClimate is run on them under inverse-distance weighting or
 * nearest-station settings, and the target estimates and leave-one-out station estimates are
 * compared with the hand-computed values. Further tests cover the exponent and radius text
 * parsers, how results are handed back into the climate table, and the accuracy statistics.
 */
#include "interpolation/core/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// How a parameter column takes its lapse rate: none, the temperature rate (column 4) or the
// precipitation rate (column 5, and never below 0 under weighting).
enum Kind { Plain, Temperature, Precipitation };

// A target place. Altitude and both rates default to 0, so {0, 0} is a sea-level target with no
// lapse correction.
struct Spot {
    double lon, lat, alt = 0, tempLapse = 0, precLapse = 0;
};

// A station. values[i] goes to parameter column 6 + i.
struct Place {
    double lon, lat, alt, tempLapse, precLapse;
    std::vector<double> values; // parameter columns 6..
};

// A small station/target set as the imports leave it.
InterpolationTables Tables(const std::vector<Place>& stations, const std::vector<Spot>& targets,
                           const std::vector<Kind>& kinds) {
    // Every vector and table has one more slot than its count, because index 0 is never used.
    InterpolationTables t;
    const int m = int(kinds.size());
    // Columns 1 to 5 are fixed (longitude, latitude, altitude, temperature rate, precipitation
    // rate), and the parameter columns follow them.
    const int columns = 5 + m;
    t.ColumnCount = i16(columns);
    t.StationCount = i16(stations.size());
    t.TargetCount = i16(targets.size());
    t.ColumnNames.assign(std::size_t(columns) + 1, QString());
    t.ColumnNonNegative.assign(std::size_t(columns) + 1, false);
    for (int p = 6; p <= columns; ++p) {
        t.ColumnNames[std::size_t(p)] = QString("C%1").arg(p);
        // Only precipitation columns are marked non-negative. Under weighting this is what raises
        // a negative estimate to 0.
        t.ColumnNonNegative[std::size_t(p)] = kinds[std::size_t(p - 6)] == Precipitation;
    }
    // Picks the rate a column uses at station or target x. Plain columns get 0, so their values
    // are never corrected for altitude.
    auto lapseOf = [&](const auto& x, int p) {
        const Kind k = kinds[std::size_t(p - 6)];
        return k == Temperature ? x.tempLapse : k == Precipitation ? x.precLapse : 0.0;
    };
    const int s = int(stations.size());
    t.StationValues = Table::Zero(s + 1, columns + 1);
    t.StationLapse = Table::Zero(s + 1, columns + 1);
    // Station positions are stored as float while target positions are double, which matches the
    // single-precision distance checked below.
    t.StationLon = t.StationLat = t.StationAlt = std::vector<float>(std::size_t(s) + 1, 0.0f);
    t.StationNames.assign(std::size_t(s) + 1, QString());
    for (int k = 1; k <= s; ++k) {
        const Place& x = stations[std::size_t(k - 1)];
        t.StationNames[std::size_t(k)] = QString("S%1").arg(k);
        t.StationLon[std::size_t(k)] = float(x.lon);
        t.StationLat[std::size_t(k)] = float(x.lat);
        t.StationAlt[std::size_t(k)] = float(x.alt);
        t.StationValues(k, 1) = x.lon;
        t.StationValues(k, 2) = x.lat;
        t.StationValues(k, 3) = x.alt;
        // The two rates sit both in StationValues and in StationLapse, columns 4 and 5.
        t.StationValues(k, 4) = t.StationLapse(k, 4) = x.tempLapse;
        t.StationValues(k, 5) = t.StationLapse(k, 5) = x.precLapse;
        for (int p = 6; p <= columns; ++p) {
            t.StationValues(k, p) = x.values.at(std::size_t(p - 6));
            t.StationLapse(k, p) = lapseOf(x, p);
        }
    }
    const int n = int(targets.size());
    t.TargetLapse = Table::Zero(n + 1, columns + 1);
    t.TargetLon = t.TargetLat = t.TargetAlt = std::vector<double>(std::size_t(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const Spot& x = targets[std::size_t(k - 1)];
        t.TargetLon[std::size_t(k)] = x.lon;
        t.TargetLat[std::size_t(k)] = x.lat;
        t.TargetAlt[std::size_t(k)] = x.alt;
        t.TargetLapse(k, 4) = x.tempLapse;
        t.TargetLapse(k, 5) = x.precLapse;
        for (int p = 6; p <= columns; ++p)
            t.TargetLapse(k, p) = lapseOf(x, p);
    }
    return t;
}

// Settings are {method, exponent, radius}. A station at distance d weighs d^exponent, so -2 gives
// 1 and 1/4 at distances 1 and 2.
InterpolationSettings Weighted(int exponent, double radius = 3) {
    return {InterpolationMethod::InverseDistance, exponent, radius};
}
// The nearest-station settings with a radius. The default radius of 3 covers both Pair stations
// from the origin, whose distances are 1 and 2.
InterpolationSettings NearestWithin(double radius = 3) {
    return {InterpolationMethod::MinimumDistance, -2, radius};
}

struct TargetCase {
    const char* name;
    std::vector<Place> stations;
    Spot target;
    std::vector<Kind> kinds;
    InterpolationSettings settings;
    std::vector<double> expected; // columns 6..
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetEstimate : public testing::TestWithParam<TargetCase> {};

// TargetEstimates has row 0 plus one row per target, which gives 2 rows for the single target.
TEST_P(TargetEstimate, MatchesHandComputedValue) {
    const TargetCase& c = GetParam();
    InterpolationTables t = Tables(c.stations, {c.target}, c.kinds);
    InterpolateClimate(t, c.settings);
    ASSERT_EQ(t.TargetEstimates.rows(), 2);
    for (std::size_t j = 0; j < c.expected.size(); ++j)
        EXPECT_NEAR(t.TargetEstimates(1, int(j) + 6), c.expected[j], 1e-12) << "column " << j + 6;
}

// Two stations at distance 1 (value 10) and 2 (value 20) from the target at the origin.
const std::vector<Place> Pair = {{1, 0, 0, 0, 0, {10}}, {0, 2, 0, 0, 0, {20}}};

// Weights of 1 and 1 at exponent 0 give (10 + 20) / 2 = 15. The nearest station is station 1 at
// distance 1, giving 10. std::nextafter(2.0, 0.0) is the largest double below 2, so station 2
// drops out and only 10 is left. A radius of 0.999 leaves no station in range. On station 1 at (1,
// 0), station 2 is sqrt(5), about 2.24, away, inside the radius of 3, so both methods give 20.
// Stations at (0, 1) and (1, 0) are both at distance 1 from the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetEstimate,
    testing::Values(
        // Weights 1 and 1/4: (10 + 5) / 1.25.
        TargetCase{"InverseSquare", Pair, {0, 0}, {Plain}, Weighted(-2), {12}},
        // Weights 1 and 1/2: (10 + 10) / 1.5.
        TargetCase{"InverseDistance", Pair, {0, 0}, {Plain}, Weighted(-1), {20.0 / 1.5}},
        TargetCase{"ExponentZeroIsPlainMean", Pair, {0, 0}, {Plain}, Weighted(0), {15}},
        TargetCase{"NearestStation", Pair, {0, 0}, {Plain}, NearestWithin(), {10}},
        // A station at exactly the radius is in range, one just beyond it is not.
        TargetCase{"StationAtRadiusIsUsed", Pair, {0, 0}, {Plain}, Weighted(0, 2), {15}},
        TargetCase{
            "StationBeyondRadiusIsNot", Pair, {0, 0}, {Plain}, Weighted(0, std::nextafter(2.0, 0.0)), {10}},
        TargetCase{"NearestAtRadiusIsUsed", Pair, {0, 0}, {Plain}, NearestWithin(1), {10}},
        TargetCase{"NearestBeyondRadiusIsMissing", Pair, {0, 0}, {Plain}, NearestWithin(0.999), {Missing}},
        // A target standing on a station never uses it.
        TargetCase{"TargetOnStationWeighted", Pair, {1, 0}, {Plain}, Weighted(-2), {20}},
        TargetCase{"TargetOnStationNearest", Pair, {1, 0}, {Plain}, NearestWithin(), {20}},
        // Equal distances: the lower index wins.
        TargetCase{"TieGoesToLowerIndex",
                   {{0, 1, 0, 0, 0, {7}}, {1, 0, 0, 0, 0, {9}}},
                   {0, 0},
                   {Plain},
                   NearestWithin(),
                   {7}},
        // No station in range: missing under both methods, and not clamped to 0.
        TargetCase{"NoneInRangeWeighted",
                   {{1, 0, 0, 0, 0, {10, -5}}, {0, 2, 0, 0, 0, {20, -5}}},
                   {50, 50},
                   {Plain, Precipitation},
                   Weighted(-2),
                   {Missing, Missing}},
        TargetCase{"NoneInRangeNearest", Pair, {50, 50}, {Plain}, NearestWithin(), {Missing}},
        TargetCase{"EmptyRadiusReadsAsZero", Pair, {0, 0}, {Plain}, Weighted(-2, 0), {Missing}},
        // Lapse: the nearest station's value moved by the site's own rate,
        // 10 + (500 - 100) x -0.6 / 100 = 7.6; the station's own rate is not used.
        TargetCase{"NearestLapse",
                   {{1, 0, 100, -0.5, 0, {10}}},
                   {0, 0, 500, -0.6, 0},
                   {Temperature},
                   NearestWithin(),
                   {7.6}},
        // Weighting: reduced to sea level with the station's rate, raised with the site's:
        // (10 - 100 x -0.5 / 100) + 500 x -0.6 / 100 = 7.5.
        TargetCase{"WeightedLapse",
                   {{1, 0, 100, -0.5, 0, {10}}},
                   {0, 0, 500, -0.6, 0},
                   {Temperature},
                   Weighted(-2),
                   {7.5}},
        // A plain column gets no correction; a precipitation column takes the second rate.
        TargetCase{"LapseByColumnKind",
                   {{1, 0, 100, -0.5, 2, {10, 10, 10}}},
                   {0, 0, 500, -0.6, 3},
                   {Plain, Temperature, Precipitation},
                   NearestWithin(),
                   {10, 7.6, 22}},
        // A precipitation estimate below 0 is raised to 0 by weighting only:
        // (5 - 0) + 1000 x -1 / 100 = -5.
        TargetCase{"PrecipitationClampedWhenWeighted",
                   {{1, 0, 0, 0, -1, {5}}},
                   {0, 0, 1000, 0, -1},
                   {Precipitation},
                   Weighted(-2),
                   {0}},
        TargetCase{"PrecipitationNegativeWhenNearest",
                   {{1, 0, 0, 0, -1, {5}}},
                   {0, 0, 1000, 0, -1},
                   {Precipitation},
                   NearestWithin(),
                   {-5}},
        // A missing value is left out of the weighting and is no nearest value to correct.
        TargetCase{"MissingValueLeftOutOfWeighting",
                   {{1, 0, 0, 0, 0, {Missing}}, {0, 2, 0, 0, 0, {20}}},
                   {0, 0},
                   {Plain},
                   Weighted(-2),
                   {20}},
        TargetCase{"MissingNearestValueStaysMissing",
                   {{1, 0, 0, 0, 0, {Missing}}, {0, 2, 0, 0, 0, {20}}},
                   {0, 0},
                   {Plain},
                   NearestWithin(),
                   {Missing}},
        TargetCase{"MissingNearestWithLapseStaysMissing",
                   {{1, 0, 100, 0, 0, {Missing}}},
                   {0, 0, 500, -0.6, 0},
                   {Temperature},
                   NearestWithin(),
                   {Missing}},
        TargetCase{"MissingStationLapseLeftOut",
                   {{1, 0, 100, Missing, 0, {10}}, {0, 2, 0, 0, 0, {20}}},
                   {0, 0},
                   {Temperature},
                   Weighted(-2),
                   {20}},
        // A steep exponent: 0.5^-2000 overflows and 2^-2000 underflows, yet the nearest station
        // carries (all but) the whole weight.
        TargetCase{"SteepExponentOverflow",
                   {{0.5, 0, 0, 0, 0, {10}}, {1, 0, 0, 0, 0, {20}}},
                   {0, 0},
                   {Plain},
                   Weighted(-2000),
                   {10}},
        TargetCase{"SteepExponentUnderflow",
                   {{2, 0, 0, 0, 0, {10}}, {0, -2.5, 0, 0, 0, {20}}},
                   {0, 0},
                   {Plain},
                   Weighted(-2000),
                   {10}}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// Each station is estimated from the others within radius 2. Station 1 at 0 has station 2 at
// distance 1 and station 3 at distance 3, which is out of range. Station 2 weighs station 1 at 1
// and station 3 at 1/2.
TEST(Interpolation, LeaveOneOutUsesTheOtherStations) {
    // Three stations on a line at 0, 1 and 3 degrees.
    InterpolationTables t =
        Tables({{0, 0, 0, 0, 0, {10}}, {1, 0, 0, 0, 0, {20}}, {3, 0, 0, 0, 0, {40}}}, {}, {Plain});
    InterpolateClimate(t, Weighted(-1, 2));
    EXPECT_DOUBLE_EQ(t.StationEstimates(1, 6), 20);                    // only station 2 in range
    EXPECT_DOUBLE_EQ(t.StationEstimates(2, 6), (10 + 40 / 2.0) / 1.5); // stations 1 and 3
    EXPECT_DOUBLE_EQ(t.StationEstimates(3, 6), 20);                    // only station 2
    // Nearest-station run: station 2's nearest is station 1 (distance 1 against 2).
    // NearestStation[k] is the other station chosen for station k, and slot 0 is unused.
    InterpolateClimate(t, NearestWithin());
    EXPECT_DOUBLE_EQ(t.StationEstimates(1, 6), 20);
    EXPECT_DOUBLE_EQ(t.StationEstimates(2, 6), 10);
    EXPECT_DOUBLE_EQ(t.StationEstimates(3, 6), 20);
    EXPECT_EQ(t.NearestStation, (std::vector<i16>{0, 2, 1, 2}));
}

// With the station left out no station remains, so both parameter columns are Missing. The target
// at (1, 1) is sqrt(2) away, well inside 1000, and takes 10.
TEST(Interpolation, SingleStationHasNoLeaveOneOutEstimate) {
    for (const auto& settings : {Weighted(-2, 1000), NearestWithin(1000)}) {
        InterpolationTables t = Tables({{0, 0, 0, 0, 0, {10, 3}}}, {{1, 1}}, {Plain, Precipitation});
        InterpolateClimate(t, settings);
        EXPECT_EQ(t.StationEstimates(1, 6), Missing);
        EXPECT_EQ(t.StationEstimates(1, 7), Missing);
        EXPECT_EQ(t.TargetEstimates(1, 6), 10);
    }
}

// Stations 1 and 2 are at distance 0 from each other and are skipped like a station under its own
// target, so each takes station 3 at distance 1.
TEST(Interpolation, StationsAtTheSamePlaceExcludeEachOther) {
    InterpolationTables t =
        Tables({{0, 0, 0, 0, 0, {10}}, {0, 0, 0, 0, 0, {20}}, {1, 0, 0, 0, 0, {30}}}, {}, {Plain});
    InterpolateClimate(t, NearestWithin());
    EXPECT_EQ(t.StationEstimates(1, 6), 30);
    EXPECT_EQ(t.StationEstimates(2, 6), 30);
}

// One callback per target, then one per station: 3 targets and 2 stations give 1 to 5.
TEST(Interpolation, ProgressCountsTargetsThenStations) {
    InterpolationTables t = Tables(Pair, {{0, 0}, {5, 5}, {9, 9}}, {Plain});
    std::vector<int> seen;
    InterpolateClimate(t, Weighted(-2), [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The estimate tables follow the counts rather than the input tables: TargetCount 3 gives 4 rows,
// and the positions without input become Missing.
TEST(Interpolation, CountsBeyondTheTablesAreMissingNotReadPastTheEnd) {
    // A target import that failed its count check leaves TargetCount above the target tables.
    InterpolationTables t = Tables(Pair, {{0, 0}}, {Plain});
    t.TargetCount = 3;
    t.StationCount = 3; // one station more than the station tables hold
    InterpolateClimate(t, Weighted(-2));
    ASSERT_EQ(t.TargetEstimates.rows(), 4);
    EXPECT_EQ(t.TargetEstimates(1, 6), 12);
    EXPECT_EQ(t.TargetEstimates(2, 6), Missing);
    EXPECT_EQ(t.TargetEstimates(3, 6), Missing);
    EXPECT_EQ(t.StationEstimates(3, 6), Missing);
}

// The second run overwrites every value of the first: target 1 goes from the mean, 15, to the
// nearest value, 10, and the far target stays Missing.
TEST(Interpolation, SecondRunReplacesTheFirst) {
    InterpolationTables t = Tables(Pair, {{0, 0}, {50, 50}}, {Plain});
    InterpolateClimate(t, Weighted(0));
    EXPECT_EQ(t.TargetEstimates(1, 6), 15);
    InterpolateClimate(t, NearestWithin());
    EXPECT_EQ(t.TargetEstimates(1, 6), 10);
    EXPECT_EQ(t.TargetEstimates(2, 6), Missing);
}

struct ExponentCase {
    const char* text;
    std::optional<i16> expected;
};

// The text is rounded to the nearest integer, with halves going to the even neighbour: -1.5 and
// -2.5 both give -2, and -0.5 gives 0. Leading numbers are read ("-3x" gives -3). No number, or a
// value outside the i16 range (40000), gives nullopt.
TEST(Interpolation, ExponentText) {
    for (const ExponentCase& c : {ExponentCase{"-2", -2},
                                  {"-1", -1},
                                  {"-1.5", -2},
                                  {"-2.5", -2},
                                  {"abc", std::nullopt},
                                  {"", std::nullopt},
                                  {"-", std::nullopt},
                                  {".", std::nullopt},
                                  {"-3x", -3},
                                  {"-0.5", 0},
                                  {"40000", std::nullopt},
                                  {"-32768.4", -32768}})
        EXPECT_EQ(InterpolationExponentFromText(c.text), c.expected) << c.text;
    // The radius reads the leading number and falls back to 0 when there is none.
    EXPECT_EQ(SearchRadiusFromText("3"), 3);
    EXPECT_EQ(SearchRadiusFromText("2.5 degrees"), 2.5);
    EXPECT_EQ(SearchRadiusFromText("wide"), 0);
}

TEST(Interpolation, DistanceIsPlainDegreesOfSinglePrecisionPositions) {
    // Distances are plain Euclidean in degrees: (3, 4) gives 5, and at latitude 60 the longitude
    // difference is not scaled.
    EXPECT_DOUBLE_EQ(SiteDistance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(SiteDistance(0.1f, 60, 0, 60), double(0.1f)); // no correction for latitude
}

// --- Hand-back into the climate table ---

TEST(HandBack, ParameterColumnsBecomeTheClimateTable) {
    // The target at the origin is 1 from the station and takes its values 1 to 4, while the target
    // at (50, 50) is out of range and gets Missing.
    InterpolationTables t =
        Tables({{1, 0, 0, 0, 0, {1, 2, 3, 4}}}, {{0, 0}, {50, 50}}, {Plain, Plain, Plain, Plain});
    InterpolateClimate(t, NearestWithin());
    t.TargetNames = {"", "T1", "T2"};
    t.StationFileName = "stations.csv";
    t.Run = RunInputs(t, NearestWithin());
    // The table a climate file left, which the run replaces.
    ClimateTable climate;
    climate.ClimateParamNames = {"corner", "old1", "old2", "old3", "old4", "old5", "old6"};
    climate.ClimSiteIds = {"", "a"};
    climate.ClimFileName = "climate.csv";
    climate.SiteNameMismatches = {"1", "[a]/[S1]"};
    climate.RefClimate = Table::Constant(2, 7, 42);
    WindowFlags flags;
    // The 2 passed here matches the row count below: 3 rows, one per target plus row 0.
    HandBackClimate(t, 2, climate, flags);
    EXPECT_TRUE(flags.ClimateLoaded);
    EXPECT_EQ(climate.ClimateParamCount, 4);
    // Slot 0 of the old names is kept, and the rest are replaced by the parameter column names C6
    // to C9.
    EXPECT_EQ(climate.ClimateParamNames, (Names{"corner", "C6", "C7", "C8", "C9"}));
    // Nothing of the file's table is written under the run's values.
    EXPECT_EQ(climate.ClimSiteIds, (Names{"", "T1", "T2"}));
    EXPECT_EQ(climate.ClimFileName, "stations.csv");
    // The table names the run that estimated it, whatever the tool does afterwards.
    EXPECT_EQ(climate.Run, t.Run);
    EXPECT_TRUE(climate.SiteNameMismatches.empty());
    ASSERT_EQ(climate.RefClimate.rows(), 3);
    ASSERT_EQ(climate.RefClimate.cols(), 5);
    // Climate column j takes parameter column j + 5, and row 0 stays zero.
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(climate.RefClimate(1, j), t.TargetEstimates(1, j + 5));
        EXPECT_EQ(climate.RefClimate(2, j), Missing);
        EXPECT_EQ(climate.RefClimate(0, j), 0);
    }
}

// The same climate table is filled twice. Equal weights give 15, and the inverse square gives (10
// + 5) / 1.25 = 12.
TEST(HandBack, SecondRunLeavesOnlyItsOwnValues) {
    InterpolationTables t = Tables(Pair, {{0, 0}}, {Plain});
    ClimateTable climate;
    WindowFlags flags;
    InterpolateClimate(t, Weighted(0));
    HandBackClimate(t, 1, climate, flags);
    EXPECT_EQ(climate.RefClimate(1, 1), 15);
    InterpolateClimate(t, Weighted(-2));
    HandBackClimate(t, 1, climate, flags);
    EXPECT_EQ(climate.RefClimate(1, 1), 12);
}

// --- Accuracy statistics ---

// Stations whose leave-one-out estimates and observations in column 6 are given directly.
InterpolationTables Accuracy(const std::vector<double>& estimates, const std::vector<double>& observed) {
    // Column 7 holds 100 + s as the estimate and 200 + s as the observation, so a scatter row
    // shows which station it came from. Column names: 4 is "TL", 6 is "Tjan" and 7 is "Pann".
    InterpolationTables t;
    const int n = int(estimates.size());
    t.StationCount = i16(n);
    t.ColumnCount = 7;
    t.ColumnNames = {"", "Lon", "Lat", "Alt", "TL", "PL", "Tjan", "Pann"};
    t.StationEstimates = Table::Zero(n + 1, 8);
    t.StationValues = Table::Zero(n + 1, 8);
    for (int s = 1; s <= n; ++s) {
        t.StationEstimates(s, 6) = estimates[std::size_t(s - 1)];
        t.StationValues(s, 6) = observed[std::size_t(s - 1)];
        t.StationEstimates(s, 7) = 100 + s;
        t.StationValues(s, 7) = 200 + s;
    }
    return t;
}

struct ScaleCase {
    std::vector<double> estimates;
    float low, high;
};

// The bounds come from the column 6 estimates. The observations of 1 do not lift High above -5 in
// the fourth case. With only Missing values, Low comes out above High.
TEST(AccuracyStatistics, AutoScaleBounds) {
    for (const ScaleCase& c : {ScaleCase{{3.2, 17.8, 10}, 0, 20},
                               {{340, 1200}, 0, 1500},
                               {{-12.4, 8.3}, -12.5, 8.5},
                               {{-30, -5}, -30, -5},
                               {{Missing, Missing}, 9500, -9500},
                               {{0, 0}, 0, 0}}) {
        const InterpolationTables t = Accuracy(c.estimates, std::vector<double>(c.estimates.size(), 1));
        const AccuracyBounds b = AccuracyAutoScale(t, 6);
        EXPECT_FLOAT_EQ(b.Low, c.low) << c.estimates[0];
        EXPECT_FLOAT_EQ(b.High, c.high) << c.estimates[0];
    }
}

// Y = 2X gives r = 1. The scatter tables have one row per pair plus row 0 and all eight columns. X
// is the estimate and Y the observation.
TEST(AccuracyStatistics, PerfectLineGivesROfOne) {
    InterpolationTables t = Accuracy({1, 2, 3}, {2, 4, 6});
    AccuracyScatter scatter;
    EXPECT_EQ(ComputeAccuracy(t, 6, scatter), 1.0);
    EXPECT_EQ(scatter.ScatterPairCount, 3);
    ASSERT_EQ(scatter.ScatterPointX.rows(), 4);
    ASSERT_EQ(scatter.ScatterPointX.cols(), 8);
    EXPECT_EQ(scatter.ScatterPointX(3, 6), 3.0f);
    EXPECT_EQ(scatter.ScatterPointY(3, 6), 6.0f);
    EXPECT_EQ(scatter.ScatterPointX(2, 7), 102.0f); // every column of the pair's station
    EXPECT_EQ(scatter.ScatterPointY(2, 7), 202.0f);
}

TEST(AccuracyStatistics, RIsRoundedToFourDecimals) {
    // Estimates 1, 2, 3 against 1, 3, 2: cov 0.5 over sqrt(2 x 2) = 0.5 exactly; and against
    // 2, 1, 4: cov 2, Sxx 2, Syy 14/3, r = 2 / sqrt(28/3) = 0.65465...
    InterpolationTables t = Accuracy({1, 2, 3}, {1, 3, 2});
    AccuracyScatter scatter;
    EXPECT_EQ(ComputeAccuracy(t, 6, scatter), 0.5);
    t = Accuracy({1, 2, 3}, {2, 1, 4});
    EXPECT_DOUBLE_EQ(*ComputeAccuracy(t, 6, scatter), 0.6547);
}

// Station 2 lacks an estimate and station 3 an observation, so only (1, 2) and (4, 8) are left,
// which gives r = 1. Scatter row 2 is station 4.
TEST(AccuracyStatistics, MissingOnEitherSideIsNoPair) {
    InterpolationTables t = Accuracy({1, Missing, 3, 4}, {2, 5, Missing, 8});
    const auto pairs = AccuracyPairs(t, 6);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Station, 1);
    EXPECT_EQ(pairs[1].Station, 4);
    AccuracyScatter scatter;
    EXPECT_EQ(ComputeAccuracy(t, 6, scatter), 1.0);
    EXPECT_EQ(scatter.ScatterPairCount, 2);
    EXPECT_EQ(scatter.ScatterPointX(2, 6), 4.0f);
}

// Without a defined r the point tables still hold exactly the pairs counted: the calibration takes
// ScatterPairCount rows from them and must find those pairs, not an earlier column's.
TEST(AccuracyStatistics, UndefinedCorrelationStillHoldsThePresentPairs) {
    // Equal estimates have zero spread, one pair has no spread, and a missing estimate leaves no
    // pair: r is undefined in all three.
    struct Case {
        const char* name;
        InterpolationTables tables;
        std::vector<float> x, y;
    };
    const Case cases[] = {
        {"all estimates equal", Accuracy({5, 5, 5}, {1, 2, 3}), {5, 5, 5}, {1, 2, 3}},
        {"a single pair", Accuracy({7}, {8}), {7}, {8}},
        {"no present pair", Accuracy({Missing}, {1}), {}, {}},
    };
    for (const Case& c : cases) {
        AccuracyScatter scatter;
        // The scatter tables are first filled by a run with two pairs, so rows left over from it
        // would show if the undefined case kept them.
        ASSERT_TRUE(ComputeAccuracy(Accuracy({1, 2}, {1, 2}), 6, scatter));
        EXPECT_EQ(ComputeAccuracy(c.tables, 6, scatter), std::nullopt) << c.name;
        ASSERT_EQ(scatter.ScatterPairCount, i16(c.x.size())) << c.name;
        ASSERT_EQ(scatter.ScatterPointX.rows(), i16(c.x.size()) + 1) << c.name;
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            EXPECT_EQ(scatter.ScatterPointX(Eigen::Index(k) + 1, 6), c.x[k]) << c.name;
            EXPECT_EQ(scatter.ScatterPointY(Eigen::Index(k) + 1, 6), c.y[k]) << c.name;
        }
    }
}

// Searches columns 4 and up for an exact, case-sensitive name. When two columns share the name,
// the later one is returned. Without a match, the column passed in comes back.
TEST(AccuracyStatistics, ColumnByExactNameLastMatchWins) {
    InterpolationTables t = Accuracy({1}, {1});
    EXPECT_EQ(AccuracyColumnByName(t, "Pann", 6), 7);
    EXPECT_EQ(AccuracyColumnByName(t, "pann", 6), 6); // case matters; no match keeps the column
    EXPECT_EQ(AccuracyColumnByName(t, "Lat", 6), 6);  // columns before 4 are not searched
    EXPECT_EQ(AccuracyColumnByName(t, "TL", 6), 4);
    t.ColumnNames[7] = "Tjan";
    EXPECT_EQ(AccuracyColumnByName(t, "Tjan", 4), 7);
}

} // namespace
