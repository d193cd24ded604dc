#include "analogue/core/analogue_search.h"
#include "analogue/core/recon_files.h"
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_files.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "display/colour_schemes.h"
#include "display/core/colour_scale.h"
#include "display/core/envelope.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QColor White(255, 255, 255);
const QColor ReconColour(0, 0, 128); // the colour scheme's reconstruction colour
const QColor Highlight(255, 0, 0);   // its highlight (envelope marks, running mean)
const QColor Axis(0, 0, 255);        // its axis colour (current-sample lines)

// A small core of N evenly spaced samples with one climate parameter, the reconstruction window
// loaded hidden with pictures of known pixel sizes: Picture1 200 x 400 pixels over the range
// 0..20 and the sample scale 5..105 (sample k at 10 k, 4 pixels per unit down).
class MatPlots : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        FormOf<frmMain>(); // always there first: its load sets the program's defaults
        SetMousePointer(PointerDefault);
        LoadSchemeValues(false);
        Colours.ZEnhance = 1;
        Grid.HorizSteps = 200;
    }
    void TearDown() override {
        SetMousePointer(PointerDefault);
        WindowTest::TearDown();
    }

    void setCore(const std::vector<double>& values) {
        const int n = int(values.size());
        Fossil.FossilSampleCount = i16(n);
        Fossil.FossilEvenSpacing = true;
        Fossil.FossilDepths = {QString()};
        for (int k = 1; k <= n; ++k)
            Fossil.FossilDepths.push_back(QString::number(k));
        Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
        Fossil.DepthScaleTop = 5;
        Fossil.DepthScaleHeight = 100;
        Envelope.FossilOutsideEnvelope.assign(std::size_t(n) + 1, false);
        // The marks set below are those of the axes, tightness and scores in use.
        Envelope.Inputs = EnvelopeInputsInUse(View.AxisCount, Envelope.EnvelopeTolerance);
        Climate.ClimateParamCount = 1;
        Climate.ClimateParamNames = {"Site", "Tjan"};
        Recon.ReconValues = Table::Constant(n + 1, 2, Missing);
        Recon.ReconErrorLow = Table::Constant(n + 1, 2, Missing);
        Recon.ReconErrorHigh = Table::Constant(n + 1, 2, Missing);
        for (int k = 1; k <= n; ++k) {
            Recon.ReconValues(k, 1) = values[std::size_t(k - 1)];
            Recon.ReconErrorLow(k, 1) = values[std::size_t(k - 1)] - 2;
            Recon.ReconErrorHigh(k, 1) = values[std::size_t(k - 1)] + 2;
        }
        Recon.AnalogueCount.assign(std::size_t(n) + 1, 3);
        View.CurrentSample = 1;
        View.CurrentParam = 1;
    }

    frmMAT& window(const QString& t1 = "0", const QString& t2 = "20") {
        frmMAT& f = FormOf<frmMAT>();
        PlaceTwips(f.Picture1, 3000, 840, 3000, 6000);
        PlaceTwips(f.Picture2, 6300, 840, 3000, 3000);
        PlaceTwips(f.Picture4, 6300, 840, 3000, 3000);
        PlaceTwips(f.Picture3, 9600, 840, 3000, 6000);
        f.Picture1->setScaleTop(Fossil.DepthScaleTop);
        f.Picture1->setScaleHeight(Fossil.DepthScaleHeight);
        f.Picture4->setVisible(false);
        f.Text1->setText(t1);
        f.Text2->setText(t2);
        f.Combo1->setText("Tjan");
        f.Slider6->setValue(1);
        f.Check3->setValue(0);
        f.Check5->setValue(0);
        f.Check4[0]->setValue(0);
        f.Check4[1]->setValue(0);
        // The curve and the scatter set below are those of a search and an error model on the
        // settings shown.
        MarkAnalogueInputsShown();
        return f;
    }

    static bool allWhite(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != White) return false;
        return true;
    }
};

