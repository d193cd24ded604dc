// Refusals whose cause is a count: each keeps its sentence and names the file with what it holds
// and what it had to match, whichever window made the import.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "diagram/frmECC.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <functional>
#include <string>

namespace {

// Three stations with six value columns after the name. The InterpolationTargets road loads them
// before opening the file under test.
const char* StationCsv = "Station,Lon,Lat,Alt,TL,PL,Tjan\r\n"
                         "P1,10,45,0,-0.6,5,1\r\n"
                         "P2,12,46,0,-0.6,5,3\r\n"
                         "P3,14,47,0,-0.6,5,5\r\n";

// `rows` data rows "S1".."Sn" under `header`, each with the values `values`.
QByteArray Rows(const QByteArray& header, int rows, const QByteArray& values) {
    // Rows("Site,Tjan", 2, ",1") gives "Site,Tjan", then "S1,1" and "S2,1", each line ending in CR
    // LF.
    QByteArray csv = header + "\r\n";
    for (int i = 1; i <= rows; ++i)
        csv += "S" + QByteArray::number(i) + values + "\r\n";
    return csv;
}

// Which window and command each case imports through.
enum class Road {
    ReconstructionClimate,
    CorrelationClimate,
    InterpolationTargets,
    FossilTaxa,
    StationColumns
};

// One count refusal: the road, the file's content, and the full message expected.
struct CountCase {
    const char* name;
    Road road;
    QByteArray csv;
    // The message, with %1 for the file's path.
    const char* message;
};

class CountRefusal : public WindowTest, public ::testing::WithParamInterface<CountCase> {
  protected:
    // frmMain is loaded first, then the loaded data is set to 6 reference sites and 3 taxa, the
    // counts every message compares against. Index 0 of the site names and of the score tables is
    // left empty or zero, so the tables have sites + 1 rows and taxa + 1 columns.
    void SetUp() override {
        WindowTest::SetUp();
        FormOf<frmMain>();
        // Six reference sites of three taxa.
        Ref.RefSiteCount = 6;
        Ref.RefTaxonCount = 3;
        Ref.RefSiteNames = {QString()};
        for (int i = 1; i <= 6; ++i)
            Ref.RefSiteNames.push_back(QStringLiteral("S%1").arg(i));
        Ref.RefTaxonNames = {"Site", "Pinus", "Betula", "Quercus"};
        Eof.RefScores = Table::Zero(7, 4);
        Fossil.FossilSampleCount = 2;
        Fossil.FossilDepths = {"", "10", "20"};
        Fossil.FossilSampleEmpty.assign(3, false);
        Eof.FossilScores = Table::Zero(3, 4);
    }
    // Runs the import of the case's road on `path`, the message answered with OK.
    void import(Road road, const QString& path, const QString& message) {
        // Each branch queues its file-open answer and message before the click that shows them.
        // The correlation road first answers Yes to the prompt to import climate. The targets road
        // loads StationCsv with Command0 before Command2 opens the file under test.
        switch (road) {
        case Road::ReconstructionClimate:
            FormOf<frmMAT>().Show();
            dialogs.ExpectOpen(path);
            dialogs.ExpectMessage(message);
            FormOf<frmMAT>().Command1->click();
            break;
        case Road::CorrelationClimate:
            dialogs.ExpectMessage("Please import climate file.", MsgResult::Yes);
            dialogs.ExpectOpen(path);
            dialogs.ExpectMessage(message);
            FormOf<frmDiagram>().mnuECC->Trigger();
            break;
        case Road::InterpolationTargets: {
            frmQuilmera& q = FormOf<frmQuilmera>();
            q.Show();
            dialogs.ExpectOpen(file("stations.csv", StationCsv));
            q.Command0->click();
            dialogs.ExpectOpen(path);
            dialogs.ExpectMessage(message);
            q.Command2->click();
            break;
        }
        case Road::StationColumns: {
            frmQuilmera& q = FormOf<frmQuilmera>();
            q.Show();
            dialogs.ExpectOpen(path);
            dialogs.ExpectMessage(message);
            q.Command0->click();
            break;
        }
        case Road::FossilTaxa:
            dialogs.ExpectOpen(path);
            dialogs.ExpectMessage(message);
            FormOf<frmMain>().Command6_Click();
            break;
        }
    }
};

// After the refusal, no climate, targets or fossil taxa may remain loaded from the refused file.
TEST_P(CountRefusal, NamesTheFileAndBothCounts) {
    const CountCase& c = GetParam();
    const QString path = file("refused.csv", c.csv);
    const QString expected = QString::fromUtf8(c.message).arg(path);
    import(c.road, path, expected);
    ASSERT_FALSE(dialogs.Messages().empty());
    // The whole message, not only its sentence: nothing else is added, nothing is lost.
    EXPECT_EQ(dialogs.Messages().back().text, expected);
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_FALSE(Interp.TargetsLoaded);
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
}

// Counts of 1 use the singular "taxon". A blank cell beyond the sixth row is not counted, so the
// message says "more than 6 rows". The station file has 5 value columns where at least 6 are
// needed.
INSTANTIATE_TEST_SUITE_P(
    Imports, CountRefusal,
    ::testing::Values(
        CountCase{"ClimateOneRowMore", Road::ReconstructionClimate, Rows("Site,Tjan", 7, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 7 rows; 6 reference sites are loaded."},
        CountCase{"ClimateOneRowFewer", Road::ReconstructionClimate, Rows("Site,Tjan", 5, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 5 rows; 6 reference sites are loaded."},
        CountCase{"ClimateTwoRows", Road::ReconstructionClimate, Rows("Site,Tjan", 2, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 2 rows; 6 reference sites are loaded."},
        // The reading stops past the sixth row; the message still counts every row of the file.
        CountCase{"ClimateManyRowsMore", Road::ReconstructionClimate, Rows("Site,Tjan", 40, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 40 rows; 6 reference sites are loaded."},
        CountCase{"ClimateRowsMoreAndABlankBeyond", Road::ReconstructionClimate,
                  Rows("Site,Tjan", 8, ",1") + "S9,\r\n",
                  "Site number inconsistent.\n\nThe file %1 holds more than 6 rows; 6 reference sites are "
                  "loaded."},
        CountCase{"CorrelationClimateOneRowMore", Road::CorrelationClimate, Rows("Site,Tjan", 7, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 7 rows; 6 reference sites are loaded."},
        CountCase{"CorrelationClimateOneRowFewer", Road::CorrelationClimate, Rows("Site,Tjan", 5, ",1"),
                  "Site number inconsistent.\n\nThe file %1 holds 5 rows; 6 reference sites are loaded."},
        CountCase{
            "TargetsOneRowMore", Road::InterpolationTargets, Rows("Site,Lon,Lat,Alt", 7, ",11,45,0"),
            "Number of surface pollen sites inconsistent.\n\nThe file %1 holds 7 rows; 6 reference sites "
            "are loaded."},
        CountCase{
            "TargetsOneRowFewer", Road::InterpolationTargets, Rows("Site,Lon,Lat,Alt", 5, ",11,45,0"),
            "Number of surface pollen sites inconsistent.\n\nThe file %1 holds 5 rows; 6 reference sites "
            "are loaded."},
        CountCase{"FossilOneTaxonMore", Road::FossilTaxa,
                  "Depth,Pinus,Betula,Quercus,Alnus\r\n10,1,2,3,4\r\n",
                  "Parameter number inconsistent.\n\nThe file %1 holds 4 taxa; 3 reference taxa are loaded."},
        CountCase{
            "FossilOneTaxon", Road::FossilTaxa, "Depth,Pinus\r\n10,1\r\n20,2\r\n",
            "Parameter number inconsistent.\n\nThe file %1 holds 1 taxon; 3 reference taxa are loaded."},
        CountCase{"StationsWithoutClimate", Road::StationColumns,
                  "S,Lon,Lat,Alt,TL,PL\r\nP1,1,2,0,0,0\r\nP2,3,4,0,0,0\r\n",
                  "File does not contain climate data.\n\nThe file %1 holds 5 value columns; a station file "
                  "needs at least 6."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
