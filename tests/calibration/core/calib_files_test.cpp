/*
 * Tests the byte layout of the common output file, the 201 by 201 matrix taken from the nine-layer
 * calibration matrix, and the reading and installing of value pair files. CommonOutputBytes
 * writes, in order, 15 head note lines, a blank line, a grid line from min to max, and one data
 * line per matrix column. CommonOutMatrixFrom supplies that matrix. ReadValuePairs fills a
 * ValuePairs only on success, and InstallValuePairs copies it into the shared Grid, which
 * ResetAllRecords clears first.
 */
#include "calibration/core/calib_files.h"

#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Every head field is set, and the range 0..20 over 200 steps gives grid labels 0, 0.1, …, 20.
CommonOutputHead sampleHead() {
    CommonOutputHead h;
    h.file1 = QStringLiteral("Transferred");
    h.x1 = QStringLiteral("Estimate");
    h.y1 = QStringLiteral("Observed");
    h.file2 = QStringLiteral("C:/data/pairs.csv");
    h.x2 = QStringLiteral("Vest");
    h.y2 = QStringLiteral("Vobs");
    h.smoothing = 10;
    h.verticalThreshold = 3;
    h.horizontalThreshold = 4;
    h.coefficient1 = 68.2f;
    h.coefficient2 = 95.4f;
    h.min = 0;
    h.max = 20;
    return h;
}

// Each line must end in CRLF. chopped(1) drops the final '\n' so that split leaves no empty
// trailing item, and each '\r' is then chopped: "a\r\nb\r\n" becomes "a\r\nb\r", then
// ["a\r","b\r"], then ["a","b"].
QList<QByteArray> linesOf(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r')) << l.constData();
        l.chop(1);
    }
    return lines;
}

TEST(CommonOutput, HeadNotesWordForWord) {
    const TableF m = TableF::Zero(201, 201);
    const QList<QByteArray> lines = linesOf(CommonOutputBytes(sampleHead(), m));
    // Float fields go through numtext::NumberText, so the expected text matches however that
    // function formats numbers; the 15 lines here are exactly the head note count the file
    // announces.
    const QByteArray expected = QByteArray("\"Quendrix common output format\"\n"
                                           "\"Head note length (lines): \",\"15\"\n"
                                           "\"Version: \",\"2.5.0\"\n"
                                           "\"Original file1: \",\"Transferred\"\n"
                                           "\"X: \",\"Estimate\"\n"
                                           "\"Y: \",\"Observed\"\n"
                                           "\"Original file2: \",\"C:/data/pairs.csv\"\n"
                                           "\"X: \",\"Vest\"\n"
                                           "\"Y: \",\"Vobs\"\n"
                                           "\"Resolution (steps): \",200\n"
                                           "\"Smoothing level (% of range): \",") +
                                numtext::NumberText(10.0f).toLatin1() +
                                "\n\"Vertical threshold (samples):\",3\n"
                                "\"Horizontal threshold (samples):\",4\n"
                                "\"Confidence coefficient1 (%):\"," +
                                numtext::NumberText(68.2f).toLatin1() +
                                "\n\"Confidence coefficient2 (%):\"," +
                                numtext::NumberText(95.4f).toLatin1() + "\n";
    // 218 lines = 15 head lines + 1 blank + 1 grid line + 201 data lines.
    ASSERT_EQ(lines.size(), 218);
    // Joining with '\n' and adding one more gives each line its own terminator, as in the expected
    // text.
    EXPECT_EQ(lines.mid(0, 15).join('\n') + '\n', expected);
    EXPECT_TRUE(lines[15].isEmpty());
    // The number texts as a reader sees them.
    EXPECT_EQ(lines[10], QByteArray("\"Smoothing level (% of range): \",10"));
    EXPECT_EQ(lines[13], QByteArray("\"Confidence coefficient1 (%):\",68.2"));
    // The grid line starts at min and ends at max, with no corner item before the first label.
    EXPECT_TRUE(lines[16].startsWith("0,0.1,0.2,0.3,")) << lines[16].left(40).constData();
    EXPECT_TRUE(lines[16].endsWith(",19.8,19.9,20")) << lines[16].right(40).constData();
}

