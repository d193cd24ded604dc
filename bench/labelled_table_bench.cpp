// Every import reads its table through the labelled-table reader; the largest reference file it
// accepts has 9999 sites by 499 taxa, about 25 MB of text.
#include "data/core/labelled_table.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

// A text-labelled table in the form the program writes: a third of the cells 0, the rest
// percentages in their shortest text (12.5, 3.25, 41, 0.125).
const std::string& TableText(int rows, int columns) {
    static std::map<std::pair<int, int>, std::string> made;
    std::string& text = made[{rows, columns}];
    if (!text.empty()) return text;

    std::mt19937 gen(7);
    std::uniform_int_distribution<int> present(0, 2);
    std::uniform_int_distribution<int> eighths(1, 800);
    text = "Site";
    for (int j = 1; j <= columns; ++j)
        text += ",Taxon " + std::to_string(j);
    text += "\r\n";
    char number[32];
    for (int r = 1; r <= rows; ++r) {
        text += "Site " + std::to_string(r);
        for (int j = 1; j <= columns; ++j) {
            const double value = present(gen) != 0 ? eighths(gen) / 8.0 : 0.0;
            const auto end = std::to_chars(number, number + sizeof number, value).ptr;
            text += ',';
            text.append(number, end);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

static void ReadLabelledTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(state.range(1));
    const std::string& text = TableText(rows, columns);
    LabelledTable table;
    for (auto _ : state) {
        const TableReadError error = ::ReadLabelledTable(QByteArrayView(text), 9999, table);
        if (error != TableReadError::None || table.rows != rows || table.columns != columns) {
            state.SkipWithError("the generated table did not read");
            break;
        }
        benchmark::DoNotOptimize(table.values.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(ReadLabelledTable)->Args({1000, 50})->Args({9999, 499})->Unit(benchmark::kMillisecond);