TEST_F(MatPlots, CurveEnvelopeMarksAndFlagsAreDrawnAndFrozen) {
    setCore({6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    Envelope.FossilOutsideEnvelope[4] = true;
    frmMAT& f = window();
    View.CurrentParam = 7;
    DrawReconstruction();
    PictureBox& p1 = *f.Picture1;
    f.Picture1->Cls();                         // everything so far is the frozen background
    EXPECT_EQ(p1.Point(7.5, 25), ReconColour); // the line from sample 2 to sample 3
    EXPECT_EQ(p1.Point(1, 40), Highlight);     // sample 4 lies outside the envelope
    EXPECT_EQ(p1.Point(1, 60), White);
    EXPECT_EQ(View.CurrentParam, 1);
    EXPECT_TRUE(Flags.ReconstructionDone);
    for (MenuItem* m : {f.mnuSaveCurve, f.mnuSaveCurveAll, f.mnuSaveDistAna2, f.mnuSaveCurve2,
                        f.mnuSaveCurveAll2, f.mnuSaveDistAna, f.mnuCopy1})
        EXPECT_TRUE(m->Enabled());
    EXPECT_DOUBLE_EQ(f.Picture3->ScaleTop(), 5);
    EXPECT_DOUBLE_EQ(f.Picture2->ScaleTop(), 20);
    EXPECT_DOUBLE_EQ(f.Picture2->ScaleHeight(), -20);
}

TEST_F(MatPlots, ErrorBarsOnlyWhenTicked) {
    setCore({10, 10, 10});
    frmMAT& f = window();
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(8.5, 20), White);
    f.Check5->setValue(1);
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(8.5, 20), QColor(200, 200, 200));
}

TEST_F(MatPlots, GapsBreakTheCurveAndLoneValuesShowAsPoints) {
    setCore({5, Missing, 7, Missing, 9, 10, Missing, 12, Missing, 14});
    frmMAT& f = window();
    DrawReconstruction();
    PictureBox& p1 = *f.Picture1;
    EXPECT_EQ(p1.Point(5, 10), ReconColour);   // the first sample, next to a gap
    EXPECT_EQ(p1.Point(7, 30), ReconColour);   // a lone value in between
    EXPECT_EQ(p1.Point(14, 100), ReconColour); // the last sample, next to a gap
    EXPECT_EQ(p1.Point(6, 20), White);         // nothing bridges a gap
    EXPECT_EQ(p1.Point(9.5, 55), ReconColour); // samples 5 and 6 are joined
}

TEST_F(MatPlots, RunningMeanIsDrawnInTheHighlightColour) {
    setCore({5, 15, 5, 15, 5, 15});
    frmMAT& f = window();
    f.Slider6->setValue(3);
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(25.0 / 3, 20), Highlight); // the first running-mean point
    EXPECT_FLOAT_EQ(Smoothed.SmoothedDepth[1], 2);
    EXPECT_EQ(f.Picture1->DrawWidth, 1);
}

TEST_F(MatPlots, ARunningMeanOfOnePointIsDrawn) {
    setCore({5, 15, 5});
    frmMAT& f = window();
    f.Slider6->setValue(3);
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(25.0 / 3, 20), Highlight);
}

TEST_F(MatPlots, AnEmptyRangeWipesTheFrozenCurve) {
    setCore({6, 7, 8, 9, 10});
    frmMAT& f = window();
    DrawReconstruction();
    ASSERT_FALSE(allWhite(f.Picture1->Image()));
    f.Text2->setText("0");
    Flags.ReconstructionDone = false;
    DrawReconstruction();
    EXPECT_TRUE(allWhite(f.Picture1->Image()));
    EXPECT_TRUE(allWhite(f.Picture1->Background()));
    EXPECT_FALSE(Flags.ReconstructionDone); // nothing else is touched
}

TEST_F(MatPlots, CurrentValueLineGoesToPicture4WhenVisibleElsePicture2) {
    setCore({6, 7, 8, 9, 10, 11});
    frmMAT& f = window();
    FormOf<frmDiagram>().Slider1->setValue(4);
    ASSERT_EQ(View.CurrentSample, 4);
    f.Check3->setValue(1);
    MarkCalibrationReturned(1); // the calibrated picture takes the slot
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(1, 40), Axis);
    EXPECT_EQ(f.Picture3->Point(1, 40), Axis);
    EXPECT_EQ(f.Picture4->Point(9, 10), Axis);
    EXPECT_FALSE(f.Picture4->isHidden());
    f.Picture1->Cls(); // the line is an overlay
    EXPECT_EQ(f.Picture1->Point(1, 40), White);

    Flags.CalibDone = false; // withdrawn: the scatter has the slot
    DrawReconstruction();
    EXPECT_TRUE(f.Picture4->isHidden());
    EXPECT_EQ(f.Picture2->Point(9, 10), Axis);
}

