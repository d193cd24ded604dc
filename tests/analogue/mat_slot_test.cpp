// The shared picture slot of the reconstruction window (the error model's scatter, and over it the
// returned calibration) and the results it shows, on the example data: the calibrated picture
// stays in its place through every repaint after "Morvith 2.5", each figure carries its own
// caption and menu, and a parameter change withdraws the calibration and the histogram whatever
// the range boxes read.
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_files.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "support/window_test.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

QColor White(255, 255, 255);

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != White) return false;
    return true;
}

// The examples, with a fourth climate column "Tjan2" = 0.9 x Tjan - 1: its reconstructions round
// to the same range boxes as Tjan's.
class SlotRoad : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        refPath = exampleFile("reference_sites.csv");
        fossilPath = exampleFile("fossil_core.csv");
        QByteArray climate;
        const QList<QByteArray> lines = ExampleBytes("reference_climate.csv").split('\n');
        for (int k = 0; k < int(lines.size()); ++k) {
            const QByteArray line = lines[k].trimmed();
            if (line.isEmpty()) continue;
            const QList<QByteArray> cells = line.split(',');
            const QByteArray extra =
                k == 0 ? QByteArray("Tjan2") : QByteArray::number(0.9 * cells[1].toDouble() - 1, 'g', 6);
            climate += line + "," + extra + "\r\n";
        }
        climatePath = file("climate.csv", climate);
    }

    // Reference data (variance / covariance) and the core read, and the reconstruction window open.
    void OpenReconstruction() {
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(refPath);
        main.Command5->click();
        FormOf<frmCorrelVar>().Option1[1].setValue(true);
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(fossilPath);
        main.Command6->click();
        main.Command8->click();
        mat = &FormOf<frmMAT>();
    }

    // ... then the reconstruction window on the climate file and its error model.
    frmMAT& Model() {
        OpenReconstruction();
        dialogs.ExpectOpen(climatePath);
        mat->Command1->click();
        mat->Command3->click();
        EXPECT_TRUE(Flags.ErrorModelDone);
        return *mat;
    }
    // "Quendrix 3.0", "Generate model", "Start", "Return".
    frmCalib& CalibrateAndReturn() {
        mat->Command6->click();
        calib = &FormOf<frmCalib>();
        calib->Check4->click();
        calib->Command3->click();
        calib->Command10->click();
        EXPECT_TRUE(Flags.CalibDone);
        return *calib;
    }
    // The whole road to the histogram: the button disables itself, and the focus passes on to the
    // next control, the lower range box.
    void Morvith() {
        Model();
        CalibrateAndReturn();
        mat->Command4->click();
        ASSERT_TRUE(Flags.HistDone);
    }

  public:
    // After "Morvith 2.5" disabled itself the focus was passed on to the next control, the lower
    // range box; it leaves the box as the user clicks elsewhere (`reason`).
    void LeaveRangeBox(Qt::FocusReason reason = Qt::MouseFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(mat->Text1, &out);
    }

  protected:
    // What the slot shows: the figure on top, its caption, its menu and its controls.
    void ExpectCalibrationShown() {
        EXPECT_FALSE(mat->Picture4->isHidden());
        EXPECT_TRUE(mat->Label7->Caption().startsWith("R1 = ")) << mat->Label7->Caption().toStdString();
        EXPECT_FALSE(AllWhite(mat->Picture4->Background()));
        mat->Picture4_MouseDown(2, 0, 0, 0);
        EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB4->Menu());
        EXPECT_TRUE(mat->mnuSaveQuendrix->Enabled());
        EXPECT_TRUE(mat->Frame6->isEnabled());
    }
    void ExpectScatterShown() {
        EXPECT_TRUE(mat->Picture4->isHidden());
        const std::optional<double> r = ScatterCorrelation(View.CurrentParam);
        ASSERT_TRUE(r);
        EXPECT_EQ(mat->Label7->Caption(), CorrelationCaption(r));
        mat->Picture2_MouseDown(2, 0, 0, 0);
        EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB2->Menu());
        EXPECT_FALSE(mat->mnuSaveQuendrix->Enabled());
        EXPECT_FALSE(mat->mnuSaveMorvith->Enabled());
        EXPECT_FALSE(mat->Frame6->isEnabled());
    }

    QString refPath, fossilPath, climatePath;
    frmMAT* mat = nullptr;
    frmCalib* calib = nullptr;
};

