// The rotating EOF display at the data limits: one whole-degree step of the rotation redraws the
// loading plot, the score plot and the fossil trajectory with their stereo partners, as the
// rotation timer does up to 100 times a second.
#include "app/frmMain.h"
#include "data/core/records.h"
#include "display/core/envelope.h"
#include "platform/forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

// Standardised scores and loadings (mean 0, deviation 1), as the EOF analysis leaves them.
Table normalTable(int rows, int cols, std::mt19937& random) {
    std::normal_distribution<double> normal(0.0, 1.0);
    Table t = Table::Zero(rows + 1, cols + 1);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            t(i, j) = normal(random);
    return t;
}

Names numberedNames(const QString& stem, int n) {
    Names names(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i)
        names[std::size_t(i)] = stem + QString::number(i);
    return names;
}

frmMain& displayWithData(int taxa, int sites, int samples, bool names) {
    ResetAllRecords();
    FormRegistry::Instance().DestroyAll();
    frmMain& m = FormOf<frmMain>();
    std::mt19937 random(20261212);
    constexpr int Eofs = 3;
    Pca.UseCorrelation = false;
    Pca.EOFTaxonCount = i16(taxa);
    Ref.RefTaxonCount = i16(taxa);
    Ref.RefTaxonNames = numberedNames(QStringLiteral("Taxon "), taxa);
    Eof.EOFLoadings = normalTable(taxa, Eofs, random);
    Ref.RefSiteCount = i16(sites);
    Ref.RefSiteNames = numberedNames(QStringLiteral("SV"), sites);
    Eof.RefScores = normalTable(sites, Eofs, random);
    Fossil.FossilSampleCount = i16(samples);
    Fossil.FossilDepths = numberedNames(QString(), samples);
    Fossil.FossilSampleEmpty.assign(std::size_t(samples) + 1, false);
    Eof.FossilScores = normalTable(samples, Eofs, random);
    Envelope.SiteOnEnvelope.assign(std::size_t(sites) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(samples) + 1, false);
    for (int i = 1; i <= sites; i += 50)
        Envelope.SiteOnEnvelope[std::size_t(i)] = true;
    for (int i = 1; i <= samples; i += 20)
        Envelope.FossilOutsideEnvelope[std::size_t(i)] = true;
    Flags.EOFDone = true;
    Flags.FossilProjected = true;

    m.Check1->setValue(1);          // stereo partners
    m.Option4[1].setValue(true);    // 3-D
    m.Check2->setValue(1);          // the benchmark steps the angle itself
    const int mode = names ? 0 : 2; // "Show all" or "Hide"
    m.Option2[mode].setValue(true);
    m.Option3[mode].setValue(true);
    m.Option5[mode].setValue(true);
    // The marks drawn are those of an envelope in force on the EOFs shown.
    Envelope.Inputs = EnvelopeInputsInUse(View.AxisCount, Envelope.EnvelopeTolerance);
    return m;
}

// One whole degree of the rotate slider: its change handler redraws the three plots.
void rotationStep(benchmark::State& state, bool names) {
    frmMain& m = displayWithData(int(state.range(0)), int(state.range(1)), int(state.range(2)), names);
    int degree = 0;
    for (auto _ : state) {
        degree = degree >= 180 ? -180 : degree + 1;
        m.Slider2[1]->setValue(degree);
        benchmark::DoNotOptimize(m.Picture2[1]->Image().constBits());
    }
    FormRegistry::Instance().DestroyAll();
}

void RotationRedraw(benchmark::State& state) {
    rotationStep(state, false);
}
void RotationRedrawNames(benchmark::State& state) {
    rotationStep(state, true);
}

BENCHMARK(RotationRedraw)->Args({499, 9999, 9999})->Args({50, 500, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(RotationRedrawNames)->Args({499, 9999, 9999})->Args({50, 500, 200})->Unit(benchmark::kMillisecond);

} // namespace
