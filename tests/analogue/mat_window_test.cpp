// The reconstruction window: its life cycle, the climate import with its checks, the search and
// the error model as the window runs them, the reset chain, the current level and the switches.
#include "analogue/core/recon_files.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_files.h"
#include "analogue/mat_plots.h"
#include "app/about_window.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "diagram/frmDiagram.h"
#include "display/core/nice_bounds.h"
#include "display/frmColor.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

// Counts the searches of the window: every search shows its progress bar once.
class ShowCounter : public QObject {
  public:
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

const char* ClimateCsv = "Site,Tjan,Tjul,Pann\r\n"
                         "S1,-5,15,600\r\n"
                         "S2,-2,17,700\r\n"
                         "S3,0,18,650\r\n"
                         "S4,3,20,800\r\n"
                         "S5,-8,12,500\r\n"
                         "S6,1,19,720\r\n";

class MatWindow : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The program's start: the main window's load sets the program-wide defaults.
        FormOf<frmMain>();
        // Six sites of three taxa, four samples at depths 10 to 40.
        const double ref[6][3] = {{0.5, 0.3, 0.2}, {0.4, 0.4, 0.2}, {0.3, 0.3, 0.4},
                                  {0.2, 0.5, 0.3}, {0.6, 0.2, 0.2}, {0.25, 0.45, 0.3}};
        Ref.RefSiteCount = 6;
        Ref.RefTaxonCount = 3;
        Ref.RefProportions = Table::Zero(7, 4);
        Ref.RefSiteNames = {QString(), "S1", "S2", "S3", "S4", "S5", "S6"};
        for (int i = 0; i < 6; ++i)
            for (int t = 0; t < 3; ++t)
                Ref.RefProportions(i + 1, t + 1) = ref[i][t];
        const double fos[4][3] = {{0.45, 0.35, 0.2}, {0.3, 0.35, 0.35}, {0.2, 0.45, 0.35}, {0.55, 0.25, 0.2}};
        Fossil.FossilSampleCount = 4;
        Fossil.FossilTaxonCount = 3;
        Fossil.FossilProportions = Table::Zero(5, 4);
        for (int i = 0; i < 4; ++i)
            for (int t = 0; t < 3; ++t)
                Fossil.FossilProportions(i + 1, t + 1) = fos[i][t];
        Fossil.FossilDepths = {QString(), "10", "20", "30", "40"};
        Fossil.FossilSampleEmpty.assign(5, false);
        Fossil.DepthScaleTop = 0;
        Fossil.DepthScaleHeight = 50;
        Envelope.FossilOutsideEnvelope.assign(5, false);
        mat = &FormOf<frmMAT>();
        mat->Show();
        mat->ProgressBar1->installEventFilter(&searches);
    }
    // Imports the climate table; the drawing of the curve marks the reconstruction as shown.
    void importClimate(const char* csv = ClimateCsv) {
        dialogs.ExpectOpen(file("climate.csv", csv));
        mat->Command1->click();
        Flags.ReconstructionDone = true;
    }
    void errorModel() {
        mat->Command3->click();
        Flags.ErrorModelDone = true;
    }
    frmMAT* mat = nullptr;
    ShowCounter searches;
};

TEST_F(MatWindow, LoadsWithTheDesignState) {
    EXPECT_EQ(mat->Caption(), "Reconstruction");
    EXPECT_TRUE(mat->Option1[0].Value());
    EXPECT_EQ(mat->Label1->Caption(), "No. of analogs: 0-8");
    EXPECT_EQ(mat->Label2->Caption(), "Threshold: 0.2");
    EXPECT_EQ(mat->Label6->Caption(), "Smoothing level: 3");
    EXPECT_EQ(mat->Slider2->Max(), 200);
    EXPECT_EQ(mat->Slider2->Value(), 20);
    EXPECT_DOUBLE_EQ(Recon.AnalogueThreshold, 0.2);
    EXPECT_EQ(mat->Text1->Text(), "");
    EXPECT_EQ(mat->Text2->Text(), "");
    EXPECT_EQ(mat->Combo3->ListCount(), 4);
    for (QWidget* w : std::initializer_list<QWidget*>{mat->Check3, mat->Command3, mat->Command7, mat->Text1,
                                                      mat->Text2, mat->Combo1, mat->Combo2, mat->Combo3,
                                                      mat->UpDown1, &mat->Option2[0], &mat->Option2[1]})
        EXPECT_FALSE(Enabled(w));
    for (QWidget* w : std::initializer_list<QWidget*>{mat->Frame6, mat->Picture2, mat->Picture3,
                                                      mat->Picture4, mat->Slider7, mat->Label7, mat->Command4,
                                                      mat->Command6, mat->ProgressBar1})
        EXPECT_FALSE(w->isVisible());
    for (MenuItem* m :
         {mat->mnuSaveCurve, mat->mnuCopy1, mat->mnuSaveScatter, mat->mnuCopy2, mat->mnuSaveQuendrix,
          mat->mnuCopy4, mat->mnuSaveMorvith, mat->mnuCopy3, mat->mnuSaveCurveVandE})
        EXPECT_FALSE(m->Enabled());
    EXPECT_DOUBLE_EQ(mat->PanelHeights[1], 50);
    EXPECT_DOUBLE_EQ(mat->SavedWindowWidth, mat->WindowWidth());
}

