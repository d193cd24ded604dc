// The interpolation tool's windows: the map window with its imports, run and hand-over, the map
// drawing, the magnifier and the accuracy window.

#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "interpolation/interpolation_windows.h"
#include "outline/core/world_outline.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

const QColor White(255, 255, 255), Grey(126, 126, 126), Green(0, 255, 0), Yellow(255, 255, 0),
    LightGrey(200, 200, 200), Red(255, 0, 0), Blue(0, 0, 255);

// Four stations between 10 and 16 east, 44 and 47 north: the map extent becomes 10..20 x 40..50.
// P4 has no precipitation record.
const char* StationCsv = "Station,Lon,Lat,Alt,TL,PL,Tjan,Pann\r\n"
                         "P1,10,45,0,-0.6,5,1,100\r\n"
                         "P2,12,46,0,-0.6,5,3,300\r\n"
                         "P3,14,47,0,-0.6,5,5,500\r\n"
                         "P4,16,44,0,-0.6,5,7,-9999\r\n";
// Targets A and B lie among the stations; C lies more than 3 degrees from all of them.
const char* TargetCsv = "Site,Lon,Lat,Alt\r\n"
                        "A,11,45.5,0\r\n"
                        "B,13,46.5,0\r\n"
                        "C,19,41,0\r\n";

QColor ColourAt(const PictureBox& p, double x, double y) {
    const QPointF c = p.toPixel(x, y);
    const QPoint px(int(std::lround(c.x())), int(std::lround(c.y())));
    return p.Image().valid(px) ? p.Image().pixelColor(px) : QColor();
}

class InterpolationWindow : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The main window is loaded first, as in the program: the tool's load reaches the
        // reconstruction and diagram windows, whose loads read the main window.
        FormOf<frmMain>();
        Ref.RefSiteCount = 3;
        Ref.RefSiteNames = {QString(), "A", "B", "C"};
        q = &FormOf<frmQuilmera>();
        q->Show();
    }
    // Each import may show one message, answered as given.
    void importStations(const char* csv = StationCsv, const char* message = nullptr) {
        dialogs.ExpectOpen(file("stations.csv", csv));
        if (message) dialogs.ExpectMessage(message);
        q->Command0->click();
    }
    void importTargets(const char* csv = TargetCsv, const char* message = nullptr,
                       MsgResult answer = MsgResult::OK) {
        dialogs.ExpectOpen(file("targets.csv", csv));
        if (message) dialogs.ExpectMessage(message, answer);
        q->Command2->click();
    }
    void run() {
        importStations();
        importTargets();
        q->Command3->click();
    }
    frmQuilmera* q = nullptr;
};

// ---- the window, its imports and the hand-over ---------------------------------------------------

TEST_F(InterpolationWindow, LoadsWithTheDesignStateAndTheWorldMap) {
    EXPECT_EQ(q->Caption(), "Quilmera 1.1");
    EXPECT_TRUE(q->Option1[1].Value());
    EXPECT_EQ(q->Combo1->Text(), "-2");
    EXPECT_EQ(q->Text3->Text(), "3");
    EXPECT_FALSE(Enabled(q->Combo2));
    EXPECT_TRUE(Enabled(q->Command0));
    for (QWidget* w : {(QWidget*)q->Command1, (QWidget*)q->Command2, (QWidget*)q->Command3})
        EXPECT_FALSE(Enabled(w));
    EXPECT_EQ(q->Picture1->ScaleLeft(), -180);
    EXPECT_EQ(q->Picture1->ScaleHeight(), -180);
    EXPECT_TRUE(Flags.InterpolationMapActive);
    // The world is on the map's frozen background: the start of the first row.
    EXPECT_EQ(ColourAt(*q->Picture1, -179.5, -83.95), Grey);
}

TEST_F(InterpolationWindow, MapPopUpCopiesTheMapAndALeftClickNeedsStations) {
    q->Picture1_MouseDown(1, 0, 10, 45);
    EXPECT_FALSE(IsLoaded<frmQuilmeraMag>());
    q->Picture1_MouseDown(2, 0, 10, 45);
    EXPECT_EQ(dialogs.PopupCount(), 1);
    EXPECT_EQ(dialogs.LastPopup(), q->mnuRBTag->Menu());
    q->mnuCopyMap->Trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), q->Picture1->Image());
    // The accuracy window's pop-up holds "Save matrix", a separator and "Copy".
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    c.Picture3_MouseDown(2, 0, 0, 0);
    ASSERT_EQ(dialogs.LastPopup(), c.RightButton->Menu());
    const auto actions = c.RightButton->Menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Save matrix");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "Copy");
}

TEST_F(InterpolationWindow, StationImportFitsTheMapAndMovesOnToTheTargets) {
    Climate.ClimateParamCount = 9;
    Interp.StationEstimates = Table::Constant(3, 8, 1);
    Interp.TargetEstimates = Table::Constant(3, 8, 1);
    importStations();
    EXPECT_TRUE(Interp.StationsLoaded);
    EXPECT_EQ(q->Text2[0]->Text(), "10");
    EXPECT_EQ(q->Text2[1]->Text(), "20");
    EXPECT_EQ(q->Text1[0]->Text(), "40");
    EXPECT_EQ(q->Text1[1]->Text(), "50");
    EXPECT_DOUBLE_EQ(WidthTwips(q->Picture1), HeightTwips(q->Picture1)); // 10 by 10 degrees
    EXPECT_FALSE(Enabled(q->Command0));
    EXPECT_TRUE(Enabled(q->Command2));
    EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green);
    // The climate table changes only at the hand-back; no estimate pairs with the new stations.
    EXPECT_EQ(Climate.ClimateParamCount, 9);
    EXPECT_EQ(Interp.StationEstimates.size(), 0);
    EXPECT_EQ(Interp.TargetEstimates.size(), 0);
}

TEST_F(InterpolationWindow, MapOfFortyByTwentyDegreesKeepsTheWindowsRightEdge) {
    SetHeightTwips(q->Picture1, 3000);
    q->SetWindowLeftTwips(600);
    const double right = q->WindowLeftTwips() + q->WindowWidthTwips();
    importStations("Station,Lon,Lat,Alt,TL,PL,T\r\nP1,-20,40,0,0,0,1\r\nP2,20,60,0,0,0,2\r\n");
    EXPECT_DOUBLE_EQ(WidthTwips(q->Picture1), 6000);
    EXPECT_DOUBLE_EQ(q->WindowWidthTwips(), 10450);
    EXPECT_DOUBLE_EQ(q->WindowLeftTwips() + q->WindowWidthTwips(), right);
    EXPECT_NEAR(LeftTwips(q->Text2[1]), LeftTwips(q->Picture1) + 6000 - WidthTwips(q->Text2[1]) / 2, 7.5);
}

