/*
 * Checks the text of the three result files (EOF loadings, reference scores and fossil scores),
 * which is built from the global records that the fixture fills, and checks that SaveTextFile
 * replaces a file whole. Each text function takes a timestamp and, for the score files, the
 * pretreatment settings. It reads everything else from Ref, Pca, Eof, Fossil, View and Envelope.
 * Lines end in CRLF, text is quoted and numbers are bare. A fossil sample gets an In or Out mark
 * only when the stored envelope inputs match the EOFs and tightness the file states; otherwise it
 * gets "?".
 */
#include "data/core/text_writer.h"
#include "display/core/envelope.h"
#include "eof/core/result_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The column count comes from the first row, and filling starts at row 0, so callers spell out row
// 0 and column 0 themselves.
Table table(std::initializer_list<std::initializer_list<double>> rows) {
    Table t(rows.size(), rows.begin()->size());
    int r = 0;
    for (auto row : rows) {
        int c = 0;
        for (double v : row)
            t(r, c++) = v;
        ++r;
    }
    return t;
}

// Three taxa, two sites, two samples: small enough to write the whole file out by hand.
class ResultFiles : public ::testing::Test {
  protected:
    // Entry 0 of the name, depth and percent lists, and row 0 and column 0 of each table, are
    // slots that no file prints.
    void SetUp() override {
        ResetAllRecords();
        Ref.RefFileName = "/data/ref.csv";
        Ref.RefTaxonCount = 3;
        Ref.RefSiteCount = 2;
        Ref.RefTaxonNames = {"Site", "Pinus", "Betula", "Poaceae"};
        Ref.RefSiteNames = {"", "S1", "S2"};
        Pca.EOFTaxonCount = 3;
        Pca.EOFRowCount = 2;
        Eof.EOFPercent = {0.0f, 62.5f, 25.25f, 12.25f};
        // Row r is taxon r and column k is EOF k, so the Pinus line reads row 1, columns 1 to 3:
        // 1.5, -0.25, 0.
        Eof.EOFLoadings = table({{0, 0, 0, 0}, {0, 1.5, -0.25, 0}, {0, -1, 0.125, 2}, {0, -0.5, 1e-20, -2}});
        Eof.RefScores = table({{0, 0, 0, 0}, {0, 1, -1, 0.5}, {0, -1, 1, -0.5}});
        Fossil.FossilFileName = "/data/core.csv";
        Fossil.FossilTaxonCount = 3;
        Fossil.FossilSampleCount = 2;
        Fossil.FossilDepths = {"", "10", "20.5"};
        // Entry 0 holds the mismatch count; with "0", the inconsistency line has a label and no
        // names.
        Fossil.TaxonNameMismatches = {"0", "", "", ""};
        Eof.FossilScores = table({{0, 0, 0, 0}, {0, 0.25, 0, -3}, {0, 2, 1, 0}});
        View.AxisCount = 2;
        // With AxisCount 2, positions 1 and 2 pick EOFs 1 and 2, which gives the header
        // "Yes","Yes","No".
        View.SelectedAxes = {0, 1, 2, 3};
        Envelope.EnvelopeTolerance = 0.3f;
        // Indexed by sample from 1: sample 1 is outside, sample 2 inside.
        Envelope.FossilOutsideEnvelope = {false, true, false};
    }
    // From the cases below, the fields run convert, enhance, log, then the matrix choice, where
    // false means Variance/Covariance.
    PretreatmentSettings settings{true, true, true, false};
};

TEST_F(ResultFiles, LoadingFileHasItsHeadLinesAndOneRowPerTaxon) {
    // 1e-20 is printed as 1E-20 and zero as a bare 0.
    const QByteArray expected = "\"Strativ 1.0 output file (component loading)\"\r\n"
                                "\"Date/Time: \",\"2026-12-12 (13:09:05)\"\r\n"
                                "\"Reference data file: \",\"/data/ref.csv\"\r\n"
                                "\"No. of reference taxa: \",3\r\n"
                                "\"No. of reference sites: \",2\r\n"
                                "\"EOF No.:\",1,2,3\r\n"
                                "\"Contribution:\",62.5,25.25,12.25\r\n"
                                "\"Pinus\",1.5,-0.25,0\r\n"
                                "\"Betula\",-1,0.125,2\r\n"
                                "\"Poaceae\",-0.5,1E-20,-2\r\n";
    // The timestamp is passed in, so the text can be compared byte for byte.
    EXPECT_EQ(LoadingFileText("2026-12-12 (13:09:05)"), expected);
}