TEST_F(MatWindow, LevelListHoldsOnlyTheSamplesThatAreNotEmpty) {
    Unload<frmMAT>();
    Fossil.FossilSampleEmpty = {false, true, false, false, true};
    frmMAT& w = FormOf<frmMAT>();
    ASSERT_EQ(w.Combo3->ListCount(), 2);
    EXPECT_EQ(w.Combo3->List(0), "20");
    EXPECT_EQ(w.Combo3->List(1), "30");
    // First and last samples empty: the even-spacing scale.
    EXPECT_DOUBLE_EQ(w.Picture1->ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(w.Picture1->ScaleHeight(), 30);
}

TEST_F(MatWindow, ClimateImportInstallsTheTableAndReconstructs) {
    dialogs.ExpectOpen(file("climate.csv", ClimateCsv));
    mat->Command1->click();
    EXPECT_TRUE(Flags.ClimateLoaded);
    EXPECT_FALSE(Flags.ClimateInterpolated);
    EXPECT_EQ(Climate.ClimateParamCount, 3);
    EXPECT_EQ(Climate.ClimateParamNames, (Names{"Site", "Tjan", "Tjul", "Pann"}));
    EXPECT_TRUE(Climate.ClimIdIsText);
    EXPECT_EQ(Climate.ClimFileName, dir.filePath("climate.csv"));
    EXPECT_DOUBLE_EQ(Climate.RefClimate(4, 3), 800);
    EXPECT_EQ(mat->Combo1->ListCount(), 3);
    EXPECT_EQ(mat->Combo1->Text(), "Tjan");
    EXPECT_EQ(View.CurrentParam, 1);
    EXPECT_EQ(searches.shows, 1);
    EXPECT_EQ(Recon.ReconValues.rows(), 5);
    // The range boxes hold the nice bounds of the first parameter.
    EXPECT_FALSE(mat->Text1->Text().isEmpty());
    for (QWidget* w :
         std::initializer_list<QWidget*>{mat->Check3, mat->Combo1, mat->Combo3, mat->Text1, mat->Text2,
                                         mat->UpDown1, mat->Command3, mat->Check1, mat->Slider1})
        EXPECT_TRUE(Enabled(w));
    EXPECT_FALSE(Enabled(mat->Command1));
    EXPECT_FALSE(Enabled(mat->Command8));
}

TEST_F(MatWindow, NumericLabelsAreComparedInTheirNumberForm) {
    Ref.RefSiteNames = {QString(), "101", "102", "103", "104", "105", "106"};
    dialogs.ExpectOpen(
        file("climate.csv", "Id,T\r\n101,1\r\n102.0,2\r\n103,3\r\n104,4\r\n105,5\r\n106,6\r\n"));
    mat->Command1->click();
    EXPECT_TRUE(Flags.ClimateLoaded);
    EXPECT_FALSE(Climate.ClimIdIsText);
    EXPECT_EQ(Climate.ClimSiteIds[2], "102");
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MatWindow, DifferingNamesAreAcceptedOnlyOnYes) {
    const char* csv = "Site,T\r\ns1,1\r\nS2,2\r\nS3,3\r\nS4,4\r\nSx,5\r\nS6,6\r\n";
    dialogs.ExpectOpen(file("c.csv", csv));
    dialogs.ExpectMessage("Name inconsistent.  [s1] = [S1]?", MsgResult::Yes);
    dialogs.ExpectMessage("Name inconsistent.  [Sx] = [S5]?", MsgResult::No);
    mat->Command1->click();
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_EQ(searches.shows, 0);

    dialogs.ExpectOpen(file("c.csv", csv));
    dialogs.ExpectMessage("Name inconsistent.  [s1] = [S1]?", MsgResult::Yes);
    dialogs.ExpectMessage("Name inconsistent.  [Sx] = [S5]?", MsgResult::Yes);
    mat->Command1->click();
    EXPECT_TRUE(Flags.ClimateLoaded);
    EXPECT_EQ(dialogs.Messages().back().title, "Error");
    EXPECT_EQ(dialogs.Messages().back().buttons, MsgButtons::YesNo);
}

TEST_F(MatWindow, BadClimateFilesChangeNothing) {
    QByteArray manyParameters = "Site";
    for (int p = 1; p <= 600; ++p)
        manyParameters += ",P" + QByteArray::number(p);
    for (int r = 1; r <= 6; ++r) {
        manyParameters += "\r\nS" + QByteArray::number(r);
        for (int p = 1; p <= 600; ++p)
            manyParameters += ",1";
    }
    const struct {
        const char* name;
        QByteArray csv;
        const char* message;
    } cases[] = {
        {"one row fewer", "Site,T\r\nS1,1\r\nS2,2\r\nS3,3\r\nS4,4\r\nS5,5\r\n", "Site number inconsistent."},
        {"one row more", "Site,T\r\nS1,1\r\nS2,2\r\nS3,3\r\nS4,4\r\nS5,5\r\nS6,6\r\nS7,7\r\n",
         "Site number inconsistent."},
        {"blank cell", "Site,T,P\r\nS1,1,1\r\nS2,2,2\r\nS3,,3\r\nS4,4,4\r\nS5,5,5\r\nS6,6,6\r\n",
         "Blanc cell detected."},
        {"word as a value", "Site,T,P\r\nS1,1,1\r\nS2,2,2\r\nS3,warm,3\r\nS4,4,4\r\nS5,5,5\r\nS6,6,6\r\n",
         "Text cell detected.  [warm] in row 3 (S3), column 1 (T)."},
        {"trailing zeros",
         "Site,T,P\r\nS1,1.50,2.0\r\nS2,2.50,3.0\r\nS3,3,3\r\nS4,4,4\r\nS5,5,5\r\nS6,6,6\r\n",
         "The reading stopped at [1.50] in row 1 (S1), column 1 (T): written with trailing zeros or a "
         "leading "
         "point."},
        {"600 parameters", manyParameters, "Format error."},
        {"differing name", "Site,T\r\nS1,1\r\nS2,2\r\nS3,3\r\nS4,4\r\nS5,5\r\nSix,6\r\n",
         "Name inconsistent.  [Six] = [S6]?"},
    };
    // An earlier table that did not come from this import (ClimateLoaded cleared).
    Climate.ClimateParamCount = 1;
    Climate.ClimateParamNames = {"Corner", "Old"};
    Climate.ClimSiteIds = {QString(), "a"};
    Climate.RefClimate = Table::Constant(7, 2, 42);
    Climate.ClimFileName = "old.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.ExpectOpen(file("bad.csv", c.csv));
        dialogs.ExpectMessage(c.message, MsgResult::No);
        mat->Command1->click();
        EXPECT_FALSE(Flags.ClimateLoaded);
        EXPECT_EQ(Climate.ClimateParamCount, 1);
        EXPECT_EQ(Climate.ClimateParamNames, (Names{"Corner", "Old"}));
        EXPECT_EQ(Climate.ClimSiteIds, (Names{QString(), "a"}));
        EXPECT_EQ(Climate.RefClimate, Table::Constant(7, 2, 42));
        EXPECT_EQ(Climate.ClimFileName, "old.csv");
        EXPECT_EQ(mat->Combo1->ListCount(), 0);
        EXPECT_TRUE(Enabled(mat->Command1));
        EXPECT_EQ(searches.shows, 0);
        EXPECT_EQ(MousePointer(), PointerDefault);
    }
    // A cancelled dialog ends the import silently.
    dialogs.ExpectOpen(std::nullopt);
    mat->Command1->click();
    EXPECT_FALSE(Flags.ClimateLoaded);
}

// The table keeps its source: an interpolation run's table stays the interpolated table.
TEST_F(MatWindow, ImportWithATableInstalledReadsNoFileAndSearchesAgain) {
    importClimate();
    Flags.ClimateInterpolated = true;
    // The interpolation window, which the import touches, draws its world outline under this
    // window's progress bar when it loads: loaded first, it is no search.
    FormOf<frmQuilmera>();
    const int before = searches.shows;
    mat->Inport_climate_data(); // no dialog is expected
    EXPECT_EQ(searches.shows, before + 1);
    EXPECT_TRUE(Flags.ClimateInterpolated);
}

TEST_F(MatWindow, ErrorModelWidensTheWindowOnceAndResetNarrowsItOnce) {
    importClimate();
    const double width = mat->WindowWidth(), frame = LeftTwips(mat->Frame5);
    const int pixels = mat->width();
    errorModel();
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width + 3855);
    EXPECT_EQ(mat->width(), pixels + 257); // the window on the screen, not only its record
    EXPECT_NEAR(LeftTwips(mat->Frame5), frame + 4815, 15);
    EXPECT_TRUE(mat->ErrorModelShown);
    EXPECT_FALSE(Enabled(mat->Command3));
    EXPECT_TRUE(Enabled(mat->Command6));
    for (QWidget* w : std::initializer_list<QWidget*>{mat->Frame6, mat->Picture2, mat->Picture3, mat->Label7,
                                                      mat->Command4, mat->Command6, mat->Slider7})
        EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Recon.RefClimateEstimate.rows(), 7);
    EXPECT_EQ(Recon.RefClimateEstimate.cols(), 4);

    // A second run (the button enabled again by a search that did not reset) keeps the layout.
    mat->Command3->setEnabled(true);
    errorModel();
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width + 3855);
    EXPECT_NEAR(LeftTwips(mat->Frame5), frame + 4815, 15);

    mat->Slider2->setValue(30);
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width);
    EXPECT_EQ(mat->width(), pixels);
    EXPECT_NEAR(LeftTwips(mat->Frame5), frame, 15);
    EXPECT_FALSE(mat->ErrorModelShown);
    EXPECT_FALSE(Flags.ErrorModelDone);
    EXPECT_FALSE(mat->Frame6->isVisible());
    EXPECT_FALSE(mat->Command6->isVisible());
    // The search ran again and gave the button back.
    EXPECT_TRUE(Enabled(mat->Command3));
    mat->Slider2->setValue(40);
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width);
    EXPECT_NEAR(LeftTwips(mat->Frame5), frame, 15);
}

