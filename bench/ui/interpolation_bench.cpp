// The interpolation tool's drawings at the data limits (9999 stations, 9999 targets): the full
// map redraw of a click, the magnifier, and the hover read-outs that run on every pointer move
// over the map, the magnifier and the accuracy scatter (a move never redraws the outline).
#include "analogue/frmMAT.h"
#include "interpolation/core/interpolation.h"
#include "interpolation/interpolation_windows.h"
#include "platform/controls.h"

#include "in_force.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Parameters = 12;

// Stations and targets spread over Europe (-10..35 east, 35..75 north), the map fitted to them,
// a climate table with a few targets missing, and the analogues of the current sample.
frmQuilmera& SetTool(int stations, int targets) {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> lon(-10, 35), lat(35, 75), alt(0, 2000), value(-20, 40),
        unit(0, 1);
    const int columns = 5 + Parameters;
    InterpolationTables& t = Interp;
    t.ColumnCount = i16(columns);
    t.StationCount = i16(stations);
    t.TargetCount = i16(targets);
    t.ColumnNames.assign(std::size_t(columns) + 1, QString());
    t.ColumnNonNegative.assign(std::size_t(columns) + 1, false);
    for (int p = 6; p <= columns; ++p) {
        t.ColumnNames[std::size_t(p)] = QString(p % 2 ? "P%1" : "T%1").arg(p);
        t.ColumnNonNegative[std::size_t(p)] = p % 2 == 1;
    }
    t.StationNames.assign(std::size_t(stations) + 1, QString());
    t.StationValues = Table::Zero(stations + 1, columns + 1);
    t.StationEstimates = Table::Zero(stations + 1, columns + 1);
    t.StationLapse = Table::Zero(stations + 1, columns + 1);
    t.StationLon = t.StationLat = t.StationAlt = std::vector<float>(std::size_t(stations) + 1, 0.0f);
    for (int s = 1; s <= stations; ++s) {
        t.StationNames[std::size_t(s)] = QString("ST%1").arg(s);
        t.StationLon[std::size_t(s)] = float(lon(gen));
        t.StationLat[std::size_t(s)] = float(lat(gen));
        t.StationAlt[std::size_t(s)] = float(alt(gen));
        for (int p = 6; p <= columns; ++p) {
            t.StationValues(s, p) = value(gen);
            t.StationEstimates(s, p) = t.StationValues(s, p) + value(gen) / 10;
            t.StationLapse(s, p) = p % 2 ? 5.0 : -0.6;
        }
    }
    t.TargetNames.assign(std::size_t(targets) + 1, QString());
    t.TargetLapse = Table::Zero(targets + 1, columns + 1);
    t.TargetLon = t.TargetLat = t.TargetAlt = std::vector<double>(std::size_t(targets) + 1, 0.0);
    Ref.RefSiteCount = i16(targets);
    Ref.RefSiteNames.assign(std::size_t(targets) + 1, QString());
    Climate.RefClimate = Table::Constant(targets + 1, Parameters + 1, 1.0);
    for (int k = 1; k <= targets; ++k) {
        Ref.RefSiteNames[std::size_t(k)] = t.TargetNames[std::size_t(k)] = QString("S%1").arg(k);
        t.TargetLon[std::size_t(k)] = float(lon(gen));
        t.TargetLat[std::size_t(k)] = float(lat(gen));
        t.TargetAlt[std::size_t(k)] = float(alt(gen));
        if (unit(gen) < 0.05) Climate.RefClimate(k, 1) = Missing;
        for (int p = 6; p <= columns; ++p)
            t.TargetLapse(k, p) = p % 2 ? 5.0 : -0.6;
    }
    Flags.ClimateLoaded = true;
    // Eight analogues of the current sample.
    Fossil.FossilSampleCount = 1;
    Fossil.FossilSampleEmpty = {false, false};
    View.CurrentSample = 1;
    Recon.AnalogueCount = {0, 8};
    Recon.AnalogueSite = TableI16::Zero(2, 9);
    for (int k = 1; k <= 8; ++k)
        Recon.AnalogueSite(1, k) = i16(k * (targets / 9));

    frmQuilmera& q = FormOf<frmQuilmera>();
    q.Text2[0]->setText("-10");
    q.Text2[1]->setText("35");
    q.Text1[0]->setText("35");
    q.Text1[1]->setText("75");
    q.Command0->setEnabled(false);
    q.Command2->setEnabled(false);
    q.Command3->setEnabled(true);
    t.StationsLoaded = t.TargetsLoaded = true;
    // The map marks the analogues only of a search in force on the reconstruction window's inputs.
    MarkSearchAndErrorModelInForce(FormOf<frmMAT>());
    RedrawInterpolationMap();
    return q;
}

