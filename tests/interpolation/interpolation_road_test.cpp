// The interpolation tool on the whole road: reference and fossil data through the main window,
// the reconstruction window's launch button, stations and site coordinates, the run with its
// hand-back, "Return to Strativ", a reconstruction on the interpolated climate with its analogues
// on the map, the accuracy pairs handed to the calibration, and the shutdown with every window
// of the tool open.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "support/road_data.h"
#include "support/window_test.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <string>

namespace {

// Stations along a warming towards the south-west; the sites lie among them.
const char* StationCsv = "Station,Lon,Lat,Alt,TLapse,PLapse,Tjan,Pann\r\n"
                         "A1,20,60,100,-0.6,5,-12,500\r\n"
                         "A2,18,58,300,-0.6,5,-10,560\r\n"
                         "A3,16,56,50,-0.6,5,-6,610\r\n"
                         "A4,14,54,500,-0.6,5,-7,700\r\n"
                         "A5,12,52,0,-0.6,5,-1,720\r\n"
                         "A6,10,50,200,-0.6,5,0,760\r\n"
                         "A7,8,48,800,-0.6,5,-3,900\r\n"
                         "A8,6,46,150,-0.6,5,3,820\r\n";

const char* TargetCsv = "Site,Lon,Lat,Alt,TLapse,PLapse\r\n"
                        "S1,19,59,200,-0.6,5\r\n"
                        "S2,15,55,300,-0.6,5\r\n"
                        "S3,9,49,100,-0.6,5\r\n"
                        "S4,13,53,400,-0.6,5\r\n"
                        "S5,7,47,0,-0.6,5\r\n"
                        "S6,17,57,250,-0.6,5\r\n";

class InterpolationRoad : public WindowTest {
  protected:
    // The road's reference and fossil files read, the reconstruction window open, and the tool's
    // run on the stations and targets, not yet handed over.
    void RunNotHandedOver() {
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(file("ref.csv", RoadReferenceCsv));
        main.Command5->click();
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(file("fossil.csv", RoadFossilCsv));
        main.Command6->click();
        main.Command8->click();
        FormOf<frmMAT>().Command8->click();
        frmQuilmera& q = FormOf<frmQuilmera>();
        dialogs.ExpectOpen(file("stations.csv", StationCsv));
        q.Command0->click();
        dialogs.ExpectOpen(file("targets.csv", TargetCsv));
        q.Command2->click();
        q.Command3->click();
    }
};

TEST_F(InterpolationRoad, StationsToReconstructionAndCalibrationPairs) {
    RunNotHandedOver();
    frmMain& main = FormOf<frmMain>();
    frmMAT& mat = FormOf<frmMAT>();
    frmQuilmera& q = FormOf<frmQuilmera>();
    ASSERT_TRUE(q.Visible());

    // The interpolated table is the reconstruction's climate.
    ASSERT_EQ(Climate.ClimateParamCount, 2);
    ASSERT_EQ(Climate.RefClimate.rows(), 7);
    for (int site = 1; site <= 6; ++site) {
        EXPECT_GT(Climate.RefClimate(site, 1), -14) << site;
        EXPECT_LT(Climate.RefClimate(site, 1), 4) << site;
    }
    ASSERT_TRUE(IsLoaded<frmQuilmeraCorrel>());
    EXPECT_EQ(Accuracy.ScatterPairCount, 8);

    q.Command1->click();
    EXPECT_TRUE(Flags.ClimateInterpolated);
    EXPECT_TRUE(mat.Visible());
    ASSERT_TRUE(Flags.ReconstructionDone);
    EXPECT_TRUE(std::isfinite(Recon.ReconValues(2, 1)));
    EXPECT_NE(Recon.ReconValues(2, 1), Missing);

    // A new current sample moves the analogue discs on the map.
    q.Form_Activate();
    FormOf<frmDiagram>().Slider1->setValue(2);
    ASSERT_GE(Recon.AnalogueCount[2], 1);
    const int site = Recon.AnalogueSite(2, 1);
    const QPointF c =
        q.Picture1->toPixel(Interp.TargetLon[std::size_t(site)], Interp.TargetLat[std::size_t(site)]);
    EXPECT_EQ(q.Picture1->Image().pixelColor(int(std::lround(c.x())), int(std::lround(c.y()))),
              QColor(255, 0, 0));

    // Choosing the second parameter in the reconstruction window: the accuracy window follows and
    // the calibration's second pair file receives that parameter's accuracy pairs.
    mat.Combo1->setListIndex(1);
    frmQuilmeraCorrel& correl = FormOf<frmQuilmeraCorrel>();
    EXPECT_EQ(correl.Combo1->Text(), "Pann");
    ASSERT_EQ(Accuracy.ScatterColumn, 7);
    ASSERT_EQ(Accuracy.ScatterPairCount, 8);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Grid.CalibPairs(1, k, 1), float(Interp.StationEstimates(k, 7))) << k;
        EXPECT_EQ(Grid.CalibPairs(1, k, 2), float(Interp.StationValues(k, 7))) << k;
    }

    // Shutdown with the map, magnifier, accuracy and help windows open.
    q.Picture1_MouseDown(1, 0, 12, 52);
    q.mnuHelp->Trigger();
    ASSERT_TRUE(IsLoaded<frmQuilmeraMag>() && IsLoaded<frmQuilmeraHelp>() && IsLoaded<frmQuilmeraCorrel>());
    main.Command7->click();
    EXPECT_TRUE(EndRequested());
    EXPECT_FALSE(IsLoaded<frmQuilmera>() || IsLoaded<frmQuilmeraMag>() || IsLoaded<frmQuilmeraCorrel>() ||
                 IsLoaded<frmQuilmeraHelp>());
    EXPECT_FALSE(Flags.AccuracyWindowActive);
    EXPECT_FALSE(Flags.InterpolationMapActive);
}

