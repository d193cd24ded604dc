// What leaves the calibration window belongs to what it was computed from: a pair figure's N,
// names and source describe the pairs it holds (after a reopening, a reset or another parameter),
// and a saved or printed result carries the grid it was computed on, also when a range was typed
// and not yet taken.
#include "analogue/core/recon_files.h"
#include "calibration/calib_fixture.h"
#include "calibration/core/calib_regression.h"
#include "chart/chart_windows.h"
#include "platform/printer.h"

#include <QFile>
#include <QMouseEvent>

#include <ostream>

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

class CalibResults : public CalibWindowTest {
  public:
    // Two parameters, "Tjan" and "Tjul", for the reference sites.
    void twoParameters() {
        typicalSites();
        Climate.ClimateParamNames = {QString(), QStringLiteral("Tjan"), QStringLiteral("Tjul")};
        Climate.ClimateParamCount = 2;
        Recon.RefClimateEstimate.conservativeResize(Eigen::NoChange, 3);
        Climate.RefClimate.conservativeResize(Eigen::NoChange, 3);
        for (int r = 1; r <= Ref.RefSiteCount; ++r) {
            Recon.RefClimateEstimate(r, 2) = Recon.RefClimateEstimate(r, 1) + 1;
            Climate.RefClimate(r, 2) = Climate.RefClimate(r, 1) + 1;
        }
    }
    void reopen() {
        calib->Command2->click();
        ASSERT_FALSE(IsLoaded<frmCalib>());
        open();
    }
    // The N, names and source shown for pair file 1.
    std::vector<QString> pairFileOne() const {
        return {calib->Label12[1]->Caption(), calib->Label14[1]->Caption(), calib->Label15[1]->Caption(),
                calib->Label21[1]->Caption()};
    }
};

// ---- pair captions ---------------------------------------------------------------------------

