// The researcher's first road through the main window: reference import, pre-treatment, EOF
// analysis, fossil import and projection, and the three result files.
#include "app/frmMain.h"
#include "eof/frmCorrelVar.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

namespace {

// Compared in full. Every file that cannot be read as a table is expected to end on this message,
// sometimes after a more specific one.
const QString FormatError = QStringLiteral("Format error. (Does the table contain site labels?");

// Five sites by four taxa, each row summing to 100. Column 0 holds the site labels, so after
// import RefData(3, 3) is S3's Quercus, 50.
const char* ReferenceCsv = "Site,Pinus,Betula,Quercus,Poaceae\r\n"
                           "S1,50,20,10,20\r\n"
                           "S2,10,40,30,20\r\n"
                           "S3,30,10,50,10\r\n"
                           "S4,20,30,20,30\r\n"
                           "S5,5,15,60,20\r\n";

// Each helper queues the answers the dialog stub will hand out before it clicks, because the click
// opens the dialog straight away and consumes those answers in order.
class DataRoad : public WindowTest {
  protected:
    // The main window is shown before every test, so all tests start from its start-up button
    // state.
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        main->Show();
    }
    // Command5 is the reference import. The open dialog returns the file built from csv, which by
    // default is the five-site table above.
    void importReference(const char* csv = ReferenceCsv) {
        dialogs.ExpectOpen(file("ref.csv", csv));
        main->Command5->click();
    }
    // Command1 on the pre-treatment dialog is its OK, which runs the analysis with the options
    // currently chosen in the dialog.
    void pressOk() { FormOf<frmCorrelVar>().Command1->click(); }
    // The messages the import is expected to show, with the user's answers.
    void importFossil(const QByteArray& csv, std::vector<std::pair<QString, MsgResult>> messages = {}) {
        // The open answer is queued first, then each expected message with its answer, in the
        // order the import shows them.
        dialogs.ExpectOpen(file("fossil.csv", csv));
        for (const auto& [text, answer] : messages)
            dialogs.ExpectMessage(text, answer);
        main->Command6->click();
    }
    // Splits on '\n' only, so lines written with "\r\n" keep their '\r'; that is why every
    // expected line below ends in "\r". If the open fails, the expectation is recorded and an
    // empty list comes back.
    QList<QByteArray> readLines(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        // Drops the empty piece after the final newline, so that size() is the number of written
        // lines.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
        return lines;
    }
    // Set in SetUp and used by every helper and test.
    frmMain* main = nullptr;
};

// Counts exclude slot 0: five sites and four taxa give a 6 x 5 table whose row 0 and column 0
// carry the header and labels.
TEST_F(DataRoad, ReferenceImportFillsTheListsAndOpensThePretreatmentDialog) {
    importReference();
    EXPECT_EQ(Ref.RefSiteCount, 5);
    EXPECT_EQ(Ref.RefTaxonCount, 4);
    EXPECT_EQ(Ref.RefTaxonNames[0], "Site");
    EXPECT_EQ(Ref.RefSiteNames[0], "");
    EXPECT_TRUE(Ref.RefHasTextLabels);
    EXPECT_EQ(Ref.RefData(3, 3), 50.0);
    EXPECT_EQ(Ref.RefData.rows(), 6);
    EXPECT_EQ(Ref.RefData.cols(), 5);
    // The combos list only the real sites and taxa, and each opens on its first entry.
    EXPECT_EQ(main->Combo4->ListCount(), 5);
    EXPECT_EQ(main->Combo3->ListCount(), 4);
    EXPECT_EQ(main->Combo3->Text(), "Pinus");
    EXPECT_EQ(main->Combo4->Text(), "S1");
    // Before OK the analysis is sized but not run: four EOFs, one per taxon, over five rows of
    // reference sites.
    EXPECT_EQ(Pca.EigenOrder, 4);
    EXPECT_EQ(Pca.EOFRowCount, 5);
    EXPECT_TRUE(Pca.EOFOnReference);
    EXPECT_TRUE(FormOf<frmCorrelVar>().Visible());
    // While the dialog waits, the whole main window is disabled. Reference import is already off
    // and fossil import is on, and only the loading save is available.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(Enabled(main->Command5));
    EXPECT_TRUE(Enabled(main->Command6));
    EXPECT_TRUE(main->mnuSaveL->Enabled());
    EXPECT_FALSE(main->mnuSaveF->Enabled());

    // OK re-enables the window and runs the analysis. The cumulative percentage at the last of the
    // four EOFs reaches 100.
    pressOk();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(FormOf<frmCorrelVar>().Visible());
    EXPECT_TRUE(Flags.EOFDone);
    EXPECT_FALSE(Pca.UseCorrelation); // the dialog opens on "Variance / Covariance"
    EXPECT_TRUE(Enabled(main->Check4));
    EXPECT_TRUE(Enabled(&main->Option4[1]));
    EXPECT_FALSE(main->ProgressBar1->isVisibleTo(main));
    EXPECT_NEAR(Eof.EOFCumPercent[4], 100.0f, 1e-3);
}