TEST_F(InterpolationWindow, WindowWiderThanTheScreenIsHeldToItWithASmallerMap) {
    // 150 degrees by 10: the fitted map would be 15 times as wide as high.
    importStations("Station,Lon,Lat,Alt,TL,PL,T\r\nP1,-70,41,0,0,0,1\r\nP2,72,49,0,0,0,2\r\n");
    const double screen = frmQuilmera::ScreenWidthTwips();
    EXPECT_DOUBLE_EQ(q->WindowWidthTwips(), screen);
    EXPECT_NEAR(WidthTwips(q->Picture1), screen - 4450, 15);
    EXPECT_NEAR(WidthTwips(q->Picture1) / HeightTwips(q->Picture1), 14.5, 0.5); // -70..75 by 40..50
    EXPECT_GE(q->WindowLeftTwips(), 0);
}

struct RefusedStations {
    const char* name;
    const char* csv;
    const char* message;
};

class RefusedStationFile : public InterpolationWindow,
                           public ::testing::WithParamInterface<RefusedStations> {};

TEST_P(RefusedStationFile, SaysWhyChangesNothingAndKeepsTheButton) {
    const RefusedStations& c = GetParam();
    Interp.ColumnCount = 7;
    Interp.ColumnNames = {"", "a", "b", "c", "d", "e", "Old", "Older"};
    importStations(c.csv, c.message);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_FALSE(Interp.StationsLoaded);
    EXPECT_EQ(Interp.ColumnCount, 7);
    EXPECT_EQ(Interp.ColumnNames[6], "Old");
    EXPECT_TRUE(Enabled(q->Command0));
    EXPECT_FALSE(Enabled(q->Command2));
    EXPECT_EQ(q->Text2[0]->Text(), "-180");
    EXPECT_EQ(MousePointer(), PointerDefault);
}