TEST_F(MatPlots, NoCurrentSampleLineWithoutTheTickUnlessDragging) {
    setCore({6, 7, 8, 9, 10, 11});
    frmMAT& f = window();
    FormOf<frmDiagram>().Slider1->setValue(4);
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(1, 40), White);
    EXPECT_EQ(f.Picture2->Point(9, 10), White);
    SetMousePointer(PointerSizeNS);
    DrawReconstruction();
    EXPECT_EQ(f.Picture1->Point(1, 40), Axis);
}

TEST_F(MatPlots, ScatterDotsAndCaptions) {
    struct Case {
        std::vector<std::pair<double, double>> pairs;
        bool calibrated;
        QString caption;
    };
    // While a calibration is in force its picture lies over the scatter, under its own caption.
    const Case cases[] = {
        {{{1, 2}, {3, 5}}, false, "R = 1"},      {{{1, 5}, {3, 2}}, false, "R = -1"},
        {{{1, 2}}, false, "Sample too small"},   {{{1, 5}, {3, 2}}, true, "R1 = 0.5 / R2 = 0.6"},
        {{{1, 5}}, true, "R1 = 0.5 / R2 = 0.6"},
    };
    for (const Case& c : cases) {
        setCore({6, 7});
        frmMAT& f = window("0", "10");
        f.Label7->setCaption("R = 0.5");
        const int n = int(c.pairs.size());
        Ref.RefSiteCount = i16(n);
        Recon.RefClimateEstimate = Table::Constant(n + 1, 2, Missing);
        Climate.RefClimate = Table::Constant(n + 1, 2, Missing);
        for (int i = 1; i <= n; ++i) {
            Recon.RefClimateEstimate(i, 1) = c.pairs[std::size_t(i - 1)].first;
            Climate.RefClimate(i, 1) = c.pairs[std::size_t(i - 1)].second;
        }
        if (c.calibrated) {
            MarkCalibrationReturned(1);
            Returned.Caption = "R1 = 0.5 / R2 = 0.6";
        }
        f.Command3->setEnabled(true);
        DrawScatterDiagram();
        EXPECT_EQ(f.Label7->Caption(), c.caption);
        EXPECT_FALSE(f.Command3->isEnabled()); // "Generate error model" is done with
        EXPECT_EQ(f.Picture2->Point(c.pairs[0].first, c.pairs[0].second), ReconColour);
        EXPECT_TRUE(Flags.ErrorModelDone);
        EXPECT_TRUE(f.mnuSaveScatter->Enabled());
        EXPECT_TRUE(f.mnuCopy2->Enabled());
        Flags = {};
    }
}

TEST_F(MatPlots, ScatterWithAnEmptyRangeStaysBlank) {
    setCore({6, 7});
    frmMAT& f = window("3", "3");
    Ref.RefSiteCount = 1;
    Recon.RefClimateEstimate = Table::Constant(2, 2, 3);
    Climate.RefClimate = Table::Constant(2, 2, 3);
    f.Command3->setEnabled(true);
    DrawScatterDiagram();
    EXPECT_FALSE(Flags.ErrorModelDone);
    EXPECT_EQ(f.Label7->Caption(), "R =");
    EXPECT_TRUE(f.Command3->isEnabled()); // nothing drawn, nothing changed
}