TEST_F(MatWindow, EverySettingRunsTheResetChain) {
    importClimate();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Check1", [&] { mat->Check1->setValue(1 - mat->Check1->Value()); }},
        {"Check2", [&] { mat->Check2->setValue(1 - mat->Check2->Value()); }},
        {"Option2", [&] { mat->Option2[mat->Option2[0].Value() ? 1 : 0].setValue(true); }},
        {"Option3", [&] { mat->Option3[mat->Option3[0].Value() ? 1 : 0].setValue(true); }},
        {"Slider1", [&] { mat->Slider1->setValue(mat->Slider1->Value() + 1); }},
        {"Slider2", [&] { mat->Slider2->setValue(mat->Slider2->Value() + 1); }},
        {"Slider3", [&] { mat->Slider3->setValue(mat->Slider3->Value() + 1); }},
        {"Option1", [&] { mat->Option1[mat->Option1[0].Value() ? 1 : 0].setValue(true); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        errorModel();
        mat->Command6->click();
        ASSERT_TRUE(IsLoaded<frmCalib>());
        Flags.CalibDone = Flags.HistDone = true;
        const int before = searches.shows;
        change();
        EXPECT_FALSE(Flags.ErrorModelDone);
        EXPECT_FALSE(Flags.CalibDone);
        EXPECT_FALSE(Flags.HistDone);
        EXPECT_TRUE(Flags.ReconstructionDone);
        EXPECT_FALSE(mat->ErrorModelShown);
        EXPECT_FALSE(IsLoaded<frmCalib>());
        EXPECT_FALSE(Flags.CalibWindowOpen);
        // One search per change, however many resets the change set off.
        EXPECT_EQ(searches.shows, before + 1);
    }
}

TEST_F(MatWindow, AnalogueCountSlidersKeepMinimumAtMostMaximum) {
    importClimate();
    mat->Slider1->setValue(0);
    EXPECT_EQ(mat->Slider1->Value(), 1);
    mat->Slider1->setValue(8);
    mat->Slider3->setValue(12);
    EXPECT_EQ(mat->Slider1->Value(), 12);
    EXPECT_EQ(mat->Label1->Caption(), "No.of analogues: 12-12");
    mat->Slider3->setValue(5);
    int before = searches.shows;
    mat->Slider1->setValue(3);
    EXPECT_EQ(mat->Slider3->Value(), 3);
    EXPECT_EQ(mat->Label1->Caption(), "No.of analogues: 3-3");
    EXPECT_EQ(searches.shows, before + 1);
    before = searches.shows;
    mat->Slider3->setValue(7);
    EXPECT_EQ(searches.shows, before + 1);
    EXPECT_EQ(Recon.AnalogueDistance.cols(), 8);
}

TEST_F(MatWindow, ThresholdFollowsTheEnhancementButItsCaptionDoesNot) {
    mat->Check2->setEnabled(true);
    mat->Check2->setValue(1);
    mat->Option2[0].setValue(true);
    mat->Slider2->setValue(25);
    EXPECT_DOUBLE_EQ(Recon.AnalogueThreshold, 0.5);
    EXPECT_EQ(mat->Label2->Caption(), "Threshold: 0.25");
}

TEST_F(MatWindow, DistanceTypeChangeAlwaysResets) {
    importClimate();
    errorModel();
    // The pre-treatment copy changes nothing here, yet the error model of the other distance
    // must not stay on show.
    ASSERT_EQ(FormOf<frmCorrelVar>().Check1->Value(), mat->Check2->Value());
    const int before = searches.shows;
    mat->Option1[1].setValue(true);
    EXPECT_FALSE(Flags.ErrorModelDone);
    EXPECT_FALSE(mat->ErrorModelShown);
    EXPECT_EQ(searches.shows, before + 1);
    EXPECT_TRUE(Enabled(mat->Command7));
    EXPECT_FALSE(Enabled(mat->Check2));
}

TEST_F(MatWindow, ParameterChangeTakesItsRangeAndClosesTheCalibration) {
    importClimate();
    errorModel();
    mat->Command6->click();
    FormOf<frmOutPut2>();
    FormOf<frmCC1>();
    FormOf<frmAbout2>();
    Flags.CalibDone = Flags.HistDone = true;
    mat->Combo1->setListIndex(2); // "Pann"
    EXPECT_EQ(View.CurrentParam, 3);
    EXPECT_EQ(mat->Text1->Text(),
              numtext::NumberText(NiceLowerBound(Recon.ParAxisMin[3], Recon.ParAxisMax[3])));
    EXPECT_EQ(mat->Text2->Text(),
              numtext::NumberText(NiceUpperBound(Recon.ParAxisMax[3], Recon.ParAxisMin[3])));
    EXPECT_LE(mat->Text1->Text().toDouble(), Recon.ParAxisMin[3]);
    EXPECT_TRUE(Flags.ErrorModelDone); // kept
    EXPECT_FALSE(Flags.CalibDone || Flags.HistDone || Flags.CalibWindowOpen);
    for (bool loaded :
         {IsLoaded<frmCalib>(), IsLoaded<frmOutPut2>(), IsLoaded<frmCC1>(), IsLoaded<frmAbout2>()})
        EXPECT_FALSE(loaded);

    // Without a reconstruction on show, the parameter and the range stay.
    Flags.ReconstructionDone = false;
    const QString low = mat->Text1->Text();
    mat->Command6->click();
    mat->Combo1->setListIndex(0);
    EXPECT_EQ(View.CurrentParam, 3);
    EXPECT_EQ(mat->Text1->Text(), low);
    EXPECT_FALSE(IsLoaded<frmCalib>());
}

TEST_F(MatWindow, AnInterpolatedTableTakesTheAccuracyPairsOfTheChosenParameter) {
    importClimate();
    Flags.ClimateInterpolated = true;
    // Station-table columns 6..8 hold the three parameters; pair i of column c is (10c + i, -i).
    Accuracy.ScatterPairCount = 2;
    Accuracy.ScatterPointX = TableF::Zero(3, 9);
    Accuracy.ScatterPointY = TableF::Zero(3, 9);
    for (int c = 6; c <= 8; ++c)
        for (int i = 1; i <= 2; ++i) {
            Accuracy.ScatterPointX(i, c) = float(10 * c + i);
            Accuracy.ScatterPointY(i, c) = float(-i);
        }
    mat->Combo1->setListIndex(2); // the third parameter: station column 8
    EXPECT_EQ(Accuracy.ScatterColumn, 8);
    EXPECT_EQ(Grid.CalibPairs(1, 1, 1), 81);
    EXPECT_EQ(Grid.CalibPairs(1, 2, 1), 82);
    EXPECT_EQ(Grid.CalibPairs(1, 2, 2), -2);

    // A table read from a climate file leaves the pair file alone.
    Flags.ClimateInterpolated = false;
    mat->Combo1->setListIndex(0);
    EXPECT_EQ(Grid.CalibPairs(1, 1, 1), 81);
}

TEST_F(MatWindow, RangeKeystrokesReachTheOpenCalibrationWindow) {
    importClimate();
    errorModel();
    mat->Command6->click();
    std::vector<QString> upper;
    bool syncing = false;
    frmCalib& calib = FormOf<frmCalib>();
    calib.Text2->Change = [&] {
        upper.push_back(calib.Text2->Text());
        syncing = Flags.RangeSyncInProgress;
    };
    mat->Text2->setText(QString());
    upper.clear();
    Flags.CalibDone = true;
    mat->Text2->setText("1");
    mat->Text2->setText("15");
    EXPECT_EQ(upper, (std::vector<QString>{"1", "15"}));
    EXPECT_TRUE(syncing);
    EXPECT_FALSE(Flags.RangeSyncInProgress);
    EXPECT_FALSE(Flags.CalibDone);
    EXPECT_TRUE(IsLoaded<frmCalib>());
}

TEST_F(MatWindow, CalibrationHandOverAllocatesTheMatrixOnce) {
    importClimate();
    errorModel();
    mat->Command6->click();
    ASSERT_EQ(Grid.CalibMatrix.Size(0), 9);
    EXPECT_EQ(Grid.CalibMatrix.Size(1), 251);
    EXPECT_EQ(FormOf<frmCalib>().Text1->Text(), mat->Text1->Text());
    EXPECT_EQ(FormOf<frmCalib>().Text2->Text(), mat->Text2->Text());
    Grid.CalibMatrix(6, 10, 10) = 0.5f;
    mat->Command6->click();
    EXPECT_FLOAT_EQ(Grid.CalibMatrix(6, 10, 10), 0.5f);
}

TEST_F(MatWindow, UnloadClosesTheCalibrationWindowAndItsDialogs) {
    importClimate();
    errorModel();
    mat->Command6->click();
    FormOf<frmCC2>();
    FormOf<frmPrintSetup>();
    FormOf<frmMain>().Command8->setEnabled(false);
    Flags.CalibDone = Flags.HistDone = true;
    Unload<frmMAT>();
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_FALSE(IsLoaded<frmCC2>());
    EXPECT_FALSE(IsLoaded<frmPrintSetup>());
    EXPECT_FALSE(Flags.CalibWindowOpen || Flags.CalibDone || Flags.HistDone || Flags.ReconstructionDone ||
                 Flags.ErrorModelDone);
    EXPECT_TRUE(Enabled(FormOf<frmMain>().Command8));
    // Shown again: design defaults, the records kept, the search run again on activation.
    const int rows = int(Recon.ReconValues.rows());
    frmMAT& again = FormOf<frmMAT>();
    EXPECT_EQ(again.Slider1->Value(), 8);
    EXPECT_EQ(Recon.ReconValues.rows(), rows);
    again.ProgressBar1->installEventFilter(&searches);
    again.Show();
    const int before = searches.shows;
    again.Form_Activate();
    EXPECT_EQ(searches.shows, before + 1);
    EXPECT_FALSE(Enabled(again.Command1));
}

TEST_F(MatWindow, ArrowsWrapAroundTheLevels) {
    importClimate();
    frmDiagram& diagram = FormOf<frmDiagram>();
    diagram.Slider1->setValue(4);
    mat->UpDown1_DownClick();
    EXPECT_EQ(View.CurrentSample, 1);
    EXPECT_EQ(diagram.Slider1->Value(), 1);
    mat->UpDown1_UpClick();
    EXPECT_EQ(View.CurrentSample, 4);
    EXPECT_EQ(diagram.Slider1->Value(), 4);
}

TEST_F(MatWindow, LevelListPicksTheLastSampleOfItsLabel) {
    Fossil.FossilDepths = {QString(), "10", "20", "10", "40"};
    importClimate();
    mat->Combo3->setText("10");
    mat->Combo3_Click();
    EXPECT_EQ(View.CurrentSample, 3);
    EXPECT_EQ(FormOf<frmDiagram>().Slider1->Value(), 3);
}

TEST_F(MatWindow, DraggingTheMarkerPicksTheNearestLevel) {
    frmDiagram& diagram = FormOf<frmDiagram>();
    struct Case {
        bool even;
        Names depths;
        int from;
        double y;
        int level;
    };
    const Case cases[] = {
        {false, {QString(), "10", "20", "20.5"}, 2, 29, 2},
        {false, {QString(), "10", "20", "20.5"}, 2, 30, 3},
        {true, {QString(), "a", "b", "c", "d"}, 3, 25, 2},
        {true, {QString(), "a", "b", "c", "d"}, 3, 35, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Fossil.FossilEvenSpacing = c.even;
        Fossil.FossilDepths = c.depths;
        Fossil.FossilSampleCount = i16(c.depths.size() - 1);
        diagram.Slider1->setMax(Fossil.FossilSampleCount);
        diagram.Slider1->setValue(c.from);
        mat->Picture1->setScaleTop(0);
        mat->Picture1->setScaleHeight(c.even ? 50 : 40);
        // Over the marker the pointer offers the drag; a press starts it.
        const double marker = c.even ? 10.0 * c.from : 30; // sample 2 of 10, 20, 20.5 stands at 30
        mat->Picture1_MouseMove(0, 0, 0, marker);
        ASSERT_EQ(MousePointer(), PointerSizeNS);
        mat->Picture1_MouseDown(1, 0, 0, marker);
        ASSERT_TRUE(mat->LevelDragging);
        mat->Picture1_MouseMove(1, 0, 0, c.y);
        EXPECT_EQ(diagram.Slider1->Value(), c.level);
        EXPECT_EQ(View.CurrentSample, c.level);
        mat->Picture1_MouseUp(1, 0, 0, c.y);
        EXPECT_FALSE(mat->LevelDragging);
        EXPECT_EQ(MousePointer(), PointerDefault);
    }
    // Away from the marker no drag starts, and a level outside the slider's range is not taken.
    Fossil.FossilEvenSpacing = true;
    diagram.Slider1->setValue(1);
    mat->Picture1_MouseMove(0, 0, 0, 45);
    EXPECT_EQ(MousePointer(), PointerDefault);
    mat->LevelDragging = true;
    mat->Picture1_MouseMove(1, 0, 0, 95);
    EXPECT_EQ(diagram.Slider1->Value(), 1);
}

TEST_F(MatWindow, CurrentSampleBoxesMirrorEachOther) {
    importClimate();
    frmDiagram& diagram = FormOf<frmDiagram>();
    mat->Check3->setValue(0);
    EXPECT_EQ(diagram.Check1->Value(), 0);
    EXPECT_TRUE(FormOf<frmMain>().Option5[2].Value());
    diagram.Check1->setValue(1);
    EXPECT_EQ(mat->Check3->Value(), 1);
    EXPECT_TRUE(FormOf<frmMain>().Option5[1].Value());
}

TEST_F(MatWindow, SmoothingDropsAShownHistogram) {
    importClimate();
    errorModel();
    mat->Slider6->setValue(5);
    EXPECT_EQ(mat->Label6->Caption(), "Smoothing level: 5");
    EXPECT_FALSE(Enabled(mat->Command4));
    // A histogram at smoothing 5, on a calibration of the parameter shown.
    MarkCalibrationReturned(View.CurrentParam);
    MarkHistogramBuilt(View.CurrentParam, 5);
    mat->mnuCopy3->setEnabled(true);
    mat->Slider6->setValue(2);
    EXPECT_FALSE(Flags.HistDone);
    EXPECT_FALSE(mat->mnuCopy3->Enabled());
    EXPECT_TRUE(Enabled(mat->Command4));
}

TEST_F(MatWindow, ZEnhancementRecoloursTheCalibrationFigures) {
    importClimate();
    errorModel();
    mat->Command6->click();
    CheckBox& redraw = *FormOf<frmCalib>().Check7;
    const int before = redraw.Value();
    mat->Slider5->setValue(150);
    EXPECT_FLOAT_EQ(Colours.ZEnhance, 1.5f);
    EXPECT_EQ(redraw.Value(), before); // nothing calibrated yet
    MarkCalibrationReturned(View.CurrentParam);
    mat->Option4[1].setValue(true);
    mat->Slider5->setValue(120);
    EXPECT_EQ(redraw.Value(), 1 - before);
    EXPECT_FALSE(Colours.ColourChanged);
    // The chart's slider moves this one.
    FormOf<frmOutPut2>().Slider2->setValue(80);
    EXPECT_EQ(mat->Slider5->Value(), 80);
    EXPECT_FLOAT_EQ(Colours.ZEnhance, 0.8f);
}

TEST_F(MatWindow, ErrorBarBoxEnablesItsMenus) {
    // Without a reconstruction there is nothing to save.
    mat->Check5->setValue(1);
    EXPECT_FALSE(mat->mnuSaveCurveVandE->Enabled());
    mat->Check5->setValue(0);
    importClimate();
    mat->Check5->setValue(1);
    for (MenuItem* m : {mat->mnuSaveCurveVandE, mat->mnuSaveCurveAllVandE, mat->mnuSaveCurve2VandE,
                        mat->mnuSaveCurveAll2VandE})
        EXPECT_TRUE(m->Enabled());
    mat->Check5->setValue(0);
    EXPECT_FALSE(mat->mnuSaveCurveVandE->Enabled());
}

TEST_F(MatWindow, ResizeKeepsTheWidthAndAMinimumHeight) {
    const double width = mat->WindowWidth();
    const int pixels = mat->height();
    mat->SetWindowHeight(3000);
    EXPECT_DOUBLE_EQ(mat->WindowHeight(), 4500);
    EXPECT_EQ(mat->height(), pixels - (7830 - 4500) / 15); // the window on the screen shrinks too
    EXPECT_NEAR(HeightTwips(mat->Picture1), 4500 - 2415, 15);
    EXPECT_NEAR(TopTwips(mat->Text1), 4500 - 1470, 15);
    mat->SetWindowWidth(width + 2000);
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width);
    mat->SetWindowHeight(7830);
    EXPECT_NEAR(HeightTwips(mat->Picture1), 5415, 15);
    EXPECT_NEAR(TopTwips(mat->Text1), 6360, 15);
    EXPECT_DOUBLE_EQ(mat->Picture1->ScaleHeight(), 50);
}

TEST_F(MatWindow, LongCaptionsFitTheirControls) {
    mat->Slider6->setValue(10);
    EXPECT_EQ(mat->Label6->Caption(), "Smoothing level: 10");
    EXPECT_LE(mat->Label6->sizeHint().width(), mat->Label6->width());
    EXPECT_LE(mat->Check5->sizeHint().width(), mat->Check5->width());
    EXPECT_EQ(mat->Check5->Caption(), "Show conventional error bars");
    // The calibration's read-out of both fits, with the longest numbers it can hold.
    for (const char* caption : {"R1 = 0.9663 / R2 = 0.9663", "R1 = -0.9663 / R2 = -0.9663"}) {
        mat->Label7->setCaption(caption);
        EXPECT_LE(mat->Label7->sizeHint().width(), mat->Label7->width()) << caption;
        EXPECT_LE(LeftTwips(mat->Label7) + WidthTwips(mat->Label7), LeftTwips(mat->Picture3));
    }
}

TEST_F(MatWindow, PanelWidthChangeDropsCalibrationAndHistogram) {
    importClimate();
    errorModel();
    Flags.CalibDone = Flags.HistDone = true;
    mat->mnuCopy4->setEnabled(true);
    mat->Slider7->setValue(0);
    EXPECT_EQ(mat->Slider7->Value(), 1);
    EXPECT_NEAR(WidthTwips(mat->Picture1), 205.5, 15);
    EXPECT_NEAR(HeightTwips(mat->Picture2), 205.5, 15);
    EXPECT_FALSE(Flags.CalibDone || Flags.HistDone);
    EXPECT_FALSE(mat->mnuCopy4->Enabled());
    EXPECT_FALSE(mat->Picture4->isVisible());
}

TEST_F(MatWindow, CopyTakesTheFrozenPictureWithoutItsOverlay) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) GTEST_SKIP() << "no clipboard";
    importClimate(); // a reconstruction in force
    PictureBox& p = *mat->Picture1;
    p.Scale(0, 0, 10, 10);
    p.FilledBox(0, 0, 10, 10, Qt::blue);
    p.Freeze();
    p.Line(0, 5, 10, 5, Qt::red); // a cursor line
    mat->mnuCopy1->setEnabled(true);
    mat->mnuCopy1->Trigger();
    EXPECT_EQ(clipboard->image().convertToFormat(p.Background().format()), p.Background());
}

