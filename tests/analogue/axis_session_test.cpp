// The axis panel's session on the example data: a choice in the open panel takes effect at once,
// and every figure, button and window of the reconstruction follows the EOFs it leaves in use. What
// was computed on other EOFs is cleared (the curve, the analogue count, the slot and its caption,
// the histogram), offered nowhere ("Quendrix 3.0", "Morvith 2.5", "Start", "Return") and the windows
// built on it close (the calibration window, the chart); the EOFs chosen back bring back every
// result that was never dropped. On taxon proportions a choice changes nothing.
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "display/core/envelope.h"
#include "display/frmControl.h"
#include "eof/frmCorrelVar.h"
#include "support/window_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Nothing drawn: every pixel the colour of the first.
bool Uniform(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

frmMAT* Mat() {
    return IfLoaded<frmMAT>();
}

// A pick of EOF `eof` in an axis box of the panel (1 X, 2 Y, 3 Z).
void Choose(frmControl& panel, int box, int eof) {
    panel.Combo1[std::size_t(box)]->setListIndex(eof - 1);
}

class AxisSession : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        refPath = exampleFile("reference_sites.csv");
        fossilPath = exampleFile("fossil_core.csv");
        climatePath = exampleFile("reference_climate.csv");
    }

    // "Variance / Covariance", "Convert to % values", the fossil core, "Envelop"; "Reconstruction"
    // on reference_climate.csv with distances on `eofValues` or taxon proportions; "Generate error
    // model", and with `calibrate` "Quendrix 3.0", "Generate model", "Start", "Return",
    // "Morvith 2.5" and Fig.7, which opens the chart.
    void Road(bool eofValues = true, bool calibrate = true) {
        Data();
        main->Command11->click();
        Reconstruction(eofValues);
        mat->Command3->click();
        ASSERT_TRUE(ErrorModelInForce());
        if (!calibrate) return;
        mat->Command6->click();
        frmCalib& calib = FormOf<frmCalib>();
        calib.Check4->click();
        calib.Command3->click();
        calib.Command10->click();
        ASSERT_TRUE(CalibrationInForce());
        mat->Command4->click();
        // The button disabled itself and passed the focus to the range box, which the next click
        // leaves.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(mat->Text1, &out);
        ASSERT_TRUE(HistogramInForce());
        calib.Picture2_Click(4);
        ASSERT_TRUE(IsLoaded<frmOutPut2>());
    }

    // The reference sites ("Variance / Covariance", "Convert to % values") and the fossil core.
    void Data() {
        main = &FormOf<frmMain>();
        main->Show();
        dialogs.ExpectOpen(refPath);
        main->Command5->click();
        frmCorrelVar& pretreatment = FormOf<frmCorrelVar>();
        pretreatment.Option1[1].setValue(true);
        pretreatment.Option2[0].setValue(true);
        pretreatment.Command1->click();
        dialogs.ExpectOpen(fossilPath);
        main->Command6->click();
    }
    // "Reconstruction" on reference_climate.csv, distances on EOF values or taxon proportions.
    void Reconstruction(bool eofValues) {
        main->Command8->click();
        mat = &FormOf<frmMAT>();
        dialogs.ExpectOpen(climatePath);
        mat->Command1->click();
        mat->Option1[eofValues ? 1 : 0].setValue(true);
    }
    // File > Save of the fossil scores: its tightness line and the envelope column of every sample.
    struct Scores {
        QString tightness;
        std::vector<QString> marks;
    };
    Scores SavedScores() {
        const QString path = dir.filePath(QStringLiteral("fossil_scores.csv"));
        dialogs.ExpectSave(path);
        main->mnuSaveF->Trigger();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        Scores scores;
        bool rows = false;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QStringList cells = QString::fromUtf8(line).trimmed().remove(QLatin1Char('"')).split(u',');
            if (cells.size() < 2) continue;
            if (cells[0] == QLatin1String("Tightness of envelope: ")) scores.tightness = cells[1];
            if (rows) scores.marks.push_back(cells[1]);
            rows = rows || (cells[0] == QLatin1String("Depth") && cells[1] == QLatin1String("Envelope"));
        }
        return scores;
    }

    // "Axis settings" of the main window.
    frmControl& OpenPanel() {
        main->Command3->click();
        return FormOf<frmControl>();
    }

    QString refPath, fossilPath, climatePath;
    frmMain* main = nullptr;
    frmMAT* mat = nullptr;
};