// More stations than a station file may hold.
const std::string TwentyThousandStations = [] {
    std::string csv = "S,Lon,Lat,Alt,TL,PL,T\r\n";
    for (int i = 1; i <= 20000; ++i)
        csv.append("P").append(std::to_string(i)).append(",1,2,0,0,0,1\r\n");
    return csv;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStationFile,
    ::testing::Values(
        RefusedStations{"FiveColumnsOnly", "S,Lon,Lat,Alt,TL,PL\r\nP1,1,2,0,0,0\r\nP2,3,4,0,0,0\r\n",
                        "File does not contain climate data."},
        RefusedStations{"FourValueColumns", "S,Lon,Lat,Alt,TL\r\nP1,1,2,0,0\r\nP2,3,4,0,0\r\n",
                        "Too few columns.  (A station file needs longitude, latitude, altitude, temperature "
                        "lapse rate and precipitation lapse rate, then one column per climate parameter.)"},
        RefusedStations{"TwentyThousandStations", TwentyThousandStations.c_str(),
                        "Too many stations.  (A station file holds at most 9999 stations.)"},
        RefusedStations{"Latitude95", "S,Lon,Lat,Alt,TL,PL,T\r\nP1,1,2,0,0,0,1\r\nP2,3,95,0,0,0,2\r\n",
                        "Coordinate out of range.  [95] in row 2 (P2), column 2 (Lat).  (Longitudes lie from "
                        "-180 to 180, latitudes from -90 to 90.)"},
        RefusedStations{"AllOnOneParallel", "S,Lon,Lat,Alt,TL,PL,T\r\nP1,1,20,0,0,0,1\r\nP2,3,20,0,0,0,2\r\n",
                        "All stations lie on latitude 20.  (The map needs stations spread in latitude and in "
                        "longitude.)"},
        RefusedStations{
            "AllOnOneMeridian", "S,Lon,Lat,Alt,TL,PL,T\r\nP1,10,2,0,0,0,1\r\nP2,10,4,0,0,0,2\r\n",
            "All stations lie on longitude 10.  (The map needs stations spread in latitude and in "
            "longitude.)"},
        RefusedStations{"BlankCell",
                        "S,Lon,Lat,Alt,TL,PL,T\r\nP1,1,2,0,0,0,1\r\nP2,3,4,0,0,0,2\r\nP3,5,6,0,0,0,\r\n",
                        "Blanc cell detected."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationWindow, TargetFileRefusedOnCountOrNameKeepsItsButton) {
    importStations();
    importTargets("Site,Lon,Lat,Alt\r\nA,11,45.5,0\r\nB,13,46.5,0\r\n",
                  "Number of surface pollen sites inconsistent.");
    importTargets("Site,Lon,Lat,Alt\r\nA,11,45.5,0\r\nB,13,46.5,0\r\nc,19,41,0\r\n",
                  "Name inconsistent.  [c] = [C]?", MsgResult::No);
    EXPECT_FALSE(Interp.TargetsLoaded);
    EXPECT_TRUE(Enabled(q->Command2));
    EXPECT_FALSE(Enabled(q->Command3));
    // A Yes goes on.
    importTargets("Site,Lon,Lat,Alt\r\nA,11,45.5,0\r\nB,13,46.5,0\r\nc,19,41,0\r\n",
                  "Name inconsistent.  [c] = [C]?", MsgResult::Yes);
    EXPECT_TRUE(Interp.TargetsLoaded);
    EXPECT_FALSE(Enabled(q->Command2));
    EXPECT_TRUE(Enabled(q->Command3));
}

TEST_F(InterpolationWindow, RunHandsTheClimateBackAndOpensTheAccuracyWindow) {
    Climate.ClimateParamNames = {"Corner"};
    run();
    ASSERT_EQ(Climate.ClimateParamCount, 2);
    EXPECT_EQ(Climate.ClimateParamNames, (Names{"Corner", "Tjan", "Pann"}));
    EXPECT_TRUE(Flags.ClimateLoaded);
    // A between P1 and P2, C out of range of every station.
    EXPECT_GT(Climate.RefClimate(1, 1), 1);
    EXPECT_LT(Climate.RefClimate(1, 1), 3);
    EXPECT_EQ(Climate.RefClimate(3, 1), Missing);
    frmMAT& mat = FormOf<frmMAT>();
    ASSERT_EQ(mat.Combo1->ListCount(), 2);
    EXPECT_EQ(mat.Combo1->Text(), "Tjan");
    ASSERT_TRUE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_TRUE(FormOf<frmQuilmeraCorrel>().Visible());
    EXPECT_TRUE(Enabled(q->Command1));
    EXPECT_FALSE(q->ProgressBar1->isVisible());
    EXPECT_EQ(q->ProgressBar1->Value(), 0);
    EXPECT_EQ(MousePointer(), PointerDefault);
    // C has no climate: grey on the map; A keeps its yellow disc.
    EXPECT_EQ(ColourAt(*q->Picture1, 19, 41), LightGrey);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
}

// Results computed with other settings than those shown are never handed back: a typed exponent
// beyond 16 bits starts no run and says why, and only a run with what the boxes show enables
// "Return to Strativ" again.
TEST_F(InterpolationWindow, RefusedExponentSaysWhyAndLeavesNothingToHandBack) {
    run();
    q->Combo1->setText("-400");
    q->Command3->click();
    ASSERT_TRUE(Enabled(q->Command1));
    const Table estimates = Interp.TargetEstimates;

    q->Combo1->setText("-40000");
    EXPECT_FALSE(Enabled(q->Command1));
    dialogs.ExpectMessage("Please set a weighting exponent from -32768 to 32767.");
    q->Command3->click();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_FALSE(Enabled(q->Command1));
    EXPECT_EQ(Interp.TargetEstimates, estimates);
    // The typed exponent already withdrew the table of the run before, and no run replaced it.
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_EQ(MousePointer(), PointerDefault);

    q->Combo1->setText("-2");
    q->Command3->click();
    EXPECT_TRUE(Enabled(q->Command1));
}

// A box typed into after a run, key by key as the keyboard sends them to the window's focus: the
// first key withdraws the run and closes its accuracy window, and every later key still reaches
// the box. "Check accuracy" then runs with what the box shows.
struct TypedSettingCase {
    const char* name;
    bool radius; // the radius box, else the exponent box
    std::vector<Qt::Key> keys;
    const char* typed;
    const char* expected; // the box's text afterwards
    InterpolationSettings settings;
};

void PrintTo(const TypedSettingCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedSetting : public InterpolationWindow, public ::testing::WithParamInterface<TypedSettingCase> {};

TEST_P(TypedSetting, KeepsTheFocusAndEveryKeyThroughTheWithdrawal) {
    const TypedSettingCase& c = GetParam();
    run();
    ASSERT_TRUE(IsLoaded<frmQuilmeraCorrel>());
    ASSERT_TRUE(Flags.ClimateLoaded);
    QWidget* box = c.radius ? static_cast<QWidget*>(q->Text3) : static_cast<QWidget*>(q->Combo1);
    QLineEdit* edit = c.radius ? q->Text3 : q->Combo1->lineEdit();
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(q->focusWidget(), box);
    const auto press = [this](Qt::Key k, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(q->focusWidget(), &e);
    };
    if (c.keys.empty()) edit->selectAll();
    for (Qt::Key k : c.keys)
        press(k, QString());
    for (QChar ch : QString::fromLatin1(c.typed)) {
        press(Qt::Key(ch.toUpper().unicode()), QString(ch));
        EXPECT_EQ(q->focusWidget(), box) << "after " << ch.toLatin1();
    }
    EXPECT_EQ(edit->text(), c.expected);
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    EXPECT_FALSE(Enabled(q->Command1));
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_FALSE(Interp.Run.has_value());

    q->Command3->click();
    ASSERT_TRUE(Interp.Run.has_value());
    EXPECT_EQ(*Interp.Run, RunInputs(Interp, c.settings));
    EXPECT_TRUE(q->RunInForce());
    EXPECT_TRUE(Enabled(q->Command1));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedSetting,
                         ::testing::Values(TypedSettingCase{"ExponentSelectedAndRetyped",
                                                            false,
                                                            {},
                                                            "-3",
                                                            "-3",
                                                            {InterpolationMethod::InverseDistance, -3, 3}},
                                           TypedSettingCase{"ExponentEndBackspaceAndDigits",
                                                            false,
                                                            {Qt::Key_End, Qt::Key_Backspace},
                                                            "9999",
                                                            "-9999",
                                                            {InterpolationMethod::InverseDistance, -9999, 3}},
                                           TypedSettingCase{"RadiusEndBackspaceAndDigits",
                                                            true,
                                                            {Qt::Key_End, Qt::Key_Backspace},
                                                            "4.5",
                                                            "4.5",
                                                            {InterpolationMethod::InverseDistance, -2, 4.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An exponent box that holds no number is refused with the exponent message, never run as 0:
// nothing is estimated, and nothing can be handed over.
class ExponentWithoutANumber : public InterpolationWindow,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(ExponentWithoutANumber, IsRefusedAndNeverRunAsZero) {
    run();
    const Table estimates = Interp.TargetEstimates;
    q->Combo1->setText(GetParam());
    dialogs.ExpectMessage("Please set a weighting exponent from -32768 to 32767.");
    q->Command3->click();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(Interp.TargetEstimates, estimates);
    EXPECT_FALSE(Interp.Run.has_value());
    EXPECT_FALSE(q->RunInForce());
    EXPECT_FALSE(Enabled(q->Command1));
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_EQ(q->focusWidget(), q->Combo1);
    // "Return to Strativ" hands nothing over, even when it is pressed by other means.
    q->Command1_Click();
    EXPECT_FALSE(Flags.ClimateInterpolated);
}

std::string BoxTextName(const ::testing::TestParamInfo<const char*>& info) {
    const char* names[] = {"Minus", "Empty", "Word", "Point"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Cases, ExponentWithoutANumber, ::testing::Values("-", "", "x", " . "), BoxTextName);

// The run's record holds every setting it was run with: it is in force only while the tool
// shows them all, and a new import of stations or targets ends it.
TEST_F(InterpolationWindow, RunIsInForceOnlyWhileTheToolShowsItsSettings) {
    run();
    ASSERT_TRUE(q->RunInForce());
    EXPECT_EQ(*Interp.Run, RunInputs(Interp, {InterpolationMethod::InverseDistance, -2, 3}));
    EXPECT_EQ(Interp.Run->StationCount, 4);
    EXPECT_EQ(Interp.Run->TargetCount, 3);
    struct Case {
        const char* name;
        std::function<void(frmQuilmera&)> change;
    };
    const Case cases[] = {
        {"method", [](frmQuilmera& w) { w.Option1[0].setValue(true); }},
        {"exponent typed", [](frmQuilmera& w) { w.Combo1->setText("-1"); }},
        {"exponent chosen", [](frmQuilmera& w) { w.Combo1->setListIndex(0); }},
        {"radius", [](frmQuilmera& w) { w.Text3->setText("4"); }},
        {"stations",
         [this](frmQuilmera& w) {
             dialogs.ExpectOpen(file("stations.csv", StationCsv));
             w.ImportData(0);
         }},
        {"targets",
         [this](frmQuilmera& w) {
             dialogs.ExpectOpen(file("targets.csv", TargetCsv));
             w.ImportData(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q->Option1[1].setValue(true);
        q->Combo1->setText("-2");
        q->Text3->setText("3");
        if (!Interp.TargetsLoaded) {
            dialogs.ExpectOpen(file("targets.csv", TargetCsv));
            q->ImportData(2);
        }
        q->Command3->click();
        ASSERT_TRUE(q->RunInForce());
        c.change(*q);
        EXPECT_FALSE(q->RunInForce());
        EXPECT_FALSE(InterpolationRunInForce());
        EXPECT_FALSE(Enabled(q->Command1));
    }
}

// Every change of a setting after a run disables "Return to Strativ", closes the windows that show
// the run's estimates and withdraws the table it handed back; choosing one also clears the map.
TEST_F(InterpolationWindow, EverySettingChangeDisablesTheHandBackAndClosesTheRunsWindows) {
    struct Case {
        const char* name;
        std::function<void(frmQuilmera&)> change;
        bool clears;
    };
    const Case cases[] = {
        {"exponent -1 typed", [](frmQuilmera& w) { w.Combo1->setText("-1"); }, false},
        {"exponent -1 chosen",
         [](frmQuilmera& w) {
             w.Combo1->setText("-2");
             w.Combo1->setListIndex(0);
         },
         true},
        {"method chosen", [](frmQuilmera& w) { w.Option1[0].setValue(true); }, true},
        {"radius edited", [](frmQuilmera& w) { w.Text3->setText("4"); }, true},
    };
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unload<frmQuilmeraCorrel>();
        q->Command3->click();
        ASSERT_TRUE(Enabled(q->Command1));
        q->Picture1_MouseDown(1, 0, 12, 45);
        q->Picture1->FillStyle = PictureBox::FillSolid;
        q->Picture1->FillColor = Blue;
        q->Picture1->Circle(15, 45, 0.5, Blue); // an overlay mark
        ASSERT_TRUE(IsLoaded<frmQuilmeraMag>());
        c.change(*q);
        EXPECT_FALSE(Enabled(q->Command1));
        EXPECT_FALSE(IsLoaded<frmQuilmeraMag>());
        EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
        EXPECT_FALSE(Flags.ClimateLoaded); // the run's table went with its settings
        // (Closing the magnifier redraws the map, so a typed exponent loses the marks too.)
        if (c.clears) {
            EXPECT_NE(ColourAt(*q->Picture1, 15, 45), Blue);
        }
        EXPECT_EQ(Interp.TargetEstimates.rows(), 4); // no handler clears the tables
    }
    EXPECT_EQ(q->Text3->cursorPosition(), 1);
}

// A run whose radius reaches no station from any target hands nothing back and says so; the
// radius change has already withdrawn the table of the run before.
struct NoEstimateCase {
    const char* name;
    const char* radius;
};

class RunWithoutAnyEstimate : public InterpolationWindow,
                              public ::testing::WithParamInterface<NoEstimateCase> {};

TEST_P(RunWithoutAnyEstimate, SaysSoAndKeepsTheHandBackDisabled) {
    run();
    q->Text3->setText(GetParam().radius);
    dialogs.ExpectMessage("No target site got an estimate.  (No station lies within the search radius of "
                          "any target site.)");
    q->Command3->click();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_FALSE(Enabled(q->Command1));
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_EQ(FormOf<frmMAT>().Combo1->ListCount(), 0);
    EXPECT_TRUE(Enabled(FormOf<frmMAT>().Command1)); // a file can be used instead
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());     // no station was estimated either
    EXPECT_FALSE(q->ProgressBar1->isVisible());
    EXPECT_EQ(MousePointer(), PointerDefault);
    // The targets stay on the map.
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunWithoutAnyEstimate,
                         ::testing::Values(NoEstimateCase{"RadiusZero", "0"},
                                           NoEstimateCase{"RadiusBelowZero", "-1"},
                                           NoEstimateCase{"NoStationWithinReach", "0.5"},
                                           NoEstimateCase{"NotANumber", "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationWindow, ExponentBoxShowsAWholeTypedExponent) {
    q->Combo1->setText("-2.5");
    const QLineEdit* edit = q->Combo1->lineEdit();
    ASSERT_NE(edit, nullptr);
    const QMargins m = edit->textMargins();
    EXPECT_GE(edit->width() - m.left() - m.right(), edit->fontMetrics().horizontalAdvance("-2.5") + 4);
}

TEST_F(InterpolationWindow, ReturnToStrativSetsExactlyTheListedControls) {
    frmMAT& mat = FormOf<frmMAT>();
    run();
    QWidget* const opened[] = {&mat.Option1[0], &mat.Option1[1], &mat.Option3[0], &mat.Option3[1],
                               mat.Slider1,     mat.Slider3,     mat.Slider2,     mat.Check1,
                               mat.Check2,      mat.Label1,      mat.Label2};
    QWidget* const locked[] = {mat.Command1, mat.Command8};
    QWidget* const ownLocked[] = {&q->Option1[0], &q->Option1[1], q->Combo1, q->Combo2, q->Text3};
    for (QWidget* w : opened)
        w->setEnabled(false);
    mat.Check2->setValue(0);
    mat.Option2[0].setEnabled(false);
    q->Picture1_MouseDown(1, 0, 12, 45);
    ASSERT_TRUE(IsLoaded<frmQuilmeraMag>());

    q->Command1->click();

    for (QWidget* w : opened)
        EXPECT_TRUE(Enabled(w)) << w->metaObject()->className();
    EXPECT_FALSE(Enabled(&mat.Option2[0])); // "Enhancing minor taxa" is not ticked
    for (QWidget* w : locked)
        EXPECT_FALSE(Enabled(w));
    for (QWidget* w : ownLocked)
        EXPECT_FALSE(Enabled(w));
    EXPECT_TRUE(Enabled(q->Command3));
    EXPECT_TRUE(mat.Visible());
    EXPECT_FALSE(IsLoaded<frmQuilmeraMag>());
    EXPECT_TRUE(Flags.ClimateInterpolated);
    EXPECT_TRUE(q->Visible());
}

TEST_F(InterpolationWindow, ReloadAfterTheHandOverRestoresTheStationMap) {
    run();
    q->Command1->click();
    Unload<frmQuilmera>();
    EXPECT_FALSE(Flags.InterpolationMapActive);
    Flags.ReconstructionDone = true;
    q = &FormOf<frmQuilmera>();
    EXPECT_EQ(q->Text2[0]->Text(), "10");
    EXPECT_EQ(q->Text1[1]->Text(), "50");
    EXPECT_DOUBLE_EQ(WidthTwips(q->Picture1), HeightTwips(q->Picture1));
    EXPECT_DOUBLE_EQ(q->WindowWidthTwips(), WidthTwips(q->Picture1) + 4450);
    EXPECT_TRUE(Enabled(q->Command3));
    for (QWidget* w :
         {(QWidget*)q->Command0, (QWidget*)q->Command1, (QWidget*)q->Command2, (QWidget*)q->Text3})
        EXPECT_FALSE(Enabled(w));
    EXPECT_FALSE(Interp.StationsLoaded);
    EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
    // With a climate file instead, the map stays empty.
    Unload<frmQuilmera>();
    Flags.ClimateInterpolated = false;
    q = &FormOf<frmQuilmera>();
    EXPECT_EQ(ColourAt(*q->Picture1, -179.5, -83.95), White);
}

TEST_F(InterpolationWindow, ReloadWithAnExtentWithoutHeightKeepsTheDesignMap) {
    Unload<frmQuilmera>();
    Flags.ReconstructionDone = Flags.ClimateInterpolated = true;
    frmQuilmera::StationExtentWest = frmQuilmera::StationExtentEast = 10;
    frmQuilmera::StationExtentSouth = frmQuilmera::StationExtentNorth = 40;
    q = &FormOf<frmQuilmera>();
    EXPECT_DOUBLE_EQ(WidthTwips(q->Picture1), 9375);
    EXPECT_TRUE(Enabled(q->Command3));
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(InterpolationWindow, UnloadTouchesOnlyLoadedWindows) {
    // A map window loaded while a reconstruction is shown draws nothing and loads no other
    // window; closing it loads no reconstruction window, and closing the accuracy window or the
    // magnifier loads no map window.
    FormRegistry::Instance().DestroyAll();
    Flags.ReconstructionDone = true;
    FormOf<frmQuilmera>();
    Unload<frmQuilmera>();
    EXPECT_FALSE(IsLoaded<frmMAT>());
    FormOf<frmQuilmeraCorrel>();
    Unload<frmQuilmeraCorrel>();
    EXPECT_FALSE(IsLoaded<frmQuilmera>());
    FormOf<frmQuilmeraMag>();
    Unload<frmQuilmeraMag>();
    EXPECT_FALSE(IsLoaded<frmQuilmera>());
}

TEST_F(InterpolationWindow, HelpShowsTheFileLayouts) {
    q->mnuHelp->Trigger();
    frmQuilmeraHelp& h = FormOf<frmQuilmeraHelp>();
    EXPECT_TRUE(h.Visible());
    EXPECT_EQ(h.Caption(), "Help");
    EXPECT_EQ(h.Label1->Caption(), "First 5 collumns:");
    EXPECT_EQ(
        h.Label4[1]->Caption(),
        "is one of the followings: \"P---\", \"MP---\", \"(P)---\", \"(p)---\", \"---(P)\", or \"---(p)\".");
    EXPECT_EQ(h.Label8->Caption(), "(Cordinates must be given in decimal values. )");
}

// Without a window manager the help window has no close box and stands over the tool's
// controls: Escape closes it, other keys leave it open.
TEST_F(InterpolationWindow, EscapeClosesTheHelpWindow) {
    q->mnuHelp->Trigger();
    frmQuilmeraHelp& h = FormOf<frmQuilmeraHelp>();
    ASSERT_TRUE(h.Visible());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&h, &other);
    EXPECT_TRUE(IsLoaded<frmQuilmeraHelp>());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&h, &escape);
    EXPECT_FALSE(IsLoaded<frmQuilmeraHelp>());
    EXPECT_TRUE(q->Visible());
}

// ---- the map -----------------------------------------------------------------------------------

TEST_F(InterpolationWindow, WorldOutlineStepsTheBarOncePerPieceAndFreezes) {
    ProgressBar& bar = *FormOf<frmMAT>().ProgressBar1;
    std::vector<double> values;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { values.push_back(bar.Value()); });
    DrawWorldOutline();
    const std::vector<double> expected = {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 0};
    EXPECT_EQ(values, expected);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(MousePointer(), PointerDefault);
    EXPECT_EQ(q->Picture1->Background(), q->Picture1->Image());
    q->Picture1->Cls();
    EXPECT_EQ(ColourAt(*q->Picture1, -179.5, -83.95), Grey);
}

// Every row drawn as a plain line, none skipped: the picture the map and the magnifier must show.
QImage PlainOutline(const PictureBox& like) {
    QWidget parent;
    PictureBox p(&parent, 0, 0, like.width() * 15, like.height() * 15);
    p.Scale(like.ScaleLeft(), like.ScaleTop(), like.ScaleWidth(), like.ScaleHeight());
    p.setBackColor(Qt::white);
    for (int k = 1; k <= WorldOutlineChunkCount; ++k)
        DrawWorldOutlineChunk(k,
                              [&](float x1, float y1, float x2, float y2) { p.Line(x1, y1, x2, y2, Grey); });
    return p.Image();
}

TEST_F(InterpolationWindow, MapAndMagnifierDrawEveryRowOfTheOutline) {
    EXPECT_EQ(q->Picture1->Image(), PlainOutline(*q->Picture1));
    Interp.StationsLoaded = true;
    for (const auto& centre : {std::pair{10.0f, 45.0f}, std::pair{-70.0f, -50.0f}}) {
        DrawMagnifier(centre.first, centre.second, 1.2f);
        EXPECT_EQ(FormOf<frmQuilmeraMag>().Picture2->Image(),
                  PlainOutline(*FormOf<frmQuilmeraMag>().Picture2));
    }
}

TEST_F(InterpolationWindow, RangeBoxesWithoutWidthOrHeightKeepThePreviousExtent) {
    run();
    for (const auto& [box, text] : {std::pair{q->Text2[1], "10"}, std::pair{q->Text1[1], "40"}}) {
        const QString before = box->Text();
        box->setText(text);
        q->Picture1_MouseDown(1, 0, 12, 45);
        EXPECT_EQ(q->Picture1->ScaleLeft(), 10);
        EXPECT_EQ(q->Picture1->ScaleWidth(), 10);
        EXPECT_EQ(q->Picture1->ScaleHeight(), -10);
        // The whole map is drawn: stations, targets and the target without climate.
        EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green);
        EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
        EXPECT_EQ(ColourAt(*q->Picture1, 19, 41), LightGrey);
        EXPECT_FALSE(FormOf<frmMAT>().ProgressBar1->isVisible());
        EXPECT_EQ(MousePointer(), PointerDefault);
        box->setText(before);
    }
}

struct TooltipCase {
    const char* name;
    double x, y;
    const char* expected;
};

class MapReadOut : public InterpolationWindow, public ::testing::WithParamInterface<TooltipCase> {};

TEST_P(MapReadOut, NamesThePointUnderThePointer) {
    importStations("Station,Lon,Lat,Alt,TL,PL,T\r\nP1,10.2,45,0,0,0,1\r\nP2,13,46.5,0,0,0,2\r\n");
    importTargets("Site,Lon,Lat,Alt\r\nA,11,45.5,0\r\nB,13.1,46.5,0\r\nC,13,46.6,0\r\n");
    q->Picture1->setToolTip("before");
    q->Picture1_MouseMove(0, 0, GetParam().x, GetParam().y);
    EXPECT_EQ(q->Picture1->toolTip(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapReadOut,
                         ::testing::Values(TooltipCase{"StationJustOutsideInSinglePrecision", 10, 45,
                                                       "before"},
                                           TooltipCase{"StationJustInside", 10.01, 45, "P1"},
                                           TooltipCase{"TargetWinsOverStation", 13.05, 46.55, "C"},
                                           TooltipCase{"EmptyMapKeepsTheText", 15, 42, "before"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationWindow, HoveredTargetsAreHighlightedWithTheirRadius) {
    importStations();
    importTargets();
    q->Picture1_MouseMove(0, 0, 11.05, 45.5);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Red);
    EXPECT_EQ(ColourAt(*q->Picture1, 12.5, 45.5), Red); // the line r degrees east
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 48.5), Red);   // the circle of radius 3
    q->Picture1_MouseMove(0, 0, 15, 42);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 48.5), White);
    // A radius not above 0 draws the dot but no radius line or circle.
    q->Text3->setText("-2");
    q->Picture1_MouseMove(0, 0, 11.05, 45.5);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Red);
    EXPECT_EQ(ColourAt(*q->Picture1, 10.5, 45.5), White);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 47.5), White);
}

// Analogues of the current sample: A (site 1) for sample 1, B (site 2) for sample 2; sample 3 is
// empty. They are those of a search on the settings the reconstruction window shows.
void SetAnalogues() {
    FormOf<frmMAT>();
    MarkAnalogueInputsShown();
    Flags.ReconstructionDone = true;
    Fossil.FossilSampleCount = 3;
    Fossil.FossilSampleEmpty = {false, false, false, true};
    Recon.AnalogueCount = {0, 1, 1, 1};
    Recon.AnalogueSite = TableI16::Zero(4, 2);
    Recon.AnalogueSite(1, 1) = 1;
    Recon.AnalogueSite(2, 1) = 2;
    Recon.AnalogueSite(3, 1) = 2;
}

TEST_F(InterpolationWindow, AnalogueDiscsFollowTheCurrentSample) {
    run();
    SetAnalogues();
    struct Case {
        int sample;
        QColor atA, atB;
    };
    for (const Case& c : {Case{1, Red, Yellow}, Case{2, Yellow, Red}, Case{3, Yellow, Yellow}}) {
        View.CurrentSample = i16(c.sample);
        ShowAnaloguesOnMap();
        EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), c.atA) << c.sample;
        EXPECT_EQ(ColourAt(*q->Picture1, 13, 46.5), c.atB) << c.sample;
    }
    // Not while the map window is inactive.
    Flags.InterpolationMapActive = false;
    View.CurrentSample = 1;
    ShowAnaloguesOnMap();
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
}

// A click on the map or in the magnifier freezes the magnifier's frame into the map, not the
// analogue marks shown at that moment: they go once the reconstruction does.
TEST_F(InterpolationWindow, MagnifierFrameFreezesWithoutTheAnalogueMarks) {
    run();
    SetAnalogues();
    View.CurrentSample = 1;
    ShowAnaloguesOnMap();
    ASSERT_EQ(ColourAt(*q->Picture1, 11, 45.5), Red);
    for (const bool inMagnifier : {false, true}) {
        SCOPED_TRACE(inMagnifier ? "click in the magnifier" : "click on the map");
        Flags.ReconstructionDone = true;
        if (inMagnifier)
            FormOf<frmQuilmeraMag>().Picture2_MouseDown(1, 0, 12, 46);
        else
            q->Picture1_MouseDown(1, 0, 12, 46);
        ASSERT_TRUE(IsLoaded<frmQuilmeraMag>());
        EXPECT_EQ(ColourAt(*q->Picture1, 15.6, 46), Grey); // the frame's east edge
        EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Red);
        // The reconstruction withdrawn: the next clear of the map leaves A's own disc.
        Flags.ReconstructionDone = false;
        q->Picture1->Cls();
        EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Yellow);
        EXPECT_EQ(ColourAt(*q->Picture1, 15.6, 46), Grey);
    }
}