// ---- the calibrated picture stays through every repaint ----------------------------------------

struct Repaint {
    const char* name;
    std::function<void(SlotRoad&, frmMAT&)> act;
};

class CalibratedPictureStays : public SlotRoad, public ::testing::WithParamInterface<Repaint> {};

TEST_P(CalibratedPictureStays, AfterMorvith) {
    Morvith();
    GetParam().act(*this, *mat);
    ExpectCalibrationShown();
    EXPECT_TRUE(Flags.HistDone);
    EXPECT_TRUE(mat->mnuSaveMorvith->Enabled());
    EXPECT_FALSE(AllWhite(mat->Picture3->Background()));
    EXPECT_FALSE(mat->Command4->isEnabled());
}

const Repaint Repaints[] = {
    {"ZEnhancementSlider",
     [](SlotRoad& r, frmMAT& m) {
         r.LeaveRangeBox();
         m.Slider5->setValue(150);
     }},
    {"ChartZSlider",
     [](SlotRoad& r, frmMAT&) {
         frmCalib& c = FormOf<frmCalib>();
         c.Picture2_Click(4); // Fig.7: "More details"
         frmOutPut2& chart = FormOf<frmOutPut2>();
         r.LeaveRangeBox(Qt::ActiveWindowFocusReason);
         chart.Slider2->setValue(60);
     }},
    {"ConfidenceThenProbability",
     [](SlotRoad& r, frmMAT& m) {
         r.LeaveRangeBox();
         m.Option4[1].setValue(true);
         m.Option4[0].setValue(true);
     }},
    {"AnotherWindowThenThisOne",
     [](SlotRoad& r, frmMAT& m) {
         r.LeaveRangeBox(Qt::ActiveWindowFocusReason);
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(&m, &activate);
     }},
    {"FileSave", [](SlotRoad& r, frmMAT&) { r.LeaveRangeBox(Qt::PopupFocusReason); }},
    {"SampleSlider", [](SlotRoad&, frmMAT& m) { m.UpDown1_DownClick(); }},
};

INSTANTIATE_TEST_SUITE_P(Repaints, CalibratedPictureStays, ::testing::ValuesIn(Repaints),
                         [](const ::testing::TestParamInfo<Repaint>& info) { return info.param.name; });

// Without a histogram the calibrated picture has its own caption too, whatever redraws the scatter
// beneath it.
TEST_F(SlotRoad, TheReturnedPictureKeepsItsCaptionThroughARedraw) {
    Model();
    CalibrateAndReturn();
    ExpectCalibrationShown();
    const QString caption = mat->Label7->Caption();
    mat->UpDown1_DownClick();
    EXPECT_EQ(mat->Label7->Caption(), caption);
    ExpectCalibrationShown();
}

// Typing in a range box withdraws the calibration: the scatter takes the slot, with its own R.
TEST_F(SlotRoad, ATypedRangeGivesTheSlotToTheScatterWithItsOwnR) {
    Morvith();
    mat->Text1->setText("-25");
    LeaveRangeBox();
    ExpectScatterShown();
    EXPECT_FALSE(Flags.CalibDone || Flags.HistDone);
    EXPECT_FALSE(mat->Command4->isEnabled());
}

// ---- a parameter change on the same range ------------------------------------------------------

class SameRangeParameter : public SlotRoad, public ::testing::WithParamInterface<bool> {
  protected:
    // Tjan calibrated and returned (and its histogram built when `histogram`), then Tjan2 chosen.
    void ChooseTjan2(bool histogram) {
        Model();
        CalibrateAndReturn();
        if (histogram) {
            mat->Command4->click();
            ASSERT_TRUE(Flags.HistDone);
            // Fault 1's road: the focus leaves the range box the disabled button passed it to.
            LeaveRangeBox();
        }
        const QString low = mat->Text1->Text(), high = mat->Text2->Text();
        mat->Combo1->setListIndex(3); // "Tjan2"
        ASSERT_EQ(View.CurrentParam, 4);
        ASSERT_EQ(mat->Text1->Text(), low);
        ASSERT_EQ(mat->Text2->Text(), high);
    }
};

