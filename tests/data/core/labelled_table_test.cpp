/*
 * Tests ReadLabelledTable, which parses comma-separated bytes into a LabelledTable: column names,
 * row labels, whether labels are text, and a values matrix indexed from 1. On a blank or text cell
 * it also records that cell's position and item. The reader ends the header at the first canonical
 * number (IsCanonicalNumber) it finds, then reads row 1 strictly and later rows by their leading
 * number. A table of cases covers header detection, quoting, blank lines, line ends, the 499/500
 * column and 9999 row limits, and every refusal. Further tests compare values with
 * numtext::LeadingNumber, check TextCellMessage and StopCellMessage, the file wrapper and
 * IsCanonicalNumber itself.
 */
#include "data/core/labelled_table.h"

#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Failures by name in the test output.
void PrintTo(TableReadError error, std::ostream* os) {
    // Indexed by the enumerator's integer value, so the order of these names has to follow the
    // order of TableReadError's enumerators.
    static const char* const names[] = {"None",           "CannotOpen", "NoNumberInHeader", "HeaderNumber",
                                        "LookAheadRange", "NotATable",  "BadFirstRow",      "EndInsideRow",
                                        "TooManyRows",    "BlankCell",  "TextCell"};
    *os << names[static_cast<int>(error)];
}