// ---- the magnifier -------------------------------------------------------------------------------

TEST_F(InterpolationWindow, ClickOpensTheMagnifierOnTheFramedSquare) {
    importStations("Station,Lon,Lat,Alt,TL,PL,T\r\nP1,10,45,0,0,0,1\r\nP2,12,47,0,0,0,2\r\n");
    importTargets("Site,Lon,Lat,Alt\r\nA,11,46,0\r\nB,13,48,0\r\nC,30,30,0\r\n");
    q->Picture1_MouseDown(1, 0, 10, 45);
    ASSERT_TRUE(IsLoaded<frmQuilmeraMag>());
    frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
    PictureBox& p = *m.Picture2;
    EXPECT_TRUE(m.Visible());
    EXPECT_FLOAT_EQ(float(p.ScaleLeft()), 6.4f);
    EXPECT_FLOAT_EQ(float(p.ScaleLeft() + p.ScaleWidth()), 13.6f);
    EXPECT_FLOAT_EQ(float(p.ScaleTop()), 48.6f);
    EXPECT_FLOAT_EQ(float(p.ScaleTop() + p.ScaleHeight()), 41.4f);
    // The frame on the map is the magnifier's square (its west edge lies off the map).
    EXPECT_EQ(ColourAt(*q->Picture1, 13.6, 47), Grey);
    EXPECT_EQ(ColourAt(*q->Picture1, 11.5, 48.6), Grey);
    // Station and target discs of radius 0.15.
    EXPECT_EQ(ColourAt(p, 12, 47), Green);
    EXPECT_EQ(ColourAt(p, 12.1, 47), Green);
    EXPECT_EQ(ColourAt(p, 12.22, 47), White);
    EXPECT_EQ(ColourAt(p, 11, 46), Yellow);
    // Analogue discs of radius 0.1875.
    SetAnalogues();
    View.CurrentSample = 1;
    ShowAnaloguesOnMap();
    EXPECT_EQ(ColourAt(p, 11.17, 46), Red);
    EXPECT_EQ(ColourAt(p, 11.25, 46), White);
    // Closing the magnifier takes its frame off the map.
    Unload<frmQuilmeraMag>();
    EXPECT_EQ(ColourAt(*q->Picture1, 13.6, 47), White);
}