TEST_P(SameRangeParameter, WithdrawsTheCalibrationAndTheHistogram) {
    ChooseTjan2(GetParam());
    EXPECT_FALSE(Flags.CalibDone);
    EXPECT_FALSE(Flags.HistDone);
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_FALSE(mat->Command4->isEnabled());
    for (MenuItem* m : {mat->mnuSaveQuendrix, mat->mnuSaveQuendrix2, mat->mnuSaveMorvith,
                        mat->mnuSaveMorvith2, mat->mnuCopy3, mat->mnuCopy4})
        EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
    // The scatter of Tjan2 under its own caption.
    ExpectScatterShown();
    // "Morvith 2.5" builds nothing, even when pressed, and says why.
    dialogs.ExpectMessage(QStringLiteral("The calibrated matrix was withdrawn when its parameter, settings, "
                                         "EOFs or error model changed: no histogram was built."));
    mat->Command4_Click();
    EXPECT_FALSE(Flags.HistDone);
}

INSTANTIATE_TEST_SUITE_P(Histogram, SameRangeParameter, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AfterMorvith") : std::string("AfterReturn");
                         });

// A calibration of the parameter shown, returned again, makes everything usable again, and its
// files are headed with the parameter they were computed for.
TEST_F(SlotRoad, ACalibrationOfTheNewParameterIsUsableAgain) {
    Model();
    CalibrateAndReturn();
    mat->Combo1->setListIndex(3); // "Tjan2"
    ASSERT_FALSE(Flags.CalibDone);
    CalibrateAndReturn();
    ExpectCalibrationShown();
    ASSERT_TRUE(mat->Command4->isEnabled());
    mat->Command4->click();
    ASSERT_TRUE(Flags.HistDone);
    const QString path = dir.filePath("morvith.csv");
    dialogs.ExpectSave(path);
    mat->mnuSaveMorvith->Trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"Parameter\",\"Tjan2\""));
}

// ---- the in-force test of each record against a changed input --------------------------------

// The road of the table below: the climate from the file, or from an interpolation run handed
// over by the tool (whose table a new run replaces).
enum class ClimateFrom { File, Run };

// What stays in force after a change of one input of the calibration or the histogram.
enum class InForce {
    Calibration, // the histogram's input: the calibration stays, with "Morvith 2.5" to build anew
    ErrorModel,  // the calibration's: its error model's scatter takes the slot
    Nothing,     // the search's settings or table: the error model goes too
};

class InForceRoad : public SlotRoad {
  public:
    frmMAT& Mat() { return *mat; }
    frmCalib& Calib() { return FormOf<frmCalib>(); }
    frmQuilmera& Tool() { return FormOf<frmQuilmera>(); }
    // The tool's run as the user gives it: "Check accuracy", then "Return to Strativ".
    void RunAndHandOver() {
        Tool().Command3->click();
        Tool().Command1->click();
    }
    static void Type(TextBox* box, const QString& text) {
        box->selectAll();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    }

  protected:
    // Reference data and core, the reconstruction window with the climate of `from`, its error
    // model, a calibration returned and, when `histogram`, "Morvith 2.5".
    void Calibrated(ClimateFrom from, bool histogram) {
        if (from == ClimateFrom::File) {
            Model();
        } else {
            OpenReconstruction();
            mat->Command8->click(); // "Launch Quilmera 1.1"
            const QDir examples(QStringLiteral(STRATIV_EXAMPLES_DIR));
            dialogs.ExpectOpen(examples.filePath(QStringLiteral("climate_stations.csv")));
            Tool().Command0->click();
            dialogs.ExpectOpen(examples.filePath(QStringLiteral("reference_site_coordinates.csv")));
            Tool().Command2->click();
            RunAndHandOver();
            ASSERT_TRUE(Flags.ClimateInterpolated);
            mat->Command3->click();
            ASSERT_TRUE(Flags.ErrorModelDone);
        }
        CalibrateAndReturn();
        ASSERT_TRUE(CalibrationInForce());
        if (histogram) {
            mat->Command4->click();
            ASSERT_TRUE(HistogramInForce());
            LeaveRangeBox();
        }
    }