TEST_F(MatWindow, NoAnalogueAnywhereLeavesTheRangeBoxesEmpty) {
    mat->Slider2->setValue(0); // threshold 0 and minimum 0: nothing is accepted
    importClimate();
    EXPECT_EQ(mat->Text1->Text(), "");
    EXPECT_EQ(mat->Text2->Text(), "");
    EXPECT_FLOAT_EQ(Recon.ParAxisMin[1], 9999.0f);
    EXPECT_EQ(Recon.AnalogueCount[1], 0);
}

// An error model without a single pair has no correlation and nothing to calibrate: the caption
// of an earlier model must not stay, and "Quendrix 3.0" waits for a model with pairs.
TEST_F(MatWindow, AnErrorModelWithoutPairsShowsNoCorrelationAndNoCalibration) {
    importClimate();
    errorModel();
    ASSERT_TRUE(mat->Label7->Caption().startsWith("R = "));
    ASSERT_TRUE(Enabled(mat->Command6));

    mat->Slider2->setValue(0); // threshold 0: no site has an analogue
    ASSERT_TRUE(Enabled(mat->Command3));
    mat->Command3->click();
    EXPECT_EQ(mat->Label7->Caption().toStdString(), "");
    EXPECT_FALSE(Enabled(mat->Command6));
    // The handlers that redraw the scatter do not give the button back either.
    mat->Text1->setText("-10");
    mat->Slider7->setValue(mat->Slider7->Value() == 1 ? 2 : 1);
    mat->Combo1->setListIndex(1);
    EXPECT_EQ(mat->Label7->Caption().toStdString(), "");
    EXPECT_FALSE(Enabled(mat->Command6));

    mat->Slider2->setValue(20);
    mat->Command3->click();
    EXPECT_TRUE(mat->Label7->Caption().startsWith("R = "));
    EXPECT_TRUE(Enabled(mat->Command6));
}

