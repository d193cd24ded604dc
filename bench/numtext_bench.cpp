// Number-to-text conversion runs once per value of every result file; a 9999 x 499 score file
// writes about five million numbers.
#include "platform/core/numtext.h"

#include <benchmark/benchmark.h>

#include <random>

static void NumberTextDouble(benchmark::State& state) {
    std::mt19937_64 gen(1);
    std::uniform_real_distribution<double> dist(-50, 50);
    std::vector<double> values(4096);
    for (double& v : values)
        v = dist(gen);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numtext::NumberText(values[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NumberTextDouble);

static void LeadingNumber(benchmark::State& state) {
    const QString texts[] = {QStringLiteral("12.5"), QStringLiteral("-0.000123"),
                             QStringLiteral("1234567.25"), QStringLiteral("3E-07")};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::LeadingNumber(texts[i++ & 3]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LeadingNumber);