    // Every consumer of the two results follows their in-force tests: the slot, its caption and
    // menu, "Morvith 2.5", the saves (which ask for no file) and the copies (which leave the
    // clipboard as it was).
    void ExpectConsumersFollow(InForce left) {
        EXPECT_FALSE(HistogramInForce());
        EXPECT_FALSE(Flags.HistDone);
        for (MenuItem* m : {mat->mnuSaveMorvith, mat->mnuSaveMorvith2, mat->mnuCopy3})
            EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
        // A save asks for no file: it says why nothing is written.
        dialogs.ExpectMessage(QStringLiteral("The histogram matrix was withdrawn when its parameter, "
                                             "smoothing or calibration changed: nothing was saved."));
        SaveMorvith();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        mat->mnuCopy3_Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        switch (left) {
        case InForce::Calibration:
            EXPECT_TRUE(CalibrationInForce());
            ExpectCalibrationShown();
            EXPECT_TRUE(mat->Command4->isEnabled());
            return;
        case InForce::ErrorModel:
            EXPECT_TRUE(Flags.ErrorModelDone);
            ExpectScatterShown();
            break;
        case InForce::Nothing:
            EXPECT_FALSE(Flags.ErrorModelDone);
            EXPECT_TRUE(mat->Picture4->isHidden());
            // The calibrated picture's switches are gone with the error model's panels.
            EXPECT_TRUE(mat->Frame6->isHidden() || !mat->Frame6->isEnabled());
            break;
        }
        EXPECT_FALSE(CalibrationInForce());
        EXPECT_FALSE(Flags.CalibDone);
        EXPECT_FALSE(mat->Command4->isEnabled());
        for (MenuItem* m : {mat->mnuSaveQuendrix, mat->mnuSaveQuendrix2, mat->mnuCopy4})
            EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
        dialogs.ExpectMessage(QStringLiteral("The calibrated matrix was withdrawn when its parameter, "
                                             "settings or error model changed: nothing was saved."));
        SaveQuendrix();
        mat->mnuCopy4_Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // "Morvith 2.5" builds nothing, even when pressed, and says why.
        dialogs.ExpectMessage(
            QStringLiteral("The calibrated matrix was withdrawn when its parameter, "
                           "settings, EOFs or error model changed: no histogram was built."));
        mat->Command4_Click();
        EXPECT_FALSE(Flags.HistDone);
    }
};

// One input changed through the window's own controls, and changed back.
struct InputChange {
    const char* name;
    ClimateFrom from;
    InForce left; // after the change, and still after the change back
    std::function<void(InForceRoad&)> change, back;
};

void PrintTo(const InputChange& input, std::ostream* out) {
    *out << input.name;
}

class ResultsInForce : public InForceRoad,
                       public ::testing::WithParamInterface<std::tuple<InputChange, bool>> {};

// A changed input withdraws what was computed from it. Changing it back does not bring a
// withdrawn result back: the calibration window closed with it or computes anew, and a histogram
// once dropped is built again by "Morvith 2.5"; what stayed in force stays.
TEST_P(ResultsInForce, AChangedInputWithdrawsAndEveryConsumerFollows) {
    const auto& [input, histogram] = GetParam();
    Calibrated(input.from, histogram);
    ASSERT_FALSE(HasFatalFailure());
    input.change(*this);
    {
        SCOPED_TRACE("changed");
        ExpectConsumersFollow(input.left);
    }
    input.back(*this);
    {
        SCOPED_TRACE("changed back");
        ExpectConsumersFollow(input.left);
    }
}