namespace {

// A text-labelled table of `rows` rows and `columns` columns with distinct values.
std::string TextTable(int rows, int columns) {
    // TextTable(2, 2) gives "Site,T1,T2", then "S1,1001,1002" and "S2,2001,2002", each line ending
    // in CR LF. Every value is r * 1000 + j, so any cell can be told from its number.
    std::string text = "Site";
    for (int j = 1; j <= columns; ++j)
        text.append(",T").append(std::to_string(j));
    text.append("\r\n");
    for (int r = 1; r <= rows; ++r) {
        text.append("S").append(std::to_string(r));
        for (int j = 1; j <= columns; ++j)
            text.append(",").append(std::to_string(r * 1000 + j));
        text.append("\r\n");
    }
    return text;
}

// Joins the names from index `from` on with '|'. The tests pass 1 to leave out the corner cell of
// names and the empty label 0.
QString Joined(const Names& names, std::size_t from) {
    QStringList parts;
    for (std::size_t i = from; i < names.size(); ++i)
        parts << names[i];
    return parts.join(QLatin1Char('|'));
}

// An expected value at a 1-based row and column of out.values.
struct Cell {
    int row, column;
    double value;
};

// What a read gave, in one line: "n x R", the label kind and where a blank cell stands.
std::string Shape(const LabelledTable& t) {
    // Columns come before rows, so a table of 2 columns and 3 rows with a blank at row 3, column 2
    // gives "2x3 text blank 3,2".
    std::string shape =
        std::to_string(t.columns) + "x" + std::to_string(t.rows) + (t.textLabels ? " text" : " numbers");
    // Rows and columns count from 1, so 0 here means no blank cell was recorded; textRow works the
    // same way.
    if (t.blankRow != 0)
        shape += " blank " + std::to_string(t.blankRow) + "," + std::to_string(t.blankColumn);
    if (t.textRow != 0)
        shape += " text " + std::to_string(t.textRow) + "," + std::to_string(t.textColumn) + " [" +
                 t.textItem.toStdString() + "]";
    return shape;
}

// One input with its expected result. rowLimit is the row cap passed to the reader and defaults to
// the 9999 used elsewhere.
struct Case {
    const char* name;
    std::string content;
    TableReadError error;
    const char* shape = "";       // checked on success and on a blank or text cell
    const char* names = nullptr;  // columns 1..n joined by '|', checked when given
    const char* labels = nullptr; // rows 1..R joined by '|', checked when given
    std::vector<Cell> cells = {};
    int rowLimit = 9999;
};

// The values 10, 20 / 30, 40 that most well-formed 2x2 cases hold.
const std::vector<Cell> TwoByTwo = {{1, 1, 10}, {1, 2, 20}, {2, 1, 30}, {2, 2, 40}};

// A single text-labelled row ends inside a row, while a single numeric-labelled row reads. 499
// columns read, while 500 exceed the look-ahead range. 9999 rows read, while 10000 give
// TooManyRows, and so do 4 rows against a limit of 3. Blank cells and the value -9999 are stored
// as Missing.
TEST(ReadLabelledTable, ReadsTheCases) {
    using E = TableReadError;
    // clang-format off
    const Case cases[] = {
        {"text labels", "Site,TaxonA,TaxonB\r\nA,10,20\r\nB,30,40\r\n",
         E::None, "2x2 text", "TaxonA|TaxonB", "A|B", TwoByTwo},
        {"numeric labels", "Site,TaxonA,TaxonB\r\n1,10,20\r\n2,30,40\r\n",
         E::None, "2x2 numbers", "TaxonA|TaxonB", "1|2", TwoByTwo},
        {"first cell a number", "0,TaxonA\r\n1,2\r\n3,4\r\n", E::LookAheadRange},
        {"first name a number", "Site,1,2\r\nA,3,4\r\nB,5,6\r\n", E::NotATable},
        {"values all with a trailing zero", "Site,A,B\r\nS1,10.0,20.0\r\nS2,30.0,40.0\r\n", E::HeaderNumber},
        // Without the check the header would end at the 3 of row 2 and every column would shift.
        {"trailing zeros shift the header", "Site,A,B\r\nS1,0.00,12.50\r\nS2,3,4\r\n", E::HeaderNumber},
        {"one canonical value ends the header", "Site,A,B\r\nS1,10,20.0\r\nS2,30.0,40.5\r\n",
         E::None, "2x2 text", "A|B", "S1|S2", {{1, 2, 20}, {2, 1, 30}, {2, 2, 40.5}}},
        {"one row, text labels", "Site,A,B\r\nS1,10,20\r\n", E::EndInsideRow},
        {"one row, numeric labels", "Site,A,B\r\n1,10,20\r\n",
         E::None, "2x1 numbers", "A|B", "1", {{1, 1, 10}, {1, 2, 20}}},
        {"one column, numeric labels", "Site,A\r\n1,5\r\n2,6\r\n",
         E::None, "1x2 numbers", "A", "1|2", {{1, 1, 5}, {2, 1, 6}}},
        {"blank value in row 3", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,5,\r\nS4,7,8\r\n",
         E::BlankCell, "2x3 text blank 3,2", nullptr, "S1|S2|S3", {{3, 1, 5}, {3, 2, Missing}}},
        {"blank value inside a row", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3, ,6\r\n",
         E::BlankCell, "2x3 text blank 3,1", nullptr, nullptr, {{3, 1, Missing}}},
        {"blank quoted value", "Site,A,B\r\nS1,1,2\r\nS2,\"\",4\r\n",
         E::BlankCell, "2x2 text blank 2,1", nullptr, nullptr, {{2, 1, Missing}}},
        {"blank in the look-ahead of row 1", "Site,A,B,C\r\nS1,1,,3\r\nS2,4,5,6\r\n", E::BadFirstRow},
        {"blank last value of row 1, numeric labels", "Site,A,B\r\n1,10,\r\n2,30,40\r\n",
         E::BlankCell, "2x1 numbers blank 1,2", nullptr, nullptr, {{1, 1, 10}, {1, 2, Missing}}},
        {"rows spread over lines", "Site,A\r\nB\r\nS1\r\n10\r\n20,S2\r\n30\r\n40",
         E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"rows sharing a line", "Site,A,B,S1,10,20,S2,30,40\r\n",
         E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"quoted items",
         "\"Site, 2024\",\"Pinus, total\",\"Abies\r\nalba\"\r\n\"S, 1\",10,\"20\"x y\r\n  \"S2\"  ,30,40\r\n",
         E::None, "2x2 text", "Pinus, total|Abies\r\nalba", "S, 1|S2", TwoByTwo},
        {"blanks around items", "Site , A\t,B \r\n S1 , 10 ,\t20\r\nS2,30,40 \r\n",
         E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"499 columns with text labels", TextTable(2, 499),
         E::None, "499x2 text", nullptr, nullptr, {{1, 1, 1001}, {2, 499, 2499}}},
        {"500 columns with text labels", TextTable(2, 500), E::LookAheadRange},
        {"numeric labels stored as numbers", "Site,A\r\n1,5\r\n010,6\r\n5.0,7\r\n",
         E::None, "1x3 numbers", "A", "1|10|5"},
        // 010 is not canonical, so the header runs on to the first value and 020 makes the labels text.
        {"labels 010 are text", "Site,A,B\r\n010,10,20\r\n020,30,40\r\n",
         E::None, "2x2 text", "A|B", "010|020", TwoByTwo},
        // Here row 2's label 2 is canonical: read as numeric labels, 010 would be a column name.
        {"label 010 before numeric labels", "Site,A,B\r\n010,10,20\r\n2,30,40\r\n", E::HeaderNumber},
        {"9999 rows", TextTable(9999, 1), E::None, "1x9999 text", nullptr, nullptr, {{9999, 1, 9999001}}},
        {"10000 rows", TextTable(10000, 1), E::TooManyRows},
        {"rows beyond a small limit", TextTable(4, 2), E::TooManyRows, "", nullptr, nullptr, {}, 3},
        {"file ends inside a row", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,5\r\n", E::EndInsideRow},
        {"file ends after the look-ahead", "Site,A,B\r\n1,10", E::EndInsideRow},
        {"empty file", "", E::EndInsideRow},
        {"blank lines only", "\r\n  \r\n", E::EndInsideRow},
        {"header only", "Site,A,B\r\n", E::EndInsideRow},
        {"non-numeric value in row 1", "Site,A,B\r\nS1,10,x\r\nS2,30,40\r\n", E::BadFirstRow},
        // A cell that begins with a number keeps that number; one without any is refused where it
        // stands instead of being taken as 0.
        {"values that begin with a number", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,12abc,-.5 m\r\n",
         E::None, "2x3 text", nullptr, nullptr, {{3, 1, 12}, {3, 2, -0.5}}},
        {"missing value -9999 is a number", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,-9999,6\r\n",
         E::None, "2x3 text", nullptr, nullptr, {{3, 1, Missing}, {3, 2, 6}}},
        {"word in row 3", "Site,A,B\r\nS1,1,2\r\nS2,3,4\r\nS3,abc,12abc\r\nS4,5,6\r\n",
         E::TextCell, "2x3 text text 3,1 [abc]", nullptr, "S1|S2|S3", {{3, 1, Missing}}},
        {"word in row 2 of a text-labelled file", "Site,A,B\r\nS1,1,2\r\nS2,3,n/a\r\nS3,5,6\r\n",
         E::TextCell, "2x2 text text 2,2 [n/a]", nullptr, nullptr, {{2, 1, 3}, {2, 2, Missing}}},
        {"word as the last value of row 1, numeric labels", "Site,Tjan,Tjul\r\n1,-5,warm\r\n2,3,4\r\n",
         E::TextCell, "2x1 numbers text 1,2 [warm]", nullptr, nullptr, {{1, 1, -5}, {1, 2, Missing}}},
        {"lone sign", "Site,A\r\nS1,1\r\nS2,-\r\n", E::TextCell, "1x2 text text 2,1 [-]"},
        {"quoted word", "Site,A\r\nS1,1\r\nS2,\"n, a\"\r\n", E::TextCell, "1x2 text text 2,1 [n, a]"},
        {"quoted blanks are a blank cell", "Site,A\r\nS1,1\r\nS2,\"  \"\r\n", E::BlankCell,
         "1x2 text blank 2,1"},
        {"blank lines between and after rows",
         "\r\nSite,A,B\r\n\r\nS1,10,20\r\n\r\n\r\nS2,30,40\r\n\r\n \r\n\r\n",
         E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"trailing comma at the end", "Site,A,B\r\nS1,10,20\r\nS2,30,40,\r\n",
         E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"CR line ends", "Site,A,B\rS1,10,20\rS2,30,40\r", E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"LF line ends", "Site,A,B\nS1,10,20\nS2,30,40\n", E::None, "2x2 text", "A|B", "S1|S2", TwoByTwo},
        {"UTF-8 and Latin-1 names", "Site,Pinus \xC3\xA9,Abies \xE9\r\nS1,1,2\r\nS2,3,4\r\n",
         E::None, "2x2 text", "Pinus \u00e9|Abies \u00e9", "S1|S2"},
    };
    // clang-format on

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelledTable out;
        // The content is passed as raw bytes: the Latin-1 and UTF-8 case depends on the reader
        // decoding names itself.
        const TableReadError error = ReadLabelledTable(QByteArrayView(c.content), c.rowLimit, out);
        EXPECT_EQ(error, c.error);
        // Only None, BlankCell and TextCell leave a table whose shape is filled in. A mismatched
        // error or any other refusal skips the layout checks.
        if (error != c.error || (error != E::None && error != E::BlankCell && error != E::TextCell)) continue;

        EXPECT_EQ(Shape(out), c.shape);
        // Names and labels hold one more entry than columns and rows, because index 0 keeps the
        // corner cell and an empty label. Values likewise carry a zero row 0 and column 0, so
        // every index is 1-based.
        ASSERT_EQ(out.names.size(), static_cast<std::size_t>(out.columns) + 1);
        ASSERT_EQ(out.labels.size(), static_cast<std::size_t>(out.rows) + 1);
        ASSERT_EQ(out.values.rows(), out.rows + 1);
        ASSERT_EQ(out.values.cols(), out.columns + 1);
        EXPECT_TRUE(out.labels[0].isEmpty());
        EXPECT_TRUE(out.values.row(0).isZero());
        EXPECT_TRUE(out.values.col(0).isZero());
        if (c.names) {
            EXPECT_EQ(Joined(out.names, 1), QString::fromUtf8(c.names));
        }
        if (c.labels) {
            EXPECT_EQ(Joined(out.labels, 1), QString::fromUtf8(c.labels));
        }
        for (const Cell& cell : c.cells)
            EXPECT_EQ(out.values(cell.row, cell.column), cell.value) << cell.row << "," << cell.column;
    }
}

// The corner cell "Depth (cm)" is kept in names[0]; the row labels stay out of names, which hold 2
// columns + 1 entries.
TEST(ReadLabelledTable, KeepsTheCornerCellAndOnlyTheColumnNames) {
    LabelledTable out;
    ASSERT_EQ(ReadLabelledTable("Depth (cm),A,B\r\n1,10,20\r\n2,30,40\r\n", 9999, out), TableReadError::None);
    ASSERT_EQ(out.names.size(), 3u);
    EXPECT_EQ(out.names[0], QStringLiteral("Depth (cm)"));
}

// Values of row 2 on are read as their leading number; the quick path for plain decimals must
// give exactly the value, sign of zero included, that the general conversion gives.
TEST(ReadLabelledTable, ValuesAreTheirLeadingNumber) {
    // clang-format off
    const char* const texts[] = {
        "12.5", "-3", "0", "-0", ".5", "-.5", "5.", "+7", "1e3", "1.5D2", "&H1F", "1 2", "12abc", "-1x",
        "0.1", "0.3", "2.675", "007.50", "\"1\r\n2\"", "1e400", "1e-400", "1.7976931348623157e308",
        "123456789012345", "99999999999999.9", "0.123456789012345", "0.000000000000001",
        "1234567890123456", "9007199254740993", "12345678901234567890", "3.14159265358979323846",
        // 16 digits no longer form an exact double: one division would round twice.
        "922332769589.9131", "93146.09861406317"};
    // clang-format on
    std::string content = "Site,A\r\nS1,1\r\nS2,2\r\n";
    // Each text becomes a row "R,text" after two plain rows. Row 1 is the strict look-ahead row,
    // so every text here is read by the general leading-number path.
    for (const char* text : texts)
        content += std::string("R,") + text + "\r\n";

    LabelledTable out;
    ASSERT_EQ(ReadLabelledTable(QByteArrayView(content), 9999, out), TableReadError::None);
    ASSERT_EQ(out.rows, 2 + static_cast<int>(std::size(texts)));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        QString text = QString::fromLatin1(texts[i]);
        // The reader drops the outer quotes before converting, so the expected value is taken from
        // the inner text, line break included.
        if (text.startsWith(QLatin1Char('"'))) text = text.mid(1, text.size() - 2);
        const double expected = numtext::LeadingNumber(text);
        // The first text is in row 3, because rows 1 and 2 are S1 and S2.
        const double read = out.values(3 + static_cast<int>(i), 1);
        EXPECT_EQ(read, expected) << texts[i];
        // EXPECT_EQ treats -0 and 0 as equal, so the sign of zero needs its own check for "-0".
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << texts[i];
    }
}

