// The calibration chart's drawings that follow the pointer (the overlays on every move over the
// section slider), the section change, the map paint, and both printed pages, recorded or written
// as PDF files, for a calibration of 9999 pairs per pair file.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"
#include "platform/printer.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "in_force.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Pairs = 9999;

// 9999 reference sites estimated with an error of 2.5 over -30..20, an error-model pair file of
// 9999 pairs, the whole calibration run, and the chart opened from Fig.8.
frmOutPut2& SetChart() {
    FormRegistry::Instance().DestroyAll();
    ResetAllRecords();
    FormOf<frmMain>();
    LoadSchemeValues(false);
    Grid.HorizSteps = 200;
    std::mt19937_64 gen(11);
    std::normal_distribution<double> error(0, 2.5);
    std::uniform_real_distribution<double> unit(0, 1);
    Ref.RefSiteCount = Pairs;
    Climate.ClimateParamCount = 1;
    Climate.ClimateParamNames = {"Site", "Tjan"};
    Climate.RefClimate = Table::Constant(Pairs + 1, 2, Missing);
    Recon.RefClimateEstimate = Table::Constant(Pairs + 1, 2, Missing);
    for (int r = 1; r <= Pairs; ++r) {
        const double observed = -28 + 46 * unit(gen);
        Climate.RefClimate(r, 1) = observed;
        Recon.RefClimateEstimate(r, 1) = observed + error(gen);
    }
    frmMAT& mat = FormOf<frmMAT>();
    mat.Text1->setText("-30");
    mat.Text2->setText("20");
    mat.Combo1->setText("Tjan");
    // "Quendrix 3.0" opens the calibration window only on an error model in force.
    MarkSearchAndErrorModelInForce(mat);
    mat.Command6_Click();
    frmCalib& calib = FormOf<frmCalib>();
    for (int r = 1; r <= Pairs; ++r) {
        const double observed = -28 + 46 * unit(gen);
        Grid.CalibPairs(1, r, 1) = float(observed + error(gen));
        Grid.CalibPairs(1, r, 2) = float(observed);
    }
    CalibFields.PairFiles[1].Rows = Pairs;
    calib.Label12[1]->setCaption(numtext::NumberText(Pairs));
    calib.DrawScatter(1);
    calib.Command3_Click();
    calib.Check1->setValue(1);
    calib.ShowDetail(5);
    return FormOf<frmOutPut2>();
}

// Modes that jump between the bottom and the top row from one column to the next: every pair of
// columns runs the ridge test over 400 rows.
void AlternateModes() {
    for (int c = 50; c <= 450; ++c)
        CalibrationChart.ChartModeRow[std::size_t(c)] = i16(c % 2 == 0 ? 50 : 450);
}

void ChartOverlayRefresh(benchmark::State& state) {
    frmOutPut2& chart = SetChart();
    if (state.range(0) == 1) AlternateModes();
    for (auto _ : state) {
        chart.Slider1_MouseMove(1, 0, 100, 100);
        benchmark::DoNotOptimize(chart.Picture1->Image().constBits());
    }
}
BENCHMARK(ChartOverlayRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ChartSectionChange(benchmark::State& state) {
    frmOutPut2& chart = SetChart();
    int value = 40;
    for (auto _ : state) {
        value = value == 40 ? 60 : 40;
        chart.Slider1->setValue(value);
        benchmark::DoNotOptimize(chart.Picture2->Image().constBits());
    }
}
BENCHMARK(ChartSectionChange)->Unit(benchmark::kMillisecond);

// 0 the probability view, 1 the confidence view.
void ChartMapPaint(benchmark::State& state) {
    frmOutPut2& chart = SetChart();
    chart.Option1[int(state.range(0))].setValue(true);
    for (auto _ : state) {
        chart.DrawChartMap();
        benchmark::DoNotOptimize(chart.Picture1->Image().constBits());
    }
}
BENCHMARK(ChartMapPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A page recorded (into one recording whose memory is reused), or written as a PDF file whose size
// is reported.
template <class Page> void PrintPage(benchmark::State& state, bool pdf, Page page) {
    QTemporaryDir dir;
    const QString file = dir.filePath("page.pdf");
    RecordingPrinter recording;
    for (auto _ : state) {
        if (pdf) {
            QPrinter& printer = ProgramPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            auto surface = MakePrinterSurface(printer);
            page(*surface);
        } else {
            recording.Items.clear();
            page(recording);
            benchmark::DoNotOptimize(recording.Items.data());
        }
    }
    if (pdf) state.counters["MB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

void PrintChartPage(benchmark::State& state, bool pdf) {
    frmOutPut2& chart = SetChart();
    PrintPage(state, pdf, [&](PrinterSurface& p) { chart.PrintChart(p, 500, 1000); });
}
BENCHMARK_CAPTURE(PrintChartPage, record, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintChartPage, pdf, true)->Unit(benchmark::kMillisecond);

void PrintAllFiguresPage(benchmark::State& state, bool pdf) {
    SetChart();
    PrintPage(state, pdf, [](PrinterSurface& p) { PrintAllFigures(p, 200, 1000); });
}
BENCHMARK_CAPTURE(PrintAllFiguresPage, record, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintAllFiguresPage, pdf, true)->Unit(benchmark::kMillisecond);

} // namespace