TEST_F(MatWindow, AParameterReconstructedAsZeroEverywhereStillGetsItsCurve) {
    // The first parameter is 0 at every site: its range would round to 0..0, and the first
    // search would draw nothing and leave the window with no curve and no way on.
    dialogs.ExpectOpen(file("ice.csv", "Site,Ice,Tjul\r\nS1,0,15\r\nS2,0,17\r\nS3,0,18\r\n"
                                       "S4,0,20\r\nS5,0,12\r\nS6,0,19\r\n"));
    mat->Command1->click();
    EXPECT_EQ(mat->Text1->Text(), "0");
    EXPECT_EQ(mat->Text2->Text(), "5");
    EXPECT_TRUE(Flags.ReconstructionDone);
    EXPECT_TRUE(mat->mnuSaveCurve->Enabled());
    mat->Combo1->setListIndex(1);
    EXPECT_EQ(View.CurrentParam, 2);
    EXPECT_EQ(mat->Text1->Text(),
              numtext::NumberText(NiceLowerBound(Recon.ParAxisMin[2], Recon.ParAxisMax[2])));
    const int before = searches.shows;
    mat->Slider1->setValue(4);
    EXPECT_EQ(searches.shows, before + 1);
}

TEST_F(MatWindow, SearchReadsEverySettingFromTheControls) {
    importClimate();
    Eof.RefScores = Ref.RefProportions * 3;
    Eof.FossilScores = Fossil.FossilProportions * 3;
    Eof.EOFPercent = {0, 50, 30, 20};
    View.SelectedAxes = {0, 2, 3};
    View.AxisCount = 2;
    FormOf<frmCorrelVar>().Check1->setValue(0);
    struct Case {
        const char* name;
        std::function<void()> set;
        AnalogueSettings expected;
    };
    auto settings = [](bool eof, Enhancement e, int k, int min, double threshold, bool inverse, bool root) {
        AnalogueSettings s;
        s.eofScores = eof;
        s.enhancement = e;
        s.maxAnalogues = k;
        s.minAnalogues = min;
        s.threshold = threshold;
        s.inverseWeighting = inverse;
        s.squareRootWeights = root;
        return s;
    };
    const Case cases[] = {
        {"defaults", [] {}, settings(false, Enhancement::None, 8, 0, 0.2, true, false)},
        {"square root, K 3, min 2",
         [&] {
             mat->Check2->setValue(1);
             mat->Option2[0].setValue(true);
             mat->Slider1->setValue(3);
             mat->Slider3->setValue(2);
         },
         settings(false, Enhancement::SquareRoot, 3, 2, std::sqrt(0.2), true, false)},
        {"log, distance weights, threshold 0.5",
         [&] {
             mat->Option2[1].setValue(true);
             mat->Option3[1].setValue(true);
             mat->Slider2->setValue(50);
         },
         settings(false, Enhancement::Log, 3, 2, LogEnhance(0.5), true, true)},
        {"no weighting",
         [&] {
             mat->Check2->setValue(0);
             mat->Check1->setValue(0);
         },
         settings(false, Enhancement::None, 3, 2, 0.5, false, true)},
        {"EOF values", [&] { mat->Option1[1].setValue(true); },
         settings(true, Enhancement::None, 3, 2, 0.5, false, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const Table values = Recon.ReconValues;
        const TableI16 sites = Recon.AnalogueSite;
        EXPECT_DOUBLE_EQ(Recon.AnalogueThreshold, c.expected.threshold);
        AnalogueSettings s = c.expected;
        s.threshold = Recon.AnalogueThreshold;
        SearchAnalogues(s);
        EXPECT_EQ(values, Recon.ReconValues);
        EXPECT_EQ(sites, Recon.AnalogueSite);
    }
    // Without inverse weighting the distance measure cannot be chosen, and keeps its value.
    EXPECT_FALSE(Enabled(&mat->Option3[0]));
    EXPECT_TRUE(mat->Option3[1].Value());
}

TEST_F(MatWindow, RightButtonOpensEachPicturesMenu) {
    mat->Picture1_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB1->Menu());
    mat->Picture2_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB2->Menu());
    mat->Picture3_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB3->Menu());
    mat->Picture4_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), mat->mnuRB4->Menu());
    mat->Picture2_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dialogs.PopupCount(), 4);
    EXPECT_FALSE(mat->mnuRB1->Visible());
}

