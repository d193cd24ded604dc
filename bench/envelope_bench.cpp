// The envelope analysis runs on the button, on every move of the tightness slider while an
// envelope is shown and on every new axis list: 3000 directions over up to 9999 reference sites
// and 9999 fossil samples, in 3 axes or with many extra axes.
#include "display/core/envelope.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void SetScores(int sites, int samples, int axes) {
    ResetAllRecords();
    Ref.RefSiteCount = static_cast<i16>(sites);
    Ref.RefTaxonCount = static_cast<i16>(std::max(axes, 3));
    Fossil.FossilSampleCount = static_cast<i16>(samples);
    std::mt19937_64 gen(7);
    std::normal_distribution<double> score(0, 1);
    Eof.RefScores = Table::Zero(sites + 1, Ref.RefTaxonCount + 1);
    Eof.FossilScores = Table::Zero(samples + 1, Ref.RefTaxonCount + 1);
    for (int j = 1; j <= sites; ++j)
        for (int k = 1; k <= axes; ++k)
            Eof.RefScores(j, k) = score(gen) / k;
    // The fossil cloud a little wider, so that some samples lie outside.
    for (int s = 1; s <= samples; ++s)
        for (int k = 1; k <= axes; ++k)
            Eof.FossilScores(s, k) = 1.2 * score(gen) / k;
    View.SelectedAxes.assign(std::size_t(Ref.RefTaxonCount) + 1, 0);
    for (int k = 1; k <= Ref.RefTaxonCount; ++k)
        View.SelectedAxes[k] = static_cast<i16>(k);
}

// Args: reference sites, fossil samples, axes in use (extra axes beyond three).
void Envelope(benchmark::State& state) {
    const int sites = int(state.range(0)), samples = int(state.range(1)), axes = int(state.range(2));
    SetScores(sites, samples, axes);
    RandomSource source;
    for (auto _ : state) {
        DrawEnvelopeDirections(source, axes > 3, axes);
        MarkEnvelope(axes, 0.1f);
        benchmark::DoNotOptimize(::Envelope.FossilOutsideEnvelope);
    }
}
BENCHMARK(Envelope)->Args({9999, 9999, 3})->Args({9999, 9999, 30})->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Whether an envelope is in force compares every score it was computed from with those in use:
// every drawing that shows the marks asks it once (a dragged sample line redraws several).
// Args: reference sites, fossil samples, axes in use.
void EnvelopeInForceTest(benchmark::State& state) {
    const int sites = int(state.range(0)), samples = int(state.range(1)), axes = int(state.range(2));
    SetScores(sites, samples, axes);
    View.AxisCount = static_cast<i16>(axes);
    ::Envelope.Inputs = EnvelopeInputsInUse(axes, ::Envelope.EnvelopeTolerance);
    for (auto _ : state)
        benchmark::DoNotOptimize(EnvelopeInForce());
}
BENCHMARK(EnvelopeInForceTest)->Args({9999, 9999, 3})->Args({9999, 9999, 30})->Unit(benchmark::kMicrosecond);

} // namespace
