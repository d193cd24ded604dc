// A calibration run on "Start": the error model, the discrete model, the smoothing, both
// normalisations and the confidence regions over the fixed 251 x 251 grid, for a reference set of
// a few hundred sites. The two layer products (251^3 multiply-adds each) dominate.
#include "calibration/core/calib_chart.h"
#include "calibration/core/calib_files.h"
#include "calibration/core/calib_regression.h"
#include "calibration/core/calib_stages.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Sites = 500;

void SetData(int sites = Sites) {
    ResetAllRecords();
    Grid.HorizSteps = 200;
    Grid.CalibMatrix.Allocate(9, 251, 251);
    Grid.StepWidth = 0.1;
    Grid.GridOrigin = -2.5f;
    Grid.CalibRangeWidth = 20;
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<float> site(0.5f, 19.5f);
    std::normal_distribution<float> error(0, 1.2f);
    for (int r = 1; r <= sites; ++r) {
        const float observed = site(gen);
        for (int file = 0; file < 2; ++file) {
            Grid.CalibPairs(file, r, 1) = observed + error(gen);
            Grid.CalibPairs(file, r, 2) = observed;
        }
    }
}

// The data and every stage of a run with the default settings.
void RunAllStages() {
    SetData();
    FitPairFile(1, Sites);
    ResidualSpread(Sites);
    BuildErrorModel();
    BuildDiscreteModel(Sites);
    SmoothDiscreteModel(10);
    NormalizeColumns(1, NormalizeRows(2, false));
    ComputeConfidenceRegions(682, 954);
}

void BM_CalibrationRun(benchmark::State& state) {
    const int sites = int(state.range(0));
    SetData(sites);
    for (auto _ : state) {
        FitPairFile(1, sites);
        ResidualSpread(sites);
        BuildErrorModel();
        BuildDiscreteModel(sites);
        SmoothDiscreteModel(10);
        const CalibSampleWeights weights = NormalizeRows(2, false);
        NormalizeColumns(1, weights);
        ComputeConfidenceRegions(682, 954);
        benchmark::DoNotOptimize(Grid.CalibMatrix(7, 125, 125));
    }
}
BENCHMARK(BM_CalibrationRun)->Arg(500)->Arg(9999)->Unit(benchmark::kMillisecond);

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

// "More details": the calibration chart at twice the resolution from a full run's probability.
namespace {
void BM_ChartHandOver(benchmark::State& state) {
    RunAllStages();
    for (auto _ : state) {
        FillCalibrationChart(682, 954);
        benchmark::DoNotOptimize(CalibrationChart.ChartConfidenceClass(250, 250));
    }
}
BENCHMARK(BM_ChartHandOver)->Unit(benchmark::kMillisecond);
} // namespace

// The common output file of a full run, built in memory: 218 lines, 201 x 202 numbers.
namespace {
void BM_CommonOutputBytes(benchmark::State& state) {
    RunAllStages();
    CommonOutputHead head;
    head.file1 = QStringLiteral("reference.csv");
    head.min = 0;
    head.max = 20;
    for (auto _ : state) {
        const QByteArray bytes = CommonOutputBytes(head, CommonOutMatrixFrom(Grid.CalibMatrix));
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_CommonOutputBytes)->Unit(benchmark::kMillisecond);

// A pair file of the given number of pairs read from its bytes.
void BM_ValuePairRead(benchmark::State& state) {
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> value(-30, 30);
    QByteArray content = "Tjan (Estimated),Tjan (Observed)\r\n";
    for (int r = 0; r < state.range(0); ++r)
        content +=
            QByteArray::number(value(gen), 'g', 7) + ',' + QByteArray::number(value(gen), 'g', 7) + "\r\n";
    for (auto _ : state) {
        ValuePairs pairs;
        benchmark::DoNotOptimize(ReadValuePairs(content, pairs));
        benchmark::DoNotOptimize(pairs.validCount);
    }
}
BENCHMARK(BM_ValuePairRead)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