// The main window waits disabled for the dialog's OK: closing the dialog by its frame would
// leave no usable window, so it stays until OK.
TEST_F(DataRoad, PretreatmentDialogCannotBeClosedBeforeItsOk) {
    // The pre-treatment dialog is opened by the import itself; no OK has been pressed yet.
    importReference();
    frmCorrelVar& dialog = FormOf<frmCorrelVar>();
    // A frame close is refused: the dialog stays loaded and visible, and the main window stays
    // disabled.
    dialog.close();
    ASSERT_TRUE(IsLoaded<frmCorrelVar>());
    EXPECT_TRUE(dialog.Visible());
    EXPECT_FALSE(main->isEnabled());

    pressOk();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(Flags.EOFDone);
    // Hidden after OK, it unloads at shutdown like every other window.
    main->Command7->click();
    // Command7 leaves both the dialog unloaded and an end of the program requested.
    EXPECT_FALSE(IsLoaded<frmCorrelVar>());
    EXPECT_TRUE(EndRequested());
}

// A cancelled open must return with nothing changed and no message, so the start-up button state
// still holds.
TEST_F(DataRoad, CancelledReferenceDialogEndsSilentlyAndKeepsTheStartUpState) {
    dialogs.ExpectOpen(std::nullopt); // a cancel is no error: no message box may follow
    main->Command5->click();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(Enabled(main->Command5));
    EXPECT_FALSE(Enabled(main->Command6));
    EXPECT_EQ(Ref.RefTaxonCount, 0);
    EXPECT_EQ(Ref.RefSiteCount, 0);
    // The pointer is checked as well, so that the early return on cancel cannot leave a
    // non-default pointer behind.
    EXPECT_EQ(MousePointer(), PointerDefault);
}