// A generated model swaps the file2 name and axis lines for "N/A", "Model" and the spread, but
// keeps the line count.
TEST(CommonOutput, GeneratedModelReplacesPairFile2Lines) {
    CommonOutputHead h = sampleHead();
    h.generatedModel = true;
    h.modelSpread = 5;
    const QList<QByteArray> lines = linesOf(CommonOutputBytes(h, TableF::Zero(201, 201)));
    EXPECT_EQ(lines[6], QByteArray("\"Original file2: \",\"N/A\""));
    EXPECT_EQ(lines[7], QByteArray("\"Alternative: \",\"Model\""));
    EXPECT_EQ(lines[8], QByteArray("\"Std. Dev. (% of range): \",5"));
    EXPECT_EQ(lines.size(), 218);
}

// Range 0..20: the grid runs from 0 to 20 in steps of 0.1, labels the columns without a corner
// item and heads every data line; the matrix follows column by column.
TEST(CommonOutput, GridLineAndDataLines) {
    TableF m = TableF::Zero(201, 201);
    m(0, 0) = 0.25f;
    m(7, 3) = 3.5f;
    m(200, 200) = -1.75f;
    m(3, 7) = 9.0f; // transposed cell: must not land at (7, 3)
    const QList<QByteArray> lines = linesOf(CommonOutputBytes(sampleHead(), m));
    ASSERT_EQ(lines.size(), 218);
    const QList<QByteArray> grid = lines[16].split(',');
    ASSERT_EQ(grid.size(), 201);
    for (int k = 0; k <= 200; ++k)
        EXPECT_EQ(grid[k], numtext::NumberText(float(double(k) * 20.0 / 200)).toLatin1()) << k;
    EXPECT_EQ(grid[200], numtext::NumberText(20.0f).toLatin1());
    for (int j = 0; j <= 200; ++j) {
        const QList<QByteArray> items = lines[17 + j].split(',');
        // 202 items: the grid label of column j followed by 201 cells.
        ASSERT_EQ(items.size(), 202) << j;
        EXPECT_EQ(items[0], grid[j]) << j;
    }
    EXPECT_EQ(lines[17].split(',')[1], numtext::NumberText(0.25f).toLatin1());
    EXPECT_EQ(lines[17 + 3].split(',')[1 + 7], numtext::NumberText(3.5f).toLatin1());
    EXPECT_EQ(lines[17 + 7].split(',')[1 + 3], numtext::NumberText(9.0f).toLatin1());
    EXPECT_EQ(lines[217].split(',')[201], numtext::NumberText(-1.75f).toLatin1());
}

TEST(CommonOutput, LastGridValueIsTheRangeEnd) {
    CommonOutputHead h = sampleHead();
    h.min = -3.3;
    h.max = 17.7;
    const QList<QByteArray> lines = linesOf(CommonOutputBytes(h, TableF::Zero(201, 201)));
    const QList<QByteArray> grid = lines[16].split(',');
    EXPECT_EQ(grid[0], numtext::NumberText(-3.3f).toLatin1());
    EXPECT_EQ(grid[200], numtext::NumberText(17.7f).toLatin1());
    // The width 21 gives steps of 0.105, so grid[100] = -3.3 + 10.5 = 7.2, again summed in double.
    EXPECT_EQ(grid[100], numtext::NumberText(float(-3.3 + 100 * 21.0 / 200)).toLatin1());
}

TEST(CommonOutput, ProgressVisitsEveryRow) {
    int calls = 0, last = -1;
    // The callback must receive rows 0, 1, …, 200 in order, once each.
    CommonOutputBytes(sampleHead(), TableF::Zero(201, 201), [&](int row) {
        EXPECT_EQ(row, last + 1);
        last = row;
        ++calls;
    });
    EXPECT_EQ(calls, 201);
}

// A smaller matrix than the grid (nothing filled) writes zeros rather than reading outside it.
TEST(CommonOutput, MissingCellsAreZero) {
    // A default TableF has no cells, yet all 201 data lines are still written in full.
    const QList<QByteArray> lines = linesOf(CommonOutputBytes(sampleHead(), TableF()));
    ASSERT_EQ(lines.size(), 218);
    EXPECT_EQ(lines[100].split(',')[50], numtext::NumberText(0.0f).toLatin1());
}

