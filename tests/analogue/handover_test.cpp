// The reconstruction window when another window hands over to it: the window a "Return" makes
// active, and its width once the calibrated view is withdrawn.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <QApplication>

#include <functional>
#include <string>

namespace {

const char* ReferenceCsv = "Site,Pinus,Betula,Quercus,Poaceae\r\n"
                           "S1,50,20,10,20\r\nS2,10,40,30,20\r\nS3,30,10,50,10\r\nS4,20,30,20,30\r\n"
                           "S5,5,15,60,20\r\nS6,70,10,5,15\r\nS7,40,25,15,20\r\nS8,15,35,35,15\r\n";
// Twenty samples that pass from the pine sites to the oak sites.
QByteArray FossilCsv() {
    QByteArray csv = "Depth,Pinus,Betula,Quercus,Poaceae\r\n";
    for (int i = 0; i < 20; ++i) {
        const double a = i / 19.0;
        csv += QByteArray::number(100 + 10 * i) + "," + QByteArray::number(70 - 65 * a) + "," +
               QByteArray::number(10 + 10 * a * (1 - a) * 4) + "," + QByteArray::number(5 + 55 * a) +
               ",20\r\n";
    }
    return csv;
}
const char* ClimateCsv = "Site,Tjan,Pann\r\nS1,-5,600\r\nS2,-2,710\r\nS3,0.5,650\r\nS4,3,820\r\n"
                         "S5,-8,505\r\nS6,1,730\r\nS7,-4,640\r\nS8,2,700\r\n";
// Stations around the eight sites, and the sites' positions, for the interpolation tool.
const char* StationCsv = "Station,Lon,Lat,Alt,TL,PL,Tjan,Pann\r\n"
                         "P1,10,45,0,-0.6,5,-6,550\r\nP2,12,46,0,-0.6,5,-3,650\r\nP3,14,47,0,-0.6,5,0,700\r\n"
                         "P4,16,44,0,-0.6,5,3,800\r\nP5,11,47,0,-0.6,5,-2,600\r\nP6,15,45,0,-0.6,5,1,750\r\n";
const char* TargetCsv =
    "Site,Lon,Lat,Alt\r\nS1,10.5,45.2,0\r\nS2,11.5,46,0\r\nS3,13.5,46.5,0\r\nS4,15.5,44.5,0\r\n"
    "S5,11,46.5,0\r\nS6,14.5,45.5,0\r\nS7,12,45.5,0\r\nS8,13,46,0\r\n";

class Handover : public WindowTest {
  protected:
    // Reference and fossil data imported and the reconstruction window open, without climate.
    frmMAT& reconstructionWindow() {
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(file("ref.csv", ReferenceCsv));
        main.Command5->click();
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(file("fossil.csv", FossilCsv()));
        main.Command6->click();
        main.Command8->click();
        mat = &FormOf<frmMAT>();
        mat->Slider2->setValue(200);
        mat->Slider1->setValue(3);
        designWidth = mat->width();
        return *mat;
    }
    // The README's road to the calibrated view: climate file, error model, "Quendrix 3.0",
    // "Generate model", "Start", "Return"; the calibration window is left active, as its "Return"
    // leaves it.
    void calibratedView() {
        reconstructionWindow();
        dialogs.ExpectOpen(file("climate.csv", ClimateCsv));
        mat->Command1->click();
        mat->Command3->click(); // "Generate error model"
        errorModelWidth = mat->width();
        ASSERT_GT(errorModelWidth, designWidth);
        mat->Command6->click(); // "Quendrix 3.0"
        calib = &FormOf<frmCalib>();
        calib->Check4->setValue(1); // "Generate model"
        ASSERT_TRUE(calib->Command3->isEnabled());
        calib->Command3->click(); // "Start"
        for (int f = 1; f <= 8; ++f)
            ASSERT_EQ(calib->PictDrawn(f), f == 2 ? calib->PictDrawn(2) : 1) << f;
        ASSERT_TRUE(calib->Command10->isEnabled());
        activate(*calib);
        calib->Command10->click(); // "Return"
        ASSERT_TRUE(Flags.CalibDone);
        ASSERT_TRUE(Flags.ReconstructionDone);
    }
    static void activate(QWidget& w) {
        w.activateWindow();
        QApplication::processEvents();
    }
    static QWidget* active() {
        QApplication::processEvents();
        return QApplication::activeWindow();
    }
    frmMAT* mat = nullptr;
    frmCalib* calib = nullptr;
    int designWidth = 0, errorModelWidth = 0;
};

TEST_F(Handover, CalibrationReturnLeavesTheReconstructionWindowActive) {
    calibratedView();
    EXPECT_EQ(active(), mat);
    EXPECT_TRUE(mat->isVisible());
    EXPECT_TRUE(calib->isVisible()); // the calibration window stays open behind it
}

TEST_F(Handover, InterpolationReturnLeavesTheReconstructionWindowActive) {
    reconstructionWindow();
    mat->Command8->click(); // "Launch Quilmera 1.1"
    frmQuilmera& q = FormOf<frmQuilmera>();
    dialogs.ExpectOpen(file("stations.csv", StationCsv));
    q.Command0->click();
    dialogs.ExpectOpen(file("targets.csv", TargetCsv));
    q.Command2->click();
    q.Command3->click(); // "Check accuracy"
    ASSERT_TRUE(q.Command1->isEnabled());
    activate(q);
    ASSERT_EQ(active(), &q);
    q.Command1->click(); // "Return to Strativ"
    EXPECT_EQ(active(), mat);
    EXPECT_TRUE(Flags.ClimateLoaded);
}

// The roads that withdraw the calibrated view while the error model stays: the window keeps the
// width of the error-model layout, no more.
struct Withdrawal {
    const char* name;
    std::function<void(frmMAT&, frmCalib&)> act;
};

class WithdrawnView : public Handover, public ::testing::WithParamInterface<Withdrawal> {};

TEST_P(WithdrawnView, LeavesTheWindowAtTheErrorModelWidth) {
    calibratedView();
    ASSERT_FALSE(mat->Picture4->isHidden());
    EXPECT_EQ(mat->width(), errorModelWidth);
    GetParam().act(*mat, *calib);
    EXPECT_TRUE(mat->Picture4->isHidden());
    EXPECT_FALSE(Flags.CalibDone);
    EXPECT_EQ(mat->width(), errorModelWidth);
    // Nothing of the window lies beyond its client area's right edge.
    EXPECT_LE(mat->Client()->geometry().right(), mat->rect().right());
}

INSTANTIATE_TEST_SUITE_P(Roads, WithdrawnView,
                         ::testing::Values(Withdrawal{"GenerateModelUnticked",
                                                      [](frmMAT&, frmCalib& c) { c.Check4->setValue(0); }},
                                           Withdrawal{"ParameterChanged",
                                                      [](frmMAT& m, frmCalib&) {
                                                          m.Combo1->setText("Pann");
                                                          m.Combo1_Click();
                                                      }},
                                           Withdrawal{"RangeChanged",
                                                      [](frmMAT& m, frmCalib&) { m.Text1->setText("-30"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Handover, ASettingsChangeThatResetsNarrowsTheWindowToItsDesignWidth) {
    calibratedView();
    mat->Slider2->setValue(mat->Slider2->Value() == 30 ? 40 : 30); // the threshold: a reset, then a search
    EXPECT_FALSE(Flags.ErrorModelDone);
    EXPECT_EQ(mat->width(), designWidth);
}

} // namespace