// Every case runs in the same fixture, so each one also checks that the previous failure left
// nothing behind.
TEST_F(DataRoad, MalformedReferenceFilesFailWithTheirMessagesAndLeaveNothingBehind) {
    // A header of 501 columns with two rows of single-digit numbers (j % 7 and j % 5). The file is
    // refused even though no cell is text.
    QByteArray wide = "Site";
    QByteArray wideRow1 = "A", wideRow2 = "B";
    for (int j = 1; j <= 500; ++j) {
        wide += ",T" + QByteArray::number(j);
        wideRow1 += "," + QByteArray::number(j % 7);
        wideRow2 += "," + QByteArray::number(j % 5);
    }
    // 10000 sites of plain numbers. It is refused with the format error alone, without a
    // stopped-reading detail.
    QByteArray tall = "Site,A,B\r\n";
    for (int i = 1; i <= 10000; ++i)
        tall += "S" + QByteArray::number(i) + ",1,2\r\n";
    // cellMessage is queued before the format error. stopCell, when given, must be the last
    // paragraph of the format error, after a blank line; when absent, the message must not mention
    // where reading stopped.
    struct Case {
        const char* name;
        QByteArray content;
        const char* cellMessage = nullptr; // shown before the format error
        const char* stopCell = nullptr;    // the cell the format error names
    };
    // A text cell in the first data row stops reading and is named inside the format error, while
    // one in a later row gets its own message first. Values such as 0.00 or 12.500 are refused as
    // written with trailing zeros.
    const Case cases[] = {
        {"empty file", ""},
        {"header only", "Site,A,B\r\n"},
        {"blank cell", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,,6\r\n", "Blanc cell detected."},
        {"text in row 1", "Site,A,B\r\nS1,x,2\r\nS2,3,4\r\n", nullptr,
         "The reading stopped at [x] in row 1 (S1), column 1 (A): not a number."},
        // Read as 0 it would have gone into the analysis without a word.
        {"text in row 3", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,5,n/a\r\nS4,7,8\r\n",
         "Text cell detected.  [n/a] in row 3 (S3), column 2 (B)."},
        {"500 columns with text labels", wide + "\r\n" + wideRow1 + "\r\n" + wideRow2 + "\r\n"},
        {"10000 rows", tall},
        {"ends inside a row", "Site,A,B\r\nS1,1,2\r\nS2,3\r\n"},
        {"trailing zeros", "Site,A,B\r\nS1,0.00,12.50\r\nS2,3,4\r\n", nullptr,
         "The reading stopped at [0.00] in row 1 (S1), column 1 (A): written with trailing zeros or a "
         "leading "
         "point."},
        {"a first row written with trailing zeros", "Site,A,B\r\nS1,12.500,0.0\r\nS2,3,4\r\nS3,5,6\r\n",
         nullptr,
         "The reading stopped at [12.500] in row 1 (S1), column 1 (A): written with trailing zeros or a "
         "leading point."},
    };
    // After each refusal, the counts, the data table and the site combo are empty, the reference
    // button is usable again, and fossil import stays off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.ExpectOpen(file("bad.csv", c.content));
        if (c.cellMessage) dialogs.ExpectMessage(c.cellMessage);
        // Every case ends with the format error, so the last message shown is always that one.
        dialogs.ExpectMessage(FormatError);
        main->Command5->click();
        ASSERT_FALSE(dialogs.Messages().empty());
        const QString& shown = dialogs.Messages().back().text;
        if (c.stopCell)
            EXPECT_TRUE(shown.endsWith(QStringLiteral("\n\n") + QString::fromLatin1(c.stopCell)))
                << shown.toStdString();
        else
            EXPECT_FALSE(shown.contains(QStringLiteral("The reading stopped"))) << shown.toStdString();
        EXPECT_EQ(Ref.RefTaxonCount, 0);
        EXPECT_EQ(Ref.RefSiteCount, 0);
        EXPECT_EQ(Ref.RefData.size(), 0);
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(Enabled(main->Command5));
        EXPECT_FALSE(Enabled(main->Command6));
        EXPECT_EQ(main->Combo4->ListCount(), 0);
    }
    // A correct file afterwards imports.
    importReference();
    EXPECT_EQ(Ref.RefSiteCount, 5);
}

