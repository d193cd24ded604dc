// The reconstruction curve is redrawn on every change of the current sample, also on each mouse
// move while the user drags the sample up or down the curve, so a full redraw must stay well
// inside one frame for the largest core the import allows.
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "display/core/colour_scale.h"
#include "display/core/envelope.h"
#include "platform/controls.h"

#include "in_force.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A core of n samples by depth, with a wandering reconstruction, a few gaps and empty samples,
// some samples outside an envelope in force on three EOFs of 500 reference sites; error bars,
// running mean and current-sample line on.
frmMAT& SetCore(int n) {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    FormOf<frmMain>();
    LoadSchemeValues(false);
    std::mt19937_64 gen(5);
    std::normal_distribution<double> step(0, 0.4);
    std::uniform_real_distribution<double> unit(0, 1);
    Fossil.FossilSampleCount = i16(n);
    Fossil.FossilEvenSpacing = false;
    Fossil.FossilDepths = {QString()};
    Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(n) + 1, false);
    Climate.ClimateParamCount = 2;
    Climate.ClimateParamNames = {"Site", "Tjan", "Tjul"};
    Recon.ReconValues = Table::Constant(n + 1, 3, Missing);
    Recon.ReconErrorLow = Table::Constant(n + 1, 3, Missing);
    Recon.ReconErrorHigh = Table::Constant(n + 1, 3, Missing);
    double v = 0, depth = 0;
    for (int k = 1; k <= n; ++k) {
        depth += 0.5 + unit(gen) * 2;
        Fossil.FossilDepths.push_back(QString::number(depth, 'f', 1));
        Fossil.FossilSampleEmpty[std::size_t(k)] = unit(gen) < 0.01;
        Envelope.FossilOutsideEnvelope[std::size_t(k)] = unit(gen) < 0.05;
        v = std::clamp(v + step(gen), -25.0, 15.0);
        if (unit(gen) < 0.02) continue;
        Recon.ReconValues(k, 1) = v;
        Recon.ReconErrorLow(k, 1) = v - 1 - unit(gen) * 3;
        Recon.ReconErrorHigh(k, 1) = v + 1 + unit(gen) * 3;
    }
    // The envelope's marks are in force only while the scores they were computed from are those
    // in use, so every drawing that shows them compares the scores.
    const int sites = 500;
    Ref.RefSiteCount = i16(sites);
    Eof.RefScores = Table::Random(sites + 1, 4);
    Eof.FossilScores = Table::Random(n + 1, 4);
    View.SelectedAxes = {0, 1, 2, 3};
    View.AxisCount = 3;
    Envelope.Inputs = EnvelopeInputsInUse(3, Envelope.EnvelopeTolerance);
    Fossil.DepthScaleTop = 0;
    Fossil.DepthScaleHeight = float(10.0 * (n + 1));
    frmMAT& f = FormOf<frmMAT>();
    PlaceTwips(f.Picture1, 3240, 840, 2055, 5415); // the design size
    PlaceTwips(f.Picture3, 8040, 840, 2055, 5415);
    f.Picture1->setScaleTop(Fossil.DepthScaleTop);
    f.Picture1->setScaleHeight(Fossil.DepthScaleHeight);
    f.Text1->setText("-30");
    f.Text2->setText("20");
    f.Combo1->setText("Tjan");
    f.Check3->setValue(1);
    f.Check5->setValue(1);
    f.Slider6->setValue(3);
    FormOf<frmDiagram>().Slider1->setValue(n / 2);
    MarkSearchAndErrorModelInForce(f);
    return f;
}

void ReconstructionRedraw(benchmark::State& state) {
    const int n = int(state.range(0));
    SetCore(n);
    Slider& sample = *FormOf<frmDiagram>().Slider1;
    if (!SearchInForceOrStop(state)) return;
    int s = 1;
    for (auto _ : state) {
        // As while dragging: the current sample moves and the curve is drawn anew.
        s = s % n + 1;
        View.CurrentSample = i16(s);
        DrawReconstruction();
        benchmark::ClobberMemory();
    }
    (void)sample;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ReconstructionRedraw)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void ReconstructionPositions(benchmark::State& state) {
    SetCore(int(state.range(0)));
    for (auto _ : state) {
        std::vector<float> y = SamplePositions();
        std::vector<float> m;
        ComputeRunningMean(3, 1, &m);
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(ReconstructionPositions)->Arg(9999)->Unit(benchmark::kMillisecond);
} // namespace