// A user's road: Y-Axis = 3 with the panel left open, then back to 2.
TEST_F(AxisSession, AChoiceWithdrawsEveryResultOnTheEOFsItLeftAndTheChoiceBackBringsThemBack) {
    Road();
    const QString calibrated = mat->Label7->Caption();
    const QImage curve = mat->Picture1->Image(), picture = mat->Picture4->Background();
    frmControl& panel = OpenPanel();
    Choose(panel, 2, 3);

    EXPECT_FALSE(ReconstructionInForce());
    EXPECT_TRUE(Uniform(mat->Picture1->Image())) << "the curve of EOFs 1/2 stays";
    EXPECT_EQ(mat->Label4->Caption(), QString());
    EXPECT_TRUE(mat->Picture4->isHidden());
    EXPECT_TRUE(Uniform(mat->Picture2->Image())) << "the scatter stays";
    EXPECT_EQ(mat->Label7->Caption(), QString());
    EXPECT_TRUE(Uniform(mat->Picture3->Background())) << "the histogram stays";
    for (MenuItem* m : {mat->mnuSaveCurve, mat->mnuSaveScatter, mat->mnuSaveQuendrix, mat->mnuSaveMorvith,
                        mat->mnuCopy1, mat->mnuCopy2, mat->mnuCopy3, mat->mnuCopy4})
        EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
    EXPECT_FALSE(mat->Command6->isEnabled()); // "Quendrix 3.0"
    EXPECT_FALSE(mat->Command4->isEnabled()); // "Morvith 2.5"
    EXPECT_FALSE(mat->Command3->isEnabled()); // "Generate error model"
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
    // Reached anyway, "Quendrix 3.0" opens no calibration on the withdrawn error model, and says why.
    dialogs.ExpectMessage(QStringLiteral("The settings, EOFs or climate table have changed and the error "
                                         "model was withdrawn: there is nothing to calibrate."));
    mat->Command6_Click();
    EXPECT_FALSE(IsLoaded<frmCalib>());

    Choose(panel, 2, 2);
    EXPECT_TRUE(ReconstructionInForce());
    EXPECT_FALSE(Uniform(mat->Picture1->Image()));
    EXPECT_TRUE(mat->Label4->Caption().startsWith(QStringLiteral("No. of analogues: ")));
    EXPECT_FALSE(mat->Picture4->isHidden());
    EXPECT_EQ(mat->Label7->Caption(), calibrated);
    // Each figure comes back as it was drawn, on its own background.
    EXPECT_TRUE(mat->Picture1->Image() == curve) << "the curve";
    EXPECT_TRUE(mat->Picture4->Background() == picture) << "the calibrated picture";
    // The histogram is drawn again on white, with nothing of the window's colour the emptied panel had.
    const QImage back = mat->Picture3->Background();
    EXPECT_FALSE(Uniform(back));
    const QRgb window = mat->palette().color(QPalette::Window).rgb();
    int windowPixels = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            windowPixels += back.pixel(x, y) == window;
    EXPECT_EQ(windowPixels, 0) << "the histogram lies on the window's colour";
    for (MenuItem* m : {mat->mnuSaveCurve, mat->mnuSaveScatter, mat->mnuSaveQuendrix, mat->mnuSaveMorvith})
        EXPECT_TRUE(m->Enabled()) << m->Caption().toStdString();
    EXPECT_TRUE(mat->Command6->isEnabled());
    EXPECT_FALSE(mat->Command4->isEnabled()); // the histogram is in force
    // The windows closed with the error model stay closed.
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
}

// Without a calibration: X-Axis = 5 with the panel open, then another parameter. The slot stays
// empty, under no caption, and the parameter's own scatter and R come back with the EOFs.
TEST_F(AxisSession, AnotherParameterWhileTheErrorModelIsWithdrawnShowsNoR) {
    Road(true, false);
    frmControl& panel = OpenPanel();
    Choose(panel, 1, 5);
    mat->Combo1->setListIndex(2); // "Pann"
    EXPECT_EQ(mat->Label7->Caption(), QString());
    EXPECT_TRUE(Uniform(mat->Picture2->Image()));
    Choose(panel, 1, 1);
    EXPECT_EQ(View.CurrentParam, 3);
    EXPECT_EQ(mat->Label7->Caption(), CorrelationCaption(ScatterCorrelation(3)));
    EXPECT_FALSE(Uniform(mat->Picture2->Image()));
}