// Class (layer 7) plus probability (layer 6), offset by the 25-node margin: a cell outside every
// region holds its probability alone, the mode cell 3 plus it, the average row is negative.
TEST(CommonOutMatrix, SumsClassAndProbabilityInsideTheMargins) {
    Table3F calib(9, 251, 251);
    calib(6, 25, 25) = 0.125f; // class 0
    calib(6, 40, 60) = 0.5f;   // mode
    calib(7, 40, 60) = 3;
    calib(6, 40, 61) = -0.25f; // average row, class 2, both negated
    calib(7, 40, 61) = -2;
    calib(6, 10, 10) = 7; // in the margin: not part of the matrix
    calib(7, 225, 225) = 1;
    // A matrix cell (i, j) adds layers 6 and 7 at (i + 25, j + 25): 0.5 + 3 gives m(15, 35) = 3.5,
    // and -0.25 + -2 gives m(15, 36) = -2.25.
    const TableF m = CommonOutMatrixFrom(calib);
    ASSERT_EQ(m.rows(), 201);
    ASSERT_EQ(m.cols(), 201);
    EXPECT_FLOAT_EQ(m(0, 0), 0.125f);
    EXPECT_FLOAT_EQ(m(15, 35), 3.5f);
    EXPECT_FLOAT_EQ(m(15, 36), -2.25f);
    EXPECT_FLOAT_EQ(m(200, 200), 1.0f);
    // The absolute sum shows that no other cell is nonzero, in particular that the 7 in the margin
    // is left out.
    EXPECT_EQ(m.cwiseAbs().sum(), 0.125f + 3.5f + 2.25f + 1.0f);
}

TEST(CommonOutMatrix, UnallocatedMatrixGivesZeros) {
    const TableF m = CommonOutMatrixFrom(Table3F());
    EXPECT_EQ(m.rows(), 201);
    EXPECT_EQ(m.cwiseAbs().sum(), 0.0f);
}

// --- pair file -----------------------------------------------------------------------------

TEST(ValuePairFile, NamesThenFortyPairsWithThreeMissing) {
    // Row 17 is missing in X as a bare -9999, and rows 5 and 40 are missing in Y as a quoted
    // "-9999". Y is r × 0.5.
    QByteArray file = "\"Vest\",\"Vobs\"\r\n";
    for (int r = 1; r <= 40; ++r) {
        const bool missing = r == 5 || r == 17 || r == 40;
        file += missing && r == 17 ? QByteArray("-9999") : QByteArray::number(r);
        file += ",";
        file += missing && r != 17 ? QByteArray("\"-9999\"") : QByteArray::number(r * 0.5);
        file += "\r\n";
    }
    ValuePairs p;
    ASSERT_EQ(ReadValuePairs(file, p), PairReadError::None);
    EXPECT_EQ(p.xName, QStringLiteral("Vest"));
    EXPECT_EQ(p.yName, QStringLiteral("Vobs"));
    ASSERT_EQ(p.pairs.size(), 40u);
    // 40 rows less the 3 missing ones; missing rows are still stored as pairs.
    EXPECT_EQ(p.validCount, 37);
    EXPECT_EQ(p.pairs[16][0], -9999.0f);
    EXPECT_EQ(p.pairs[4][1], -9999.0f);
    EXPECT_EQ(p.pairs[1][1], 1.0f);
}

TEST(ValuePairFile, OnePairALineWhateverTheLineEnds) {
    struct Case {
        const char* file;
        std::vector<std::array<float, 2>> pairs;
        int valid;
    };
    // A lone \r, \r\n and \n each end a line. A quoted -9999 counts as missing. "12abc" reads as
    // 12 and "abc" as 0. Blank and space-only lines are skipped, and spaces around items are
    // trimmed.
    const Case cases[] = {
        {"X,Y\n", {}, 0},
        {"X,Y", {}, 0},
        {"X,Y\r1,2\r\n3,4\n5,6", {{1, 2}, {3, 4}, {5, 6}}, 3},
        {"\"X axis\",Y\n\"-9999\",12.5\n", {{-9999, 12.5f}}, 0},
        {"X,Y\n12abc,abc\n\n  \n 7 , 8 \r\n", {{12, 0}, {7, 8}}, 2},
    };
    for (const Case& c : cases) {
        ValuePairs p;
        ASSERT_EQ(ReadValuePairs(QByteArrayView(c.file), p), PairReadError::None) << c.file;
        EXPECT_EQ(p.pairs, c.pairs) << c.file;
        EXPECT_EQ(p.validCount, c.valid) << c.file;
    }
}