void MapOutline(benchmark::State& state) {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    FormOf<frmQuilmera>(); // the design-size map over the whole world
    for (auto _ : state)
        DrawWorldOutline();
}
BENCHMARK(MapOutline)->Unit(benchmark::kMillisecond);

void MagnifierDraw(benchmark::State& state) {
    SetTool(int(state.range(0)), int(state.range(1)));
    if (!SearchInForceOrStop(state)) return;
    for (auto _ : state)
        DrawMagnifier(12.5f, 55, 1.2f);
}
BENCHMARK(MagnifierDraw)->Args({9999, 9999})->Unit(benchmark::kMillisecond);

void MapClick(benchmark::State& state) {
    frmQuilmera& q = SetTool(int(state.range(0)), int(state.range(1)));
    if (!SearchInForceOrStop(state)) return;
    for (auto _ : state)
        q.Picture1_MouseDown(1, 0, 12.5, 55);
}
BENCHMARK(MapClick)->Args({9999, 9999})->Unit(benchmark::kMillisecond);

void MapHover(benchmark::State& state) {
    frmQuilmera& q = SetTool(int(state.range(0)), int(state.range(1)));
    if (!SearchInForceOrStop(state)) return;
    q.Picture1_MouseDown(1, 0, 12.5, 55);
    double x = -10;
    for (auto _ : state) {
        x = x > 35 ? -10 : x + 0.37;
        q.Picture1_MouseMove(0, 0, x, 55);
    }
}
BENCHMARK(MapHover)->Args({9999, 9999})->Unit(benchmark::kMillisecond);

void MagnifierHover(benchmark::State& state) {
    frmQuilmera& q = SetTool(int(state.range(0)), int(state.range(1)));
    if (!SearchInForceOrStop(state)) return;
    q.Picture1_MouseDown(1, 0, 12.5, 55);
    frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
    double x = 8.9;
    for (auto _ : state) {
        x = x > 16 ? 8.9 : x + 0.05;
        m.Picture2_MouseMove(0, 0, x, 55);
    }
}
BENCHMARK(MagnifierHover)->Args({9999, 9999})->Unit(benchmark::kMillisecond);

void AccuracyHover(benchmark::State& state) {
    SetTool(int(state.range(0)), 9999);
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    double x = -20;
    for (auto _ : state) {
        x = x > 40 ? -20 : x + 0.3;
        c.Picture3_MouseMove(0, 0, x, x);
    }
}
BENCHMARK(AccuracyHover)->Arg(9999)->Unit(benchmark::kMillisecond);

void AccuracyRedraw(benchmark::State& state) {
    SetTool(int(state.range(0)), 9999);
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    bool odd = false;
    for (auto _ : state) {
        // A keystroke in the list's text: scale, scatter, r and the reconstruction window's list.
        odd = !odd;
        c.Combo1->setText(odd ? "P7" : "T6");
    }
}
BENCHMARK(AccuracyRedraw)->Arg(9999)->Unit(benchmark::kMillisecond);

void CheckAccuracy(benchmark::State& state) {
    frmQuilmera& q = SetTool(int(state.range(0)), int(state.range(1)));
    FormOf<frmMAT>();
    Flags.ReconstructionDone = false;
    for (auto _ : state)
        q.Command3_Click(); // the run, the hand-back, the map marks and the accuracy window
}
BENCHMARK(CheckAccuracy)->Args({9999, 9999})->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