// The reference import and OK come first, because the fossil import needs the analysis.
TEST_F(DataRoad, FossilImportProjectsAndEnablesTheReconstruction) {
    importReference();
    pressOk();
    // Sample 1 is empty; sample 3 repeats site S2.
    importFossil("Depth,Pinus,Betula,Quercus,Poaceae\r\n"
                 "100,0,0,0,0\r\n"
                 "110,20,20,40,20\r\n"
                 "120.50,10,40,30,20\r\n"
                 "130,40,20,20,20\r\n");
    // Depths 100, 110, 120.5 and 130 have uneven steps (10, 10.5, 9.5), so FossilEvenSpacing is
    // false. The depth 120.50 is kept as the text "120.5".
    EXPECT_EQ(Fossil.FossilSampleCount, 4);
    EXPECT_EQ(Fossil.FossilTaxonCount, 4);
    EXPECT_FALSE(Fossil.FossilEvenSpacing);
    EXPECT_EQ(Fossil.FossilDepths[3], "120.5");
    // Sample 1 has only zeros. It is flagged empty and left out of Combo1, so three depths are
    // listed and the current sample is 2 (depth 110).
    EXPECT_TRUE(Fossil.FossilSampleEmpty[1]);
    EXPECT_EQ(main->Combo1->ListCount(), 3);
    EXPECT_EQ(main->Combo1->Text(), "110");
    EXPECT_EQ(View.CurrentSample, 2);
    EXPECT_EQ(Fossil.DepthScaleTop, 9.0f);
    EXPECT_EQ(Fossil.DepthScaleHeight, 32.0f);
    EXPECT_TRUE(Flags.FossilProjected);
    // The fossil button turns off after a successful import, while the reconstruction commands and
    // the fossil save turn on.
    EXPECT_FALSE(Enabled(main->Command6));
    EXPECT_TRUE(Enabled(main->Command8));
    EXPECT_TRUE(Enabled(main->Command11));
    EXPECT_TRUE(Enabled(main->Command14));
    EXPECT_TRUE(main->mnuSaveF->Enabled());
    // Slot 0 holds the number of name mismatches as text; none were found here.
    EXPECT_EQ(Fossil.TaxonNameMismatches[0], "0");
    EXPECT_EQ(Diagram.TaxonColumnX.size(), 4u + 2);
    // The sample equal to a reference site gets that site's scores.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(Eof.FossilScores(3, k), Eof.RefScores(2, k), 1e-9) << "EOF " << k;
}

// Every refusal below must leave the reference scores and the EOF taxon count as they were after
// OK.
TEST_F(DataRoad, FossilChecksRefuseAndLeaveTheReferenceResultsAlone) {
    importReference();
    pressOk();
    const Table scores = Eof.RefScores;

    // Five fossil taxa against four reference taxa is refused after the user answers OK, and the
    // fossil button stays on.
    importFossil("Depth,Pinus,Betula,Quercus,Poaceae,Alnus\r\n10,1,2,3,4,5\r\n20,1,2,3,4,5\r\n",
                 {{"Parameter number inconsistent.", MsgResult::OK}});
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    EXPECT_TRUE(Enabled(main->Command6));
    EXPECT_EQ(Eof.RefScores, scores);
    EXPECT_EQ(Pca.EOFTaxonCount, 4);

    // Three of the four names match; "Quercus sp." is put to the user as a possible match for
    // "Quercus".
    const QByteArray renamed =
        "Depth,Pinus,Betula,Quercus sp.,Poaceae\r\n10,1,2,3,4\r\n20,4,3,2,1\r\n30,1,1,1,1\r\n";
    // Answering No refuses the whole file, so neither taxa nor samples are kept.
    importFossil(renamed, {{"Name inconsistent.  [Quercus sp.] = [Quercus]?", MsgResult::No}});
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    EXPECT_EQ(Fossil.FossilSampleCount, 0);
    EXPECT_TRUE(Enabled(main->Command6));

    dialogs.ExpectOpen(std::nullopt); // a cancel fails silently
    main->Command6->click();
    EXPECT_TRUE(Enabled(main->Command6));

    // No message is queued, so a file whose samples are all empty is refused without one.
    importFossil("Depth,Pinus,Betula,Quercus,Poaceae\r\n10,0,0,0,0\r\n20,0,0,0,0\r\n"); // all empty: silent
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    EXPECT_TRUE(Enabled(main->Command6));

    // A blank cell names itself; any other malformed file shows the format error.
    importFossil("Depth,Pinus,Betula,Quercus,Poaceae\r\n10,1,2,3,4\r\n20,1,,3,4\r\n",
                 {{"Blanc cell detected.", MsgResult::OK}});
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    importFossil("Depth,Pinus,Betula,Quercus,Poaceae\r\n10,1,2,3\r\n", {{FormatError, MsgResult::OK}});
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    EXPECT_EQ(Fossil.FossilSampleCount, 0);
    EXPECT_TRUE(Enabled(main->Command6));

    // Answering Yes accepts the file and records the mismatch: slot 0 holds the count "1" and slot
    // 1 holds the pair.
    importFossil(renamed, {{"Name inconsistent.  [Quercus sp.] = [Quercus]?", MsgResult::Yes}});
    EXPECT_EQ(Fossil.FossilTaxonCount, 4);
    EXPECT_EQ(Fossil.TaxonNameMismatches[0], "1");
    EXPECT_EQ(Fossil.TaxonNameMismatches[1], "[Quercus sp.]/[Quercus]");
    EXPECT_EQ(Eof.RefScores, scores);
}

