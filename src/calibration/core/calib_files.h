#pragma once
// The calibration result in the common output format, built in memory from the calibration
// matrix; the caller writes the bytes as a whole.

#include "data/core/records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// Number of grid steps of the calibration range in the common output file.
constexpr int CommonOutSteps = 200;

// What the head notes record, as the calibration window's controls hold it.
struct CommonOutputHead {
    QString file1, x1, y1;       // pair file 0: file name and axis captions
    QString file2, x2, y2;       // pair file 1
    bool generatedModel = false; // "Generate model" ticked: pair file 1 is the model
    int modelSpread = 0;         // spread of the generated model in % of the range
    float smoothing = 0;         // smoothing level in % of the range
    int verticalThreshold = 0;
    int horizontalThreshold = 0;
    float coefficient1 = 0; // the two confidence coefficients in %
    float coefficient2 = 0;
    double min = 0; // the calibration range
    double max = 0;
};

// (grid column i 0..200, grid row j 0..200) over the calibration range: the confidence class
// (layer 7) plus the probability (layer 6) of node (i + 25, j + 25). Nodes that the matrix does
// not hold count as 0.
TableF CommonOutMatrixFrom(const Table3F& calibMatrix);

// Told the grid row being written.
using CommonOutProgress = std::function<void(int row)>;

// The 218 lines of the file: 15 head notes, an empty line, the grid line and one line per grid
// row, each ended by CR LF. `matrix` is indexed (grid column, grid row); cells it lacks are 0.
QByteArray CommonOutputBytes(const CommonOutputHead& head, const TableF& matrix,
                             const CommonOutProgress& progress = {});

// --- the pair file ---------------------------------------------------------------------------

// Most pairs a pair file may hold.
constexpr int MaxValuePairs = CalibPairRows;

enum class PairReadError {
    None,
    NoAxisNames,  // the file does not begin with a line of two axis names
    EmptyItem,    // an empty X or Y item
    NotTwoItems,  // a line of pairs with other than two items
    TooManyPairs, // more than MaxValuePairs pairs
};

// The message the window shows for a failed import, naming the line where the read stopped
// (empty for None).
QString PairReadMessage(PairReadError error, int line);

// A pair file read in full, not yet in the records.
struct ValuePairs {
    QString xName, yName;
    std::vector<std::array<float, 2>> pairs; // X, Y; -9999 marks a missing value
    int validCount = 0;                      // pairs with neither value missing
};

// Reads the file's bytes as the program writes them: a line of two axis names, then one pair a
// line; blank lines are passed over. A value is the number its text begins with (0 when none).
// `out` is meaningful only on success; on failure `errorLine` (when given) receives the line
// number, counted from 1.
PairReadError ReadValuePairs(QByteArrayView content, ValuePairs& out, int* errorLine = nullptr);

// Rows 1..n of pair file 1 of CalibPairs := the pairs; later rows keep what they held.
void InstallValuePairs(const ValuePairs& in);
