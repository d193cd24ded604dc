// The EOF curve files: header, one line per sample, empty samples with their label alone.
#include "diagram/core/eof_curve_file.h"

#include "data/core/records.h"

#include <gtest/gtest.h>

namespace {

class EofCurveFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Fossil.FossilTaxonCount = 3;
        Fossil.FossilSampleCount = 3;
        // Labels are written as given, numeric or not; slot 0 is unused.
        Fossil.FossilDepths = {"", "10", "20.5", "Top"};
        // Sample 2 is empty, and its scores of 9 must never appear in a file.
        Fossil.FossilSampleEmpty = {false, false, true, false};
        Eof.FossilScores = Table::Zero(4, 4);
        Eof.FossilScores.row(1) << 0, 1.5, -0.25, 3;
        Eof.FossilScores.row(2) << 0, 9, 9, 9;
        Eof.FossilScores.row(3) << 0, -2, 0.125, 1e-6;
    }
};

TEST_F(EofCurveFileTest, OneEofNamesItAndSkipsTheScoreOfAnEmptySample) {
    // Strings are quoted and numbers are not, and lines end in CR LF. 1e-6 is written as "1E-06".
    // The empty sample's line holds its label alone.
    EXPECT_EQ(EofCurveFileBytes(3), QByteArray("\"Depth\",\"EOF-3\"\r\n"
                                               "\"10\",3\r\n"
                                               "\"20.5\"\r\n"
                                               "\"Top\",1E-06\r\n"));
}

TEST_F(EofCurveFileTest, AllEofsWriteEveryScoreOfEverySample) {
    // One column for each of the 3 taxa as EOF-1 to EOF-3, with the same rules for the empty
    // sample.
    EXPECT_EQ(AllEofCurveFileBytes(), QByteArray("\"Depth\",\"EOF-1\",\"EOF-2\",\"EOF-3\"\r\n"
                                                 "\"10\",1.5,-0.25,3\r\n"
                                                 "\"20.5\"\r\n"
                                                 "\"Top\",-2,0.125,1E-06\r\n"));
}

} // namespace
