// The calibration window: range, transfer, scatter and fit, the run, the resets with the
// withdrawal, the pair import, the saves, the return and the hand-over to the chart.
#include "analogue/core/recon_files.h"
#include "calibration/calib_fixture.h"
#include "calibration/core/calib_files.h"
#include "chart/chart_windows.h"
#include "interpolation/core/pair_file.h"
#include "interpolation/frmQuilmeraCorrel.h"
#include "platform/core/numtext.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include <functional>
#include <ostream>

namespace {

int nonWhite(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) ++n;
    return n;
}

QList<QByteArray> linesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

class CalibWindow : public CalibWindowTest {
  protected:
    // The window shown and active, so that its controls take the keyboard focus.
    void activate() {
        calib->Show();
        for (int i = 0; i < 20 && QApplication::activeWindow() != calib; ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), calib);
    }
    // A fresh program for the next case of a table.
    void restart() {
        FormRegistry::Instance().DestroyAll();
        ResetAllRecords();
        CalibWindowTest::SetUp();
    }
    std::vector<int> drawn() const {
        std::vector<int> d;
        for (int f = 1; f <= 8; ++f)
            d.push_back(calib->PictDrawn(f));
        return d;
    }
    void run() {
        ready();
        calib->Command3->click();
        ASSERT_EQ(calib->PictDrawn(8), 1);
    }
    void runAndReturn() {
        run();
        calib->Command10->click();
        ASSERT_TRUE(Flags.CalibDone);
    }
};

// ---- range -----------------------------------------------------------------------------------------

TEST_F(CalibWindow, TheReconstructionRangeSetsTheGrid) {
    typicalSites();
    open();
    EXPECT_EQ(calib->Text1->Text(), "0");
    EXPECT_EQ(calib->Text2->Text(), "20");
    EXPECT_DOUBLE_EQ(Grid.StepWidth, 0.1);
    EXPECT_FLOAT_EQ(Grid.GridOrigin, -2.5f);
    EXPECT_NEAR(Grid.GridOrigin + 225 * Grid.StepWidth, 20.0, 1e-5);
    EXPECT_FLOAT_EQ(Grid.CalibRangeWidth, 20);
    EXPECT_EQ(calib->Label1[0]->Caption(), "0");
    EXPECT_EQ(calib->Label2[0]->Caption(), "20");
}