// "Return to Strativ" to a reconstruction window the user has minimised: the window comes back
// restored and in front, and the hand-over happens on the button, not at an activation that a
// minimised window does not get.
TEST_F(InterpolationRoad, ReturnToStrativRestoresAMinimisedReconstructionWindowAndHandsOver) {
    RunNotHandedOver();
    frmMAT& mat = FormOf<frmMAT>();
    frmQuilmera& q = FormOf<frmQuilmera>();
    mat.showMinimized();
    ASSERT_TRUE(mat.isMinimized());
    ASSERT_FALSE(Flags.ReconstructionDone);

    q.Command1->click();
    EXPECT_TRUE(mat.Visible());
    EXPECT_FALSE(mat.isMinimized());
    EXPECT_TRUE(Flags.ClimateInterpolated);
    ASSERT_TRUE(Flags.ReconstructionDone);
    EXPECT_NE(Recon.ReconValues(2, 1), Missing);
    EXPECT_FALSE(Enabled(mat.Command8));
}

// The accuracy window's choice of a parameter, from its list or written into it, is the
// reconstruction window's choice too: that window redraws for the parameter it then names, so
// its curve, range, calibration pairs and saved matrices never carry another parameter's name.
struct AccuracyChoice {
    const char* name;
    bool fromList; // chosen from the list (Click) or its text written (Change)
};

class AccuracyWindowChoosesParameter : public InterpolationRoad,
                                       public ::testing::WithParamInterface<AccuracyChoice> {};

TEST_P(AccuracyWindowChoosesParameter, TheReconstructionShowsThatParameter) {
    RunNotHandedOver();
    frmMAT& mat = FormOf<frmMAT>();
    frmQuilmera& q = FormOf<frmQuilmera>();
    q.Command1->click();
    ASSERT_TRUE(Flags.ReconstructionDone);
    ASSERT_EQ(View.CurrentParam, 1);
    ASSERT_EQ(mat.Combo1->Text(), "Tjan");
    const QString tjanLow = mat.Text1->Text();

    frmQuilmeraCorrel& correl = FormOf<frmQuilmeraCorrel>();
    ASSERT_EQ(correl.Combo1->List(1), "Pann");
    // Typing under way names no parameter: the reconstruction window keeps its own name.
    correl.Combo1->setText("Pa");
    EXPECT_EQ(mat.Combo1->Text(), "Tjan");
    EXPECT_EQ(View.CurrentParam, 1);
    if (GetParam().fromList)
        correl.Combo1->setListIndex(1);
    else
        correl.Combo1->setText("Pann");

    EXPECT_EQ(mat.Combo1->Text(), "Pann");
    EXPECT_EQ(mat.Combo1->ListIndex(), 1);
    EXPECT_EQ(View.CurrentParam, 2);
    // The curve's range encloses Pann's reconstruction (hundreds of millimetres), not Tjan's.
    const double low = numtext::LeadingNumber(mat.Text1->Text());
    const double high = numtext::LeadingNumber(mat.Text2->Text());
    EXPECT_LE(low, Recon.ParAxisMin[2]);
    EXPECT_GE(high, Recon.ParAxisMax[2]);
    EXPECT_GT(low, Recon.ParAxisMax[1]);
    EXPECT_NE(mat.Text1->Text(), tjanLow);
    ASSERT_EQ(Accuracy.ScatterColumn, 7);
    for (int k = 1; k <= Accuracy.ScatterPairCount; ++k)
        EXPECT_EQ(Grid.CalibPairs(1, k, 2), float(Interp.StationValues(k, 7))) << k;
    EXPECT_EQ(correl.Combo1->Text(), "Pann");
}