TEST_F(MatPlots, SampleBoxFollowsTheCurrentSample) {
    setCore({1, 2, 3, 4, 5, 6, 7, 8});
    Fossil.DepthScaleTop = 8;
    Fossil.DepthScaleHeight = 74;
    Recon.AnalogueCount[5] = 12;
    frmMAT& f = window();
    PlaceTwips(f.Picture1, 3000, 990, 3000, 3060);
    f.Picture1->setScaleTop(8);
    f.Picture1->setScaleHeight(74);
    Flags.ReconstructionDone = true;
    FormOf<frmDiagram>().Slider1->setValue(5);
    DrawMATSampleCursor();
    EXPECT_NEAR(TopTwips(f.Frame5), 990 + (50.0 - 8) * 3000 / 74 - 90 - 300, 15);
    EXPECT_EQ(f.Check3->Caption(), "5");
    EXPECT_EQ(f.Combo3->Text(), "5");
    EXPECT_EQ(f.Label4->Caption(), "No. of analogues: 12");
    EXPECT_EQ(f.Check3->palette().color(QPalette::WindowText), QColor(Qt::black));

    Envelope.FossilOutsideEnvelope[5] = true;
    LoadSchemeValues(true);
    DrawMATSampleCursor();
    EXPECT_EQ(f.Check3->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(f.Combo3->palette().color(QPalette::Text), QColor(0, 0, 0)); // the grey scheme's highlight

    Fossil.FossilSampleEmpty[5] = true;
    DrawMATSampleCursor();
    EXPECT_EQ(f.Label4->Caption(), "");
}

TEST_F(MatPlots, SampleBoxWithEqualFirstAndLastDepths) {
    setCore({1, 2, 3});
    Fossil.FossilEvenSpacing = false;
    Fossil.FossilDepths = {"", "7", "8", "7"};
    frmMAT& f = window();
    FormOf<frmDiagram>().Slider1->setValue(2);
    DrawMATSampleCursor();
    EXPECT_TRUE(std::isfinite(TopTwips(f.Frame5)));
    DrawReconstruction(); // places the samples evenly; no division by zero
    EXPECT_EQ(f.Picture1->Point(1.5, 15), ReconColour);
}

class MatMatrices : public MatPlots {
  protected:
    frmMAT& matrices() {
        setCore({6, 7, 8});
        frmMAT& f = window();
        Grid.CalibMatrix.Allocate(9, 251, 251);
        MarkCalibrationReturned(1);
        return f;
    }
};

TEST_F(MatMatrices, ProbabilityViewColoursCellsInsideTheRegions) {
    frmMAT& f = matrices();
    Grid.CalibMatrix(6, 100, 100) = 0.02f;
    Grid.CalibMatrix(7, 100, 100) = 1;
    Grid.CalibMatrix(6, 110, 110) = 0.02f; // class 0
    DrawMATMatrices();
    EXPECT_EQ(f.Picture4->Point(100, 100), QColor(255, 191, 0));
    EXPECT_EQ(f.Picture4->Point(110, 110), White);
    EXPECT_FALSE(f.ProgressBar1->isVisibleTo(&f));
    EXPECT_EQ(MousePointer(), PointerDefault);

    LoadSchemeValues(true);
    DrawMATMatrices();
    const QColor grey = f.Picture4->Point(110, 110);
    EXPECT_NE(grey, White);
    EXPECT_EQ(grey.red(), grey.green());
}

TEST_F(MatMatrices, ConfidenceViewAtTheClassBoundaries) {
    frmMAT& f = matrices();
    f.Option4[1].setValue(true);
    const std::pair<float, QColor> cases[] = {
        {2.0f, QColor(200, 255, 200)},
        {-2.5f, QColor(200, 255, 200)},
        {1.999f, QColor(50, 127, 50)},
        {1.0f, QColor(50, 127, 50)},
        {0.999f, White},
    };
    int x = 60;
    for (const auto& c : cases)
        Grid.CalibMatrix(8, x++, 100) = c.first;
    DrawMATMatrices();
    x = 60;
    for (const auto& c : cases)
        EXPECT_EQ(f.Picture4->Point(x++, 100), c.second) << c.first;
}

TEST_F(MatMatrices, HistogramDotsKeepTheLevelsTheyWereBuiltWith) {
    frmMAT& f = matrices();
    MarkHistogramBuilt(1, 1);
    Hist.VertSteps = 10;
    Hist.HistMatrix.Allocate(2, 201, 11);
    Hist.HistMatrix(1, 50, 5) = 2.03f;
    Hist.HistMatrix(1, 60, 10) = 0.5f; // below 1: never drawn
    DrawMATMatrices();
    EXPECT_EQ(Hist.VertSteps, 10); // not the 400 the picture's shape would give
    EXPECT_DOUBLE_EQ(f.Picture3->ScaleWidth(), 200);
    EXPECT_NEAR(f.Picture3->ScaleHeight(), 10.5, 1e-6);
    const Rgb c = RampColour(0.75);
    EXPECT_EQ(f.Picture3->Point(50, 5), QColor(c.R, c.G, c.B));

    f.Option4[1].setValue(true);
    DrawMATMatrices();
    EXPECT_EQ(f.Picture3->Point(50, 5), QColor(200, 255, 200));

    Flags.HistDone = false;
    DrawMATMatrices();
    EXPECT_EQ(Hist.VertSteps, 400);
}

TEST_F(MatMatrices, HistogramTablesSmallerThanTheirLevelCountAreNotReadPast) {
    frmMAT& f = matrices();
    MarkHistogramBuilt(1, 1);
    Hist.VertSteps = 50; // larger than the tables below
    Hist.HistMatrix.Allocate(2, 201, 3);
    Hist.HistMatrix(1, 20, 2) = 2.5f;
    Hist.HistLevelFrom = {10, 12, 30};
    Hist.HistLevelTo = {10, 11};
    f.Check4[0]->setValue(1);
    f.Check4[1]->setValue(1);
    f.Option4[1].setValue(true);
    DrawMATMatrices();
    DrawReconstruction();
    EXPECT_EQ(Hist.VertSteps, 50);
}

TEST_F(MatMatrices, TheCalibrationImageOutlivesACurveRedraw) {
    frmMAT& f = matrices();
    f.Picture4->setBackColor(QColor(240, 240, 240)); // as a resize leaves it
    Grid.CalibMatrix(8, 125, 125) = 2.5f;
    f.Option4[1].setValue(true);
    DrawMATMatrices();
    DrawReconstruction();
    // Grid cell 125 is the middle of the range 0..20.
    EXPECT_EQ(f.Picture4->Point(10, 10), QColor(200, 255, 200));
}

TEST_F(MatMatrices, AverageCurveOnThePictures) {
    frmMAT& f = matrices();
    f.Text2->setText("200");
    // A new range withdraws the calibration picture; a calibration on that range brings it back.
    MarkCalibrationReturned(1);
    f.Check4[1]->setValue(1);
    Grid.CalibAverageRow[50] = 100;
    Grid.CalibAverageRow[51] = 102;
    MarkHistogramBuilt(1, 1);
    Hist.VertSteps = 4;
    Hist.HistMatrix.Allocate(2, 201, 5);
    Hist.HistLevelTo = {100, 100, -9999, -9999, 40};
    Hist.HistLevelFrom.assign(5, -9999);
    DrawReconstruction();
    // Grid index k lies at (k - 25) on the range 0..200.
    EXPECT_EQ(f.Picture4->Point(25, 75), Axis);
    // Picture3 ends in the reconstruction's coordinates whatever it drew in.
    EXPECT_DOUBLE_EQ(f.Picture3->ScaleWidth(), 200);
    EXPECT_DOUBLE_EQ(f.Picture3->ScaleTop(), 5);
    // Levels 0 and 1 of the histogram hold the average at step 100: a line down the middle.
    EXPECT_EQ(QColor(f.Picture3->Image().pixel(100, 50)), Axis);

    LoadSchemeValues(true);
    DrawReconstruction();
    EXPECT_EQ(f.Picture4->Point(25, 75), QColor(0, 0, 0));
}

// Whatever repaints the calibrated picture (an enhancement change, a colour scheme, an activation
// after a colour change) brings back the curves and the current-sample lines the window's ticks
// ask for: the picture equals the reconstruction's own redraw.
struct MatrixRepaint {
    const char* name;
    std::function<void(frmMAT&)> repaint;
};

class MatMatrixRepaint : public MatMatrices, public ::testing::WithParamInterface<MatrixRepaint> {};

TEST_P(MatMatrixRepaint, KeepsTheCurvesAndTheSampleLines) {
    frmMAT& f = matrices();
    f.Text2->setText("200");
    MarkCalibrationReturned(1); // returned on the new range
    for (int x = 40; x <= 80; ++x)
        for (int y = 60; y <= 140; ++y) {
            Grid.CalibMatrix(6, x, y) = 0.02f;
            Grid.CalibMatrix(7, x, y) = 1;
        }
    Grid.CalibAverageRow[50] = 100;
    Grid.CalibAverageRow[51] = 102;
    Grid.CalibModeRow[60] = 120;
    Grid.CalibModeRow[61] = 121;
    f.Check4[0]->setValue(1); // "Show Mode"
    f.Check4[1]->setValue(1); // "Show Average"
    f.Check3->setValue(1);    // the current-sample lines
    DrawMATMatrices();
    DrawReconstruction();
    const QImage before = f.Picture4->Image();
    ASSERT_EQ(f.Picture4->Point(25, 75), Axis); // the average curve is on show

    GetParam().repaint(f);
    const QImage shown = f.Picture4->Image();
    EXPECT_NE(shown, before); // the cells were painted anew
    DrawReconstruction();
    EXPECT_TRUE(shown == f.Picture4->Image()) << "curves or current-sample lines missing";
}

INSTANTIATE_TEST_SUITE_P(Repaints, MatMatrixRepaint,
                         ::testing::Values(MatrixRepaint{"EnhancementChange",
                                                         [](frmMAT& f) { f.Slider5->setValue(20); }},
                                           MatrixRepaint{"GreyScheme", [](frmMAT&) { UseGreyScheme(); }},
                                           MatrixRepaint{"ActivationAfterAColourChange",
                                                         [](frmMAT& f) {
                                                             LoadSchemeValues(true);
                                                             Colours.ColourChanged = true;
                                                             f.Form_Activate();
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The matrix pictures on a window's range other than the calibration's: the calibration grid's
// cells are shown larger or smaller than a pixel, and still have to tile the picture. Every cell
// is painted here, so any background pixel between the outermost painted ones is a gap.
struct CellScale {
    const char* name;
    double calibMin, calibMax; // the returned calibration's range
    const char* t1;            // the reconstruction window's range
    const char* t2;
    int twips; // the pictures' width (Picture4 square, Picture3 twice as high)
};

void PrintTo(const CellScale& c, std::ostream* os) {
    *os << c.name;
}

class MatCellPictures : public MatMatrices, public ::testing::WithParamInterface<CellScale> {
  protected:
    frmMAT& paintEveryCell() {
        const CellScale& c = GetParam();
        frmMAT& f = matrices();
        // A new range withdraws both pictures; the returned calibration below brings them back.
        f.Text1->setText(c.t1);
        f.Text2->setText(c.t2);
        MarkCalibrationReturned(1);
        f.Picture3->setBackColor(White);
        PlaceTwips(f.Picture4, 6300, 840, c.twips, c.twips);
        PlaceTwips(f.Picture3, 9600, 840, c.twips, 2 * c.twips);
        Returned.RangeMin = c.calibMin;
        Returned.RangeMax = c.calibMax;
        Returned.StepWidth = (c.calibMax - c.calibMin) / 200;
        for (int x = 25; x <= 225; ++x)
            for (int y = 25; y <= 225; ++y)
                Grid.CalibMatrix(8, x, y) = 2.5f; // the light confidence dot
        MarkHistogramBuilt(1, f.Slider6->Value());
        Hist.VertSteps = VertStepsFor(WidthTwips(f.Picture3), HeightTwips(f.Picture3), 200);
        Hist.HistMatrix.Allocate(2, 201, Hist.VertSteps + 1);
        for (int x = 0; x <= 200; ++x)
            for (int level = 0; level <= Hist.VertSteps; ++level)
                Hist.HistMatrix(1, x, level) = 2.5f;
        f.Option4[1].setValue(true);
        DrawMATMatrices();
        return f;
    }

    // The smallest rectangle holding every painted pixel, and the background pixels inside it.
    struct Painted {
        QRect box;
        int gaps = 0;
    };
    static Painted painted(const QImage& image) {
        Painted p;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != White) p.box |= QRect(x, y, 1, 1);
        for (int y = p.box.top(); y <= p.box.bottom(); ++y)
            for (int x = p.box.left(); x <= p.box.right(); ++x)
                if (QColor(image.pixel(x, y)) == White) ++p.gaps;
        return p;
    }
};

TEST_P(MatCellPictures, CellsTileThePicturesWithoutGaps) {
    const CellScale& c = GetParam();
    frmMAT& f = paintEveryCell();
    const double t1 = numtext::LeadingNumber(c.t1), t2 = numtext::LeadingNumber(c.t2);
    const Painted calib = painted(f.Picture4->Background());
    const Painted hist = painted(f.Picture3->Background());
    EXPECT_EQ(calib.gaps, 0) << "background pixels between the calibration's cells";
    EXPECT_EQ(hist.gaps, 0) << "background pixels between the histogram's cells";

    // The painted part is the calibration's range on the window's axis, to a pixel.
    for (const auto& [picture, shown] : {std::pair{f.Picture4, calib}, std::pair{f.Picture3, hist}}) {
        const double width = picture->Image().width();
        const double from = std::max(0.0, (c.calibMin - t1) / (t2 - t1) * width);
        const double to = std::min(width, (c.calibMax - t1) / (t2 - t1) * width);
        EXPECT_NEAR(shown.box.left(), from, 1.5);
        EXPECT_NEAR(shown.box.right() + 1, to, 1.5);
    }
    const double calibHeight = f.Picture4->Image().height();
    EXPECT_NEAR(calib.box.height(),
                std::min(calibHeight, (c.calibMax - c.calibMin) / (t2 - t1) * calibHeight), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Ratios, MatCellPictures,
                         ::testing::Values(CellScale{"SameRangeOnePixelAStep", 0, 20, "0", "20", 3000},
                                           CellScale{"SameRangeDesignSize", 0, 20, "0", "20", 2055},
                                           CellScale{"SameRangeWidenedPicture", 0, 20, "0", "20", 6300},
                                           CellScale{"HalfTheRange", 0, 20, "10", "20", 2055},
                                           CellScale{"ATenthOfThirtyTwo", 0, 32, "20", "30", 2055},
                                           CellScale{"AQuarterWidened", 0, 20, "5", "10", 4500},
                                           CellScale{"TwiceTheRange", 0, 20, "-10", "30", 3000},
                                           CellScale{"TwoAndAHalfTimesShifted", 0, 20, "0", "50", 2055}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell lies on its own node: the current value's line at the node's climate value runs
// through the middle of the cell, on the window's axis whatever the calibration's range.
TEST_F(MatMatrices, ACellIsCentredOnItsNode) {
    frmMAT& f = matrices();
    f.Text1->setText("10");
    f.Text2->setText("20");
    MarkCalibrationReturned(1);
    Returned.RangeMin = 0;
    Returned.RangeMax = 20;
    Returned.StepWidth = 0.1;
    Grid.CalibMatrix(8, 175, 175) = 2.5f; // climate 15 on both axes
    f.Option4[1].setValue(true);
    DrawMATMatrices();
    QRect cell;
    const QImage& image = f.Picture4->Background();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != White) cell |= QRect(x, y, 1, 1);
    // 200 pixels for 100 steps: a cell of two by two pixels around the middle of the picture.
    EXPECT_EQ(cell, QRect(99, 99, 2, 2));
    f.Picture4->Scale(10, 20, 10, -10);
    const QPointF node = f.Picture4->toPixel(15, 15);
    EXPECT_DOUBLE_EQ((cell.left() + cell.right() + 1) / 2.0, node.x());
    EXPECT_DOUBLE_EQ((cell.top() + cell.bottom() + 1) / 2.0, node.y());
}

class MatFiles : public MatPlots {
  protected:
    void SetUp() override {
        MatPlots::SetUp();
        setCore({6, Missing, 8});
        // A search and an error model on the settings the window shows.
        window();
        Flags.ReconstructionDone = Flags.ErrorModelDone = true;
    }
};

TEST_F(MatFiles, EachMenuLevelSaveWritesItsVariant) {
    const struct {
        void (*save)();
        CurveVariant variant;
    } cases[] = {
        {SaveCurve, CurveVariant::ValueOnly},
        {SaveCurveWithE, CurveVariant::ValueAndError},
        {SaveCurveAll, CurveVariant::AllValueOnly},
        {SaveCurveAllwithE, CurveVariant::AllValueAndError},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("curve%1.csv").arg(n++));
        dialogs.ExpectSave(path);
        c.save();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), ReconstructionCurveBytes(c.variant, 1));
    }
    EXPECT_FALSE(FormOf<frmMain>().ProgressBar1->isVisibleTo(&FormOf<frmMain>()));
    EXPECT_EQ(FormOf<frmMain>().ProgressBar1->Value(), 0);
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(MatFiles, AnalogueDetailFile) {
    Recon.AnalogueCount.assign(4, 0);
    Recon.AnalogueSite = TableI16::Zero(4, 2);
    Recon.AnalogueDistance = TableF::Zero(4, 2);
    const QString path = dir.filePath("detail.csv");
    dialogs.ExpectSave(path);
    SaveDistAna();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), AnalogueDetailBytes());
}

TEST_F(MatFiles, CancelWritesNothingAndSaysNothing) {
    dialogs.ExpectSave(std::nullopt);
    SaveCurveAll();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MatFiles, AFileThatCannotBeWrittenIsNamedInAnErrorMessage) {
    const QString path = dir.filePath("missing/folder/curve.csv");
    dialogs.ExpectSave(path);
    dialogs.ExpectMessage(path);
    SaveCurve();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Error");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(MousePointer(), PointerDefault);
}

} // namespace