// "Start" and "Return" of a calibration window still open on a withdrawn error model build nothing,
// and say why.
TEST_F(AxisSession, StartAndReturnRefuseAWithdrawnErrorModel) {
    Road(true, false);
    mat->Command6->click();
    frmCalib& calib = FormOf<frmCalib>();
    calib.Check4->click();
    Recon.ErrorModelStamp = NewResultStamp(); // another error model than the window's
    Flags.CalibDone = false;
    Recon.ErrorModelAxes = std::vector<int>{1, 5};
    dialogs.ExpectMessage(QStringLiteral("The settings, EOFs or climate table have changed and the error "
                                         "model was withdrawn: the calibration was not started."));
    calib.Command3_Click();
    EXPECT_EQ(calib.PictDrawn(8), 0);
    dialogs.ExpectMessage(QStringLiteral("The settings, EOFs or climate table have changed and the error "
                                         "model was withdrawn: the calibration was not returned."));
    calib.Command10_Click();
    EXPECT_FALSE(Flags.CalibDone);
}

// On taxon proportions the search records no EOFs: a choice keeps every result and window.
TEST_F(AxisSession, OnTaxonProportionsAChoiceKeepsEverything) {
    Road(false);
    frmControl& panel = OpenPanel();
    Choose(panel, 2, 3);
    EXPECT_TRUE(HistogramInForce());
    EXPECT_FALSE(Uniform(mat->Picture1->Image()));
    EXPECT_FALSE(mat->Picture4->isHidden());
    EXPECT_TRUE(mat->Command6->isEnabled());
    EXPECT_TRUE(IsLoaded<frmCalib>());
    EXPECT_TRUE(IsLoaded<frmOutPut2>());
}

// ---- each result against each way the panel's session goes on -------------------------------------

struct Result {
    const char* name;
    std::function<bool()> shown, cleared;
    bool comesBack; // with the EOFs chosen back; a window that closed stays closed
};
void PrintTo(const Result& r, std::ostream* out) {
    *out << r.name;
}

const Result Results[] = {
    {"Curve", [] { return Mat() && ReconstructionInForce() && !Uniform(Mat()->Picture1->Image()); },
     [] { return !Mat() || Uniform(Mat()->Picture1->Image()); }, true},
    {"AnalogueCount",
     [] { return Mat() && Mat()->Label4->Caption().startsWith(QStringLiteral("No. of analogues")); },
     [] { return !Mat() || Mat()->Label4->Caption().isEmpty(); }, true},
    {"Slot",
     [] {
         return Mat() && !Mat()->Picture4->isHidden() && Mat()->Label7->Caption() == Returned.Caption &&
                !Uniform(Mat()->Picture4->Background());
     },
     [] {
         return !Mat() || (Mat()->Picture4->isHidden() && Mat()->Label7->Caption().isEmpty() &&
                           Uniform(Mat()->Picture2->Image()));
     },
     true},
    {"Histogram",
     [] { return Mat() && Mat()->mnuSaveMorvith->Enabled() && !Uniform(Mat()->Picture3->Background()); },
     [] { return !Mat() || (!Mat()->mnuSaveMorvith->Enabled() && Uniform(Mat()->Picture3->Background())); },
     true},
    {"CalibrationWindow", [] { return IsLoaded<frmCalib>(); }, [] { return !IsLoaded<frmCalib>(); }, false},
    {"Chart", [] { return IsLoaded<frmOutPut2>(); }, [] { return !IsLoaded<frmOutPut2>(); }, false},
};

struct Decision {
    const char* name;
    std::function<void(frmControl&)> act;
    bool keepsTheSearch; // the reconstruction window stays, with the EOFs of its search in use
};
void PrintTo(const Decision& d, std::ostream* out) {
    *out << d.name;
}

const Decision Decisions[] = {
    {"OK", [](frmControl& p) { p.Command4->click(); }, false},
    {"Reflect", [](frmControl& p) { p.Command3->click(); }, false},
    {"CloseBox", [](frmControl& p) { p.close(); }, false},
    {"ChoiceBack", [](frmControl& p) { Choose(p, 2, 2); }, true},
};

class PanelSession : public AxisSession,
                     public ::testing::WithParamInterface<std::tuple<Result, Decision>> {};