// Each bad file fails on its line with a message naming it, and leaves what the caller holds
// untouched.
TEST(ValuePairFile, BadFilesFailOnTheirLineWithAMessage) {
    QByteArray tooMany = "X,Y\n";
    for (int r = 0; r <= MaxValuePairs; ++r)
        tooMany += "1,2\n";
    struct Case {
        QByteArray file;
        PairReadError error;
        int line;
    };
    const Case cases[] = {
        {"", PairReadError::NoAxisNames, 0},
        {"OnlyOne\n", PairReadError::NoAxisNames, 1},
        {"X,Y,Z\n1,2\n", PairReadError::NoAxisNames, 1},
        {"X,Y\n1,2\n3,\n", PairReadError::EmptyItem, 3},
        {"X,Y\n1,2\n,4\n", PairReadError::EmptyItem, 3},
        {"X,Y\n1,2\n\"\",4\n", PairReadError::EmptyItem, 3},
        {"X,Y\n1,2\n3\n", PairReadError::NotTwoItems, 3},
        {"X,Y\r\n-10,-11,5\r\n-8,-7\r\n", PairReadError::NotTwoItems, 2},
        {"X,Y\n\n1,2,\n", PairReadError::NotTwoItems, 3},
        {tooMany, PairReadError::TooManyPairs, MaxValuePairs + 2},
    };
    for (const Case& c : cases) {
        // Preloading p shows that a failed read writes neither names, pairs nor count.
        ValuePairs p;
        p.xName = QStringLiteral("before");
        p.pairs = {{1, 1}};
        p.validCount = 1;
        int line = -1;
        EXPECT_EQ(ReadValuePairs(c.file, p, &line), c.error) << c.file.left(30).constData();
        EXPECT_EQ(line, c.line) << c.file.left(30).constData();
        EXPECT_FALSE(PairReadMessage(c.error, line).isEmpty());
        EXPECT_EQ(p.xName, QStringLiteral("before"));
        EXPECT_EQ(p.pairs.size(), 1u);
        EXPECT_EQ(p.validCount, 1);
    }
    EXPECT_TRUE(PairReadMessage(PairReadError::NotTwoItems, 2).contains(QStringLiteral("Line 2")));
}

// MaxValuePairs pairs is the largest file accepted.
TEST(ValuePairFile, ExactlyTheLimitIsRead) {
    QByteArray file = "X,Y\n";
    for (int r = 0; r < MaxValuePairs; ++r)
        file += "1,2\n";
    ValuePairs p;
    ASSERT_EQ(ReadValuePairs(file, p), PairReadError::None);
    EXPECT_EQ(int(p.pairs.size()), MaxValuePairs);
}

// Only rows 1..n of pair file 1 are overwritten. Row 3 and pair file 0 keep their values, and the
// -9999 missing mark is copied as it is.
TEST(ValuePairFile, InstallWritesTheFirstRowsOfPairFile1Only) {
    ResetAllRecords();
    Grid.CalibPairs(0, 1, 1) = 42;
    Grid.CalibPairs(1, 3, 1) = 77;
    Grid.CalibPairs(1, 3, 2) = 78;
    ValuePairs p;
    p.pairs = {{1, 2}, {-9999, 4}};
    InstallValuePairs(p);
    EXPECT_EQ(Grid.CalibPairs(1, 1, 1), 1.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 1, 2), 2.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 2, 1), -9999.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 2, 2), 4.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 3, 1), 77.0f);
    EXPECT_EQ(Grid.CalibPairs(1, 3, 2), 78.0f);
    EXPECT_EQ(Grid.CalibPairs(0, 1, 1), 42.0f);
}

} // namespace