TEST(ReadLabelledTable, RowOneValuesMustBeStrictNumbers) {
    // The look-ahead values of row 1 take no leading number: "10x" is refused there, read as 10 later.
    LabelledTable out;
    EXPECT_EQ(ReadLabelledTable("Site,A,B\r\nS1,10,10x\r\nS2,30,40\r\n", 9999, out),
              TableReadError::BadFirstRow);
    // The header already ended at the canonical 10, so 1.5e1 in row 1 only has to be a strict
    // number and reads as 15. In row 2, "10x" reads as 10.
    ASSERT_EQ(ReadLabelledTable("Site,A,B\r\nS1,10,1.5e1\r\nS2,30,10x\r\n", 9999, out), TableReadError::None);
    EXPECT_EQ(out.values(1, 2), 15);
    EXPECT_EQ(out.values(2, 2), 10);
}

// 1000 names plus the corner cell make 1001 items without a number, which gives NoNumberInHeader.
TEST(ReadLabelledTable, NoNumberAmongTheFirst1001Items) {
    std::string header = "Site";
    for (int j = 1; j <= 1000; ++j)
        header += ",T" + std::to_string(j);
    LabelledTable out;
    EXPECT_EQ(ReadLabelledTable(QByteArrayView(header + "\r\nS1,1\r\n"), 9999, out),
              TableReadError::NoNumberInHeader);
    // 500 columns and numeric labels put the look-ahead at the last buffer position.
    std::string numeric = "Site";
    for (int j = 1; j <= 500; ++j)
        numeric += ",T" + std::to_string(j);
    for (int r = 1; r <= 2; ++r) {
        numeric += "\r\n" + std::to_string(r);
        for (int j = 1; j <= 500; ++j)
            numeric += ",5";
    }
    ASSERT_EQ(ReadLabelledTable(QByteArrayView(numeric), 9999, out), TableReadError::None);
    EXPECT_EQ(out.columns, 500);
    EXPECT_FALSE(out.textLabels);
    // One more ",5" starts a third row whose label is 5 but which has no values, so the input ends
    // inside a row.
    EXPECT_EQ(ReadLabelledTable(QByteArrayView(numeric + ",5"), 9999, out), TableReadError::EndInsideRow);
}