TEST_P(PanelSession, EachResultIsShownOnlyWhileInForce) {
    const auto& [result, decision] = GetParam();
    Road();
    ASSERT_TRUE(result.shown()) << "before the choice";
    frmControl& panel = OpenPanel();
    Choose(panel, 2, 3);
    EXPECT_TRUE(result.cleared()) << "after the choice";
    decision.act(panel);
    EXPECT_EQ(IsLoaded<frmMAT>(), decision.keepsTheSearch);
    if (decision.keepsTheSearch && result.comesBack)
        EXPECT_TRUE(result.shown()) << "after " << decision.name;
    else
        EXPECT_TRUE(result.cleared()) << "after " << decision.name;
}

INSTANTIATE_TEST_SUITE_P(Results, PanelSession,
                         ::testing::Combine(::testing::ValuesIn(Results), ::testing::ValuesIn(Decisions)),
                         [](const ::testing::TestParamInfo<std::tuple<Result, Decision>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- "Reflect" and "OK" build the envelope by the EOFs in use and the tightness -------------------

// A user's road: "Envelop" at 0.1; an axis box away, close box; tightness 0.3; the box back,
// "Reflect", "OK". In 3-D the box is Z; in 2-D X, whose choice of EOF 3 moves the hidden Z too.
struct AxisRoad {
    const char* name;
    int dimension; // 0 2-D, 1 3-D
    int box, away, back;
};
void PrintTo(const AxisRoad& r, std::ostream* out) {
    *out << r.name;
}

class EnvelopeAtReflect : public AxisSession, public ::testing::WithParamInterface<AxisRoad> {};

TEST_P(EnvelopeAtReflect, BuildsTheEnvelopeOfTheEOFsInUseAtTheTightnessShown) {
    const AxisRoad& road = GetParam();
    Data();
    main->Option4[road.dimension].setValue(true);
    main->Slider1->setValue(1);
    main->Command11->click(); // "Envelop" at 0.1
    Choose(OpenPanel(), road.box, road.away);
    FormOf<frmControl>().close();
    main->Slider1->setValue(3);
    frmControl& panel = OpenPanel();
    Choose(panel, road.box, road.back);
    panel.Command3->click(); // "Reflect"
    panel.Command4->click(); // "OK"

    ASSERT_TRUE(EnvelopeInForce());
    EXPECT_FLOAT_EQ(Envelope.Inputs->Tolerance, 0.3f);
    EXPECT_EQ(main->Command11->Caption(), QStringLiteral("Reset envelope"));
    const Scores scores = SavedScores();
    EXPECT_EQ(scores.tightness, QStringLiteral("0.3"));
    ASSERT_EQ(int(scores.marks.size()), Fossil.FossilSampleCount);
    for (int s = 1; s <= Fossil.FossilSampleCount; ++s)
        EXPECT_EQ(scores.marks[std::size_t(s - 1)],
                  SampleOutsideEnvelope(s) ? QStringLiteral("Out") : QStringLiteral("In"))
            << "sample " << s;
}

const AxisRoad AxisRoads[] = {
    {"ThreeD_Z", 1, 3, 4, 3},
    {"TwoD_X", 0, 1, 3, 1},
};

INSTANTIATE_TEST_SUITE_P(Roads, EnvelopeAtReflect, ::testing::ValuesIn(AxisRoads),
                         [](const ::testing::TestParamInfo<AxisRoad>& info) { return info.param.name; });

// In 2-D only the hidden Z moved (X 3 and back to 1): the EOFs in use are those of the envelope and
// the search, and "Reflect" keeps both, computing nothing anew.
TEST_F(AxisSession, OnlyTheHiddenZMovedReflectKeepsTheEnvelopeAndTheReconstruction) {
    Data();
    main->Command11->click();
    Reconstruction(true);
    ASSERT_TRUE(ReconstructionInForce());
    const Table directions = Envelope.EnvelopeDirections;
    const std::uint64_t search = Recon.SearchStamp;
    frmControl& panel = OpenPanel();
    Choose(panel, 1, 3);
    Choose(panel, 1, 1);
    ASSERT_EQ(View.SelectedAxes[3], 4); // the hidden Z moved
    panel.Command3->click();
    EXPECT_TRUE(EnvelopeInForce());
    EXPECT_EQ(Envelope.EnvelopeDirections, directions);
    ASSERT_TRUE(IsLoaded<frmMAT>());
    EXPECT_TRUE(ReconstructionInForce());
    EXPECT_EQ(Recon.SearchStamp, search);
    EXPECT_FALSE(Uniform(mat->Picture1->Image()));
}

} // namespace