TEST_F(ResultFiles, ReferenceScoreFileRecordsThePretreatment) {
    const QByteArray expected = "\"Strativ 1.0 output file (component score for reference dataset)\"\r\n"
                                "\"Date/Time: \",\"stamp\"\r\n"
                                "\"Reference data file: \",\"/data/ref.csv\"\r\n"
                                "\"Data pre-treatment: \",\"Proportion\"\r\n"
                                "\"Enhancing minor taxa: \",\"Log\"\r\n"
                                "\"Type of matrix: \",\"Variance/Covariance\"\r\n"
                                "\"No. of reference taxa: \",3\r\n"
                                "\"No. of reference sites: \",2\r\n"
                                "\"EOF No.:\",1,2,3\r\n"
                                "\"Contribution:\",62.5,25.25,12.25\r\n"
                                "\"S1\",1,-1,0.5\r\n"
                                "\"S2\",-1,1,-0.5\r\n";
    EXPECT_EQ(ReferenceScoreFileText("stamp", settings), expected);
}

TEST_F(ResultFiles, PretreatmentLinesNameEveryChoice) {
    struct Case {
        PretreatmentSettings s;
        const char *data, *enhance, *matrix;
    };
    // When enhance is false, the enhance line reads "N/A" even with log set; the fourth field set
    // to true gives "Correlation".
    const Case cases[] = {
        {{true, false, false, true}, "Proportion", "N/A", "Correlation"},
        {{false, true, false, false}, "Raw data", "Square root", "Variance/Covariance"},
        {{false, false, true, true}, "Raw data", "N/A", "Correlation"},
    };
    for (const Case& c : cases) {
        // Splitting on '\n' leaves the '\r' on each piece, and index 3 is the fourth line.
        const QList<QByteArray> lines = ReferenceScoreFileText("x", c.s).split('\n');
        EXPECT_EQ(lines[3], QByteArray("\"Data pre-treatment: \",\"") + c.data + "\"\r");
        EXPECT_EQ(lines[4], QByteArray("\"Enhancing minor taxa: \",\"") + c.enhance + "\"\r");
        EXPECT_EQ(lines[5], QByteArray("\"Type of matrix: \",\"") + c.matrix + "\"\r");
    }
}

TEST_F(ResultFiles, FossilScoreFileBeforeAnyEnvelopeMarksEverySampleUnknown) {
    const QByteArray expected = "\"Strativ 1.0 output file (component score for fossil dataset)\"\r\n"
                                "\"Date/Time: \",\"stamp\"\r\n"
                                "\"Reference data file: \",\"/data/ref.csv\"\r\n"
                                "\"Fossil data file: \",\"/data/core.csv\"\r\n"
                                "\"Data pre-treatment: \",\"Proportion\"\r\n"
                                "\"Enhancing minor taxa: \",\"Log\"\r\n"
                                "\"Type of matrix: \",\"Variance/Covariance\"\r\n"
                                "\"No. of reference taxa: \",3\r\n"
                                "\"No. of reference sites: \",2\r\n"
                                "\"No. of fossil taxa: \",3\r\n"
                                "\"No. of fossil samples: \",2\r\n"
                                "\"Taxa name inconsistency: \"\r\n"
                                "\"Tightness of envelope: \",0.3\r\n"
                                ",\"EOF No.:\",1,2,3\r\n"
                                ",\"Contribution:\",62.5,25.25,12.25\r\n"
                                "\"Depth\",\"Envelope\",\"Yes\",\"Yes\",\"No\"\r\n"
                                "\"10\",\"?\",0.25,0,-3\r\n"
                                "\"20.5\",\"?\",2,1,0\r\n";
    // ResetAllRecords leaves no envelope inputs, so each sample reads "?" even though the marks
    // say out for sample 1; the tightness line still prints EnvelopeTolerance.
    EXPECT_EQ(FossilScoreFileText("stamp", settings), expected);
}