INSTANTIATE_TEST_SUITE_P(Cases, AccuracyWindowChoosesParameter,
                         ::testing::Values(AccuracyChoice{"FromTheList", true},
                                           AccuracyChoice{"TextWritten", false}),
                         [](const ::testing::TestParamInfo<AccuracyChoice>& info) {
                             return info.param.name;
                         });

} // namespace

namespace {

// ---- a parameter box shows the parameter in use --------------------------------------------------

// Text typed into a parameter box, one key at a time, and then the focus leaves it (Tab).
void TypeThenLeave(ComboBox* box, const QString& text) {
    box->lineEdit()->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(box->lineEdit(), &erase);
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box->lineEdit(), &press);
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

struct TypedParameter {
    const char* name;
    bool accuracyBox; // typed into the accuracy window's box, else the reconstruction window's
    bool handedOver;  // after "Return to Strativ" and its search, else before it (the box greyed)
    const char* typed;
    const char* shown; // the parameter both boxes show afterwards
};

class ParameterBoxShowsTheParameterInUse : public InterpolationRoad,
                                           public ::testing::WithParamInterface<TypedParameter> {};

TEST_P(ParameterBoxShowsTheParameterInUse, AfterTextIsTypedAndTheFocusLeaves) {
    const TypedParameter& c = GetParam();
    RunNotHandedOver();
    frmMAT& mat = FormOf<frmMAT>();
    if (c.handedOver) {
        FormOf<frmQuilmera>().Command1->click();
        ASSERT_TRUE(Flags.ReconstructionDone);
    }
    frmQuilmeraCorrel& correl = FormOf<frmQuilmeraCorrel>();
    ASSERT_EQ(mat.Combo1->Text(), "Tjan");
    ASSERT_EQ(correl.Combo1->Text(), "Tjan");

    TypeThenLeave(c.accuracyBox ? correl.Combo1 : mat.Combo1, QString::fromLatin1(c.typed));
    const int param = QString::fromLatin1(c.shown) == "Tjan" ? 1 : 2;
    EXPECT_EQ(mat.Combo1->Text(), c.shown);
    EXPECT_EQ(correl.Combo1->Text(), c.shown);
    EXPECT_EQ(mat.ParameterShown(), param);
    EXPECT_EQ(Accuracy.ScatterColumn, param + 5);
    if (c.handedOver) {
        // The curve is of the parameter named: its range boxes enclose that parameter's values.
        EXPECT_EQ(View.CurrentParam, param);
        EXPECT_LE(numtext::LeadingNumber(mat.Text1->Text()), Recon.ParAxisMin[std::size_t(param)]);
        EXPECT_GE(numtext::LeadingNumber(mat.Text2->Text()), Recon.ParAxisMax[std::size_t(param)]);
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterBoxShowsTheParameterInUse,
    ::testing::Values(TypedParameter{"ReconstructionNoName", false, true, "Tju", "Tjan"},
                      TypedParameter{"ReconstructionEmpty", false, true, "", "Tjan"},
                      TypedParameter{"ReconstructionExactName", false, true, "Pann", "Pann"},
                      TypedParameter{"AccuracyNoName", true, true, "Tju", "Tjan"},
                      TypedParameter{"AccuracyExactName", true, true, "Pann", "Pann"},
                      TypedParameter{"AccuracyNoNameBeforeHandOver", true, false, "Tju", "Tjan"},
                      TypedParameter{"AccuracyExactNameBeforeHandOver", true, false, "Pann", "Pann"}),
    [](const ::testing::TestParamInfo<TypedParameter>& info) { return std::string(info.param.name); });

// A column chosen from the accuracy window's list before the hand-over stays there alone (the
// reconstruction window keeps its parameter); the error model then takes the pairs of the
// reconstruction window's parameter, and the accuracy window shows that column, not the other.
TEST_F(InterpolationRoad, ErrorModelShowsTheAccuracyColumnItsCalibrationTakes) {
    RunNotHandedOver();
    frmMAT& mat = FormOf<frmMAT>();
    frmQuilmeraCorrel& correl = FormOf<frmQuilmeraCorrel>();
    correl.Combo1->setListIndex(1);
    ASSERT_EQ(correl.Combo1->Text(), "Pann");
    FormOf<frmQuilmera>().Command1->click();
    ASSERT_TRUE(Flags.ReconstructionDone);
    ASSERT_EQ(mat.Combo1->Text(), "Tjan");
    mat.Command3->click(); // "Generate error model"
    EXPECT_EQ(Accuracy.ScatterColumn, 6);
    EXPECT_EQ(correl.Combo1->Text(), "Tjan");
    EXPECT_EQ(mat.Combo1->Text(), "Tjan");
}

} // namespace