TEST_F(InterpolationWindow, ClickInTheMagnifierCentresItAgain) {
    importStations();
    q->Picture1_MouseDown(1, 0, 10, 45);
    frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
    m.Picture2_MouseDown(1, 0, 12, 46);
    EXPECT_FLOAT_EQ(float(m.Picture2->ScaleLeft()), 8.4f);
    EXPECT_FLOAT_EQ(float(m.Picture2->ScaleTop()), 49.6f);
    EXPECT_EQ(ColourAt(*q->Picture1, 15.6, 46), Grey);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 49.6), Grey);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 48.6), White);
}

TEST_F(InterpolationWindow, MagnifierAtTheDateLineShowsNothingBeyondIt) {
    Interp.StationsLoaded = true;
    DrawMagnifier(180, 71.25f, 1.2f);
    const PictureBox& p = *FormOf<frmQuilmeraMag>().Picture2;
    int greyWest = 0;
    for (int y = 0; y < p.Image().height(); ++y)
        for (int x = 0; x < p.Image().width(); ++x) {
            const QPointF u = p.toUser(x, y);
            if (p.Image().pixelColor(x, y) != Grey) continue;
            if (u.x() > 180 + p.ScaleWidth() / p.width()) ADD_FAILURE() << "grey at " << u.x();
            ++greyWest;
        }
    EXPECT_GT(greyWest, 0);
}