TEST_F(ResultFiles, FossilScoreFileAfterAnEnvelopeListsMismatchesAndInOut) {
    // A count of 1 lists the single name in entry 1 after the label.
    Fossil.TaxonNameMismatches = {"1", "[Pinus sp.]/[Pinus]", "", ""};
    View.AxisCount = 3;
    // Positions 1 to 3 now pick EOFs 3, 1 and 2, so all three columns read "Yes".
    View.SelectedAxes = {0, 3, 1, 2};
    Envelope.Inputs = EnvelopeInputsInUse(3, 0.3f); // on EOFs 3, 1, 2 at the tightness shown
    const QList<QByteArray> lines = FossilScoreFileText("stamp", settings).split('\n');
    EXPECT_EQ(lines[11], "\"Taxa name inconsistency: \",\"[Pinus sp.]/[Pinus]\"\r");
    EXPECT_EQ(lines[15], "\"Depth\",\"Envelope\",\"Yes\",\"Yes\",\"Yes\"\r");
    // With inputs that match, sample 1's outside mark shows as "Out" and sample 2 as "In".
    EXPECT_EQ(lines[16], "\"10\",\"Out\",0.25,0,-3\r");
    EXPECT_EQ(lines[17], "\"20.5\",\"In\",2,1,0\r");
}

// Marks tested on other EOFs than those the file lists or at another tightness than it states, or
// none in force (never computed, or reset), test no sample: every one reads "?", whatever the marks
// and the flag of a past run say.
TEST_F(ResultFiles, FossilScoreFileMarksNoSampleWithoutAnEnvelopeOnItsEOFs) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> axes; // the EOFs the marks were computed on
        float tolerance;                      // and the tolerance
    };
    const Case cases[] = {{"other EOFs", std::vector<int>{1, 3}, 0.3f},
                          {"the same EOFs in another order", std::vector<int>{2, 1}, 0.3f},
                          {"another tightness", std::vector<int>{1, 2}, 0.1f},
                          {"none", std::nullopt, 0.3f}};
    // The flag is set to show that it alone does not make the stored marks count.
    Flags.EnvelopeDone = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass so the inputs of the previous case do not carry over.
        Envelope.Inputs.reset();
        if (c.axes) {
            // Inputs are built from the current view and then given other axes, so only the axes,
            // or only the tolerance, differ from what the file states.
            EnvelopeInputs in = EnvelopeInputsInUse(View.AxisCount, c.tolerance);
            in.Axes = *c.axes;
            Envelope.Inputs = in;
        }
        const QList<QByteArray> lines = FossilScoreFileText("stamp", settings).split('\n');
        // The tightness line comes from EnvelopeTolerance, 0.3, even when the stored inputs hold
        // 0.1.
        EXPECT_EQ(lines[12], "\"Tightness of envelope: \",0.3\r") << "the tightness shown";
        EXPECT_EQ(lines[15], "\"Depth\",\"Envelope\",\"Yes\",\"Yes\",\"No\"\r");
        EXPECT_EQ(lines[16], "\"10\",\"?\",0.25,0,-3\r");
        EXPECT_EQ(lines[17], "\"20.5\",\"?\",2,1,0\r");
    }
}

TEST(TextFile, ReplacesTheFileWholeAndFailsWithoutLeavingAHalfFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(SaveTextFile(path, "first\r\n"));
    // The second save must replace the first content whole rather than append to it.
    ASSERT_TRUE(SaveTextFile(path, "second\r\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second\r\n");
    QString error;
    // A target in a directory that does not exist makes the save fail, fill in the error text and
    // leave no file behind.
    EXPECT_FALSE(SaveTextFile(dir.filePath("missing/dir/out.csv"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/dir/out.csv")));
}

} // namespace
