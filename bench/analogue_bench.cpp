// The analogue search runs after every change of an analogue setting and the leave-one-out error
// model on its button; both over data sets up to 9999 sites or samples by 499 taxa.
#include "analogue/core/analogue_search.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// Pollen-like proportions: most taxa absent from most rows, a few abundant ones, a long tail.
Table PollenProportions(int rows, int taxa, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::lognormal_distribution<double> count(1.5, 1.8);
    Table t = Table::Zero(rows + 1, taxa + 1);
    for (int i = 1; i <= rows; ++i) {
        double total = 0;
        for (int j = 1; j <= taxa; ++j) {
            const double presence = 0.9 / (1 + 0.05 * j);
            if (unit(gen) < presence) t(i, j) = std::round(count(gen) * (1 + 20.0 / j));
            total += t(i, j);
        }
        if (total > 0)
            for (int j = 1; j <= taxa; ++j)
                t(i, j) /= total;
    }
    return t;
}

void SetData(int samples, int sites, int taxa) {
    ResetAllRecords();
    Ref.RefSiteCount = static_cast<i16>(sites);
    Ref.RefTaxonCount = static_cast<i16>(taxa);
    Ref.RefProportions = PollenProportions(sites, taxa, 1);
    Fossil.FossilSampleCount = static_cast<i16>(samples);
    Fossil.FossilTaxonCount = static_cast<i16>(taxa);
    Fossil.FossilProportions = PollenProportions(samples, taxa, 2);
    std::mt19937_64 gen(3);
    std::normal_distribution<double> temperature(8, 6), precipitation(700, 250);
    Climate.ClimateParamCount = 3;
    Climate.RefClimate = Table::Zero(sites + 1, 4);
    for (int j = 1; j <= sites; ++j) {
        Climate.RefClimate(j, 1) = temperature(gen) - 10;
        Climate.RefClimate(j, 2) = temperature(gen) + 10;
        Climate.RefClimate(j, 3) = precipitation(gen);
    }
}

AnalogueSettings Defaults(int threads) {
    AnalogueSettings s;
    s.enhancement = Enhancement::SquareRoot;
    s.threshold = std::sqrt(0.2);
    s.threads = threads;
    return s;
}

// Arguments: fossil samples, reference sites, taxa. Every core.
void AnalogueSearch(benchmark::State& state) {
    SetData(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    const AnalogueSettings s = Defaults(0);
    for (auto _ : state) {
        SearchAnalogues(s);
        benchmark::DoNotOptimize(Recon.ReconValues.data());
    }
}
BENCHMARK(AnalogueSearch)
    ->Args({9999, 9999, 499})
    ->Args({500, 4759, 135})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: reference sites, taxa. Every core.
void ErrorModel(benchmark::State& state) {
    SetData(1, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const AnalogueSettings s = Defaults(0);
    for (auto _ : state) {
        GenerateErrorModel(s);
        benchmark::DoNotOptimize(Recon.RefClimateEstimate.data());
    }
}
BENCHMARK(ErrorModel)->Args({4759, 135})->Args({9999, 499})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one core.
void ErrorModelOneCore(benchmark::State& state) {
    SetData(1, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const AnalogueSettings s = Defaults(1);
    for (auto _ : state) {
        GenerateErrorModel(s);
        benchmark::DoNotOptimize(Recon.RefClimateEstimate.data());
    }
}
BENCHMARK(ErrorModelOneCore)->Args({4759, 135})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
