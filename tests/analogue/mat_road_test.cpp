// The whole road of a reconstruction as the user walks it: reference and fossil data through the
// main window, the reconstruction window, the climate table, the search and its curve, the
// current sample, the error model and its scatter, a settings change with its reset and redraw,
// and the curve file. Nothing is set by hand that the program itself is to set.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "eof/frmCorrelVar.h"
#include "platform/core/numtext.h"
#include "support/road_data.h"
#include "support/window_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char* ReferenceCsv = RoadReferenceCsv;
const char* FossilCsv = RoadFossilCsv;

const char* ClimateCsv = "Site,Tjan,Pann\r\n"
                         "S1,-5,600\r\n"
                         "S2,-2,710\r\n"
                         "S3,0.5,650\r\n"
                         "S4,3,820\r\n"
                         "S5,-8,505\r\n"
                         "S6,1,730\r\n";

class MatRoad : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        main->Show();
    }
    void openReconstruction() {
        dialogs.ExpectOpen(file("ref.csv", ReferenceCsv));
        main->Command5->click();
        FormOf<frmCorrelVar>().Command1->click(); // the pre-treatment's OK
        dialogs.ExpectOpen(file("fossil.csv", FossilCsv));
        main->Command6->click();
        ASSERT_TRUE(Enabled(main->Command8));
        main->Command8->click();
        mat = &FormOf<frmMAT>();
        ASSERT_TRUE(mat->isVisible());
    }

    // An independent modern-analogue estimate: the k nearest sites by squared distance of the
    // compared values (none at distance 0, none without the first parameter), equally weighted.
    // Distances are compared in single precision, ties going to the lower site (S2 and S4 lie
    // equally far from S3).
    static double Nearest(const std::vector<double>& target, int skipSite, int k, int p) {
        std::vector<std::pair<float, int>> d;
        for (int j = 1; j <= Ref.RefSiteCount; ++j) {
            if (j == skipSite || Climate.RefClimate(j, 1) == -9999) continue;
            double s = 0;
            for (int t = 1; t <= Ref.RefTaxonCount; ++t)
                s += (Ref.RefProportions(j, t) - target[std::size_t(t)]) *
                     (Ref.RefProportions(j, t) - target[std::size_t(t)]);
            if (s != 0) d.emplace_back(float(s), j);
        }
        std::sort(d.begin(), d.end());
        double sum = 0;
        for (int a = 0; a < k; ++a)
            sum += Climate.RefClimate(d[std::size_t(a)].second, p);
        return sum / k;
    }
    static std::vector<double> FossilRow(int i) {
        std::vector<double> v(std::size_t(Ref.RefTaxonCount) + 1, 0);
        for (int t = 1; t <= Ref.RefTaxonCount; ++t)
            v[std::size_t(t)] = Fossil.FossilProportions(i, t);
        return v;
    }
    static std::vector<double> SiteRow(int j) {
        std::vector<double> v(std::size_t(Ref.RefTaxonCount) + 1, 0);
        for (int t = 1; t <= Ref.RefTaxonCount; ++t)
            v[std::size_t(t)] = Ref.RefProportions(j, t);
        return v;
    }
    // Reconstructions and leave-one-out estimates against the independent computation.
    void ExpectIndependentResults(int k) {
        for (int p = 1; p <= 2; ++p) {
            for (int i = 1; i <= Fossil.FossilSampleCount; ++i)
                EXPECT_NEAR(Recon.ReconValues(i, p), Nearest(FossilRow(i), 0, k, p), 1e-9) << "sample " << i;
        }
    }
    void ExpectIndependentErrorModel(int k) {
        for (int p = 1; p <= 2; ++p) {
            double rmse = 0, expectedRmse = 0;
            for (int j = 1; j <= Ref.RefSiteCount; ++j) {
                const double expected = Nearest(SiteRow(j), j, k, p);
                EXPECT_NEAR(Recon.RefClimateEstimate(j, p), expected, 1e-9) << "site " << j;
                rmse += std::pow(Recon.RefClimateEstimate(j, p) - Climate.RefClimate(j, p), 2);
                expectedRmse += std::pow(expected - Climate.RefClimate(j, p), 2);
            }
            EXPECT_NEAR(std::sqrt(rmse / Ref.RefSiteCount), std::sqrt(expectedRmse / Ref.RefSiteCount), 1e-9);
        }
    }
    static int Coloured(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != QColor(Qt::white)) ++n;
        return n;
    }
    void ExpectCurveMenus(bool on) {
        for (MenuItem* m : {mat->mnuSaveCurve, mat->mnuSaveCurve2, mat->mnuSaveCurveAll,
                            mat->mnuSaveCurveAll2, mat->mnuSaveDistAna, mat->mnuSaveDistAna2, mat->mnuCopy1})
            EXPECT_EQ(m->Enabled(), on);
    }
    void ExpectScatterMenus(bool on) {
        for (MenuItem* m : {mat->mnuSaveScatter, mat->mnuSaveScatter2, mat->mnuCopy2})
            EXPECT_EQ(m->Enabled(), on);
    }

    frmMain* main = nullptr;
    frmMAT* mat = nullptr;
};