// A fossil file that is not a table, or has a word among its values, says so and leaves the
// records and the sample list as they were, with the button ready for another file.
TEST_F(DataRoad, FossilFilesThatCannotBeReadSaySoAndChangeNothing) {
    // Each case here is answered OK at its message. Afterwards the fossil records, the file name,
    // the projection flag and the sample list must all be empty again.
    importReference();
    pressOk();
    const Table scores = Eof.RefScores;
    // The array holds binary bytes with embedded NULs, so the content is built with an explicit
    // length. sizeof png - 1 drops only the literal's closing NUL.
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff"
                       "a\0\0\0\x19tEXtSoftware\0\x01\x02,3,\x07";
    struct Case {
        const char* name;
        QByteArray content;
        QString message;
    };
    const Case cases[] = {
        {"empty file", "", FormatError},
        {"header only", "Depth,Pinus,Betula,Quercus,Poaceae\r\n", FormatError},
        {"binary file", QByteArray(png, sizeof png - 1), FormatError},
        {"word in a value cell",
         "Depth,Pinus,Betula,Quercus,Poaceae\r\n10,1,2,3,4\r\n20,1,2,3,4\r\n30,1,n/a,3,4\r\n",
         "Text cell detected.  [n/a] in row 3 (30), column 2 (Betula)."},
    };
    // Each import runs on top of the previous refusal, so any state left over from one case would
    // fail the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        importFossil(c.content, {{c.message, MsgResult::OK}});
        EXPECT_EQ(Fossil.FossilTaxonCount, 0);
        EXPECT_EQ(Fossil.FossilSampleCount, 0);
        EXPECT_EQ(Fossil.FossilData.size(), 0);
        EXPECT_TRUE(Fossil.FossilFileName.isEmpty());
        EXPECT_FALSE(Flags.FossilProjected);
        EXPECT_EQ(main->Combo1->ListCount(), 0);
        EXPECT_TRUE(Enabled(main->Command6));
        EXPECT_EQ(Eof.RefScores, scores);
    }
}

