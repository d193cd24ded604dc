// The histogram build runs on its button over a reconstruction of up to 9999 samples, with
// HorizSteps 200 and as many levels as the picture's shape gives (200 for a square one, more for a
// tall one).
#include "analogue/core/hist_matrix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

void SetData(int samples) {
    ResetAllRecords();
    std::mt19937_64 gen(5);
    std::normal_distribution<double> step(0, 0.4);
    Fossil.FossilSampleCount = static_cast<i16>(samples);
    Fossil.FossilEvenSpacing = true;
    Fossil.FossilDepths.assign(std::size_t(samples) + 1, QString());
    Fossil.FossilSampleEmpty.assign(std::size_t(samples) + 1, false);
    Recon.ReconValues = Table::Constant(samples + 1, 2, Missing);
    double v = 10;
    for (int i = 1; i <= samples; ++i) {
        v = std::clamp(v + step(gen), 1.0, 19.0);
        Recon.ReconValues(i, 1) = v;
    }
    Grid.HorizSteps = 200;
    Grid.CalibMatrix.Allocate(9, 251, 251);
    std::uniform_real_distribution<float> cell(-3.5f, 3.5f);
    for (int c = 25; c <= 225; ++c)
        for (int r = 25; r <= 225; ++r)
            Grid.CalibMatrix(8, c, r) = cell(gen);
}

void BM_HistogramBuild(benchmark::State& state) {
    SetData(int(state.range(0)));
    HistogramRequest request;
    request.param = 1;
    request.lo = 0;
    request.hi = 20;
    request.smoothing = 3;
    request.vertSteps = int(state.range(1));
    for (auto _ : state) {
        BuildHistogramMatrix(request);
        benchmark::DoNotOptimize(Hist.HistMatrix(1, 100, 0));
    }
}
BENCHMARK(BM_HistogramBuild)
    ->Args({100, 200})
    ->Args({9999, 200})
    ->Args({9999, 1000})
    ->Unit(benchmark::kMillisecond);

} // namespace
