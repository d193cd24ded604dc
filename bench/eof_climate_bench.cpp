// The EOF-climate coefficients are computed every time the correlation window opens: every EOF
// with every climate parameter over all reference sites.
#include "diagram/core/eof_climate.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Builds reference scores drawn from a normal distribution with spread 3, and climate values that
// each follow one score axis; row and column 0 of both tables stay zero because indices start at
// 1.
void SetSites(int sites, int axes, int params) {
    ResetAllRecords();
    Ref.RefSiteCount = i16(sites);
    Ref.RefTaxonCount = i16(axes);
    Climate.ClimateParamCount = i16(params);
    std::mt19937_64 gen(11);
    std::normal_distribution<double> d(0, 3);
    Eof.RefScores = Table::Zero(sites + 1, axes + 1);
    Climate.RefClimate = Table::Zero(sites + 1, params + 1);
    for (int i = 1; i <= sites; ++i) {
        for (int a = 1; a <= axes; ++a)
            Eof.RefScores(i, a) = d(gen);
        // Every 97th site (97, 194, …) gets Missing for all parameters. The others are noise plus
        // the score on axis 1 + p % axes, so with 499 axes parameter 1 tracks axis 2 and parameter
        // 30 tracks axis 31.
        for (int p = 1; p <= params; ++p)
            Climate.RefClimate(i, p) = i % 97 == 0 ? Missing : d(gen) + Eof.RefScores(i, 1 + p % axes);
    }
}

void EofClimateCorrelation(benchmark::State& state) {
    SetSites(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    for (auto _ : state) {
        // Each iteration recomputes the whole table from the records SetSites filled.
        TableF r = EofClimateCorrelations();
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(EofClimateCorrelation)->Args({9999, 499, 30})->Unit(benchmark::kMillisecond);

} // namespace
