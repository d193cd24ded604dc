// The calibration window's handlers with their drawing: "Start" runs every stage and draws six
// figures; the smoothing, threshold and coefficient controls recompute from their stage; the
// Z-axis slider recolours every drawn figure; "Return" draws the result into the reconstruction
// window and redraws its curve.
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"

#include "in_force.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// Reference sites and a reconstruction of `samples` fossil samples for "Tjan" over -30..20, and
// the calibration window open with both pair files of `pairs` pairs drawn.
frmCalib& SetCalibration(int pairs, int samples = 100) {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    FormOf<frmMain>();
    LoadSchemeValues(false);
    Grid.HorizSteps = 200;
    std::mt19937_64 gen(7);
    std::normal_distribution<double> error(0, 2.5);
    std::uniform_real_distribution<double> unit(0, 1);
    const int sites = std::min(pairs, 9999);
    Ref.RefSiteCount = i16(sites);
    Climate.ClimateParamCount = 1;
    Climate.ClimateParamNames = {"Site", "Tjan"};
    Climate.RefClimate = Table::Constant(sites + 1, 2, Missing);
    Recon.RefClimateEstimate = Table::Constant(sites + 1, 2, Missing);
    for (int r = 1; r <= sites; ++r) {
        const double observed = -28 + 46 * unit(gen);
        Climate.RefClimate(r, 1) = observed;
        Recon.RefClimateEstimate(r, 1) = observed + error(gen);
    }
    Fossil.FossilSampleCount = i16(samples);
    Fossil.FossilDepths = {QString()};
    Fossil.FossilSampleEmpty.assign(std::size_t(samples) + 1, false);
    Envelope.FossilOutsideEnvelope.assign(std::size_t(samples) + 1, false);
    Recon.ReconValues = Table::Constant(samples + 1, 2, Missing);
    Recon.ReconErrorLow = Table::Constant(samples + 1, 2, Missing);
    Recon.ReconErrorHigh = Table::Constant(samples + 1, 2, Missing);
    double v = 0;
    for (int k = 1; k <= samples; ++k) {
        Fossil.FossilDepths.push_back(QString::number(k * 1.5, 'f', 1));
        v = std::clamp(v + error(gen) / 5, -25.0, 15.0);
        Recon.ReconValues(k, 1) = v;
        Recon.ReconErrorLow(k, 1) = v - 2;
        Recon.ReconErrorHigh(k, 1) = v + 2;
    }
    Fossil.DepthScaleTop = 0;
    Fossil.DepthScaleHeight = float(10.0 * (samples + 1));
    frmMAT& mat = FormOf<frmMAT>();
    mat.Text1->setText("-30");
    mat.Text2->setText("20");
    mat.Combo1->setText("Tjan");
    // "Quendrix 3.0" opens the calibration window only on an error model in force.
    MarkSearchAndErrorModelInForce(mat);
    DrawReconstruction();
    mat.Command6_Click();
    frmCalib& calib = FormOf<frmCalib>();
    for (int r = 1; r <= pairs; ++r) {
        const double observed = -28 + 46 * unit(gen);
        Grid.CalibPairs(1, r, 1) = float(observed + error(gen));
        Grid.CalibPairs(1, r, 2) = float(observed);
    }
    CalibFields.PairFiles[1] = {pairs, "Tjan (Estimated)", "Tjan (Observed)", "pairs.csv"};
    calib.Label12[1]->setCaption(numtext::NumberText(pairs));
    calib.DrawScatter(1);
    return calib;
}

void CalibStartRun(benchmark::State& state) {
    frmCalib& calib = SetCalibration(500);
    for (auto _ : state) {
        state.PauseTiming();
        calib.ResetRange();
        state.ResumeTiming();
        calib.Command3_Click();
        benchmark::DoNotOptimize(Grid.CalibMatrix(7, 125, 125));
    }
}
BENCHMARK(CalibStartRun)->Unit(benchmark::kMillisecond);

// A slider's change with the run drawn; the value alternates so that every step is a change.
void changeSlider(benchmark::State& state, Slider* frmCalib::*slider, int a, int b) {
    frmCalib& calib = SetCalibration(500);
    calib.Command3_Click();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        (calib.*slider)->setValue(flip ? b : a);
        benchmark::DoNotOptimize(Grid.CalibMatrix(7, 125, 125));
    }
}
void CalibSmoothingChange(benchmark::State& state) {
    changeSlider(state, &frmCalib::Slider3, 10, 11);
}
void CalibThresholdChange(benchmark::State& state) {
    changeSlider(state, &frmCalib::Slider6, 1, 2);
}
void CalibCoefficientChange(benchmark::State& state) {
    changeSlider(state, &frmCalib::Slider1, 682, 683);
}
BENCHMARK(CalibSmoothingChange)->Unit(benchmark::kMillisecond);
BENCHMARK(CalibThresholdChange)->Unit(benchmark::kMillisecond);
BENCHMARK(CalibCoefficientChange)->Unit(benchmark::kMillisecond);

// Every Z-axis slider move with a returned result: every drawn figure recoloured.
void CalibResetColour(benchmark::State& state) {
    frmCalib& calib = SetCalibration(500);
    calib.Command3_Click();
    for (auto _ : state) {
        calib.ResetColour();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalibResetColour)->Unit(benchmark::kMillisecond);

void CalibScatterRedraw(benchmark::State& state) {
    frmCalib& calib = SetCalibration(int(state.range(0)));
    for (auto _ : state) {
        calib.DrawScatter(1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalibScatterRedraw)->Arg(10000)->Unit(benchmark::kMillisecond);

void CalibReturn(benchmark::State& state) {
    frmCalib& calib = SetCalibration(500, int(state.range(0)));
    calib.Command3_Click();
    for (auto _ : state) {
        calib.ReturnData();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalibReturn)->Arg(9999)->Unit(benchmark::kMillisecond);

// A repaint of both matrix pictures of the reconstruction window (a Z-axis slider move, a view
// switch, an activation after a colour change) with the calibration and the histogram shown.
// Argument 0: the window's range is the calibration's (-30..20), every grid step a pixel or
// less; argument 1: the window shows -5..5 of it, five pixels a step, each cell a filled box.
void MatrixPicturesRepaint(benchmark::State& state) {
    frmCalib& calib = SetCalibration(500);
    frmMAT& mat = FormOf<frmMAT>();
    if (state.range(0) == 1) {
        mat.Text1->setText("-5");
        mat.Text2->setText("5");
        calib.Text1->setText("-30");
        calib.Text2->setText("20");
    }
    // The calibration returned below and the histogram on it are in force only on a search and
    // an error model that are, on the settings the window now shows.
    MarkSearchAndErrorModelInForce(mat);
    calib.Command3_Click();
    calib.ReturnData();
    mat.Command4_Click();
    if (!Flags.HistDone || Returned.RangeMin != -30 ||
        mat.Text1->Text() != (state.range(0) == 1 ? "-5" : "-30"))
        state.SkipWithError("not the calibration and window asked for");
    for (auto _ : state) {
        DrawMATMatrices();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MatrixPicturesRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