// Compares only the RGB bits (mask 0xFFFFFF), so an alpha difference does not hide a match. It
// returns the number of pixels of that colour in the picture's image.
int PixelsOf(const PictureBox& p, QRgb colour) {
    const QImage& image = p.Image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// The scheme switches redraw the views whose flags are set, in the new palette; with nothing
// computed they draw nothing.
TEST_F(DataRoad, SchemeSwitchesRedrawTheComputedViews) {
    // Before any analysis, switching to grey draws no grey at all in Picture2[0].
    const QRgb siteGreen = qRgb(0, 255, 0), trajectoryOrange = qRgb(255, 150, 0), grey = qRgb(100, 100, 100);
    main->mnuGrey->Trigger();
    EXPECT_EQ(PixelsOf(*main->Picture2[0], grey), 0);
    main->mnuColor->Trigger();

    importReference();
    pressOk();
    importFossil(
        "Depth,Pinus,Betula,Quercus,Poaceae\r\n10,20,20,40,20\r\n20,10,40,30,20\r\n30,40,20,20,20\r\n");
    // After the fossil projection, the colour scheme shows both the site green and the trajectory
    // orange.
    ASSERT_GT(PixelsOf(*main->Picture2[0], siteGreen), 0);
    ASSERT_GT(PixelsOf(*main->Picture2[0], trajectoryOrange), 0);

    // Grey removes both colours and draws grey, and switching back to colour restores them.
    main->mnuGrey->Trigger();
    EXPECT_EQ(PixelsOf(*main->Picture2[0], siteGreen), 0);
    EXPECT_EQ(PixelsOf(*main->Picture2[0], trajectoryOrange), 0);
    EXPECT_GT(PixelsOf(*main->Picture2[0], grey), 0);

    main->mnuColor->Trigger();
    EXPECT_GT(PixelsOf(*main->Picture2[0], siteGreen), 0);
    EXPECT_GT(PixelsOf(*main->Picture2[0], trajectoryOrange), 0);
}

// With one or two taxa there are fewer EOFs than display axes: the whole road (analysis, plots in
// 2-D, 3-D and stereo, projection and the three files) runs without reading past them.
struct FewTaxa {
    // eofLine is the expected "EOF No.:" line, with one number per EOF and the '\r' that readLines
    // keeps.
    const char *name, *reference, *fossil, *eofLine;
};
// Gives the test name in failure output instead of a dump of the struct.
void PrintTo(const FewTaxa& c, std::ostream* os) {
    *os << c.name;
}
class DataRoadFewTaxa : public DataRoad, public ::testing::WithParamInterface<FewTaxa> {};

TEST_P(DataRoadFewTaxa, RunTheWholeRoad) {
    const FewTaxa& c = GetParam();
    importReference(c.reference);
    // Correlation is chosen on the dialog before its OK.
    FormOf<frmCorrelVar>().Option1[0].setValue(true); // "Correlation"
    pressOk();
    // EOFDone stays false, yet the axis lists still hold at least four entries. The cumulative
    // percentage at the last real EOF (index RefTaxonCount) still reaches 100.
    EXPECT_FALSE(Flags.EOFDone); // more than two taxa are needed for that
    ASSERT_GE(View.DisplayAxes.size(), 4u);
    ASSERT_GE(View.SelectedAxes.size(), 4u);
    EXPECT_NEAR(Eof.EOFCumPercent[Ref.RefTaxonCount], 100.0f, 1e-3);

    // 3-D and stereo are switched on before the fossil import, so the projection draws in those
    // modes with only one or two EOFs.
    main->Option4[1].setValue(true); // "3-D"
    main->Check1->setValue(1);       // "Stereo"
    importFossil(c.fossil);
    EXPECT_TRUE(Flags.FossilProjected);
    // One column per EOF plus the unused column 0.
    EXPECT_EQ(Eof.FossilScores.cols(), Ref.RefTaxonCount + 1);
    // Back to 2-D without stereo before the saves.
    main->Check1->setValue(0);
    main->Option4[0].setValue(true);

    const QString loading = dir.filePath("loading.csv"), scores = dir.filePath("scores.csv"),
                  fossil = dir.filePath("fossil_scores.csv");
    dialogs.ExpectSave(loading);
    main->mnuSaveL->Trigger();
    dialogs.ExpectSave(scores);
    main->mnuSaveS->Trigger();
    dialogs.ExpectSave(fossil);
    main->mnuSaveF->Trigger();
    // In the fossil file the same EOF line follows a leading empty cell. That file has 16 header
    // lines plus one line per sample, and there are 3 samples here.
    EXPECT_EQ(readLines(loading)[5], c.eofLine);
    EXPECT_EQ(readLines(scores)[8], c.eofLine);
    EXPECT_EQ(readLines(fossil)[13], "," + QByteArray(c.eofLine));
    EXPECT_EQ(readLines(fossil).size(), 16 + 3);
}

// Each instance is named after its param's name, giving DataRoadFewTaxa/RunTheWholeRoad/One and
// /Two.
INSTANTIATE_TEST_SUITE_P(
    Taxa, DataRoadFewTaxa,
    ::testing::Values(FewTaxa{"One", "Site,Pinus\r\nS1,10\r\nS2,30\r\nS3,20\r\n",
                              "Depth,Pinus\r\n10,15\r\n20,25\r\n30,30\r\n", "\"EOF No.:\",1\r"},
                      FewTaxa{"Two", "Site,Pinus,Betula\r\nS1,10,5\r\nS2,30,1\r\nS3,20,9\r\n",
                              "Depth,Pinus,Betula\r\n10,15,2\r\n20,25,4\r\n30,30,6\r\n",
                              "\"EOF No.:\",1,2\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataRoad, ResultFilesAreWrittenAndReadBack) {
    importReference();
    pressOk();
    // The fossil file has text labels (A, B, C) instead of depths.
    importFossil("Label,Pinus,Betula,Quercus,Poaceae\r\nA,20,20,40,20\r\nB,10,40,30,20\r\nC,40,20,20,20\r\n");

    const QString loading = dir.filePath("loading.csv");
    dialogs.ExpectSave(loading);
    main->mnuSaveL->Trigger();
    const QList<QByteArray> l = readLines(loading);
    ASSERT_EQ(l.size(), 7 + 4);
    EXPECT_EQ(l[0], "\"Strativ 1.0 output file (component loading)\"\r");
    EXPECT_TRUE(l[1].startsWith("\"Date/Time: \",\""));
    // Four EOFs, one per reference taxon.
    EXPECT_EQ(l[5], "\"EOF No.:\",1,2,3,4\r");
    EXPECT_TRUE(l[7].startsWith("\"Pinus\","));

    const QString fossil = dir.filePath("fossil_scores.csv");
    dialogs.ExpectSave(fossil);
    main->mnuSaveF2->Trigger();
    const QList<QByteArray> f = readLines(fossil);
    ASSERT_EQ(f.size(), 16 + 3);
    EXPECT_EQ(f[4], "\"Data pre-treatment: \",\"Proportion\"\r");
    EXPECT_EQ(f[15], "\"Depth\",\"Envelope\",\"Yes\",\"Yes\",\"No\",\"No\"\r");
    EXPECT_TRUE(f[17].startsWith("\"B\",\"?\","));

    const QString reference = dir.filePath("reference_scores.csv");
    dialogs.ExpectSave(reference);
    main->mnuSaveS->Trigger();
    // Ten header lines, then one line per reference site.
    EXPECT_EQ(readLines(reference).size(), 10 + 5);

    // A cancelled save writes nothing, shows nothing, and leaves the pointer at its default.
    dialogs.ExpectSave(std::nullopt); // cancel: nothing written, no message
    main->mnuSaveS2->Trigger();
    EXPECT_EQ(MousePointer(), PointerDefault);

    // A path inside folders that do not exist cannot be opened. The error box must name the path,
    // no file may appear, and the progress bar must be hidden again.
    const QString unwritable = dir.filePath("no/such/folder/out.csv");
    dialogs.ExpectSave(unwritable);
    dialogs.ExpectMessage(unwritable);
    main->mnuSaveL2->Trigger();
    EXPECT_EQ(dialogs.Messages().back().title, "Error");
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_FALSE(main->ProgressBar1->isVisibleTo(main));
}

} // namespace