const InputChange InputChanges[] = {
    {"ParameterOnTheSameRange", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) { r.Mat().Combo1->setListIndex(3); }, // "Tjan2"
     [](InForceRoad& r) { r.Mat().Combo1->setListIndex(0); }},
    {"ParameterOnAnotherRange", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) { r.Mat().Combo1->setListIndex(1); }, // "Tjul"
     [](InForceRoad& r) { r.Mat().Combo1->setListIndex(0); }},
    {"RangeTyped", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) {
         r.Mat().Text1->setText(QStringLiteral("-25"));
         r.LeaveRangeBox();
     },
     [](InForceRoad& r) {
         r.Mat().Text1->setText(QStringLiteral("-20"));
         r.LeaveRangeBox();
     }},
    {"PictureWidened", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) { r.Mat().Slider7->setValue(8); },
     [](InForceRoad& r) { r.Mat().Slider7->setValue(10); }},
    {"CalibrationRangeTyped", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) { InForceRoad::Type(r.Calib().Text1, QStringLiteral("-25")); },
     [](InForceRoad& r) { InForceRoad::Type(r.Calib().Text1, QStringLiteral("-20")); }},
    {"CalibrationSmoothing", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) { r.Calib().Slider3->setValue(12); },
     [](InForceRoad& r) { r.Calib().Slider3->setValue(10); }},
    {"ErrorModelRegenerated", ClimateFrom::File, InForce::ErrorModel,
     [](InForceRoad& r) {
         r.Mat().Slider1->setValue(5);
         r.Mat().Command3->click();
     },
     [](InForceRoad& r) {
         r.Mat().Slider1->setValue(8);
         r.Mat().Command3->click();
     }},
    {"AnalogueSetting", ClimateFrom::File, InForce::Nothing,
     [](InForceRoad& r) { r.Mat().Slider1->setValue(5); },
     [](InForceRoad& r) { r.Mat().Slider1->setValue(8); }},
    {"ClimateTableReplaced", ClimateFrom::Run, InForce::Nothing,
     [](InForceRoad& r) {
         r.Tool().Combo1->setListIndex(0); // exponent -1
         r.RunAndHandOver();
     },
     [](InForceRoad& r) {
         r.Tool().Combo1->setListIndex(1); // exponent -2
         r.RunAndHandOver();
     }},
    {"Smoothing", ClimateFrom::File, InForce::Calibration,
     [](InForceRoad& r) { r.Mat().Slider6->setValue(5); },
     [](InForceRoad& r) { r.Mat().Slider6->setValue(3); }},
    {"CalibrationReturnedAnew", ClimateFrom::File, InForce::Calibration,
     [](InForceRoad& r) {
         r.Calib().Slider3->setValue(12);
         r.Calib().Command3->click();
         r.Calib().Command10->click();
     },
     [](InForceRoad& r) {
         r.Calib().Slider3->setValue(10);
         r.Calib().Command3->click();
         r.Calib().Command10->click();
     }},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ResultsInForce,
                         ::testing::Combine(::testing::ValuesIn(InputChanges), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<InputChange, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_AfterMorvith" : "_AfterReturn");
                         });

// ---- the empty histogram panel ----------------------------------------------------------------

// The histogram panel is drawn on white; a road that empties it again must leave it in the
// window's colour all through, or a taller window afterwards grows it with a white block.
struct EmptiedPanel {
    const char* name;
    std::function<void(SlotRoad&, frmMAT&, frmCalib&)> act;
};

void PrintTo(const EmptiedPanel& c, std::ostream* os) {
    *os << c.name;
}

class EmptyHistogramPanel : public SlotRoad, public ::testing::WithParamInterface<EmptiedPanel> {};

TEST_P(EmptyHistogramPanel, StaysInTheWindowsColourWhenTheWindowGrows) {
    Morvith();
    LeaveRangeBox();
    GetParam().act(*this, *mat, *calib);
    ASSERT_FALSE(Flags.HistDone);
    const QColor back = mat->palette().color(QPalette::Window);
    const int height = mat->Picture3->Image().height();
    mat->SetWindowHeight(mat->WindowHeight() + 1500);
    const QImage panel = mat->Picture3->Image();
    ASSERT_GT(panel.height(), height);
    int white = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            if (QColor(panel.pixel(x, y)) == White) ++white;
    EXPECT_EQ(white, 0) << "white pixels in the empty panel, window colour " << back.name().toStdString();
    EXPECT_EQ(QColor(panel.pixel(panel.width() / 2, panel.height() - 2)), back);
}

const EmptiedPanel EmptiedPanels[] = {
    {"NewReturn", [](SlotRoad&, frmMAT&, frmCalib& c) { c.Command10->click(); }},
    {"PanelWidthThenNewReturnAndMorvithThenReturn",
     [](SlotRoad&, frmMAT& m, frmCalib& c) {
         m.Slider7->setValue(8);
         c.Command3->click();
         c.Command10->click();
         m.Command4->click();
         ASSERT_TRUE(Flags.HistDone);
         c.Command10->click();
     }},
    // A change in the calibration window withdraws the calibration and the histogram on it.
    {"CalibrationSmoothingChanged",
     [](SlotRoad&, frmMAT&, frmCalib& c) { c.Slider3->setValue(c.Slider3->Value() == 0 ? 1 : 0); }},
};

INSTANTIATE_TEST_SUITE_P(Roads, EmptyHistogramPanel, ::testing::ValuesIn(EmptiedPanels),
                         [](const ::testing::TestParamInfo<EmptiedPanel>& info) { return info.param.name; });

} // namespace