TEST_F(InterpolationWindow, TinyRadiusStillDrawsTrueLines) {
    // Row 2 runs from (-178, -84.33) to (-174, -84.5); a magnifier of a ten-thousandth of a degree
    // on its middle shows it passing through the centre.
    Interp.StationsLoaded = true;
    q->Text3->setText("0.0001");
    DrawMagnifier(-176, -84.415f, 1.2f);
    const QImage& image = FormOf<frmQuilmeraMag>().Picture2->Image();
    int total = 0;
    for (int x = 0; x < image.width(); ++x) {
        int column = 0;
        for (int y = 0; y < image.height(); ++y)
            column += image.pixelColor(x, y) == Grey;
        EXPECT_GE(column, 1) << "column " << x;
        total += column;
    }
    EXPECT_LE(total, 2 * image.width());
}

TEST_F(InterpolationWindow, RadiusNotAboveZeroOpensNoMagnifier) {
    importStations();
    for (const char* radius : {"0", "-1", "abc"}) {
        q->Text3->setText(radius);
        q->Picture1_MouseDown(1, 0, 12, 45);
        EXPECT_FALSE(IsLoaded<frmQuilmeraMag>()) << radius;
    }
}

TEST_F(InterpolationWindow, MagnifierReadOutUsesItsOwnToleranceAndTooltip) {
    run();
    struct Case {
        const char* radius;
        double x;
        const char* expected;
    };
    // Tolerance r / 20, the radius read by its leading number: 0.15 for "3", for "3 deg" too.
    for (const Case& c : {Case{"3", 11.14, "A"}, Case{"3", 11.16, "none"}, Case{"3 deg", 11.14, "A"}}) {
        q->Text3->setText(c.radius);
        q->Picture1_MouseDown(1, 0, 12, 46);
        frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
        m.Picture2->setToolTip("none");
        m.Picture2_MouseMove(0, 0, c.x, 45.5);
        EXPECT_EQ(m.Picture2->toolTip(), c.expected) << c.radius << " " << c.x;
    }
    EXPECT_EQ(q->Picture1->toolTip(), QString());
    frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
    m.Picture2_MouseMove(0, 0, 11.05, 45.5);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45.5), Red);
    EXPECT_EQ(ColourAt(*m.Picture2, 11, 45.5), Red);
}