struct RangeCase {
    const char* name;
    const char* min;
    const char* max;
    bool refused;
    double step; // after validation; the earlier 0.1 where the range gives none
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RangeValidation : public CalibWindow, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeValidation, AcceptsOrRefusesAndKeepsTheLastAcceptedTexts) {
    const RangeCase c = GetParam();
    typicalSites();
    open();
    // Without a drawn scatter the boxes take what is typed; leaving the box validates.
    calib->PictDrawn(1) = calib->PictDrawn(2) = 0;
    if (c.refused) dialogs.ExpectMessage(QStringLiteral("Please set valid range."));
    type(calib->Text1, QString::fromLatin1(c.min));
    type(calib->Text2, QString::fromLatin1(c.max));
    leave(calib->Text2);
    EXPECT_DOUBLE_EQ(Grid.StepWidth, c.step);
    if (c.refused) {
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].title, "Error");
        EXPECT_EQ(calib->Text1->Text(), "0");
        EXPECT_EQ(calib->Text2->Text(), "20");
    } else {
        EXPECT_TRUE(dialogs.Messages().empty());
        EXPECT_EQ(calib->Label1[5]->Caption(), c.min);
        EXPECT_EQ(calib->Label2[5]->Caption(), c.max);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calib, RangeValidation,
    ::testing::Values(RangeCase{"TextWithLeadingNumberCountsAsTheNumber", "12abc", "20", false, 0.04},
                      RangeCase{"EqualEnds", "5", "5", true, 0.1},
                      RangeCase{"LettersAgainstZeroAreEqualEnds", "abc", "0", true, 0.1},
                      RangeCase{"EmptyBoxKeepsTheGrid", "", "20", false, 0.1},
                      RangeCase{"ReversedRangeRunsDownwards", "20", "0", false, -0.1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---- transfer and fit ------------------------------------------------------------------------------

TEST_F(CalibWindow, TransferCountsTheSitesWithBothValues) {
    sites(
        120, [](int r) { return r % 24 == 0 ? Missing : 0.15 * r + 0.3 * std::sin(r); },
        [](int r) { return 0.15 * r; });
    open();
    EXPECT_EQ(calib->Label12[0]->Caption(), "115");
    EXPECT_EQ(calib->Label14[0]->Caption(), "Tjan(Reconstructed)");
    EXPECT_EQ(calib->Label15[0]->Caption(), "Tjan(Estimated)");
    EXPECT_EQ(Grid.CalibPairs(0, 24, 1), float(Missing));
    EXPECT_FALSE(calib->Label13[0]->Caption().isEmpty());
    EXPECT_EQ(calib->PictDrawn(1), 1);
    EXPECT_GT(nonWhite(calib->Picture1[0]->Image()), 100);
}

TEST_F(CalibWindow, OneValidPairGivesNoFit) {
    sites(
        3, [](int r) { return r == 1 ? 4.0 : Missing; }, [](int) { return 5.0; });
    Grid.FitCorrelation[0] = 0.5f;
    open();
    EXPECT_EQ(calib->Label12[0]->Caption(), "1");
    EXPECT_TRUE(calib->Label13[0]->Caption().isEmpty());
}

TEST_F(CalibWindow, PairFileOneIsFittedWithItsCaptions) {
    ready();
    EXPECT_EQ(calib->Label12[1]->Caption(), "50");
    EXPECT_TRUE(calib->Label17->Caption().startsWith("y = "));
    EXPECT_FALSE(calib->Label19->Caption().isEmpty());
    EXPECT_FALSE(calib->Label13[1]->Caption().isEmpty());
    EXPECT_TRUE(calib->Picture2[0]->isEnabled());
    EXPECT_TRUE(calib->Command3->isEnabled());
}

// ---- error models ------------------------------------------------------------------------------

TEST_F(CalibWindow, GeneratedModelIsTheUnitNormalOnTheRangeZeroToTwenty) {
    typicalSites();
    open();
    calib->Check4->setValue(1);
    EXPECT_EQ(calib->Slider4->Value(), 5);
    EXPECT_EQ(calib->Label19->Caption(), "1");
    EXPECT_EQ(calib->Label17->Caption(), "y = x");
    EXPECT_EQ(calib->Label22->Caption(), "Std.Dev.: 5 % of range");
    EXPECT_EQ(calib->PictDrawn(3), 1);
    EXPECT_NEAR(Grid.CalibMatrix(1, 125, 125), 0.3989, 5e-5);
    EXPECT_NEAR(Grid.CalibMatrix(1, 125, 135), 0.2420, 5e-5);
    EXPECT_NEAR(Grid.CalibMatrix(1, 125, 145), 0.0540, 5e-5);
    EXPECT_FALSE(calib->Command1[1]->isEnabled());
    EXPECT_TRUE(calib->Command3->isEnabled());
}

// ---- the run ---------------------------------------------------------------------------------------

TEST_F(CalibWindow, StartRunsTheStagesThatAreMissing) {
    struct Case {
        const char* name;
        bool model;
        bool fig3First; // Fig.3 drawn before "Start"
        std::vector<int> after;
    };
    for (const Case& c :
         {Case{"all seven stages", false, false, {1, 1, 1, 1, 1, 1, 1, 1}},
          Case{"six stages after the generated model", true, true, {1, 0, 1, 1, 1, 1, 1, 1}},
          Case{"nothing with the fitted model drawn", false, true, {1, 1, 1, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        restart();
        ready();
        if (c.model) calib->Check4->setValue(1); // draws the generated model into Fig.3
        if (c.fig3First && !c.model) calib->GaussianModel();
        ASSERT_TRUE(calib->Command3->isEnabled());
        calib->Command3->click();
        EXPECT_EQ(drawn(), c.after);
        EXPECT_FALSE(calib->Command3->isEnabled());
        EXPECT_EQ(calib->Command10->isEnabled(), c.after[7] == 1);
    }
}

TEST_F(CalibWindow, FigureClicksRunTheChainFromTheClickedStage) {
    ready();
    calib->Picture2_Click(0); // Fig.3 undrawn: from the error model to the regions
    EXPECT_EQ(drawn(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    // "Skip": Fig.6 stays undrawn and a click on it runs the chain from the row normalisation.
    calib->Check5->setValue(1);
    EXPECT_EQ(calib->PictDrawn(6), 0);
    EXPECT_EQ(calib->PictDrawn(8), 1);
    EXPECT_EQ(nonWhite(calib->Picture2[3]->Image()),
              calib->Picture2[3]->Image().width() * calib->Picture2[3]->Image().height());
    calib->Check5->setValue(0);
    calib->Picture2_Click(3);
    EXPECT_EQ(calib->PictDrawn(6), 1);
    EXPECT_EQ(calib->PictDrawn(8), 1);
}

TEST_F(CalibWindow, DrawnProbabilityAndConfidenceFiguresOpenTheChartInTheirView) {
    run();
    calib->Picture2_Click(4);
    frmOutPut2& chart = FormOf<frmOutPut2>();
    EXPECT_TRUE(chart.Option1[0].Value());
    EXPECT_EQ(chart.Check1->Value(), 0);
    EXPECT_EQ(chart.Check4->Value(), 0);
    EXPECT_GT(CalibrationChart.ChartProbability(250, Grid.CalibModeRow[125] * 2), 0.0f);
    calib->Picture2_Click(5);
    EXPECT_TRUE(chart.Option1[1].Value());
    EXPECT_FALSE(chart.Option1[0].Value());
    EXPECT_EQ(chart.Check1->Value(), 1);
    EXPECT_EQ(chart.Check4->Value(), 1);
    // A reset closes the chart.
    calib->Slider2->setValue(900);
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
}

TEST_F(CalibWindow, DetailsOfAnUndrawnFigureDoNothing) {
    ready();
    calib->ShowDetail(4);
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
}

// ---- resets ------------------------------------------------------------------------------------------

struct ResetCase {
    const char* name;
    std::function<void(frmCalib&)> act;
    std::vector<int> drawn; // Fig.1 .. Fig.8 afterwards
    bool returnEnabled;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class Resets : public CalibWindow, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Resets, ClearTheirStagesAndWithdrawTheReturnedResult) {
    runAndReturn();
    Flags.HistDone = true;
    mat->Command4->setEnabled(true);
    GetParam().act(*calib);
    EXPECT_EQ(drawn(), GetParam().drawn);
    EXPECT_EQ(calib->Command10->isEnabled(), GetParam().returnEnabled);
    EXPECT_EQ(calib->mnuCommonOutput->Enabled(), GetParam().returnEnabled);
    // The withdrawal, whatever the reset.
    EXPECT_FALSE(Flags.CalibDone);
    EXPECT_FALSE(Flags.HistDone);
    EXPECT_TRUE(mat->Picture4->isHidden());
    EXPECT_FALSE(mat->Command4->isEnabled());
    EXPECT_FALSE(mat->mnuSaveQuendrix->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Calib, Resets,
    ::testing::Values(
        ResetCase{"Range", [](frmCalib& c) { c.Text2->setText("25"); }, {1, 1, 0, 0, 0, 0, 0, 0}, false},
        ResetCase{"PairFile",
                  [](frmCalib& c) {
                      c.ResetData(1);
                      c.DrawScatter(1);
                  },
                  {1, 1, 0, 0, 0, 0, 0, 0},
                  false},
        ResetCase{"Model", [](frmCalib& c) { c.Check4->setValue(1); }, {1, 0, 1, 0, 0, 0, 0, 0}, false},
        ResetCase{"Smoothing", [](frmCalib& c) { c.Slider3->setValue(12); }, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        ResetCase{
            "RowThreshold", [](frmCalib& c) { c.Slider5->setValue(3); }, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        ResetCase{
            "ColumnThreshold", [](frmCalib& c) { c.Slider6->setValue(3); }, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        ResetCase{
            "Coefficient", [](frmCalib& c) { c.Slider1->setValue(500); }, {1, 1, 1, 1, 1, 1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(CalibWindow, ARangeChangeMakesStartAvailableAgain) {
    run();
    EXPECT_FALSE(calib->Command3->isEnabled());
    calib->Text2->setText("22");
    EXPECT_TRUE(calib->Command3->isEnabled());
    EXPECT_FALSE(calib->Picture2[1]->isEnabled());
}

// A range copied from the reconstruction window sets the grid as a typed one does: the run gives
// the same matrix, not that of the grid before.
TEST_F(CalibWindow, ARangeCopiedFromTheReconstructionWindowRunsOnItsOwnGrid) {
    typicalSites();
    open(QStringLiteral("5"), QStringLiteral("20"));
    mat->Text1->setText(QStringLiteral("0")); // copied into the calibration window
    EXPECT_EQ(calib->Text1->Text(), "0");
    EXPECT_DOUBLE_EQ(Grid.StepWidth, 0.1);
    EXPECT_FLOAT_EQ(Grid.GridOrigin, -2.5f);
    calib->Check4->setValue(1);
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    const TableF copied = CommonOutMatrixFrom(Grid.CalibMatrix);

    restart();
    typicalSites();
    open(QStringLiteral("5"), QStringLiteral("20"));
    type(calib->Text1, QStringLiteral("0"));
    key(calib->Text1, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Grid.StepWidth, 0.1);
    calib->Check4->setValue(1);
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    EXPECT_TRUE(CommonOutMatrixFrom(Grid.CalibMatrix) == copied);
}

// A range is taken when the typing ends: the keystrokes in between neither reset nor move the
// focus, and the figures are drawn for the range typed.
TEST_F(CalibWindow, ARangeTypedWithBothScattersDrawnIsTakenWhole) {
    ready();
    activate();
    calib->Text1->setFocus();
    ASSERT_TRUE(calib->Text1->hasFocus());
    const QImage fig1 = calib->Picture1[0]->Image();
    type(calib->Text1, QStringLiteral("-"));
    EXPECT_EQ(calib->Picture1[0]->Image(), fig1);
    EXPECT_EQ(calib->Label1[0]->Caption(), "0");
    type(calib->Text1, QStringLiteral("-25"));
    key(calib->Text1, Qt::Key_Return);
    EXPECT_EQ(calib->Text1->Text(), "-25");
    EXPECT_TRUE(calib->Text1->hasFocus());
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(calib->Label1[0]->Caption(), "-25");
    EXPECT_DOUBLE_EQ(Grid.StepWidth, 45.0 / 200);
    EXPECT_EQ(calib->PictDrawn(1), 1);
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_TRUE(calib->Command3->isEnabled());
    const QImage typed[2] = {calib->Picture1[0]->Image(), calib->Picture1[1]->Image()};
    EXPECT_NE(typed[0], fig1);
    // The same range written by code draws the same figures.
    calib->Text1->setText(QStringLiteral("0"));
    calib->Text1->setText(QStringLiteral("-25"));
    EXPECT_EQ(calib->Picture1[0]->Image(), typed[0]);
    EXPECT_EQ(calib->Picture1[1]->Image(), typed[1]);
}

// Leaving the box takes the range; the focus stays where the user put it.
TEST_F(CalibWindow, LeavingARangeBoxTakesTheRangeAndKeepsTheNewFocus) {
    ready();
    activate();
    calib->Text2->setFocus();
    type(calib->Text2, QStringLiteral("30"));
    calib->Text1->setFocus(); // Tab to the other box
    EXPECT_TRUE(calib->Text1->hasFocus());
    EXPECT_EQ(calib->Label2[0]->Caption(), "30");
    EXPECT_DOUBLE_EQ(Grid.StepWidth, 0.15);
}

// Arrow keys on a threshold slider rerun the stages and leave the focus on the slider.
TEST_F(CalibWindow, AThresholdSliderKeepsTheFocusForItsArrowKeys) {
    run();
    activate();
    for (Slider* s : {calib->Slider5, calib->Slider6}) {
        s->setFocus();
        const int before = s->Value();
        key(s, Qt::Key_Up);
        EXPECT_NE(s->Value(), before);
        EXPECT_TRUE(s->hasFocus());
        EXPECT_EQ(calib->PictDrawn(8), 1);
        key(s, Qt::Key_Up);
        EXPECT_TRUE(s->hasFocus());
    }
}

// "Start" is available whenever a run can be made, also after a range reset with the generated
// model ticked.
TEST_F(CalibWindow, AResetWithTheGeneratedModelLeavesStartAvailable) {
    typicalSites();
    open();
    calib->Check4->setValue(1);
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    EXPECT_FALSE(calib->Command3->isEnabled());
    calib->ResetRange();
    EXPECT_EQ(calib->Check4->Value(), 1);
    EXPECT_TRUE(calib->Command3->isEnabled());
    calib->Command3->click();
    EXPECT_EQ(calib->PictDrawn(8), 1);
}

// When the generated model leaves, by its box or by a range change, pair file 1 is back in use
// and shows its whole caption set: count, names, file name and its own fitted line.
struct ModelLeaveCase {
    const char* name;
    std::function<void(frmCalib&)> leave;
};

void PrintTo(const ModelLeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ModelLeave : public CalibWindow, public ::testing::WithParamInterface<ModelLeaveCase> {};

TEST_P(ModelLeave, PairFileOneReturnsWithItsCaptions) {
    ready();
    const std::vector<QString> before = {calib->Label12[1]->Caption(), calib->Label14[1]->Caption(),
                                         calib->Label15[1]->Caption(), calib->Label21[1]->Caption(),
                                         calib->Label17->Caption(),    calib->Label19->Caption()};
    ASSERT_TRUE(before[3].endsWith("pairs.csv"));
    calib->Check4->setValue(1);
    ASSERT_EQ(calib->Label21[1]->Caption(), "Generated error model");
    GetParam().leave(*calib);
    EXPECT_EQ(calib->Check4->Value(), 0);
    const std::vector<QString> after = {calib->Label12[1]->Caption(), calib->Label14[1]->Caption(),
                                        calib->Label15[1]->Caption(), calib->Label21[1]->Caption(),
                                        calib->Label17->Caption(),    calib->Label19->Caption()};
    EXPECT_EQ(after, before);
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_TRUE(calib->Command3->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Calib, ModelLeave,
    ::testing::Values(ModelLeaveCase{"Unticked", [](frmCalib& c) { c.Check4->setValue(0); }},
                      ModelLeaveCase{"RangeChanged", [](frmCalib& c) { c.Text2->setText("22"); }}),
    [](const ::testing::TestParamInfo<ModelLeaveCase>& info) { return std::string(info.param.name); });

// Each slider's caption stands beside it (a vertical slider's to its side, a horizontal one's
// just above) and holds its longest text.
TEST_F(CalibWindow, SliderCaptionsFitAndStandBesideTheirSliders) {
    typicalSites();
    open();
    calib->Check4->setValue(1);
    calib->Slider4->setValue(20);
    calib->Slider5->setValue(10);
    calib->Slider6->setValue(10);
    const auto fits = [](const ::Label* l) {
        return l->fontMetrics().horizontalAdvance(l->Caption()) <= l->contentsRect().width();
    };
    for (const ::Label* l : {calib->Label22, calib->Label23, calib->Label24})
        EXPECT_TRUE(fits(l)) << l->Caption().toStdString();
    // Side by side: overlapping rows, a gap of a few pixels between the two. A right-aligned
    // caption's gap is measured from the end of its text.
    const auto beside = [](const ::Label* l, const Slider* s) {
        const QRect a = l->geometry(), b = s->geometry();
        int textRight = a.right();
        if (l->alignment() & Qt::AlignLeft || !(l->alignment() & Qt::AlignRight))
            textRight = a.left() + l->fontMetrics().horizontalAdvance(l->Caption());
        const bool rows = a.top() < b.bottom() && b.top() < a.bottom();
        const int gap = b.left() > a.left() ? b.left() - textRight : a.left() - b.right();
        return rows && gap >= 0 && gap < 40;
    };
    EXPECT_TRUE(beside(calib->Label22, calib->Slider4));
    EXPECT_TRUE(beside(calib->Label23, calib->Slider5));
    const QRect caption = calib->Label24->geometry(), slider = calib->Slider6->geometry();
    EXPECT_LE(slider.top() - caption.bottom(), 10);
    EXPECT_GE(slider.top(), caption.bottom());
    EXPECT_EQ(caption.left(), slider.left());
    // No other slider lies between a caption and its own.
    EXPECT_GT(calib->Slider6->geometry().top(), calib->Slider5->geometry().bottom());
}

// ---- pair import ---------------------------------------------------------------------------------

TEST_F(CalibWindow, ImportCountsThePairsWithBothValues) {
    typicalSites();
    open();
    import(pairFile(40, [](int i) {
        const QByteArray y = QByteArray::number(i * 0.5);
    return i % 13 == 0 ? "\"-9999\"," + y : QByteArray::number(i * 0.5 + 0.1 * (i % 3)) + "," + y;
}));
EXPECT_EQ(calib->Label12[1]->Caption(), "37");
EXPECT_EQ(calib->Label14[1]->Caption(), "Tjan (Estimated)");
EXPECT_EQ(calib->Label15[1]->Caption(), "Tjan (Observed)");
EXPECT_EQ(Grid.CalibPairs(1, 13, 1), float(Missing));
EXPECT_FLOAT_EQ(Grid.CalibPairs(1, 13, 2), 6.5f);
} // namespace

TEST_F(CalibWindow, ImportOfNamesOnlyGivesNoPairs) {
    ready();
    import("A,B\r\n");
    EXPECT_EQ(calib->Label12[1]->Caption(), "0");
    // No pairs, no names.
    EXPECT_EQ(calib->Label14[1]->Caption(), "");
    EXPECT_EQ(calib->Label21[1]->Caption(), "");
    EXPECT_TRUE(calib->Label17->Caption().isEmpty());
    EXPECT_TRUE(calib->Label19->Caption().isEmpty());
    EXPECT_FALSE(calib->Command3->isEnabled());
}

// A line of three values would be paired across the line breaks, (5, -8) and on: the file is
// refused, naming itself and the line, and pair file 1 stays as it was.
TEST_F(CalibWindow, ALineOfThreeValuesIsRefusedAndChangesNothing) {
    ready();
    const QImage fig2 = calib->Picture1[1]->Image();
    const float x1 = Grid.CalibPairs(1, 1, 1);
    dialogs.ExpectOpen(file(QStringLiteral("three.csv"), "A,B\r\n-10,-11,5\r\n-8,-7\r\n-6,-5\r\n"));
    dialogs.ExpectMessage(QStringLiteral("three.csv"));
    calib->Command1[1]->click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Error");
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("Line 2")));
    EXPECT_EQ(Grid.CalibPairs(1, 1, 1), x1);
    EXPECT_EQ(calib->Label12[1]->Caption(), "50");
    EXPECT_EQ(calib->Label14[1]->Caption(), "Tjan (Estimated)");
    EXPECT_EQ(calib->Label21[1]->Caption(), dir.filePath(QStringLiteral("pairs.csv")));
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_EQ(calib->Picture1[1]->Image(), fig2);
}

TEST_F(CalibWindow, AFaultyPairFileChangesNothing) {
    ready();
    const float before = Grid.CalibPairs(1, 3, 1);
    const QImage fig2 = calib->Picture1[1]->Image();
    QByteArray faulty =
        pairFile(60, [](int i) { return QByteArray::number(i) + "," + QByteArray::number(i + 1); });
    faulty.replace("57,58", "57,");
    dialogs.ExpectOpen(file(QStringLiteral("faulty.csv"), faulty));
    dialogs.ExpectMessage(QStringLiteral("faulty.csv"));
    calib->Command1[1]->click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Error");
    EXPECT_EQ(Grid.CalibPairs(1, 3, 1), before);
    EXPECT_EQ(calib->Label12[1]->Caption(), "50");
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_EQ(calib->Picture1[1]->Image(), fig2);
}

// Every pair file the program writes shows its names and file name once imported, whatever the
// state the window was in: the accuracy window's file, also after the generated model was on.
TEST_F(CalibWindow, AnAccuracyFileShowsItsNamesAndFileName) {
    typicalSites();
    Interp.StationCount = 30;
    Interp.ColumnCount = 7;
    Interp.ColumnNames = {"", "Lon", "Lat", "Alt", "Tlapse", "Plapse", "Tjan", "Tjul"};
    Interp.StationValues = Table::Constant(31, 8, Missing);
    Interp.StationEstimates = Table::Constant(31, 8, Missing);
    for (int s = 1; s <= 30; ++s) {
        Interp.StationValues(s, 6) = 0.5 * s;
        Interp.StationEstimates(s, 6) = s % 15 == 0 ? Missing : 0.5 * s + 0.3 * std::sin(s);
    }
    open();
    calib->Check4->setValue(1);
    calib->Command3->click();
    calib->ResetRange();
    EXPECT_FALSE(calib->Command1[1]->isEnabled()); // no import while the model is on
    const QString path = file(QStringLiteral("accuracy.csv"), ValuePairFileBytes(Interp, 6));
    dialogs.ExpectOpen(path);
    calib->Command1_Click(1);
    EXPECT_EQ(calib->Check4->Value(), 0);
    EXPECT_EQ(calib->Label12[1]->Caption(), "28");
    EXPECT_EQ(calib->Label14[1]->Caption(), "Tjan (Estimated)");
    EXPECT_EQ(calib->Label15[1]->Caption(), "Tjan (Observed)");
    EXPECT_EQ(calib->Label21[1]->Caption(), path);
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_TRUE(calib->Command3->isEnabled());
}

TEST_F(CalibWindow, TheReconstructionsScatterFileImportsWithItsCount) {
    typicalSites();
    Recon.RefClimateEstimate(7, 1) = Missing;
    open();
    import(ScatterPairBytes(1), QStringLiteral("scatter.csv"));
    EXPECT_EQ(calib->Label12[1]->Caption(), "59");
}

// ---- common output ---------------------------------------------------------------------------

TEST_F(CalibWindow, CommonOutputFileHoldsTheHeadGridAndMatrix) {
    run();
    const QString a = dir.filePath("a.csv"), b = dir.filePath("b.csv");
    dialogs.ExpectSave(a);
    calib->SaveMartixProb_Click();
    dialogs.ExpectSave(b);
    calib->SaveMatrixConfi_Click();
    const QList<QByteArray> lines = linesOf(a);
    EXPECT_EQ(lines, linesOf(b));
    ASSERT_EQ(lines.size(), 218);
    EXPECT_EQ(lines[0], "\"Quendrix common output format\"\r");
    EXPECT_EQ(lines[10], "\"Smoothing level (% of range): \",10\r");
    EXPECT_EQ(lines[13], "\"Confidence coefficient1 (%):\",68.2\r");
    EXPECT_EQ(lines[15], "\r");
    const QList<QByteArray> grid = lines[16].trimmed().split(',');
    ASSERT_EQ(grid.size(), 201);
    for (int k : {0, 1, 100, 200})
        EXPECT_NEAR(grid[k].toDouble(), k * 0.1, 1e-5) << k;
    // Column 100 of the matrix is grid column 125: its mode row holds 3 plus the probability,
    // its average row a negative number.
    const int x = 125, mode = Grid.CalibModeRow[x], average = Grid.CalibAverageRow[x];
    ASSERT_GT(mode, 25);
    const auto cell = [&lines](int column, int row) {
        return lines[17 + row - 25].trimmed().split(',')[column - 25 + 1].toDouble();
    };
    EXPECT_NEAR(cell(x, mode), 3 + std::fabs(Grid.CalibMatrix(6, x, mode)), 1e-5);
    if (average != mode) {
        EXPECT_LT(cell(x, average), 0);
    }
}

TEST_F(CalibWindow, CommonOutputOfTheGeneratedModelNamesIt) {
    typicalSites();
    open();
    calib->Check4->setValue(1);
    calib->Command3->click();
    const QString path = dir.filePath("m.csv");
    dialogs.ExpectSave(path);
    calib->mnuCommonOutput->Trigger();
    const QList<QByteArray> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 218);
    EXPECT_EQ(lines[6], "\"Original file2: \",\"N/A\"\r");
    EXPECT_EQ(lines[7], "\"Alternative: \",\"Model\"\r");
    EXPECT_EQ(lines[8], "\"Std. Dev. (% of range): \",5\r");
}

// ---- return, colours, copies ----------------------------------------------------------------------

// "Return" hands over to the reconstruction window also when the user has minimised it: the
// window comes back restored and in front, with the calibration in place.
TEST_F(CalibWindow, ReturnRestoresAMinimisedReconstructionWindow) {
    run();
    mat->Show();
    mat->showMinimized();
    ASSERT_TRUE(mat->isMinimized());
    calib->Command10->click();
    EXPECT_TRUE(Flags.CalibDone);
    EXPECT_TRUE(mat->Visible());
    EXPECT_FALSE(mat->isMinimized());
}

TEST_F(CalibWindow, ReturnDrawsOnlyCellsInsideARegion) {
    runAndReturn();
    EXPECT_FALSE(mat->Picture4->isHidden());
    EXPECT_TRUE(mat->Command4->isEnabled());
    EXPECT_TRUE(mat->Label7->Caption().startsWith("R1 = "));
    EXPECT_TRUE(mat->Label7->Caption().contains(" / R2 = "));
    for (int x = 25; x <= 225; ++x)
        for (int y = 25; y <= 225; ++y)
            ASSERT_EQ(Grid.CalibMatrix(8, x, y), Grid.CalibMatrix(7, x, y) + Grid.CalibMatrix(6, x, y));
    // A cell of class 0 with some probability stays white.
    for (int y = 25; y <= 225; ++y)
        if (Grid.CalibMatrix(7, 125, y) == 0 && Grid.CalibMatrix(6, 125, y) != 0) {
            EXPECT_EQ(mat->Picture4->Point(125, y), QColor(Qt::white)) << y;
            return;
        }
    FAIL() << "no class-0 cell with probability";
}

// A calibration on 0..20 returned to a reconstruction window on 14..20 shows its grid steps
// wider than a pixel; its cells still meet. A gap is a run of background pixels, shorter than one
// cell, between two painted pixels of a row or a column.
TEST_F(CalibWindow, ReturnOnANarrowerWindowDrawsWholeCells) {
    typicalSites();
    open(QStringLiteral("14"), QStringLiteral("20"));
    type(calib->Text1, QStringLiteral("0"));
    key(calib->Text1, Qt::Key_Return);
    import(typicalPairs());
    calib->Command3->click();
    calib->Command10->click(); // "Return"
    ASSERT_TRUE(Flags.CalibDone);
    ASSERT_EQ(mat->Text1->Text(), "14");
    ASSERT_DOUBLE_EQ(Returned.RangeMin, 0);
    const QImage image = mat->Picture4->Background();
    const int cell = int(image.width() * 20.0 / 6 / 200);
    ASSERT_GE(cell, 2);
    const auto painted = [&](int x, int y) { return image.pixelColor(x, y) != Qt::white; };
    int gaps = 0, shown = 0;
    const auto scan = [&](int length, const std::function<bool(int)>& at) {
        int last = -1;
        for (int i = 0; i < length; ++i) {
            if (!at(i)) continue;
            if (last >= 0 && i - last > 1 && i - last - 1 < cell) ++gaps;
            last = i;
            ++shown;
        }
    };
    for (int y = 0; y < image.height(); ++y)
        scan(image.width(), [&](int x) { return painted(x, y); });
    for (int x = 0; x < image.width(); ++x)
        scan(image.height(), [&](int y) { return painted(x, y); });
    ASSERT_GT(shown, 0);
    EXPECT_EQ(gaps, 0);
}

TEST_F(CalibWindow, RainbowLeavesTheMarginAlone) {
    run();
    const QImage before = calib->Picture2[0]->Image();
    for (auto [x, y] : {std::pair{24.9f, 100.f}, {225.1f, 100.f}, {100.f, 24.9f}, {100.f, 225.1f}}) {
        float v = 5;
        calib->Rainbow(v, x, y, 0);
    }
    EXPECT_EQ(calib->Picture2[0]->Image(), before);
    float v = -0.5f;
    calib->Rainbow(v, 25, 25, 0);
    EXPECT_EQ(v, 0.5f); // the caller's value becomes its absolute value
}

TEST_F(CalibWindow, AZAxisMoveRecoloursAnOpenWindowAndLeavesAClosedOneUnloaded) {
    runAndReturn();
    const QImage fig5 = calib->Picture2[2]->Image();
    mat->Slider5->setValue(mat->Slider5->Value() / 2);
    EXPECT_NE(calib->Picture2[2]->Image(), fig5);
    EXPECT_TRUE(Flags.CalibDone);
    // With the calibration window closed, the move loads nothing and keeps the result.
    Unload<frmCalib>();
    Flags.CalibDone = true;
    mat->Slider5->setValue(mat->Slider5->Value() + 10);
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_TRUE(Flags.CalibDone);
}

TEST_F(CalibWindow, CopiesPopupsAndToolTipsFollowTheDrawnFigures) {
    typicalSites();
    open();
    calib->Picture2_MouseDown(4, 2, 0, 0, 0);
    EXPECT_EQ(dialogs.PopupCount(), 1);
    EXPECT_FALSE(calib->CopyItem[7]->Enabled());
    EXPECT_FALSE(calib->SaveMartixProb->Enabled());
    EXPECT_FALSE(calib->DetailProb->Enabled());
    calib->Picture1_MouseMove(0, 0, 0, 10, 10);
    EXPECT_EQ(calib->Picture1[0]->toolTip(), "X: Tjan(Reconstructed) / Y: Tjan(Estimated)");

    import(typicalPairs());
    calib->Command3->click();
    calib->Picture2_MouseDown(5, 2, 0, 0, 0);
    EXPECT_TRUE(calib->CopyItem[8]->Enabled());
    EXPECT_TRUE(calib->DetailConfi->Enabled());
    calib->Copy_Click();
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(calib->CopyFig[std::size_t(n)]->Enabled()) << n;
    calib->CopyFig[8]->Trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), calib->Picture2[5]->Image());

    calib->Picture2_MouseMove(5, 0, 0, 10, 10);
    EXPECT_EQ(calib->Picture2[5]->toolTip(), "X: Tjan(Reconstructed) / Y: Tjan (Observed)");
    EXPECT_EQ(calib->HoverState(5), 0);
    calib->Form_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(calib->HoverState(5), 1);

    calib->Check4->setValue(1);
    calib->Picture1_MouseMove(1, 0, 0, 10, 10);
    EXPECT_EQ(calib->Picture1[1]->toolTip(), "X: / Y: ");
}

// ---- faults mended ----------------------------------------------------------------------------

TEST_F(CalibWindow, AnEmptyRangeLeavesTheScatterWhite) {
    typicalSites();
    // Refused before and after the drawing, which takes the reconstruction's range.
    dialogs.ExpectMessage(QStringLiteral("Please set valid range."));
    dialogs.ExpectMessage(QStringLiteral("Please set valid range."));
    open(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_EQ(calib->PictDrawn(1), 1);
    EXPECT_EQ(nonWhite(calib->Picture1[0]->Image()), 0);
}

TEST_F(CalibWindow, AShorterPairFileShowsOnlyItsOwnRows) {
    typicalSites();
    open();
    const QByteArray shortFile =
        pairFile(5, [](int i) { return QByteArray::number(i) + "," + QByteArray::number(i); });
    import(shortFile);
    const QImage alone = calib->Picture1[1]->Image();
    import(typicalPairs());
    import(shortFile);
    EXPECT_EQ(calib->Picture1[1]->Image(), alone);
}

TEST_F(CalibWindow, PairsWithoutALineOfTheirOwnShowNoEarlierLine) {
    struct Case {
        const char* name;
        QByteArray file;
    };
    for (const Case& c :
         {Case{"all X equal", "A,B\r\n5,1\r\n5,2\r\n5,3\r\n"}, Case{"one pair", "A,B\r\n5,1\r\n"}}) {
        SCOPED_TRACE(c.name);
        restart();
        ready();
        ASSERT_FALSE(calib->Label17->Caption().isEmpty());
        import(c.file);
        EXPECT_TRUE(calib->Label13[1]->Caption().isEmpty());
        EXPECT_TRUE(calib->Label17->Caption().isEmpty());
        EXPECT_TRUE(calib->Label19->Caption().isEmpty());
        EXPECT_FALSE(calib->Command3->isEnabled());
        EXPECT_FALSE(calib->Picture2[0]->isEnabled());
        // The generated model needs no line of the pair file.
        calib->Check4->setValue(1);
        EXPECT_TRUE(calib->Command3->isEnabled());
    }
}

TEST_F(CalibWindow, TheFittingLineLiesOverTheDotsOnAReversedRange) {
    typicalSites();
    open(QStringLiteral("20"), QStringLiteral("0"));
    const auto pair = [](int i) {
        return QByteArray::number(i) + "," + QByteArray::number(i + (i % 2 ? 0.2 : -0.2));
    };
    import(pairFile(20, pair));
    calib->Check1->setValue(1);
    // y = x on the mirrored axes runs corner to corner through the figure's centre (value 10);
    // placed by the absolute width, it would leave the figure halfway.
    const QImage img = calib->Picture1[1]->Image();
    int red = 0, nearCentre = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(Qt::red)) {
                ++red;
                if (std::abs(x - img.width() / 2) <= 1 && std::abs(y - img.height() / 2) <= 1) ++nearCentre;
            }
    EXPECT_GE(red, img.width() - 4);
    EXPECT_GT(nearCentre, 0);
}

TEST_F(CalibWindow, AnErrorModelWithoutSpreadStopsTheRunWithAMessage) {
    typicalSites();
    open();
    import(pairFile(10, [](int i) { return QByteArray::number(i) + "," + QByteArray::number(2 * i + 1);
}));
ASSERT_EQ(calib->Label19->Caption(), "0");
dialogs.ExpectMessage(QStringLiteral("standard deviation"));
calib->Command3->click();
EXPECT_EQ(drawn(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
EXPECT_FALSE(calib->Command10->isEnabled());
}

TEST_F(CalibWindow, CaptionsFollowEveryValueChange) {
    typicalSites();
    open();
    calib->Slider3->setValue(15);
    EXPECT_EQ(calib->Label7->Caption(), "15");
    calib->Slider1->setValue(700);
    EXPECT_EQ(calib->Label4[0]->Caption(), "70");
    struct Case {
        const char* typed;
        int slider;
        const char* caption;
    };
    for (const Case c : {Case{"150", 1000, "100"}, Case{"-5", 0, "0"}, Case{"70.04", 700, "70"}}) {
        SCOPED_TRACE(c.typed);
        calib->Label4[1]->setCaption(QString::fromLatin1(c.typed));
        EXPECT_EQ(calib->Slider2->Value(), c.slider);
        EXPECT_EQ(calib->Label4[1]->Caption(), c.caption);
    }
}

TEST_F(CalibWindow, CloseUnloadsAndTheNextOpeningShowsTheDefaults) {
    typicalSites();
    open();
    calib->Slider3->setValue(15);
    calib->Command2->click();
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_FALSE(Flags.CalibWindowOpen);
    open();
    EXPECT_EQ(calib->Label4[0]->Caption(), "68.2");
    EXPECT_EQ(calib->Slider1->Value(), 682);
    EXPECT_EQ(calib->Slider2->Value(), 954);
    EXPECT_EQ(calib->Label7->Caption(), "10");
    EXPECT_EQ(calib->Label23->Caption(), "Threshold: 2 sample(s)");
    EXPECT_EQ(calib->Label24->Caption(), "Threshold: 1 sample(s)");
}

} // namespace

namespace {

TEST_F(CalibWindow, AFileThatCannotBeWrittenIsNamedAndLeftAbsent) {
    run();
    const QString path = dir.filePath("missing/folder/out.csv");
    dialogs.ExpectSave(path);
    dialogs.ExpectMessage(path);
    calib->mnuCommonOutput->Trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Error");
    EXPECT_FALSE(QFile::exists(path));
    // A cancelled dialog ends silently.
    dialogs.ExpectSave(std::nullopt);
    calib->mnuCommonOutput->Trigger();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

TEST_F(CalibWindow, ModeAndAverageCurvesAreOverlaysOfTheirBoxes) {
    run();
    const QImage& fig8 = calib->Picture2[5]->Image();
    EXPECT_GT(pixelsOf(fig8, Qt::red), 0);
    EXPECT_GT(pixelsOf(fig8, Qt::blue), 0);
    calib->Check2->setValue(0); // "Show mode" off: the average stays, the dots under it too
    EXPECT_EQ(pixelsOf(calib->Picture2[5]->Image(), Qt::red), 0);
    EXPECT_GT(pixelsOf(calib->Picture2[5]->Image(), Qt::blue), 0);
    // A coefficient change redraws the average alone.
    calib->Slider1->setValue(600);
    EXPECT_EQ(pixelsOf(calib->Picture2[5]->Image(), Qt::red), 0);
    EXPECT_GT(pixelsOf(calib->Picture2[5]->Image(), Qt::blue), 0);
    const QColor dark(Colours.DotR[1], Colours.DotG[1], Colours.DotB[1]);
    EXPECT_GT(pixelsOf(calib->Picture2[5]->Image(), dark), 0);
}

TEST_F(CalibWindow, TheFittingLineIsRedInColourAndBlackInGrey) {
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        restart();
        ready();
        LoadSchemeValues(grey);
        calib->Check1->setValue(1);
        const QColor line = grey ? QColor(Qt::black) : QColor(Qt::red);
        EXPECT_GT(pixelsOf(calib->Picture1[1]->Image(), line), 100);
        calib->Check1->setValue(0); // repainted without the line
        EXPECT_EQ(pixelsOf(calib->Picture1[1]->Image(), line), 0);
    }
}

TEST_F(CalibWindow, AnActivationAfterThePrintOptionsKeepsItsColoursOnce) {
    run();
    const QImage fig5 = calib->Picture2[2]->Image();
    Colours.ZEnhance = 0.5f;
    Colours.ColourChanged = true;
    calib->Check3->setValue(1); // the print options dialog was opened
    calib->Form_Activate();
    EXPECT_EQ(calib->Picture2[2]->Image(), fig5);
    EXPECT_EQ(calib->Check3->Value(), 0);
    calib->Form_Activate();
    EXPECT_NE(calib->Picture2[2]->Image(), fig5);
    EXPECT_FALSE(Colours.ColourChanged);
}

// The activation that the opening click gives the calibration window leaves a dialog open; a
// return from a dialog the user was in closes it.
TEST_F(CalibWindow, ACoefficientCaptionOpensItsDialogAndAReturnClosesIt) {
    typicalSites();
    open();
    calib->Label4[0]->Click();
    ASSERT_TRUE(IsLoaded<frmCC1>());
    calib->Label4[1]->DblClick();
    ASSERT_TRUE(IsLoaded<frmCC2>());
    calib->Form_Activate();
    EXPECT_TRUE(IsLoaded<frmCC1>() && IsLoaded<frmCC2>());
    FormOf<frmCC1>().Form_Activate();
    FormOf<frmCC2>().Form_Activate();
    calib->Form_Activate();
    EXPECT_FALSE(IsLoaded<frmCC1>() || IsLoaded<frmCC2>());
    EXPECT_TRUE(Flags.CalibWindowOpen);
}

// A click on a caption is the caption's: the window's own click, which would reset a range that
// differs from the accepted one, does not run.
TEST_F(CalibWindow, AClickOnTheCoefficientCaptionOpensItsDialogOnly) {
    run();
    calib->Show();
    CalibFields.AcceptedRangeMin = QStringLiteral("3"); // a window click would reset
    ::Label* caption = calib->Label4[0];
    const QPointF at(caption->width() / 2.0, caption->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, caption->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &e);
    }
    EXPECT_TRUE(IsLoaded<frmCC1>());
    EXPECT_EQ(drawn(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(CalibFields.AcceptedRangeMin, "3");
}

// Refused: the message box's closing activates the calibration window, and the dialog stays
// open with its text selected for correction.
TEST_F(CalibWindow, ARefusedCoefficientLeavesTheDialogOpenWithItsTextSelected) {
    run();
    calib->Label4[0]->Click();
    frmCC1& d = FormOf<frmCC1>();
    d.Form_Activate(); // the user types in the dialog
    type(d.Text1, QStringLiteral("150"));
    dialogs.ExpectMessage(QStringLiteral("Please set a confidence coefficient from 0 to 100 %."));
    dialogs.WhileMessageShown = [this] { calib->Form_Activate(); };
    d.Command1->click();
    dialogs.WhileMessageShown = nullptr;
    ASSERT_TRUE(IsLoaded<frmCC1>());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Text1->selectedText(), QStringLiteral("150"));
    EXPECT_EQ(calib->Label4[0]->Caption(), QStringLiteral("68.2"));
    calib->Form_Activate(); // after the message: no return from the dialog yet
    EXPECT_TRUE(IsLoaded<frmCC1>());
    type(d.Text1, QStringLiteral("90"));
    d.Command1->click();
    EXPECT_FALSE(IsLoaded<frmCC1>());
    EXPECT_EQ(calib->Slider1->Value(), 900);
    EXPECT_EQ(calib->PictDrawn(8), 1);
}

// The dialog opens over the calibration window.
TEST_F(CalibWindow, TheCoefficientDialogOpensOverTheCalibrationWindow) {
    typicalSites();
    open();
    calib->move(300, 200);
    calib->Label4[1]->Click();
    const frmCC2& d = FormOf<frmCC2>();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(calib->frameGeometry().contains(d.frameGeometry().center()));
    EXPECT_LE((d.frameGeometry().center() - calib->frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(CalibWindow, AnInterpolatedClimateBringsTheStationPairs) {
    typicalSites();
    Flags.ClimateInterpolated = true;
    interpolatedStations();
    Accuracy.ScatterPairCount = 28;
    mat = &FormOf<frmMAT>();
    // Text typed into the reconstruction window's parameter box names no parameter and changes
    // nothing: the pairs are those of the parameter in use.
    mat->Combo1->setText("zzz");
    open();
    EXPECT_EQ(Grid.CalibPairs(1, 4, 2), 2.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 15, 1), float(Missing));
    EXPECT_EQ(calib->Label12[1]->Caption(), "28");
    EXPECT_EQ(calib->PictDrawn(2), 1);
    EXPECT_FALSE(calib->Command1[1]->isEnabled());
    EXPECT_TRUE(calib->Command3->isEnabled());
    EXPECT_FALSE(calib->Label17->Caption().isEmpty());
}

// The accuracy window counts the station pairs of its own column; it never loads the calibration
// window for that, and pair file 1's N stays the count of the pairs the file holds (taken when the
// window opens), also across the generated model.
TEST_F(CalibWindow, TheStationPairCountIsThatOfThePairsHeld) {
    typicalSites();
    Flags.ClimateInterpolated = true;
    interpolatedStations();
    mat = &FormOf<frmMAT>();
    mat->Combo1->setText("Tjan");
    frmQuilmeraCorrel& accuracy = FormOf<frmQuilmeraCorrel>();
    ASSERT_EQ(Accuracy.ScatterPairCount, 28);
    EXPECT_FALSE(IsLoaded<frmCalib>());
    open();
    EXPECT_EQ(calib->Label12[1]->Caption(), "28");

    Interp.StationEstimates(7, 6) = Missing;
    accuracy.DrawScatterQuilmera();
    ASSERT_EQ(Accuracy.ScatterPairCount, 27);
    EXPECT_EQ(calib->Label12[1]->Caption(), "28");
    calib->Check4->setValue(1);
    EXPECT_EQ(calib->Label12[1]->Caption(), "");
    calib->Check4->setValue(0);
    EXPECT_EQ(calib->Label12[1]->Caption(), "28");
}

// An imported pair file keeps its own count whatever the accuracy window draws.
TEST_F(CalibWindow, AnImportedPairFileKeepsItsCountWhenTheAccuracyIsDrawn) {
    ready();
    interpolatedStations();
    FormOf<frmQuilmeraCorrel>();
    ASSERT_EQ(Accuracy.ScatterPairCount, 28);
    EXPECT_EQ(calib->Label12[1]->Caption(), "50");
}

} // namespace
