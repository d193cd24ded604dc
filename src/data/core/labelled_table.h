#pragma once
// The one reader of the labelled-table layout every import uses: a header of a corner cell and
// n column names, then rows of a label and n values. There is no line, column or row count to
// go by: the reader finds the end of the header at the first canonical number and the kind of
// row labels from where the next numbers stand.

#include "data/core/records.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// A data set holds at most this many rows: every import reads no further.
constexpr int DataRowLimit = 9999;

enum class TableReadError {
    None,
    CannotOpen,       // the file could not be opened or read
    NoNumberInHeader, // no canonical number among the first 1001 items
    HeaderNumber,     // a column name reads as a number: the header would end early
    LookAheadRange,   // the look-ahead position falls outside the 1001-item name buffer
    NotATable,        // fewer than one column
    BadFirstRow,      // a value of row 1 taken from the look-ahead is not a number
    EndInsideRow,     // the file ends inside a row or before the header rule is settled
    TooManyRows,      // a row beyond the caller's row limit
    BlankCell,        // an empty value cell (the cell is set to Missing)
    TextCell,         // a value cell that does not begin with a number (set to Missing)
};

// A cell that stopped the reading by misleading the header rule: a number that the rule
// needs written as the default text of its value (the first value of row 1; with numeric labels
// the label and the last but one value of row 1) but that is written otherwise, so that the header
// cannot end where it should.
struct StopCell {
    int row = 0, column = 0; // column 0 is the row label
    QString text;            // the cell as written
    QString label, name;     // the row's label and the column's name (the corner cell for 0)
    QString reason;          // "written with trailing zeros or a leading point", what it should read,
                             // "not a number" or "a blank cell"
};

struct LabelledTable {
    Names names;     // 0 the corner cell, 1..columns the column names
    Names labels;    // 0 empty, 1..rows the row labels
    Table values;    // (rows + 1) x (columns + 1); row 0 and column 0 are 0
    int columns = 0; // n
    int rows = 0;    // R
    bool textLabels = false;
    // Where a blank cell was met (row, column), for the caller's messages.
    int blankRow = 0, blankColumn = 0;
    // Where a value cell without a number was met, and its text.
    int textRow = 0, textColumn = 0;
    QString textItem;
    // When that cell heads a line but was read into the row whose label ended the line before:
    // the row whose line holds values beyond the header's columns, and how many values it holds.
    int longRow = 0, longRowValues = 0;
    // After a failure: the cell that misled the header rule, when there is one.
    std::optional<StopCell> stopCell;
};

// "Text cell detected." naming the cell's text, its row (number and label) and its column
// (number and name), for the message of a read that ended in TextCell; or, when the text is the
// label of a row that a surplus value on the line before pushed into the values, "Row r (label)
// holds v values; the header names n columns." naming the row with the surplus.
QString TextCellMessage(const LabelledTable& t);

// "Row r (label) holds v values; the header names n columns.": a row whose values do not match
// the header's column names in number.
QString RowLengthMessage(int row, const QString& label, int values, int columns);

// "The reading stopped at [text] in row r (label), column c (name): reason." for a read that
// ended with a stop cell; empty without one.
QString StopCellMessage(const LabelledTable& t);

// "61 rows", "1 row": a count with its noun.
QString CountOf(int n, const QString& one, const QString& many);

// The message of a refusal whose cause is a count: its sentence as it stands, then the file and
// the two counts, what the file holds and what it has to match or stay within, e.g.
// "Site number inconsistent.\n\nThe file a.csv holds 61 rows; 60 reference sites are loaded."
QString CountRefusalMessage(const QString& sentence, const QString& path, const QString& held,
                            const QString& against);

// CountRefusalMessage for a file with more data rows than the reader takes (`limit`).
QString RowLimitMessage(const QString& sentence, const QString& path, int limit);

// True when the item is exactly the default text of its own leading number.
bool IsCanonicalNumber(const QString& item);

// Reads a whole labelled table from the file's bytes. `out` is written in full only when the
// read succeeds; on failure it may hold what was read so far. After a failure inside the rows
// it holds the rows read, the row being read included (a blank cell holds Missing at blankRow,
// blankColumn, a cell without a number Missing at textRow, textColumn), sized as on success.
TableReadError ReadLabelledTable(QByteArrayView content, int rowLimit, LabelledTable& out);
TableReadError ReadLabelledTableFile(const QString& path, int rowLimit, LabelledTable& out);

// The items of a labelled-table file line by line, split as the reader splits them (a quoted item
// may hold line ends); blank lines hold no items and are left out. The reader goes by items, not
// lines: this is for a message that names the line a fault stands on.
std::vector<Names> LabelledTableLines(QByteArrayView content);