TEST_F(MatRoad, ImportSearchCurrentSampleErrorModelResetAndRedraw) {
    ASSERT_NO_FATAL_FAILURE(openReconstruction());
    // Threshold out of the way, no weighting, a fixed number of analogues.
    mat->Slider2->setValue(200);
    mat->Check1->setValue(0);
    mat->Slider1->setValue(3);
    EXPECT_FALSE(Flags.ReconstructionDone);
    ExpectCurveMenus(false);

    dialogs.ExpectOpen(file("climate.csv", ClimateCsv));
    mat->Command1->click();

    // The search drew the curve: the drawing's own flag and menus, the range boxes, the controls.
    ASSERT_TRUE(Flags.ReconstructionDone);
    ExpectCurveMenus(true);
    ExpectScatterMenus(false);
    EXPECT_EQ(mat->Combo1->Text(), "Tjan");
    EXPECT_EQ(View.CurrentParam, 1);
    EXPECT_FALSE(mat->Text1->Text().isEmpty());
    EXPECT_LT(mat->Text1->Text().toDouble(), mat->Text2->Text().toDouble());
    for (QWidget* w : std::initializer_list<QWidget*>{mat->Check3, mat->Combo1, mat->Combo3, mat->Text1,
                                                      mat->Text2, mat->UpDown1, mat->Command3})
        EXPECT_TRUE(Enabled(w));
    EXPECT_FALSE(Enabled(mat->Command1));
    ExpectIndependentResults(3);
    EXPECT_EQ(Recon.AnalogueCount[2], 3);
    const int curvePixels = Coloured(mat->Picture1->Background());
    EXPECT_GT(curvePixels, 0);

    // The current sample moves only through the diagram window's slider, and every view follows.
    frmDiagram& diagram = FormOf<frmDiagram>();
    ASSERT_GE(diagram.Slider1->Max(), 4);
    const double frameTop = TopTwips(mat->Frame5);
    diagram.Slider1->setValue(4);
    EXPECT_EQ(View.CurrentSample, 4);
    EXPECT_EQ(mat->Check3->Caption(), "130");
    EXPECT_EQ(mat->Combo3->Text(), "130");
    EXPECT_EQ(mat->Label4->Caption(), "No. of analogues: 3");
    EXPECT_GT(TopTwips(mat->Frame5), frameTop);
    mat->UpDown1_DownClick(); // wraps to the empty first sample
    EXPECT_EQ(diagram.Slider1->Value(), 1);
    EXPECT_EQ(mat->Check3->Caption(), "100");
    EXPECT_EQ(mat->Label4->Caption(), "");
    mat->Combo3->setText("125");
    mat->Combo3_Click();
    EXPECT_EQ(View.CurrentSample, 3);
    EXPECT_EQ(diagram.Slider1->Value(), 3);

    // The error model: the scatter's drawing sets its flag, menus and caption, and takes the
    // button away.
    const double width = mat->WindowWidth();
    mat->Command3->click();
    ASSERT_TRUE(Flags.ErrorModelDone);
    ExpectScatterMenus(true);
    EXPECT_FALSE(Enabled(mat->Command3));
    EXPECT_TRUE(Enabled(mat->Command6));
    EXPECT_TRUE(mat->Picture2->isVisible());
    EXPECT_TRUE(mat->Label7->Caption().startsWith("R = ") || mat->Label7->Caption() == "Sample too small");
    EXPECT_GT(Coloured(mat->Picture2->Background()), 0);
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width + 3855);
    ExpectIndependentErrorModel(3);

    // A range change keeps the error model and redraws both pictures on the new range.
    mat->Text2->setText(numtext::NumberText(mat->Text2->Text().toDouble() + 10));
    EXPECT_TRUE(Flags.ErrorModelDone);
    EXPECT_FALSE(Enabled(mat->Command3));

    // A setting: the reset discards the error model with its layout and menus; the search runs
    // again with the new setting and redraws the curve.
    mat->Slider1->setValue(2);
    EXPECT_FALSE(Flags.ErrorModelDone);
    ExpectScatterMenus(false);
    EXPECT_FALSE(mat->ErrorModelShown);
    EXPECT_DOUBLE_EQ(mat->WindowWidth(), width);
    EXPECT_FALSE(mat->Picture2->isVisible());
    EXPECT_TRUE(Flags.ReconstructionDone);
    ExpectCurveMenus(true);
    EXPECT_TRUE(Enabled(mat->Command3));
    ExpectIndependentResults(2);
    EXPECT_EQ(Recon.AnalogueCount[2], 2);
    EXPECT_GT(Coloured(mat->Picture1->Background()), 0);
    EXPECT_EQ(mat->Label4->Caption(), "No. of analogues: 2");

    // The error model again, now with two analogues.
    mat->Command3->click();
    EXPECT_TRUE(Flags.ErrorModelDone);
    ExpectScatterMenus(true);
    ExpectIndependentErrorModel(2);

    // The curve file holds what the window shows.
    const QString out = dir.filePath("curve.csv");
    dialogs.ExpectSave(out);
    mat->mnuSaveCurveVOnly->Click();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "\"Depth\",\"Tjan\"\r");
    EXPECT_EQ(lines[1], "\"100\",\"\"\r");
    EXPECT_EQ(lines[3], "\"125\"," + numtext::NumberText(Recon.ReconValues(3, 1)).toUtf8() + "\r");
}

} // namespace
