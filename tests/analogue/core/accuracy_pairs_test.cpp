/*
 * Checks TakeAccuracyPairs, which copies one column of an AccuracyScatter's point tables into pair
 * file 1 of a CalibrationGrid, X into slot 1 and Y into slot 2, for rows 1 up to the pair count.
 * The copy also stops at the last table row and skips a column outside the table, while pair file
 * 0 and rows beyond the count keep what they held.
 */
#include "analogue/core/accuracy_pairs.h"

#include <gtest/gtest.h>

namespace {

// Each point codes its row and column, X as 100·row+column and Y as its negative, so row 3 of
// column 7 reads 307 and -307; the pair count is set apart from the table size so that it can
// exceed it.
AccuracyScatter scatter(int pairs, int rows, int columns) {
    AccuracyScatter a;
    a.ScatterPairCount = static_cast<i16>(pairs);
    a.ScatterPointX = TableF::Zero(rows, columns);
    a.ScatterPointY = TableF::Zero(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < columns; ++c) {
            a.ScatterPointX(i, c) = float(100 * i + c);
            a.ScatterPointY(i, c) = float(-100 * i - c);
        }
    return a;
}

TEST(AccuracyPairs, TheChosenColumnFillsPairFileOneAndLeavesTheRest) {
    CalibrationGrid grid;
    grid.CalibPairs(1, 4, 1) = 7;
    grid.CalibPairs(0, 1, 1) = 3;
    AccuracyScatter a = scatter(3, 5, 8);
    // The expected 107 and 307 place this parameter's column at 7.
    a.ScatterColumn = static_cast<i16>(AccuracyColumnOfParameter(2));
    TakeAccuracyPairs(a, grid);
    EXPECT_EQ(grid.CalibPairs(1, 1, 1), 107);
    EXPECT_EQ(grid.CalibPairs(1, 3, 1), 307);
    EXPECT_EQ(grid.CalibPairs(1, 3, 2), -307);
    EXPECT_EQ(grid.CalibPairs(1, 4, 1), 7); // beyond the pair count
    EXPECT_EQ(grid.CalibPairs(0, 1, 1), 3); // pair file 0 is the reconstruction's
}

TEST(AccuracyPairs, CountsAndColumnsBeyondTheTablesAreNotRead) {
    struct Case {
        int pairs, rows, columns, column;
        float lastCopied; // X of the last row copied, 0 when none
    };
    for (const Case& k :
         {Case{9, 4, 6, 5, 305}, Case{2, 4, 6, 6, 0}, Case{2, 4, 6, -1, 0}, Case{0, 4, 6, 5, 0}}) {
        CalibrationGrid grid;
        AccuracyScatter a = scatter(k.pairs, k.rows, k.columns);
        a.ScatterColumn = static_cast<i16>(k.column);
        TakeAccuracyPairs(a, grid);
        EXPECT_EQ(grid.CalibPairs(1, 3, 1), k.lastCopied) << k.pairs << " pairs, column " << k.column;
        EXPECT_EQ(grid.CalibPairs(1, 4, 1), 0);
    }
}

} // namespace