TEST_F(MatWindow, EnhancementOfThePreTreatmentLocksTheWindowsOwn) {
    Pca.MinorTaxaEnhanced = true;
    mat->Form_Activate();
    EXPECT_FALSE(Enabled(mat->Check2));
    importClimate();
    EXPECT_FALSE(Enabled(mat->Check2));
}

TEST_F(MatWindow, ParameterListFollowsTheAccuracyWindow) {
    importClimate();
    FormOf<frmQuilmeraCorrel>();
    ASSERT_TRUE(Flags.AccuracyWindowActive);
    mat->Combo1->setListIndex(1);
    EXPECT_EQ(FormOf<frmQuilmeraCorrel>().Combo1->Text(), "Tjul");
    EXPECT_EQ(mat->Combo1->Text(), "Tjul");
    EXPECT_EQ(View.CurrentParam, 2);
}

// ---- a climate table replaced under a reconstruction ----------------------------------------------

// The six sites' sea-surface temperatures: the reconstruction the interpolated table replaces.
const char* SeaSurfaceCsv = "Site,SumSST,WinSST\r\n"
                            "S1,26,20\r\n"
                            "S2,27,21\r\n"
                            "S3,28,22\r\n"
                            "S4,26.5,20.5\r\n"
                            "S5,27.5,21.5\r\n"
                            "S6,28,23\r\n";
// Stations around the six sites, whose interpolated climate has other names and values.
const char* StationCsv = "Station,Lon,Lat,Alt,TL,PL,Tjan,Tjul,Pann\r\n"
                         "A1,10,50,0,-0.6,5,-6,14,550\r\n"
                         "A2,11,51,0,-0.6,5,-4,15,600\r\n"
                         "A3,12,50,0,-0.6,5,-2,16,650\r\n"
                         "A4,13,51,0,-0.6,5,0,17,700\r\n"
                         "A5,14,50,0,-0.6,5,2,18,750\r\n";
const char* TargetCsv = "Site,Lon,Lat,Alt\r\n"
                        "S1,10.2,50.3,0\r\n"
                        "S2,11.1,50.6,0\r\n"
                        "S3,12.3,50.4,0\r\n"
                        "S4,12.8,50.9,0\r\n"
                        "S5,13.6,50.2,0\r\n"
                        "S6,10.9,50.8,0\r\n";

class MatHandBack : public MatWindow {
  protected:
    // The interpolation tool, launched while no climate table exists, runs on its two files.
    frmQuilmera& launchTool() {
        mat->Command8->click();
        frmQuilmera& q = FormOf<frmQuilmera>();
        dialogs.ExpectOpen(file("stations.csv", StationCsv));
        q.Command0->click();
        dialogs.ExpectOpen(file("targets.csv", TargetCsv));
        q.Command2->click();
        return q;
    }
    QStringList savedLines(MenuItem* item, const QString& name) {
        const QString path = dir.filePath(name);
        dialogs.ExpectSave(path);
        item->Trigger();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(MatHandBack, AnInterpolatedTableOverAReconstructionWithdrawsEverythingComputedFromTheOldOne) {
    frmQuilmera& q = launchTool();
    importClimate(SeaSurfaceCsv);
    errorModel();
    mat->Command6->click();
    ASSERT_TRUE(IsLoaded<frmCalib>());
    ASSERT_TRUE(mat->mnuSaveCurveAll->Enabled());

    q.Command3->click(); // "Check accuracy": the run hands its climate back

    EXPECT_EQ(Climate.ClimateParamNames[1], "Tjan");
    EXPECT_FALSE(Flags.ReconstructionDone || Flags.ErrorModelDone || Flags.CalibDone || Flags.HistDone);
    EXPECT_EQ(Recon.ReconValues.size(), 0);
    EXPECT_EQ(Recon.RefClimateEstimate.size(), 0);
    // The calibration window has closed (the accuracy window may load a fresh one hidden).
    const frmCalib* calib = IfLoaded<frmCalib>();
    EXPECT_TRUE(calib == nullptr || !calib->Visible());
    EXPECT_FALSE(Flags.CalibWindowOpen);
    for (MenuItem* m : {mat->mnuSaveCurve, mat->mnuSaveCurve2, mat->mnuSaveCurveAll, mat->mnuSaveCurveAll2,
                        mat->mnuSaveDistAna, mat->mnuSaveDistAna2, mat->mnuSaveScatter, mat->mnuSaveScatter2,
                        mat->mnuCopy1, mat->mnuCopy2})
        EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{mat->Picture2, mat->Picture4, mat->Command6, mat->Label7})
        EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Enabled(mat->Command3));
    EXPECT_EQ(mat->Text1->Text(), "");
    EXPECT_EQ(mat->Combo1->ListCount(), 3);
    EXPECT_EQ(mat->Combo1->Text(), "Tjan");
    // The tool stays within reach until it hands its table over.
    EXPECT_TRUE(Enabled(mat->Command8));
    EXPECT_FALSE(Enabled(mat->Command1));

    // "Return to Strativ" hands the table over at once, without waiting for an activation of the
    // reconstruction window: the new reconstruction, every column named and valued from the
    // interpolated table.
    q.Command1->click();
    ASSERT_TRUE(Flags.ReconstructionDone);
    const QStringList lines = savedLines(mat->mnuSaveCurveAllVOnly, "all.csv");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "\"Depth\",\"Tjan\",\"Tjul\",\"Pann\"");
    for (int row = 1; row <= 4; ++row) {
        const QStringList cells = lines[row].split(',');
        ASSERT_EQ(cells.size(), 4) << row;
        for (int p = 1; p <= 3; ++p) {
            const double v = cells[p].toDouble();
            EXPECT_GE(v, Climate.RefClimate.col(p).tail(6).minCoeff()) << row << " " << p;
            EXPECT_LE(v, Climate.RefClimate.col(p).tail(6).maxCoeff()) << row << " " << p;
        }
    }
}

TEST_F(MatHandBack, TheHandOverLocksTheLaunchUntilTheToolCloses) {
    frmMain& main = FormOf<frmMain>();
    EXPECT_FALSE(Enabled(main.Command8)); // the window is on show
    frmQuilmera& q = launchTool();
    q.Command3->click();
    q.Command1->click();
    EXPECT_FALSE(Enabled(mat->Command8));
    // The axis panel's OK closes the window; the main window's button opens it again, with the
    // handed-over table loaded.
    Unload<frmMAT>();
    EXPECT_TRUE(Enabled(main.Command8));
    main.Command8->click();
    mat = &FormOf<frmMAT>();
    EXPECT_TRUE(mat->Visible());
    EXPECT_FALSE(Enabled(main.Command8));
    EXPECT_FALSE(Enabled(mat->Command1));
    // Reopened, the window can show the tool again, as after the tool's "Close"; the table is
    // handed over already and searched, so there is nothing to hand over again.
    EXPECT_TRUE(Enabled(mat->Command8));
    mat->Command8->click();
    EXPECT_TRUE(q.Visible());
    EXPECT_FALSE(Enabled(q.Command1));
    // Closed, the tool can be shown again: its map, and a run with its locked settings.
    q.Command4->click();
    EXPECT_TRUE(Enabled(mat->Command8));
    mat->Command8->click();
    EXPECT_TRUE(q.Visible());
    EXPECT_TRUE(Enabled(q.Command3));
    EXPECT_FALSE(Enabled(q.Combo1));
    // The tool's hand-over loads and shows a closed reconstruction window: the main window's
    // button follows.
    Unload<frmMAT>();
    ASSERT_TRUE(Enabled(main.Command8));
    q.Command3->click();
    q.Command1->click();
    EXPECT_TRUE(FormOf<frmMAT>().Visible());
    EXPECT_FALSE(Enabled(main.Command8));
    EXPECT_FALSE(Enabled(FormOf<frmMAT>().Command8));
}

