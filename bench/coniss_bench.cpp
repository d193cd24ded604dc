// CONISS runs each time the zonation is turned on, over every fossil sample and taxon: up to the
// 9999 samples the fossil import accepts, here with 499 taxa.
#include "diagram/core/coniss.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// n samples of m taxa: proportions of a slowly drifting composition, as in a real core, with
// every tenth sample empty.
void SetFossil(int n, int m) {
    ResetAllRecords();
    Fossil.FossilSampleCount = static_cast<i16>(n);
    Fossil.FossilTaxonCount = static_cast<i16>(m);
    Pca.EOFTaxonCount = static_cast<i16>(m);
    Fossil.FossilEvenSpacing = true;
    Fossil.FossilDepths.assign(std::size_t(n) + 1, QString());
    Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
    Fossil.FossilProportions = Table::Zero(n + 1, m + 1);
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> step(-0.05, 0.05);
    std::vector<double> base(std::size_t(m) + 1, 1.0);
    for (int i = 1; i <= n; ++i) {
        double total = 0;
        for (int k = 1; k <= m; ++k) {
            base[k] = std::max(0.0, base[k] + step(gen));
            total += base[k];
        }
        if (i % 10 == 0 || total == 0) continue;
        for (int k = 1; k <= m; ++k)
            Fossil.FossilProportions(i, k) = base[k] / total;
    }
}

void BM_ComputeConiss(benchmark::State& state) {
    SetFossil(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        ComputeConiss();
        benchmark::DoNotOptimize(Coniss.ConissMergeLevel.data());
    }
}
BENCHMARK(BM_ComputeConiss)
    ->Args({100, 40})
    ->Args({1000, 499})
    ->Args({9999, 40})
    ->Args({9999, 499})
    ->Unit(benchmark::kMillisecond);

} // namespace
