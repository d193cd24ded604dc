// The heads of the Quendrix and Morvith matrix files on the example data: the similarity line
// names the distance the search used, with the EOFs a distance on EOF values summed over, and the
// climate line names the station file and the run of a table handed over by the interpolation
// tool, so that tables made at other settings carry other heads.
#include "analogue/frmMAT.h"
#include "analogue/mat_files.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "display/frmControl.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

class MatrixHead : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        refPath = exampleFile("reference_sites.csv");
        fossilPath = exampleFile("fossil_core.csv");
        climatePath = exampleFile("reference_climate.csv");
        stationPath = exampleFile("climate_stations.csv");
        coordinatePath = exampleFile("reference_site_coordinates.csv");
    }

    // Reference data (variance / covariance) and the core read, the display's X-axis chosen in the
    // axis panel when `xAxis` is given, and the reconstruction window open.
    void OpenReconstruction(std::optional<int> xAxis = std::nullopt) {
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(refPath);
        main.Command5->click();
        FormOf<frmCorrelVar>().Option1[1].setValue(true);
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(fossilPath);
        main.Command6->click();
        if (xAxis) {
            main.Command3->click();
            frmControl& panel = FormOf<frmControl>();
            panel.Combo1[1]->setListIndex(*xAxis - 1);
            panel.Command4->click(); // "OK"
        }
        main.Command8->click();
        mat = &FormOf<frmMAT>();
    }
    // "Generate error model", "Quendrix 3.0", "Generate model", "Start", "Return", "Morvith 2.5".
    void CalibrateAndBuildHistogram() {
        mat->Command3->click();
        ASSERT_TRUE(Flags.ErrorModelDone);
        mat->Command6->click();
        frmCalib& calib = FormOf<frmCalib>();
        calib.Check4->click();
        calib.Command3->click();
        calib.Command10->click();
        ASSERT_TRUE(Flags.CalibDone);
        mat->Command4->click();
        ASSERT_TRUE(Flags.HistDone);
    }
    // The items of the line of a saved matrix file that begins with `caption`, after it.
    QStringList Saved(void (*save)(), const QString& caption) {
        const QString path = dir.filePath(QStringLiteral("matrix%1.csv").arg(++saves));
        dialogs.ExpectSave(path);
        save();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing was saved";
        for (const QByteArray& line : f.readAll().split('\n')) {
            QStringList items;
            for (const QByteArray& item : line.trimmed().split(','))
                items.push_back(QString::fromUtf8(item).remove(u'"'));
            if (items.value(0) == caption) return items.mid(1);
        }
        ADD_FAILURE() << "no line " << caption.toStdString();
        return {};
    }
    void ExpectBothFiles(const QString& caption, const QStringList& expected) {
        EXPECT_EQ(Saved(SaveQuendrix, caption), expected) << "Quendrix";
        EXPECT_EQ(Saved(SaveMorvith, caption), expected) << "Morvith";
    }

    QString refPath, fossilPath, climatePath, stationPath, coordinatePath;
    frmMAT* mat = nullptr;
    int saves = 0;
};

// ---- the similarity line ------------------------------------------------------------------------

struct Distance {
    const char* name;
    int option;               // frmMAT.Option1: 0 "Taxa proportions", 1 "EOF values"
    std::optional<int> xAxis; // chosen in the axis panel before the window opens
    QStringList similarity;
};

class MatrixHeadSimilarity : public MatrixHead, public ::testing::WithParamInterface<Distance> {};

TEST_P(MatrixHeadSimilarity, NamesTheDistanceAndEOFsOfTheSearch) {
    const Distance& d = GetParam();
    OpenReconstruction(d.xAxis);
    dialogs.ExpectOpen(climatePath);
    mat->Command1->click();
    mat->Option1[std::size_t(d.option)].setValue(true);
    ASSERT_NO_FATAL_FAILURE(CalibrateAndBuildHistogram());
    ExpectBothFiles(QStringLiteral("Similarity index: "), d.similarity);
    ExpectBothFiles(QStringLiteral("Climate data file: "), {climatePath});
    EXPECT_TRUE(dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, MatrixHeadSimilarity,
    ::testing::Values(Distance{"TaxaProportions", 0, std::nullopt, {"Taxa-based"}},
                      Distance{"EOFValues", 1, std::nullopt, {"EOF values", "EOF No.:", "1", "2"}},
                      Distance{"EOFValuesOnXAxis3", 1, 3, {"EOF values", "EOF No.:", "3", "2"}}),
    [](const ::testing::TestParamInfo<Distance>& info) { return std::string(info.param.name); });

// ---- the climate line after a hand-over --------------------------------------------------------

// Tables of one station file made at the exponents -2 and -1 carry heads that tell them apart, and
// the head names the run of the table in use, not a setting the tool shows afterwards.
TEST_F(MatrixHead, ClimateLineNamesTheRunOfTheTableHandedOver) {
    OpenReconstruction();
    mat->Command8->click(); // "Launch Quilmera 1.1"
    frmQuilmera& q = FormOf<frmQuilmera>();
    dialogs.ExpectOpen(stationPath);
    q.Command0->click();
    dialogs.ExpectOpen(coordinatePath);
    q.Command2->click();
    const auto runAndHandOver = [&] {
        q.Command3->click(); // "Check accuracy"
        q.Command1->click(); // "Return to Strativ"
        ASSERT_TRUE(Flags.ClimateInterpolated);
        ASSERT_TRUE(Flags.ReconstructionDone);
        CalibrateAndBuildHistogram();
    };
    const auto climateLine = [&](const char* exponent) {
        return QStringList{stationPath, "Interpolation", "Weighting factor: ", exponent, "Radius: ", "3"};
    };

    ASSERT_EQ(q.Combo1->Text(), "-2");
    ASSERT_NO_FATAL_FAILURE(runAndHandOver());
    ExpectBothFiles(QStringLiteral("Climate data file: "), climateLine("-2"));

    q.Combo1->setListIndex(0);
    ASSERT_EQ(q.Combo1->Text(), "-1");
    ASSERT_NO_FATAL_FAILURE(runAndHandOver());
    ExpectBothFiles(QStringLiteral("Climate data file: "), climateLine("-1"));

    // The tool set to another exponent, with no run on it: the table in use is still the run's at -1.
    q.Combo1->setListIndex(1);
    ASSERT_TRUE(mat->mnuSaveQuendrix->Enabled());
    EXPECT_EQ(Saved(SaveQuendrix, QStringLiteral("Climate data file: ")), climateLine("-1"));
    EXPECT_TRUE(dialogs.Messages().empty());
}

} // namespace