// However a run's table comes into use before "Return to Strativ" (the window's activation, the
// tool closed or unloaded), it is the interpolated table: the details file names the run's target
// sites with their coordinates, the calibration gets the station pairs, and the tool can be
// launched again.
enum class IntoUse { Activation, ToolClosed, ToolUnloaded };

class RunTableBeforeTheHandOver : public MatHandBack, public ::testing::WithParamInterface<IntoUse> {};

TEST_P(RunTableBeforeTheHandOver, IsTheInterpolatedTable) {
    frmQuilmera& q = launchTool();
    q.Combo1->setText("-1");
    q.Command3->click();
    if (GetParam() == IntoUse::ToolClosed) q.Command4->click();
    if (GetParam() == IntoUse::ToolUnloaded) Unload<frmQuilmera>();
    mat->Form_Activate();
    ASSERT_TRUE(Flags.ReconstructionDone);
    EXPECT_TRUE(Flags.ClimateInterpolated);
    EXPECT_TRUE(Enabled(mat->Command8));
    EXPECT_FALSE(Enabled(mat->Command1));

    const QStringList lines = savedLines(mat->mnuSaveDistAna2, "details.csv");
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith("\"10\",\"Analogue site name\",\"S")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("\"10\",\"Longitude\",1")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("\"10\",\"Latitude\",50")) << lines[3].toStdString();

    errorModel();
    mat->Command6->click();
    frmCalib* calib = IfLoaded<frmCalib>();
    ASSERT_NE(calib, nullptr);
    EXPECT_EQ(calib->Label12[1]->Caption(), "5"); // the five stations' pairs
    EXPECT_FALSE(Enabled(calib->Command1[1]));    // no pair file to import over them

    // Shown again, the tool can still hand the table over, or run again.
    mat->Command8->click();
    frmQuilmera& shown = FormOf<frmQuilmera>();
    EXPECT_TRUE(shown.Visible());
    EXPECT_EQ(shown.Combo1->Text(), "-1"); // the settings the table was made with
    if (GetParam() != IntoUse::ToolUnloaded) {
        EXPECT_TRUE(Enabled(shown.Command1));
        shown.Command1->click();
        EXPECT_TRUE(Flags.ReconstructionDone);
        EXPECT_FALSE(Enabled(mat->Command8));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RunTableBeforeTheHandOver,
                         ::testing::Values(IntoUse::Activation, IntoUse::ToolClosed, IntoUse::ToolUnloaded),
                         [](const auto& info) {
                             switch (info.param) {
                             case IntoUse::Activation:
                                 return "Activation";
                             case IntoUse::ToolClosed:
                                 return "ToolClosed";
                             default:
                                 return "ToolUnloaded";
                             }
                         });

// A change of the tool's settings after a run, before its hand-over, withdraws the run's table
// with everything computed from it: no window has a climate table, both climate buttons are
// usable, and the windows showing the run's estimates close. A run with the settings shown
// hands a table over again.
struct WithdrawnCase {
    std::string name;
    std::function<void(ScriptedDialogs&, frmQuilmera&)> change;
    std::function<void(frmQuilmera&)> restore;
};

void PrintTo(const WithdrawnCase& c, std::ostream* os) {
    *os << c.name;
}

class RunClimateWithdrawn : public MatHandBack, public ::testing::WithParamInterface<WithdrawnCase> {};

TEST_P(RunClimateWithdrawn, UntilARunWithTheSettingsShown) {
    frmQuilmera& q = launchTool();
    q.Command3->click();
    ASSERT_TRUE(Enabled(q.Command1));
    ASSERT_TRUE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_FALSE(Enabled(mat->Command1)); // a table is loaded: no file to read
    mat->Form_Activate();                 // the window takes up the run while the tool offers it
    ASSERT_TRUE(Flags.ReconstructionDone);

    GetParam().change(dialogs, q);
    EXPECT_FALSE(Enabled(q.Command1));
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_FALSE(IsLoaded<frmQuilmeraMag>());
    EXPECT_FALSE(Flags.ClimateLoaded || Flags.ClimateInterpolated || Flags.ReconstructionDone);
    EXPECT_EQ(Climate.ClimateParamCount, 0);
    EXPECT_EQ(mat->Combo1->ListCount(), 0);
    EXPECT_FALSE(mat->mnuSaveCurveAll->Enabled());
    EXPECT_FALSE(Enabled(mat->Command3));
    EXPECT_TRUE(Enabled(mat->Command1));
    EXPECT_TRUE(Enabled(mat->Command8));
    mat->Form_Activate();
    EXPECT_FALSE(Flags.ReconstructionDone);
    // The tool closed now leaves nothing behind either.
    q.Command4->click();
    mat->Form_Activate();
    EXPECT_FALSE(Flags.ReconstructionDone);
    mat->Command8->click();
    ASSERT_TRUE(q.Visible());

    GetParam().restore(q);
    q.Command3->click();
    ASSERT_TRUE(Enabled(q.Command1));
    q.Command1->click();
    if (!Flags.ReconstructionDone) mat->Form_Activate();
    EXPECT_TRUE(Flags.ReconstructionDone);
    EXPECT_EQ(mat->Combo1->Text(), "Tjan");
}

const auto restoreExponent = [](frmQuilmera& q) { q.Combo1->setText("-2"); };
const auto restoreRadius = [](frmQuilmera& q) { q.Text3->setText("3"); };

INSTANTIATE_TEST_SUITE_P(
    Cases, RunClimateWithdrawn,
    ::testing::Values(
        WithdrawnCase{"ExponentTyped", [](ScriptedDialogs&, frmQuilmera& q) { q.Combo1->setText("-1"); },
                      restoreExponent},
        WithdrawnCase{"ExponentChosen", [](ScriptedDialogs&, frmQuilmera& q) { q.Combo1->setListIndex(0); },
                      restoreExponent},
        WithdrawnCase{"ExponentRefused",
                      [](ScriptedDialogs& d, frmQuilmera& q) {
                          q.Combo1->setText("-40000");
                          d.ExpectMessage("Please set a weighting exponent from -32768 to 32767.");
                          q.Command3->click();
                      },
                      restoreExponent},
        WithdrawnCase{"RadiusEdited", [](ScriptedDialogs&, frmQuilmera& q) { q.Text3->setText("4"); },
                      restoreRadius},
        WithdrawnCase{"RunWithoutEstimate",
                      [](ScriptedDialogs& d, frmQuilmera& q) {
                          q.Text3->setText("0");
                          d.ExpectMessage("No target site got an estimate.  (No station lies within the "
                                          "search radius of any target site.)");
                          q.Command3->click();
                      },
                      restoreRadius},
        WithdrawnCase{"MethodChosen", [](ScriptedDialogs&, frmQuilmera& q) { q.Option1[0].setValue(true); },
                      [](frmQuilmera& q) { q.Option1[1].setValue(true); }}),
    [](const auto& info) { return info.param.name; });

