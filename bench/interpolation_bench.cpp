// The interpolation at the data limits: up to 9999 stations and as many targets, every target
// and every station searched against every station.
#include "interpolation/core/interpolation.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Stations and targets spread over the land between 60 S and 80 N, 12 climate columns
// (temperature-like with a lapse rate, then precipitation-like, clamped at 0).
InterpolationTables Synthetic(int stations, int targets, int parameters) {
    // A single generator with a fixed seed draws stations and then targets in a fixed order, so
    // the same arguments always give the same tables.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-60, 80), alt(0, 3000), value(-20, 40);
    InterpolationTables t;
    // Parameters occupy columns 6 onward; with 12 parameters that is columns 6..17, and columns
    // 1..5 stay empty.
    const int columns = 5 + parameters;
    t.ColumnCount = i16(columns);
    t.StationCount = i16(stations);
    t.TargetCount = i16(targets);
    t.ColumnNames.assign(std::size_t(columns) + 1, QString());
    t.ColumnNonNegative.assign(std::size_t(columns) + 1, false);
    // Odd parameter columns (7, 9, …, 17) are flagged non-negative and get a lapse of 5.0 below;
    // even ones get -0.6.
    for (int p = 6; p <= columns; ++p)
        t.ColumnNonNegative[std::size_t(p)] = p % 2 == 1;
    t.StationValues = Table::Zero(stations + 1, columns + 1);
    t.StationLapse = Table::Zero(stations + 1, columns + 1);
    // The chained assignment gives each coordinate vector its own zeroed copy, with slot 0 unused.
    t.StationLon = t.StationLat = t.StationAlt = std::vector<float>(std::size_t(stations) + 1, 0.0f);
    for (int s = 1; s <= stations; ++s) {
        t.StationLon[std::size_t(s)] = float(lon(random));
        t.StationLat[std::size_t(s)] = float(lat(random));
        t.StationAlt[std::size_t(s)] = float(alt(random));
        for (int p = 6; p <= columns; ++p) {
            t.StationValues(s, p) = value(random);
            t.StationLapse(s, p) = p % 2 == 1 ? 5.0 : -0.6;
        }
    }
    t.TargetLapse = Table::Zero(targets + 1, columns + 1);
    // Target coordinates are held as double but drawn through float, so they carry the same
    // precision as the station coordinates.
    t.TargetLon = t.TargetLat = t.TargetAlt = std::vector<double>(std::size_t(targets) + 1, 0.0);
    for (int k = 1; k <= targets; ++k) {
        t.TargetLon[std::size_t(k)] = float(lon(random));
        t.TargetLat[std::size_t(k)] = float(lat(random));
        t.TargetAlt[std::size_t(k)] = float(alt(random));
        for (int p = 6; p <= columns; ++p)
            t.TargetLapse(k, p) = p % 2 == 1 ? 5.0 : -0.6;
    }
    return t;
}

void Run(benchmark::State& state, InterpolationMethod method) {
    const int n = int(state.range(0));
    InterpolationTables t = Synthetic(n, n, int(state.range(1)));
    // The third argument passes through as the radius in degrees.
    const InterpolationSettings settings{method, -2, double(state.range(2))};
    for (auto _ : state) {
        InterpolateClimate(t, settings);
        benchmark::DoNotOptimize(t.TargetEstimates.data());
    }
    // Counts 2·n² distances per call: every target and every station against every station. For n
    // = 9999 that is about 2.0e8.
    state.SetItemsProcessed(state.iterations() * 2 * std::int64_t(n) * n); // site-station distances
}

void BM_InterpolateWeighted(benchmark::State& state) {
    Run(state, InterpolationMethod::InverseDistance);
}
void BM_InterpolateNearest(benchmark::State& state) {
    Run(state, InterpolationMethod::MinimumDistance);
}

} // namespace

// (stations = targets, parameter columns, radius in degrees)
BENCHMARK(BM_InterpolateWeighted)
    ->Args({1000, 12, 3})
    ->Args({9999, 12, 3})
    ->Args({9999, 12, 20})
    ->Unit(benchmark::kMillisecond);
// The nearest-station method runs without the 20-degree radius case.
BENCHMARK(BM_InterpolateNearest)->Args({1000, 12, 3})->Args({9999, 12, 3})->Unit(benchmark::kMillisecond);
