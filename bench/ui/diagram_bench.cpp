// The diagram window redraws its pictures on every scroll, style or scale change, and the
// current-sample hub runs on every move of a dragged sample line: both must keep up on the
// largest core the import accepts (9999 samples, 499 taxa).
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/core/coniss.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "diagram/frmECC.h"
#include "display/core/colour_scale.h"
#include "display/core/envelope.h"
#include "platform/controls.h"

#include "in_force.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A core of n samples by depth and m taxa whose proportions drift, every fiftieth sample empty,
// a few outside an envelope in force on three EOFs; reference sites with scores and a climate
// table.
frmDiagram& SetCore(int n, int m) {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    FormOf<frmMain>();
    LoadSchemeValues(false);
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> unit(0, 1), step(-0.05, 0.05);
    Fossil.FossilSampleCount = i16(n);
    Fossil.FossilTaxonCount = i16(m);
    Pca.EOFTaxonCount = i16(m);
    Ref.RefTaxonCount = i16(m);
    Fossil.FossilEvenSpacing = false;
    Fossil.FossilDepths = {QString()};
    Fossil.FossilTaxonNames = {QStringLiteral("Depth")};
    for (int k = 1; k <= m; ++k)
        Fossil.FossilTaxonNames.push_back(k % 3 ? QStringLiteral("Taxonus %1").arg(k)
                                                : QStringLiteral("Taxaceae %1").arg(k));
    Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(n) + 1, false);
    Fossil.FossilProportions = Table::Zero(n + 1, m + 1);
    Eof.FossilScores = Table::Zero(n + 1, m + 1);
    std::vector<double> base(std::size_t(m) + 1);
    for (int k = 1; k <= m; ++k)
        base[std::size_t(k)] = unit(gen) * unit(gen);
    double depth = 0;
    for (int i = 1; i <= n; ++i) {
        depth += 0.5 + unit(gen);
        Fossil.FossilDepths.push_back(QString::number(depth, 'f', 1));
        Envelope.FossilOutsideEnvelope[std::size_t(i)] = unit(gen) < 0.05;
        double total = 0;
        for (int k = 1; k <= m; ++k) {
            base[std::size_t(k)] = std::max(0.0, base[std::size_t(k)] + step(gen) * 0.1);
            total += base[std::size_t(k)];
        }
        for (int k = 1; k <= std::min(m, 20); ++k)
            Eof.FossilScores(i, k) = std::sin(i * 0.01 * k) * 2;
        if (i % 50 == 0) {
            Fossil.FossilSampleEmpty[std::size_t(i)] = true;
            continue;
        }
        for (int k = 1; k <= m; ++k)
            Fossil.FossilProportions(i, k) = base[std::size_t(k)] / total;
    }
    Fossil.DepthScaleTop = float(10 - n / 4);
    Fossil.DepthScaleHeight = float(2 * (n / 4) + 10 * (n - 1));
    View.CurrentSample = 1;

    const int sites = 500, params = 4;
    Ref.RefSiteCount = sites;
    Ref.RefSiteNames = {QString()};
    Eof.RefScores = Table::Zero(sites + 1, m + 1);
    Climate.RefClimate = Table::Zero(sites + 1, params + 1);
    Climate.ClimateParamCount = params;
    Climate.ClimateParamNames = {"Site", "Tjan", "Tjul", "Pann", "Alt"};
    for (int i = 1; i <= sites; ++i) {
        Ref.RefSiteNames.push_back(QStringLiteral("S%1").arg(i));
        for (int a = 1; a <= std::min(m, 20); ++a)
            Eof.RefScores(i, a) = unit(gen) * 4 - 2;
        for (int p = 1; p <= params; ++p)
            Climate.RefClimate(i, p) = unit(gen) * 30 - 10;
    }
    Flags.ClimateLoaded = true;
    View.SelectedAxes = {0, 1, 2, 3};
    View.AxisCount = 3;
    Envelope.Inputs = EnvelopeInputsInUse(3, Envelope.EnvelopeTolerance);
    FormOf<frmMain>().Command14_Click();
    return FormOf<frmDiagram>();
}

void PollenDiagramDraw(benchmark::State& state) {
    frmDiagram& d = SetCore(int(state.range(0)), int(state.range(1)));
    d.Slider3->setValue(int(state.range(2)));
    for (auto _ : state) {
        DrawPollenDiagram();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PollenDiagramDraw)->Args({9999, 499, 1})->Args({9999, 499, 10})->Unit(benchmark::kMillisecond);

void RotatedTaxonNames(benchmark::State& state) {
    frmDiagram& d = SetCore(100, int(state.range(0)));
    d.Slider3->setValue(1);
    for (auto _ : state) {
        DrawRotatedTaxonNames();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RotatedTaxonNames)->Arg(499)->Unit(benchmark::kMillisecond);

void EOFDiagramDraw(benchmark::State& state) {
    SetCore(int(state.range(0)), 20);
    for (auto _ : state) {
        DrawEOFDiagram();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EOFDiagramDraw)->Arg(9999)->Unit(benchmark::kMillisecond);

void ConissDendrogram(benchmark::State& state) {
    frmDiagram& d = SetCore(int(state.range(0)), 20);
    d.nmuConiss->Trigger();
    for (auto _ : state) {
        DrawConissDendrogram();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ConissDendrogram)->Arg(9999)->Unit(benchmark::kMillisecond);

// The hub with every linked view shown: diagram and pane lines, the sample strip with the main
// window's score plot and trajectory, the reconstruction window's marker and the scatter.
void DiagramHub(benchmark::State& state) {
    const int n = int(state.range(0));
    frmDiagram& d = SetCore(n, 20);
    FormOf<frmDiagram>().mnuECC->Trigger();
    // A reconstruction curve of the first parameter, drawn in its window.
    Recon.ReconValues = Table::Constant(n + 1, 5, Missing);
    Recon.ReconErrorLow = Table::Constant(n + 1, 5, Missing);
    Recon.ReconErrorHigh = Table::Constant(n + 1, 5, Missing);
    for (int k = 1; k <= n; ++k)
        Recon.ReconValues(k, 1) = std::sin(k * 0.003) * 10;
    frmMAT& mat = FormOf<frmMAT>();
    mat.Text1->setText("-30");
    mat.Text2->setText("20");
    mat.Combo1->setText("Tjan");
    mat.Check3->setValue(1);
    MarkSearchAndErrorModelInForce(mat);
    if (!SearchInForceOrStop(state)) return;
    Slider& sample = *d.Slider1;
    int s = 1;
    for (auto _ : state) {
        s = s % n + 1;
        sample.setValue(s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DiagramHub)->Arg(9999)->Unit(benchmark::kMillisecond);

// The diagram's own share of the hub: its two lines and its sample strip.
void DiagramHubOwnShare(benchmark::State& state) {
    const int n = int(state.range(0));
    SetCore(n, 20);
    int s = 1;
    for (auto _ : state) {
        s = s % n + 1;
        View.CurrentSample = i16(s);
        DrawDiagramCursor();
        DrawDepthCursor();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DiagramHubOwnShare)->Arg(9999)->Unit(benchmark::kMillisecond);

void ShowSoukan(benchmark::State& state) {
    SetCore(1000, int(state.range(0)));
    FormOf<frmDiagram>().mnuECC->Trigger();
    frmECC& ecc = FormOf<frmECC>();
    double y = 0;
    for (auto _ : state) {
        y = y > 2000 ? 0 : y + 37;
        ecc.ShowSoukan(1200, y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ShowSoukan)->Arg(499)->Unit(benchmark::kMillisecond);

} // namespace
