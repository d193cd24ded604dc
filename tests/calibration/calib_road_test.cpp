// The road from "Quendrix 3.0" to the histogram matrix file, as the user walks it: reference and
// fossil data, the climate table, the search and the error model in the reconstruction window;
// then the calibration window with an imported pair file, "Start", "Return", "Morvith 2.5" and
// the Morvith and Quendrix files. Nothing is set by hand that the program itself is to set.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "eof/frmCorrelVar.h"
#include "support/window_test.h"

#include <QFile>

namespace {

const char* ReferenceCsv = "Site,Pinus,Betula,Quercus,Poaceae\r\n"
                           "S1,50,20,10,20\r\nS2,10,40,30,20\r\nS3,30,10,50,10\r\nS4,20,30,20,30\r\n"
                           "S5,5,15,60,20\r\nS6,70,10,5,15\r\nS7,40,25,15,20\r\nS8,15,35,35,15\r\n";
const char* FossilCsv = "Depth,Pinus,Betula,Quercus,Poaceae\r\n"
                        "100,45,22,13,20\r\n110,12,35,33,20\r\n125,28,14,45,13\r\n130,60,12,8,20\r\n";
const char* ClimateCsv = "Site,Tjan,Pann\r\nS1,-5,600\r\nS2,-2,710\r\nS3,0.5,650\r\nS4,3,820\r\n"
                         "S5,-8,505\r\nS6,1,730\r\nS7,-4,640\r\nS8,2,700\r\n";
const char* PairsCsv =
    "Tjan (Estimated),Tjan (Observed)\r\n"
    "-7.5,-8\r\n-5.5,-6\r\n-3,-4\r\n-2.5,-2\r\n0.2,0\r\n1.5,1\r\n2.1,3\r\n4.2,4\r\n-1,-1.5\r\n";

class CalibRoad : public WindowTest {
  protected:
    // The road from the main window's imports to the reconstruction window's error model, on the
    // climate file, with a threshold and three analogues.
    frmMAT& ReconstructAndModel() {
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(file("ref.csv", ReferenceCsv));
        main.Command5->click();
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(file("fossil.csv", FossilCsv));
        main.Command6->click();
        main.Command8->click();
        frmMAT& mat = FormOf<frmMAT>();
        mat.Slider2->setValue(200);
        mat.Slider1->setValue(3);
        dialogs.ExpectOpen(file("climate.csv", ClimateCsv));
        mat.Command1->click();
        mat.Command3->click();
        return mat;
    }
};

TEST_F(CalibRoad, FromQuendrixToTheMorvithFile) {
    frmMAT& mat = ReconstructAndModel();
    ASSERT_TRUE(Flags.ReconstructionDone);
    ASSERT_TRUE(Flags.ErrorModelDone);

    mat.Command6->click(); // "Quendrix 3.0"
    frmCalib& calib = FormOf<frmCalib>();
    EXPECT_TRUE(calib.isVisible());
    EXPECT_EQ(calib.Text1->Text(), mat.Text1->Text());
    EXPECT_EQ(calib.Label12[0]->Caption(), "8");
    EXPECT_EQ(calib.PictDrawn(1), 1);
    EXPECT_FALSE(calib.Command3->isEnabled()); // no error model yet

    dialogs.ExpectOpen(file("pairs.csv", PairsCsv));
    calib.Command1[1]->click();
    EXPECT_EQ(calib.Label12[1]->Caption(), "9");
    ASSERT_TRUE(calib.Command3->isEnabled());
    calib.Command3->click(); // "Start"
    for (int f = 1; f <= 8; ++f)
        EXPECT_EQ(calib.PictDrawn(f), 1) << f;
    ASSERT_TRUE(calib.Command10->isEnabled());

    calib.Command10->click(); // "Return"
    EXPECT_TRUE(Flags.CalibDone);
    EXPECT_TRUE(calib.isVisible());
    EXPECT_FALSE(mat.Picture4->isHidden());
    EXPECT_TRUE(mat.mnuSaveQuendrix->Enabled());
    ASSERT_TRUE(mat.Command4->isEnabled());

    mat.Command4->click(); // "Morvith 2.5"
    ASSERT_TRUE(Flags.HistDone);
    const QString morvith = dir.filePath("morvith.csv"), quendrix = dir.filePath("quendrix.csv");
    dialogs.ExpectSave(morvith);
    mat.mnuSaveMorvith->Trigger();
    dialogs.ExpectSave(quendrix);
    mat.mnuSaveQuendrix->Trigger();
    for (const QString& path : {morvith, quendrix}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_GT(f.readAll().count('\n'), 10) << path.toStdString();
    }
    // The saves read the open calibration window's smoothing; the result stays returned.
    EXPECT_TRUE(Flags.CalibDone);
    EXPECT_TRUE(Flags.HistDone);

    // Closed, the calibration window is not loaded again by a save; the defaults are written.
    calib.Command2->click();
    EXPECT_FALSE(IsLoaded<frmCalib>());
    dialogs.ExpectSave(morvith);
    mat.mnuSaveMorvith->Trigger();
    EXPECT_FALSE(IsLoaded<frmCalib>());
    EXPECT_TRUE(Flags.HistDone);
}

// The two matrix files of a calibration on `calibMin`..5 returned to a reconstruction window on
// `windowMin`..5, with coefficient 1 at `coefficient`; their "Date/Time" lines left out.
class CalibGridRoad : public CalibRoad {
  protected:
    QString matrixFiles(const QString& windowMin, const QString& calibMin, const QString& coefficient) {
        TearDown();
        SetUp();
        frmMAT& mat = ReconstructAndModel();
        mat.Text2->setText("5");
        mat.Text1->setText(windowMin);
        mat.Command6->click();
        frmCalib& calib = FormOf<frmCalib>();
        calib.Text1->setText(calibMin);
        calib.Label4[0]->setCaption(coefficient);
        dialogs.ExpectOpen(file("pairs.csv", PairsCsv));
        calib.Command1[1]->click();
        calib.Command3->click();
        calib.Command10->click();
        EXPECT_TRUE(Flags.CalibDone);
        mat.Command4->click();
        EXPECT_TRUE(Flags.HistDone);
        EXPECT_EQ(mat.Text1->Text(), windowMin);
        QString both;
        for (MenuItem* save : {mat.mnuSaveQuendrix, mat.mnuSaveMorvith}) {
            const QString path = dir.filePath("matrix.csv");
            dialogs.ExpectSave(path);
            save->Trigger();
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.startsWith("\"Date/Time")) both += QString::fromUtf8(line) + '\n';
        }
        return both;
    }
};

// The files carry the calibration's grid and coefficients: the reconstruction window's own
// range changes nothing in them.
TEST_F(CalibGridRoad, MatrixFilesCarryTheCalibrationsGridAndCoefficients) {
    const QString agreeing = matrixFiles("-12", "-12", "67.7");
    EXPECT_TRUE(agreeing.contains("\"Confidence coefficient1 (%): \",\"67.7\""));
    EXPECT_TRUE(agreeing.contains("\"Confidence coefficient2 (%): \",\"95.4\""));
    EXPECT_TRUE(agreeing.contains("\n\"\",-12,-11.915,")) << agreeing.left(900).toStdString();
    EXPECT_EQ(matrixFiles("-10", "-12", "67.7"), agreeing);
    EXPECT_EQ(matrixFiles("-20", "-12", "67.7"), agreeing);
}

} // namespace