// A new station file replaces the stations, targets and estimates an interpolated table was made
// from: the table goes with them. A table read from a file stays.
TEST_F(MatHandBack, ANewStationImportWithdrawsTheInterpolatedTableInUse) {
    frmQuilmera& q = launchTool();
    q.Command3->click();
    Unload<frmQuilmera>();
    ASSERT_TRUE(Flags.ClimateLoaded && Flags.ClimateInterpolated);
    mat->Command8->click();
    frmQuilmera& fresh = FormOf<frmQuilmera>();
    ASSERT_TRUE(Enabled(fresh.Command0));
    dialogs.ExpectOpen(file("stations.csv", StationCsv));
    fresh.Command0->click();
    EXPECT_FALSE(Flags.ClimateLoaded || Flags.ClimateInterpolated);
    EXPECT_TRUE(Enabled(mat->Command1));
    mat->Form_Activate();
    EXPECT_FALSE(Flags.ReconstructionDone);

    importClimate(SeaSurfaceCsv);
    fresh.Command4->click();
    Unload<frmQuilmera>();
    mat->Command8->click();
    dialogs.ExpectOpen(file("stations.csv", StationCsv));
    FormOf<frmQuilmera>().Command0->click();
    EXPECT_TRUE(Flags.ClimateLoaded);
    EXPECT_EQ(Climate.ClimateParamNames[1], "SumSST");
}

// The tool's "Close" after a run closes the windows that show the run's estimates, as its
// settings do; the table stays in use.
TEST_F(MatHandBack, TheToolsCloseClosesItsAccuracyWindowAndMagnifier) {
    frmQuilmera& q = launchTool();
    q.Command3->click();
    ASSERT_TRUE(IsLoaded<frmQuilmeraCorrel>());
    FormOf<frmQuilmeraMag>();
    q.Command4->click();
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_FALSE(IsLoaded<frmQuilmeraMag>());
    EXPECT_FALSE(Flags.AccuracyWindowActive);
    EXPECT_TRUE(Flags.ClimateLoaded && Flags.ClimateInterpolated);
}

TEST_F(MatHandBack, TheLaunchIsFreeWhileNoTableIsLoaded) {
    EXPECT_TRUE(Enabled(mat->Command8));
    mat->Command8->click();
    FormOf<frmQuilmera>().Command4->click();
    EXPECT_TRUE(Enabled(mat->Command8));
    Unload<frmMAT>();
    EXPECT_TRUE(Enabled(FormOf<frmMAT>().Command8));
}

// ---- the search and the error model in force -----------------------------------------------------

// One recorded input of the search and the error model changed by hand, without the reset chain
// that every road of the window runs: only the in-force test can tell the results from what the
// window shows.
struct InputChange {
    const char* name;
    std::function<void(frmMAT&)> change;
    bool inForce; // the input changes no result
};

// A control set without its handler.
template <class Handler, class Set> void Silently(Handler& handler, Set set) {
    const Handler keep = std::exchange(handler, nullptr);
    set();
    handler = keep;
}

class AnalogueInputChanged : public MatWindow, public ::testing::WithParamInterface<InputChange> {};

TEST_P(AnalogueInputChanged, TheResultsOnItAreInForceOnlyWhileItIsShownAndSavedOnlyThen) {
    importClimate();
    errorModel();
    MarkCalibrationReturned(View.CurrentParam);
    MarkHistogramBuilt(View.CurrentParam, mat->Slider6->Value());
    ASSERT_TRUE(ReconstructionInForce() && ErrorModelInForce() && CalibrationInForce() && HistogramInForce());
    ASSERT_TRUE(mat->mnuSaveCurve->Enabled() && mat->mnuSaveScatter->Enabled());

    GetParam().change(*mat);
    const bool inForce = GetParam().inForce;
    EXPECT_EQ(ReconstructionInForce(), inForce);
    EXPECT_EQ(ErrorModelInForce(), inForce);
    EXPECT_EQ(CalibrationInForce(), inForce); // built on the error model
    EXPECT_EQ(HistogramInForce(), inForce);   // built on the search
    EXPECT_EQ(SlotShows(), inForce ? SlotFigure::Calibration : SlotFigure::None);

    if (inForce) {
        const QString path = dir.filePath("curve.csv");
        dialogs.ExpectSave(path);
        SaveCurve();
        EXPECT_TRUE(QFile::exists(path));
        return;
    }
    // No file dialog: the refusal comes first, and nothing is written.
    for (void (*save)() :
         {SaveCurve, SaveCurveWithE, SaveCurveAll, SaveCurveAllwithE, SaveDistAna, SaveScatter}) {
        dialogs.ExpectMessage("nothing was saved");
        save();
        ASSERT_FALSE(dialogs.Messages().empty());
        EXPECT_EQ(dialogs.Messages().back().title, "Error");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.csv"}, QDir::Files).filter("curve").isEmpty());
    for (MenuItem* m : {mat->mnuSaveCurve, mat->mnuSaveCurveAll2, mat->mnuSaveDistAna, mat->mnuCopy1,
                        mat->mnuSaveScatter, mat->mnuSaveScatter2, mat->mnuCopy2})
        EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalogueInputChanged,
    ::testing::Values(
        InputChange{"MaxAnalogues",
                    [](frmMAT& f) { Silently(f.Slider1->Change, [&] { f.Slider1->setValue(3); }); }, false},
        InputChange{"MinAnalogues",
                    [](frmMAT& f) { Silently(f.Slider3->Change, [&] { f.Slider3->setValue(2); }); }, false},
        InputChange{"Threshold",
                    [](frmMAT& f) { Silently(f.Slider2->Change, [&] { f.Slider2->setValue(50); }); }, false},
        InputChange{"InverseWeighting",
                    [](frmMAT& f) {
                        Silently(f.Check1->Click,
                                 [&] { f.Check1->setValue(f.Check1->Value() == 1 ? 0 : 1); });
                    },
                    false},
        InputChange{"DistanceWeights",
                    [](frmMAT& f) {
                        Silently(f.Option3.Click,
                                 [&] { f.Option3[f.Option3[0].Value() ? 1 : 0].setValue(true); });
                    },
                    false},
        InputChange{"MinorTaxaEnhanced",
                    [](frmMAT& f) {
                        Silently(f.Check2->Click,
                                 [&] { f.Check2->setValue(f.Check2->Value() == 1 ? 0 : 1); });
                    },
                    false},
        InputChange{"DistanceOnEofValues",
                    [](frmMAT& f) { Silently(f.Option1.Click, [&] { f.Option1[1].setValue(true); }); },
                    false},
        InputChange{"EofsOfTheDistances",
                    [](frmMAT&) {
                        Recon.SearchAxes = Recon.ErrorModelAxes = std::vector<int>{1, 2};
                    },
                    false},
        InputChange{"ClimateTable", [](frmMAT&) { Climate.Stamp = NewResultStamp(); }, false},
        InputChange{"ThreadCount",
                    [](frmMAT&) { Recon.SearchSettings.threads = Recon.ErrorModelSettings.threads = 3; },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The road a user takes: a settings change runs the reset chain, which searches again, and the
// curve saved afterwards is that of the settings shown; the error model of the earlier settings
// is gone, and its scatter is not saved.
TEST_F(MatWindow, ASaveAfterASettingsChangeWritesTheCurveOfTheSettingsShown) {
    importClimate();
    errorModel();
    const QByteArray before = ReconstructionCurveBytes(CurveVariant::AllValueAndError, 1);
    mat->Slider1->setValue(2);
    mat->Slider2->setValue(60);
    ASSERT_TRUE(ReconstructionInForce());
    EXPECT_FALSE(ErrorModelInForce());
    EXPECT_FALSE(mat->mnuSaveScatter->Enabled());

    const QString path = dir.filePath("curve.csv");
    dialogs.ExpectSave(path);
    SaveCurveAllwithE();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    ::SearchAnalogues(mat->CurrentSettings());
    EXPECT_EQ(saved, ReconstructionCurveBytes(CurveVariant::AllValueAndError, 1));
    EXPECT_NE(saved, before);

    dialogs.ExpectMessage("the error model was withdrawn: nothing was saved");
    SaveScatter();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.csv"}, QDir::Files).size(), 2); // climate.csv, curve.csv
}

} // namespace