// The item is shown trimmed, " n/a " as [n/a], followed by the row number with its label (3, 30)
// and the column number with its name (1, Pinus).
TEST(ReadLabelledTable, TextCellMessageNamesTheCell) {
    LabelledTable out;
    ASSERT_EQ(ReadLabelledTable("Depth,Pinus,Quercus\r\n10,1,2\r\n20,3,4\r\n30, n/a ,6\r\n", 9999, out),
              TableReadError::TextCell);
    EXPECT_EQ(TextCellMessage(out),
              QStringLiteral("Text cell detected.  [n/a] in row 3 (30), column 1 (Pinus)."));
}

// A number the header rule needs written as its own default text stops the reading when it is
// written otherwise; the refusal names the first such cell and why. Nothing else is blamed on it.
TEST(ReadLabelledTable, NamesTheCellThatStoppedTheHeaderRule) {
    // A file the header rule stops on, and the text expected after "The reading stopped at ". An
    // empty message means StopCellMessage must return an empty string.
    struct StopCase {
        const char* name;
        const char* content;
        const char* message; // "" = no cell named
    };
    // Replaces %1 in the messages below. The exponent case names the written form it expected
    // instead.
    const char* const trailing = "written with trailing zeros or a leading point";
    const StopCase cases[] = {
        {"trailing zeros in the first row", "Site,A,B\r\nS1,12.500,0.0\r\nS2,3,4\r\n",
         "[12.500] in row 1 (S1), column 1 (A): %1."},
        {"every value with a trailing zero", "Site,A,B\r\nS1,10.0,20.0\r\nS2,30.0,40.0\r\n",
         "[10.0] in row 1 (S1), column 1 (A): %1."},
        {"a point without a digit after it", "Site,A,B\r\nS1,10.,2.5\r\nS2,3,4\r\n",
         "[10.] in row 1 (S1), column 1 (A): %1."},
        {"a leading point", "Site,A,B\r\nS1,.5,2\r\nS2,3,4\r\n", "[.5] in row 1 (S1), column 1 (A): %1."},
        {"a negative leading point", "Site,A,B\r\nS1,-.5,2\r\nS2,3,4\r\n",
         "[-.5] in row 1 (S1), column 1 (A): %1."},
        {"an exponent", "Site,A,B\r\nS1,1e3,2\r\nS2,3,4\r\n",
         "[1e3] in row 1 (S1), column 1 (A): not written as 1000."},
        {"a numeric label with a trailing zero", "Depth,A,B\r\n10.0,1,2\r\n20,3,4\r\n",
         "[10.0] in row 1 (10.0), column 0 (Depth): %1."},
        // One row: with the look-ahead value taken as text the file would end inside a row.
        {"numeric labels, the look-ahead value", "Depth,A,B,C\r\n10,1,2.50,3\r\n",
         "[2.50] in row 1 (10), column 2 (B): %1."},
        {"a word in the first row", "Site,A,B\r\nS1,x,2\r\nS2,3,4\r\n",
         "[x] in row 1 (S1), column 1 (A): not a number."},
        {"a word after a value in the first row", "Site,A,B,C\r\nS1,1,abc,2\r\nS2,3,4,5\r\n",
         "[abc] in row 1 (S1), column 2 (B): not a number."},
        {"a number with text after it", "Site,A,B\r\nS1,12.5x,2\r\nS2,3,4\r\n",
         "[12.5x] in row 1 (S1), column 1 (A): not a number."},
        {"a blank cell in the first row", "Site,A,B\r\nS1,,2\r\nS2,3,4\r\n",
         "[] in row 1 (S1), column 1 (A): a blank cell."},
        {"numeric labels, a word", "Depth,A,B\r\n10,x,2\r\n20,3,4\r\n",
         "[x] in row 1 (10), column 1 (A): not a number."},
        {"a first row shorter than the header", "Site,A,B\r\nS1,x\r\nS2,3,4\r\n", ""},
        {"a column name that reads as a number", "Site,1,2\r\nA,10,20\r\nB,30,40\r\n", ""},
        {"no number at all", "Site,A,B\r\nS1,x,y\r\n", "[x] in row 1 (S1), column 1 (A): not a number."},
        {"a header without names", "Site\r\nS1\r\n", ""},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        LabelledTable out;
        EXPECT_NE(ReadLabelledTable(c.content, 9999, out), TableReadError::None);
        // Builds the full expected text by prefixing the case's message and putting the
        // trailing-zero phrase in place of %1.
        const QString expected =
            *c.message
                ? QStringLiteral("The reading stopped at ") +
                      QString::fromLatin1(c.message).replace(QStringLiteral("%1"), QLatin1String(trailing))
                : QString();
        EXPECT_EQ(StopCellMessage(out), expected);
    }
    // The rule reads later rows by their leading number: a file whose first values are written as
    // the rule needs reads, and names nothing.
    LabelledTable out;
    // Row 1 holds the canonical 12.5 and 0, so the header ends there. Row 2's "3.50" and "4.0" are
    // then read by their leading number (3.5 and 4), and no stop cell is kept.
    ASSERT_EQ(ReadLabelledTable("Site,A,B\r\nS1,12.5,0\r\nS2,3.50,4.0\r\n", 9999, out), TableReadError::None);
    EXPECT_FALSE(out.stopCell.has_value());
    EXPECT_EQ(out.values(2, 1), 3.5);
}