struct CaptionCase {
    const char* name;
    bool interpolated;                        // the climate table came from the interpolation tool
    std::function<void(CalibResults&)> steps; // after an imported scatter file of Tjan
    std::vector<QString> expected;            // N2, X name, Y name, source
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PairCaptions : public CalibResults, public ::testing::WithParamInterface<CaptionCase> {
  public:
    void tickModelTwice() {
        calib->Check4->setValue(1);
        calib->Check4->setValue(0);
    }
    void chooseParameter(const QString& name) {
        View.CurrentParam = i16(name == "Tjan" ? 1 : 2);
        Unload<frmCalib>(); // what the reconstruction window's parameter change does
        open();
    }
};

const QString Estimated = QStringLiteral("Tjan (Estimated)"), Observed = QStringLiteral("Tjan (Observed)");

TEST_P(PairCaptions, DescribeThePairsTheFigureHolds) {
    twoParameters();
    open();
    import(ScatterPairBytes(1), QStringLiteral("scatter.csv"));
    ASSERT_EQ(calib->Label14[1]->Caption(), "Tjan(Reconstructed)");
    if (GetParam().interpolated) {
        Flags.ClimateInterpolated = true;
        interpolatedStations();
    }
    GetParam().steps(*this);
    EXPECT_EQ(pairFileOne(), GetParam().expected);
    // The count is that of the pairs held, and only a figure with pairs shows any.
    EXPECT_EQ(calib->Label12[1]->Caption(), QString::number(ValidPairCount(1)));
    if (ValidPairCount(1) == 0) {
        EXPECT_EQ(calib->PictDrawn(2), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calib, PairCaptions,
    ::testing::Values(
        CaptionCase{"ImportedThenReopened",
                    false,
                    [](CalibResults& t) { static_cast<PairCaptions&>(t).reopen(); },
                    {"0", "", "", ""}},
        CaptionCase{"ReopenedThenModelTickedAndUnticked",
                    false,
                    [](CalibResults& t) {
                        auto& c = static_cast<PairCaptions&>(t);
                        c.reopen();
                        c.tickModelTwice();
                    },
                    {"0", "", "", ""}},
        CaptionCase{"ReopenedForAnotherParameter",
                    false,
                    [](CalibResults& t) { static_cast<PairCaptions&>(t).chooseParameter("Tjul"); },
                    {"0", "", "", ""}},
        CaptionCase{"StationPairsAfterAReopening",
                    true,
                    [](CalibResults& t) { static_cast<PairCaptions&>(t).reopen(); },
                    {"28", Estimated, Observed, "Quilmera 1.1"}},
        CaptionCase{"StationPairsOfAnotherParameter",
                    true,
                    [](CalibResults& t) { static_cast<PairCaptions&>(t).chooseParameter("Tjul"); },
                    {"30", "Tjul (Estimated)", "Tjul (Observed)", "Quilmera 1.1"}}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// The station pairs keep their names through the generated model's leave and into the common
// output file and the printed figures page; no line of the imported file is left anywhere.
TEST_F(CalibResults, StationPairsAreNamedAsSuchOnScreenInTheFileAndOnPaper) {
    typicalSites();
    open();
    import(ScatterPairBytes(1), QStringLiteral("scatter.csv"));
    Flags.ClimateInterpolated = true;
    interpolatedStations();
    reopen();
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    const QString path = dir.filePath("common.csv");
    dialogs.ExpectSave(path);
    calib->mnuCommonOutput->Trigger();
    const QString saved = readAll(path);
    EXPECT_TRUE(saved.contains("\"X: \",\"Tjan (Estimated)\"")) << saved.left(600).toStdString();
    EXPECT_TRUE(saved.contains("\"Y: \",\"Tjan (Observed)\"")) << saved.left(600).toStdString();
    EXPECT_TRUE(saved.contains("Quilmera 1.1"));
    EXPECT_FALSE(saved.contains("scatter.csv"));

    RecordingPrinter printer;
    PrintAllFigures(printer, 200, 1000);
    QStringList texts;
    for (const PrintedItem* i : printer.Texts())
        texts << i->text;
    EXPECT_TRUE(texts.contains("X: Tjan (Estimated)")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Y: Tjan (Observed)"));
    EXPECT_TRUE(texts.contains("File: Quilmera 1.1"));
    EXPECT_TRUE(texts.contains("N2 = 28"));
}

// ---- a range typed and not yet taken -----------------------------------------------------------

struct LeaveCase {
    const char* name;
    std::function<void(frmCalib&)> command;
    const char* notDone;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// A mouse press on "Return" as the window system delivers it: the focus leaves the range box for
// the button, and then the press and the release reach the button.
void PressReturn(frmCalib& c) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(c.Text1, &out);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, c.Command10->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c.Command10, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, c.Command10->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.Command10, &release);
}

class TypedRange : public CalibResults, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TypedRange, ThatWithdrawsTheResultLetsNothingLeaveAndSaysWhy) {
    ready();
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    calib->Show();
    type(calib->Text1, "-5");
    ASSERT_EQ(CalibFields.AcceptedRangeMin, "0"); // typed, not yet taken
    // No file or print dialog is expected: the script fails the test on one.
    dialogs.ExpectMessage(GetParam().notDone);
    GetParam().command(*calib);
    // The range is taken and the result withdrawn, as the dialog's focus would have done.
    EXPECT_EQ(CalibFields.AcceptedRangeMin, "-5");
    EXPECT_DOUBLE_EQ(Grid.RangeMin, -5);
    EXPECT_EQ(calib->PictDrawn(7), 0);
    EXPECT_EQ(calib->PictDrawn(8), 0);
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
}

INSTANTIATE_TEST_SUITE_P(
    Calib, TypedRange,
    ::testing::Values(
        LeaveCase{"CtrlS", [](frmCalib& c) { c.mnuCommonOutput->Trigger(); }, "nothing was saved"},
        LeaveCase{"SaveMatrixOfFig7", [](frmCalib& c) { c.SaveMartixProb->Trigger(); }, "nothing was saved"},
        LeaveCase{"SaveMatrixOfFig8", [](frmCalib& c) { c.SaveMatrixConfi->Trigger(); }, "nothing was saved"},
        LeaveCase{"Print", [](frmCalib& c) { c.PrintAll->Trigger(); }, "nothing was printed"},
        LeaveCase{"MoreDetails", [](frmCalib& c) { c.DetailConfi->Trigger(); }, "the chart was not opened"},
        LeaveCase{"Return", [](frmCalib& c) { PressReturn(c); }, "nothing was returned"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The message after a typed range withdrew the result names the way to a new one from where
// the withdrawal left the window; following it gives a result again.
struct WithdrawnCase {
    const char* name;
    bool generatedModel;
    const char* next;
};

void PrintTo(const WithdrawnCase& c, std::ostream* os) {
    *os << c.name;
}

class WithdrawnByARange : public CalibResults, public ::testing::WithParamInterface<WithdrawnCase> {};

TEST_P(WithdrawnByARange, SaysWhatToDoAndThatLeadsToANewResult) {
    typicalSites();
    open();
    if (GetParam().generatedModel)
        calib->Check4->setValue(1);
    else
        import(typicalPairs());
    calib->Command3->click();
    ASSERT_EQ(calib->PictDrawn(8), 1);
    calib->Show();
    type(calib->Text1, "-5");
    dialogs.ExpectMessage(QStringLiteral("The calibration range has changed and its result was withdrawn: "
                                         "nothing was saved. ") +
                          GetParam().next);
    calib->mnuCommonOutput->Trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.endsWith(GetParam().next))
        << dialogs.Messages()[0].text.toStdString();

    if (GetParam().generatedModel) {
        EXPECT_FALSE(Enabled(calib->Command3));
        EXPECT_EQ(calib->Check4->Value(), 0);
        calib->Check4->setValue(1);
    }
    calib->Command3->click();
    EXPECT_EQ(calib->PictDrawn(8), 1);
    EXPECT_DOUBLE_EQ(Grid.RangeMin, -5);
}

INSTANTIATE_TEST_SUITE_P(
    Calib, WithdrawnByARange,
    ::testing::Values(WithdrawnCase{"PairFile", false, "Please press \"Start\" again."},
                      WithdrawnCase{"GeneratedModel", true,
                                    "Please tick \"Generate model\" or import a Vest-Vobs file, and press "
                                    "\"Start\"."}),
    [](const ::testing::TestParamInfo<WithdrawnCase>& info) { return std::string(info.param.name); });

// A range typed back to the one in force withdraws nothing: the press on "Return" returns the result.
TEST_F(CalibResults, ARangeTypedAsItStandsThenReturnReturns) {
    ready();
    calib->Command3->click();
    calib->Show();
    type(calib->Text1, "0");
    Flags.CalibDone = false;
    PressReturn(*calib);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(Flags.CalibDone);
    EXPECT_DOUBLE_EQ(Returned.RangeMin, 0);
}

// A range typed back to the one in force changes nothing: the file is written on its grid.
TEST_F(CalibResults, ARangeTypedAsItStandsLetsTheSaveThrough) {
    ready();
    calib->Command3->click();
    calib->Show();
    type(calib->Text1, "0");
    const QString path = dir.filePath("same.csv");
    dialogs.ExpectSave(path);
    calib->mnuCommonOutput->Trigger();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(calib->PictDrawn(8), 1);
    const QStringList lines = readAll(path).split("\r\n");
    ASSERT_GT(lines.size(), 16);
    EXPECT_TRUE(lines[16].startsWith("0,0.1,")) << lines[16].left(40).toStdString();
}

// ---- the coefficient dialog's refusal -------------------------------------------------------------

// After the refusal's message box the window system activates the calibration window, before or
// after the dialog has been activated again (a window manager's focus fallback): the dialog stays
// open with its text selected. The user's own return afterwards closes it as before.
struct FallbackCase {
    const char* name;
    bool dialogFirst; // the dialog's own activation arrives before the calibration window's
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedCoefficient : public CalibResults, public ::testing::WithParamInterface<FallbackCase> {};

void windowActivate(QWidget* w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

TEST_P(RefusedCoefficient, StaysOpenWhateverOrderTheActivationsArriveIn) {
    typicalSites();
    open();
    calib->Label4[0]->Click();
    frmCC1& d = FormOf<frmCC1>();
    // The user is in the dialog: it is the active window.
    d.activateWindow();
    for (int i = 0; i < 20 && QApplication::activeWindow() != &d; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &d);
    type(d.Text1, QStringLiteral("150"));
    dialogs.ExpectMessage(QStringLiteral("Please set a confidence coefficient from 0 to 100 %."));
    d.Command1->click();
    ASSERT_TRUE(IsLoaded<frmCC1>());
    if (GetParam().dialogFirst) windowActivate(&d);
    windowActivate(calib);
    if (!GetParam().dialogFirst) windowActivate(&d);
    ASSERT_TRUE(IsLoaded<frmCC1>());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Text1->selectedText(), QStringLiteral("150"));
    EXPECT_EQ(calib->Label4[0]->Caption(), QStringLiteral("68.2"));

    // A click into the calibration window is the user's return: the dialog closes, and the
    // refused number is not taken.
    const QPointF at(5, 5);
    QMouseEvent down(QEvent::MouseButtonPress, at, calib->Client()->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(calib->Client(), &down);
    windowActivate(calib);
    EXPECT_FALSE(IsLoaded<frmCC1>());
    EXPECT_EQ(calib->Label4[0]->Caption(), QStringLiteral("68.2"));
}

INSTANTIATE_TEST_SUITE_P(Calib, RefusedCoefficient,
                         ::testing::Values(FallbackCase{"DialogActivatedFirst", true},
                                           FallbackCase{"CalibrationWindowActivatedFirst", false}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