TEST_F(InterpolationWindow, MagnifierMarksMissingClimateOnlyOnceATableExists) {
    importStations();
    importTargets();
    Climate.RefClimate = Table::Constant(4, 2, 5);
    Climate.RefClimate(3, 1) = Missing;
    q->Picture1_MouseDown(1, 0, 18, 42);
    PictureBox& p = *FormOf<frmQuilmeraMag>().Picture2;
    EXPECT_EQ(ColourAt(*q->Picture1, 19, 41), LightGrey);
    EXPECT_EQ(ColourAt(p, 19, 41), Yellow);
    Flags.ClimateLoaded = true;
    q->Picture1_MouseDown(1, 0, 18, 42);
    EXPECT_EQ(ColourAt(p, 19, 41), LightGrey);
}

// ---- the accuracy window -------------------------------------------------------------------------

// Stations whose leave-one-out estimates and observations of column 6 are given.
void AccuracyData(const std::vector<std::array<double, 2>>& pairs) {
    const int n = int(pairs.size());
    Interp.StationCount = i16(n);
    Interp.ColumnCount = 7;
    Interp.ColumnNames = {"", "Lon", "Lat", "Alt", "TL", "PL", "Tjan", "Pann"};
    Interp.StationNames.assign(std::size_t(n) + 1, QString());
    Interp.StationEstimates = Table::Zero(n + 1, 8);
    Interp.StationValues = Table::Zero(n + 1, 8);
    Interp.StationLon.assign(std::size_t(n) + 1, 0.0f);
    Interp.StationLat.assign(std::size_t(n) + 1, 0.0f);
    for (int s = 1; s <= n; ++s) {
        Interp.StationNames[std::size_t(s)] = QString("P%1").arg(s);
        Interp.StationEstimates(s, 6) = pairs[std::size_t(s - 1)][0];
        Interp.StationValues(s, 6) = pairs[std::size_t(s - 1)][1];
        Interp.StationEstimates(s, 7) = 100 * s;
        Interp.StationValues(s, 7) = 100 * s + 1;
        Interp.StationLon[std::size_t(s)] = float(10 + s);
        Interp.StationLat[std::size_t(s)] = 45;
    }
    // The estimates of a run with the settings the tool shows at its load.
    Interp.Run = RunInputs(Interp, InterpolationSettings{});
}

TEST_F(InterpolationWindow, AccuracyOfAPerfectLine) {
    AccuracyData({{1, 2}, {2, 4}, {3, 6}});
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    EXPECT_EQ(c.Caption(), "Accuracy (Est-Obs)");
    EXPECT_TRUE(Flags.AccuracyWindowActive);
    EXPECT_EQ(c.Combo1->ListCount(), 2);
    EXPECT_EQ(c.Combo1->Text(), "Tjan");
    EXPECT_EQ(c.Label3->Caption(), "1");
    EXPECT_EQ(c.Text1[0]->Text(), "1");
    EXPECT_EQ(c.Text1[1]->Text(), "3");
    EXPECT_EQ(c.Label1[1]->Caption(), "3");
    EXPECT_EQ(Accuracy.ScatterPairCount, 3);
    // The reconstruction window has no climate table, so no parameter: its box stays empty.
    EXPECT_EQ(FormOf<frmMAT>().Combo1->Text(), "");
    EXPECT_EQ(ColourAt(*c.Picture3, 2, 3), White);
    EXPECT_EQ(ColourAt(*c.Picture3, 1, 2 - 0.1), White);
    // The dot at (2, 4) lies above the picture's top at 3; (1, 2) is on its left edge.
    EXPECT_EQ(ColourAt(*c.Picture3, 1, 2), Blue);
    EXPECT_FALSE(IsLoaded<frmCalib>()); // the count waits in the record for the calibration window
}

TEST_F(InterpolationWindow, AccuracyHoverToleranceIsAnEightiethOfTheWidth) {
    AccuracyData({{10, 10}, {2, 4}, {3, 6}});
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    struct Case {
        double x, y;
        const char* expected;
    };
    // Bounds typed the wrong way round give a negative width and the same tolerance.
    for (const auto& [low, high] : {std::pair{"0", "20"}, std::pair{"20", "0"}}) {
        c.Text1[0]->setText(low);
        c.Text1[1]->setText(high);
        for (const Case& k : {Case{10.24, 10.24, "P1, Tjan=10"}, Case{10.26, 10, "none"},
                              Case{2, 3.76, "P2, Tjan=4"}, Case{2, 3.74, "none"}}) {
            c.Picture3->setToolTip("none");
            c.Picture3_MouseMove(0, 0, k.x, k.y);
            EXPECT_EQ(c.Picture3->toolTip(), k.expected)
                << low << " to " << high << ": " << k.x << ", " << k.y;
        }
    }
    c.Picture3_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(ColourAt(*q->Picture1, 11, 45), Blue);
}

