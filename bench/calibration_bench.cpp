// A calibration run on "Start": the error model, the discrete model, the smoothing, both
// normalisations and the confidence regions over the fixed 251 x 251 grid, for a reference set of
// a few hundred sites. The two layer products (251^3 multiply-adds each) dominate.
#include "calibration/core/calib_regression.h"
#include "calibration/core/calib_stages.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Sites = 500;

void SetData() {
    ResetAllRecords();
    Grid.HorizSteps = 200;
    Grid.CalibMatrix.Allocate(9, 251, 251);
    Grid.StepWidth = 0.1;
    Grid.GridOrigin = -2.5f;
    Grid.CalibRangeWidth = 20;
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<float> site(0.5f, 19.5f);
    std::normal_distribution<float> error(0, 1.2f);
    for (int r = 1; r <= Sites; ++r) {
        const float observed = site(gen);
        for (int file = 0; file < 2; ++file) {
            Grid.CalibPairs(file, r, 1) = observed + error(gen);
            Grid.CalibPairs(file, r, 2) = observed;
        }
    }
}

void BM_CalibrationRun(benchmark::State& state) {
    SetData();
    for (auto _ : state) {
        FitPairFile(1, Sites);
        ResidualSpread(Sites);
        BuildErrorModel();
        BuildDiscreteModel(Sites);
        SmoothDiscreteModel(10);
        const CalibSampleWeights weights = NormalizeRows(2, false);
        NormalizeColumns(1, weights);
        ComputeConfidenceRegions(682, 954);
        benchmark::DoNotOptimize(Grid.CalibMatrix(7, 125, 125));
    }
}
BENCHMARK(BM_CalibrationRun)->Unit(benchmark::kMillisecond);

// A coefficient slider moved while Fig.8 is drawn: only the confidence regions are recomputed.
void BM_ConfidenceRegions(benchmark::State& state) {
    SetData();
    FitPairFile(1, Sites);
    ResidualSpread(Sites);
    BuildErrorModel();
    BuildDiscreteModel(Sites);
    SmoothDiscreteModel(10);
    NormalizeColumns(1, NormalizeRows(2, false));
    for (auto _ : state) {
        ComputeConfidenceRegions(682, 954);
        benchmark::DoNotOptimize(Grid.CalibMatrix(7, 125, 125));
    }
}
BENCHMARK(BM_ConfidenceRegions)->Unit(benchmark::kMillisecond);

} // namespace
