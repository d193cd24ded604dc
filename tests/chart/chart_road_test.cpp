// The road from a calibration run to the chart, its saved matrix, both printed pages and the
// coefficient dialogs, through the calibration window's own commands.
#include "calibration/calib_fixture.h"
#include "chart/chart_windows.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <ostream>
#include <string>

namespace {

class ChartRoad : public CalibWindowTest {
  protected:
    void run() {
        ready();
        calib->Command3->click();
        ASSERT_EQ(calib->PictDrawn(8), 1);
    }
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ChartRoad, ConfidenceFigureToChartPagesAndMatrix) {
    run();
    calib->Picture2_Click(5);
    frmOutPut2& chart = FormOf<frmOutPut2>();
    ASSERT_TRUE(chart.Option1[1].Value());
    EXPECT_FALSE(calib->ProgressBar1->isVisible());
    EXPECT_EQ(chart.Label1[1]->Caption(), QStringLiteral("0"));
    EXPECT_EQ(chart.Label2[1]->Caption(), QStringLiteral("20"));
    chart.Slider1->setValue(40);
    EXPECT_EQ(chart.Label3->Caption(), QStringLiteral("8"));

    const QString chartPdf = dir.filePath(QStringLiteral("chart.pdf"));
    dialogs.ExpectPrint(true, 1, 1, chartPdf);
    chart.Print_Click();
    EXPECT_TRUE(read(chartPdf).startsWith("%PDF"));

    const QString matrix = dir.filePath(QStringLiteral("matrix.csv"));
    dialogs.ExpectSave(matrix);
    chart.SaveMatrix_Click();
    const QList<QByteArray> lines = read(matrix).split('\n');
    EXPECT_EQ(lines.size(), 219); // 218 lines ended by CR LF
    EXPECT_TRUE(read(matrix).contains("68.2"));

    const QString figuresPdf = dir.filePath(QStringLiteral("figures.pdf"));
    dialogs.ExpectPrint(true, 1, 2, figuresPdf);
    calib->PrintAll->Trigger();
    const QByteArray figures = read(figuresPdf);
    EXPECT_TRUE(figures.startsWith("%PDF"));
    EXPECT_LT(figures.size(), 10 * 1024 * 1024);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ChartRoad, SavedMatrixIsTheSameInBothViewsAndAnUnwritableFileIsNamed) {
    run();
    calib->Picture2_Click(5);
    frmOutPut2& chart = FormOf<frmOutPut2>();
    const QString confidence = dir.filePath(QStringLiteral("confidence.csv"));
    dialogs.ExpectSave(confidence);
    chart.SaveMatrix_Click();
    calib->Picture2_Click(4);
    chart.Slider1->setValue(10);
    chart.Slider2->setValue(30);
    const QString probability = dir.filePath(QStringLiteral("probability.csv"));
    dialogs.ExpectSave(probability);
    chart.SaveMatrix_Click();
    // Only the date line may differ.
    QList<QByteArray> a = read(confidence).split('\n'), b = read(probability).split('\n');
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    EXPECT_LE(differing, 1);
    const QString unwritable = dir.filePath(QStringLiteral("missing/matrix.csv"));
    dialogs.ExpectSave(unwritable);
    dialogs.ExpectMessage(unwritable);
    chart.SaveMatrix_Click();
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(ChartRoad, PrintOptionsFromTheCalibrationWindowSkipItsNextRepaint) {
    run();
    calib->PrintOptions->Trigger();
    EXPECT_EQ(calib->Check3->Value(), 1);
    EXPECT_TRUE(IsLoaded<frmPrintSetup>());
    FormOf<frmPrintSetup>().Text3->setText(QStringLiteral("50"));
    FormOf<frmPrintSetup>().Command1_Click();
    EXPECT_FLOAT_EQ(PrintOptions.PrintZoom, 0.5f);
    // Closing and opening the calibration window again resets the numbers.
    calib->Command2_Click();
    open();
    EXPECT_FLOAT_EQ(PrintOptions.PrintZoom, 1.0f);
}

TEST_F(ChartRoad, CoefficientDialogMovesTheSliderAndClosesTheChart) {
    run();
    calib->Picture2_Click(5);
    ASSERT_TRUE(IsLoaded<frmOutPut2>());
    calib->Label4_Click(0);
    frmCC1& d = FormOf<frmCC1>();
    EXPECT_EQ(d.Text1->Text(), QStringLiteral("68.2"));
    d.Text1->setText(QStringLiteral("90"));
    d.Command1_Click();
    EXPECT_EQ(calib->Label4[0]->Caption(), QStringLiteral("90"));
    EXPECT_EQ(calib->Slider1->Value(), 900);
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
    // Out of range: refused, the slider keeps the coefficient the regions use.
    calib->Label4_Click(1);
    FormOf<frmCC2>().Text1->setText(QStringLiteral("120"));
    dialogs.ExpectMessage(QStringLiteral("0 to 100"));
    FormOf<frmCC2>().Command1_Click();
    FormOf<frmCC2>().Form_Activate(); // the user back in the dialog after the message
    calib->Form_Activate();           // clicking back into the calibration window closes it
    EXPECT_FALSE(IsLoaded<frmCC2>());
    EXPECT_EQ(calib->Label4[1]->Caption(), QStringLiteral("95.4"));
    EXPECT_EQ(calib->Slider2->Value(), 954);
}

// The chart is a picture of the calibration it was opened on: any change of an input of that
// calibration (smoothing, thresholds, the zero-row choice, coefficients, the error model, the
// range, the reconstruction window's range) closes it, so that nothing it shows, saves or prints
// belongs to another calibration.
struct CalibrationInputChange {
    const char* name;
    std::function<void(frmCalib&, frmMAT&)> change;
};

void PrintTo(const CalibrationInputChange& c, std::ostream* os) {
    *os << c.name;
}

class ChartOfAChangedCalibration : public ChartRoad,
                                   public ::testing::WithParamInterface<CalibrationInputChange> {};

TEST_P(ChartOfAChangedCalibration, IsClosed) {
    run();
    calib->Picture2_Click(4); // "More details" of the probability figure
    ASSERT_TRUE(IsLoaded<frmOutPut2>());
    GetParam().change(*calib, *mat);
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ChartOfAChangedCalibration,
    ::testing::Values(
        CalibrationInputChange{"Smoothing",
                               [](frmCalib& c, frmMAT&) { c.Slider3->setValue(c.Slider3->Value() + 1); }},
        CalibrationInputChange{"RowThreshold",
                               [](frmCalib& c, frmMAT&) { c.Slider5->setValue(c.Slider5->Value() + 1); }},
        CalibrationInputChange{"ColumnThreshold",
                               [](frmCalib& c, frmMAT&) { c.Slider6->setValue(c.Slider6->Value() + 1); }},
        CalibrationInputChange{"ZeroRows",
                               [](frmCalib& c, frmMAT&) { c.Check5->setValue(1 - c.Check5->Value()); }},
        CalibrationInputChange{"Coefficient",
                               [](frmCalib& c, frmMAT&) { c.Slider2->setValue(c.Slider2->Value() - 10); }},
        CalibrationInputChange{"GeneratedModel", [](frmCalib& c, frmMAT&) { c.Check4->setValue(1); }},
        CalibrationInputChange{"CalibrationRange", [](frmCalib& c, frmMAT&) { c.Text2->setText("18"); }},
        CalibrationInputChange{"ReconstructionRange", [](frmCalib&, frmMAT& m) { m.Text2->setText("18"); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
