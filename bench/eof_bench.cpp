// The EOF analysis runs once per reference import and the projection once per fossil import;
// the reader takes up to 9999 rows and 499 taxa, and both must stay well under a second or two.
#include "eof/core/eof_analysis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// Pollen-like counts: most taxa absent from most sites, a few abundant ones, a long tail.
Table PollenTable(int rows, int taxa, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::lognormal_distribution<double> count(1.5, 1.8);
    Table t = Table::Zero(rows + 1, taxa + 1);
    for (int j = 1; j <= taxa; ++j) {
        // Common taxa turn up almost everywhere, rare ones in a few per cent of the sites.
        const double presence = 0.9 / (1 + 0.05 * j);
        for (int i = 1; i <= rows; ++i)
            if (unit(gen) < presence) t(i, j) = std::round(count(gen) * (1 + 20.0 / j));
    }
    return t;
}

void SetReference(int rows, int taxa) {
    ResetAllRecords();
    Ref.RefSiteCount = static_cast<i16>(rows);
    Ref.RefTaxonCount = static_cast<i16>(taxa);
    Ref.RefData = PollenTable(rows, taxa, 1);
    Pca.EOFRowCount = static_cast<i16>(rows);
    Pca.EOFTaxonCount = static_cast<i16>(taxa);
    Pca.UseCorrelation = true;
}

void EofAnalysis(benchmark::State& state) {
    SetReference(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ComputeEOFs();
        benchmark::DoNotOptimize(Eof.RefScores.data());
    }
}
BENCHMARK(EofAnalysis)->Args({4759, 135})->Args({9999, 499})->Unit(benchmark::kMillisecond);

void Projection(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0)), taxa = static_cast<int>(state.range(1));
    SetReference(9999, taxa);
    ComputeEOFs();
    Fossil.FossilSampleCount = static_cast<i16>(samples);
    Fossil.FossilTaxonCount = static_cast<i16>(taxa);
    Fossil.FossilData = PollenTable(samples, taxa, 2);
    for (auto _ : state) {
        ProjectFossil();
        benchmark::DoNotOptimize(Eof.FossilScores.data());
    }
}
BENCHMARK(Projection)->Args({9999, 499})->Unit(benchmark::kMillisecond);

} // namespace