struct EqualBoundsCase {
    const char* name;
    const char* bound;
    double width;
};

class AccuracyEqualBounds : public InterpolationWindow,
                            public ::testing::WithParamInterface<EqualBoundsCase> {};

TEST_P(AccuracyEqualBounds, GiveASquareOfAPowerOfTen) {
    AccuracyData({{1, 2}, {2, 4}, {3, 6}});
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    c.Text1[0]->setText(GetParam().bound);
    c.Text1[1]->setText(GetParam().bound);
    EXPECT_DOUBLE_EQ(c.Picture3->ScaleWidth(), GetParam().width);
    EXPECT_EQ(Accuracy.ScatterPairCount, 3);
    EXPECT_EQ(c.Label3->Caption(), "1");
    c.Picture3_MouseMove(0, 0, 1, 2); // a tolerance of |width| / 80 never fails
}

INSTANTIATE_TEST_SUITE_P(Cases, AccuracyEqualBounds,
                         ::testing::Values(EqualBoundsCase{"Zero", "0", 1},
                                           EqualBoundsCase{"Small", "0.05", 0.1},
                                           EqualBoundsCase{"Five", "5", 10},
                                           EqualBoundsCase{"BeyondSixteenBits", "-20000", 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationWindow, UndefinedCorrelationEmptiesRAndKeepsThePairsOfTheColumnDrawn) {
    AccuracyData({{1, 2}, {2, 4}, {3, 6}});
    Interp.StationEstimates(1, 7) = Interp.StationEstimates(2, 7) = Interp.StationEstimates(3, 7) = 5;
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    c.Combo1->setText("Pann");
    EXPECT_EQ(c.Label3->Caption(), "");
    EXPECT_EQ(Accuracy.ScatterColumn, 7);
    ASSERT_EQ(Accuracy.ScatterPairCount, 3);
    ASSERT_EQ(Accuracy.ScatterPointX.rows(), 4);
    EXPECT_EQ(Accuracy.ScatterPointY(2, 7), 201.0f);
    EXPECT_EQ(FormOf<frmMAT>().Combo1->Text(), ""); // no climate table there, no parameter to name
}

TEST_F(InterpolationWindow, AccuracyUnloadAlwaysClearsItsFlag) {
    AccuracyData({{1, 2}, {2, 4}, {3, 6}});
    for (const bool mapShown : {true, false}) {
        FormOf<frmQuilmeraCorrel>();
        if (!mapShown) q->Hide();
        Unload<frmQuilmeraCorrel>();
        EXPECT_FALSE(Flags.AccuracyWindowActive) << mapShown;
    }
    // The reconstruction window's parameter change then leaves the closed window closed.
    FormOf<frmMAT>().ChangePara();
    EXPECT_FALSE(IsLoaded<frmQuilmeraCorrel>());
}

TEST_F(InterpolationWindow, SaveMatrixWritesThePresentPairs) {
    AccuracyData({{1.5, 2}, {Missing, 4}, {3, Missing}, {-0.25, 6}});
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    const QString path = dir.filePath("pairs.csv");
    dialogs.ExpectSave(path);
    c.mnuSave->Trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Tjan (Estimated)\",\"Tjan (Observed)\"\r\n1.5,2\r\n-0.25,6\r\n"));
    EXPECT_FALSE(q->ProgressBar1->isVisible());
    EXPECT_EQ(MousePointer(), PointerDefault);
    // A cancel ends silently; a file that cannot be written is named in an error.
    dialogs.ExpectSave(std::nullopt);
    c.mnuSave->Trigger();
    const QString bad = dir.filePath("missing/pairs.csv");
    dialogs.ExpectSave(bad);
    dialogs.ExpectMessage(bad);
    c.mnuSave->Trigger();
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(MousePointer(), PointerDefault);
}

// The station under the pointer in the accuracy scatter is marked blue on the map only while it
// is the scatter's selection: whatever ends that selection takes the mark away, and no later run
// keeps it in the map.
struct HighlightEnd {
    const char* name;
    // Ends the selection; a save goes to `folder`.
    std::function<void(frmQuilmera&, frmQuilmeraCorrel&, ScriptedDialogs&, const QDir& folder)> end;
};

class StationHighlight : public InterpolationWindow, public ::testing::WithParamInterface<HighlightEnd> {};

TEST_P(StationHighlight, GoesWithTheSelectionInTheAccuracyWindow) {
    run();
    frmQuilmeraCorrel& c = FormOf<frmQuilmeraCorrel>();
    ASSERT_EQ(Accuracy.ScatterColumn, 6);
    // P2 at 12 E, 46 N: its dot in the scatter is (estimate, observation).
    c.Picture3_MouseMove(0, 0, Interp.StationEstimates(2, 6), Interp.StationValues(2, 6));
    ASSERT_EQ(ColourAt(*q->Picture1, 12, 46), Blue);

    GetParam().end(*q, c, dialogs, QDir(dir.path()));
    EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green);
    q->Picture1->Cls();
    EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green) << "the mark is in the map's frozen background";
    q->Command3->click();
    EXPECT_EQ(ColourAt(*q->Picture1, 12, 46), Green) << "after a later run";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StationHighlight,
    ::testing::Values(HighlightEnd{"PopUpMenuThenSaveMatrix",
                                   [](frmQuilmera&, frmQuilmeraCorrel& c, ScriptedDialogs& d,
                                      const QDir& folder) {
                                       c.Picture3_MouseDown(2, 0, 0, 0);
                                       d.ExpectSave(folder.filePath("pairs.csv"));
                                       c.mnuSave->Trigger();
                                       EXPECT_TRUE(QFile::exists(folder.filePath("pairs.csv")));
                                   }},
                      HighlightEnd{"PointerLeavesTheScatter",
                                   [](frmQuilmera&, frmQuilmeraCorrel& c, ScriptedDialogs&, const QDir&) {
                                       QEvent leave(QEvent::Leave);
                                       QApplication::sendEvent(c.Picture3, &leave);
                                   }},
                      HighlightEnd{"AnotherColumn", [](frmQuilmera&, frmQuilmeraCorrel& c, ScriptedDialogs&,
                                                       const QDir&) { c.Combo1->setListIndex(1); }},
                      HighlightEnd{"AccuracyWindowClosed", [](frmQuilmera&, frmQuilmeraCorrel& c,
                                                              ScriptedDialogs&, const QDir&) { c.close(); }},
                      HighlightEnd{"CheckAccuracy", [](frmQuilmera& q, frmQuilmeraCorrel&, ScriptedDialogs&,
                                                       const QDir&) { q.Command3->click(); }}),
    [](const ::testing::TestParamInfo<HighlightEnd>& info) { return std::string(info.param.name); });

} // namespace