TEST(ReadLabelledTableFile, ReadsAFileAndReportsAMissingOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ref.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Site,A,B\r\nS1,10,20\r\nS2,30,40\r\n");
    file.close();

    LabelledTable out;
    // The file wrapper gives the same result as the byte reader, and CannotOpen for a path that
    // does not exist.
    ASSERT_EQ(ReadLabelledTableFile(path, 9999, out), TableReadError::None);
    EXPECT_EQ(out.rows, 2);
    EXPECT_EQ(out.values(2, 2), 40);
    EXPECT_EQ(ReadLabelledTableFile(dir.filePath(QStringLiteral("none.csv")), 9999, out),
              TableReadError::CannotOpen);
}

// A text is canonical only when it equals the default text of its own value. "1E+15" and "1E-05"
// pass, while "1e3", "12.0", ".5", "-0", "010", "+1" and surrounding blanks do not.
TEST(IsCanonicalNumber, IsTheDefaultTextOfItsValue) {
    struct Case {
        const char* item;
        bool canonical;
    };
    const Case cases[] = {{"12", true},    {"-3", true},  {"0.5", true},   {"0", true},    {"1E+15", true},
                          {"12.0", false}, {".5", false}, {"5.00", false}, {"1e3", false}, {" 12", false},
                          {"12 ", false},  {"", false},   {"-0", false},   {"010", false}, {"+1", false},
                          {"abc", false},  {"0.1", true}, {"1E-05", true}, {"&H10", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsCanonicalNumber(QString::fromLatin1(c.item)), c.canonical) << c.item;
}

} // namespace
