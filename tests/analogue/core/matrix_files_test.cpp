/*
 * Tests the writers that turn reconstruction results into comma-separated bytes with CRLF line
 * ends. Strings are quoted and numbers carry at most four decimals. ScatterPairBytes writes one
 * line per reference site, its estimate beside its observed climate. QuendrixLightBytes and
 * MorvithMatrixBytes write a head describing the inputs and search settings, then a grid. The
 * first grid is layer 6 of the calibration matrix; the second is layer 1 of the histogram matrix
 * by depth level. Each writer takes a time stamp, the settings, a parameter index and an optional
 * progress callback, and reads the global records filled by the fixture.
 */
#include "analogue/core/recon_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Passed to each writer as its time stamp, so the expected heads can hold it word for word.
const QString Stamp = QStringLiteral("12/12/2026 (15:40:00)");

// A grid of two steps from -1 by a third, three reference sites and three fossil samples at
// uneven depths, one climate parameter.
class MatrixFilesTest : public ::testing::Test {
  protected:
    // Steps from -1 by 1/3 give the column heads -1, -0.6667 and -0.3333, which is HorizSteps + 1
    // columns. The uneven sample depths 10, 12.5 and 20 set the row positions of the histogram
    // file. The first entry of ClimateParamNames is not a parameter; parameter 1 is named by the
    // second.
    void SetUp() override {
        ResetAllRecords();
        Ref.RefSiteCount = 3;
        Ref.RefFileName = "/data/ref.csv";
        Fossil.FossilFileName = "/data/core.csv";
        Fossil.FossilSampleCount = 3;
        Fossil.FossilDepths = {"", "10", "12.5", "20"};
        Climate.ClimFileName = "/data/clim.csv";
        Climate.ClimateParamCount = 1;
        Climate.ClimateParamNames = {"Site", "Tjan"};
        Climate.RefClimate = Table::Constant(4, 2, 0);
        Recon.RefClimateEstimate = Table::Constant(4, 2, 0);
        Grid.HorizSteps = 2;
        Grid.StepWidth = 1.0 / 3.0;
        settings.minAnalogues = 2;
        settings.maxAnalogues = 8;
        settings.threshold = 0.35;
        settings.inverseWeighting = true;
        settings.squaredDistance = false;
        settings.enhance = true;
        settings.squareRoot = false;
        settings.xSmoothing = 10;
        settings.ySmoothing = 5;
        settings.smoothedLevels = 3;
        settings.lo = -1;
        settings.step = 1.0 / 3.0;
    }
    // These settings feed only the head lines: analogue range, threshold, weighting, enhancement,
    // smoothing and smoothed levels.
    MatrixFileSettings settings;
};

const char* const CommonHead = "\"Reference data file: \",\"/data/ref.csv\"\r\n";

TEST_F(MatrixFilesTest, ScatterPairsOfEverySite) {
    Recon.RefClimateEstimate(1, 1) = 1.5;
    Recon.RefClimateEstimate(2, 1) = Missing;
    Recon.RefClimateEstimate(3, 1) = 2.25;
    Climate.RefClimate(1, 1) = 1;
    Climate.RefClimate(2, 1) = 2;
    Climate.RefClimate(3, 1) = Missing;
    std::vector<int> progress;
    // The first column holds RefClimateEstimate and the second RefClimate; progress receives each
    // site number once, in order.
    EXPECT_EQ(ScatterPairBytes(1, [&](int i) { progress.push_back(i); }).toStdString(),
              "\"Tjan(Reconstructed)\",\"Tjan(Estimated)\"\r\n"
              "1.5,1\r\n"
              "\"-9999\",2\r\n"
              "2.25,-9999\r\n");
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
}

TEST_F(MatrixFilesTest, QuendrixLightFile) {
    // By the expected output, index 25 of the two grid dimensions holds the first step. The second
    // index picks the column and the third the row, so (26, 25) is the second column of the first
    // row.
    Grid.CalibMatrix.Allocate(9, 53, 53);
    Grid.CalibMatrix(6, 25, 25) = 0.25f;
    Grid.CalibMatrix(6, 26, 25) = 0.125f;
    Grid.CalibMatrix(6, 27, 27) = 1;
    Grid.CalibMatrix(6, 24, 25) = 9; // the margins stay out
    Grid.CalibMatrix(7, 26, 26) = 9; // and so do the other layers
    std::vector<int> progress;
    // In the head, "2-8" joins the minimum and maximum analogue counts. "Distance" follows from
    // inverse weighting without squared distance, and "Log" from enhance without square root.
    // Progress receives each grid row 0..2.
    EXPECT_EQ(QuendrixLightBytes(Stamp, settings, 1, [&](int y) { progress.push_back(y); }).toStdString(),
              std::string("\"Strativ 2.0 output file (Quendrix Light)\"\r\n"
                          "\"Date/Time: \",\"12/12/2026 (15:40:00)\"\r\n") +
                  CommonHead +
                  "\"Climate data file: \",\"/data/clim.csv\"\r\n"
                  "\"Similarity index: \",\"Taxa-based\"\r\n"
                  "\"No. of analogues: \",\"2-8\"\r\n"
                  "\"Threshold: \",0.35\r\n"
                  "\"Inversed weighting: \",\"Distance\"\r\n"
                  "\"Enhancing minor taxa: \",\"Log\"\r\n"
                  "\"Resolution (steps): \",2\r\n"
                  "\"X-smoothing (%): \",10\r\n"
                  "\"Y-smoothing (%): \",5\r\n"
                  "\"Confidence coefficient1 (%): \",\"68.2\"\r\n"
                  "\"Confidence coefficient2 (%): \",\"95.4\"\r\n"
                  "\"Parameter\",\"Tjan\"\r\n"
                  "\"\",-1,-0.6667,-0.3333\r\n"
                  "-1,0.25,0.125,0\r\n"
                  "-0.6667,0,0,0\r\n"
                  "-0.3333,0,0,1\r\n");
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2}));
}

TEST_F(MatrixFilesTest, MorvithMatrixFile) {
    Hist.VertSteps = 3;
    // Indexes are layer, column and level: four levels (0..3) over three columns.
    Hist.HistMatrix.Allocate(2, 3, 4);
    Hist.HistMatrix(1, 1, 0) = 3.25f;
    Hist.HistMatrix(1, 2, 1) = -1.5f;
    Hist.HistMatrix(0, 0, 3) = 1; // the curve layer stays out
    std::vector<int> progress;
    // Rows run from the first sample's depth, 10, to the last, 20, in VertSteps equal steps: 10,
    // 13.3333, 16.6667 and 20. The head adds the fossil file, the vertical resolution and the
    // smoothed levels. Progress receives each level.
    EXPECT_EQ(MorvithMatrixBytes(Stamp, settings, 1, [&](int y) { progress.push_back(y); }).toStdString(),
              std::string("\"Strativ 2.0 output file\"\r\n"
                          "\"Date/Time: \",\"12/12/2026 (15:40:00)\"\r\n") +
                  CommonHead +
                  "\"Fossil data file: \",\"/data/core.csv\"\r\n"
                  "\"Climate data file: \",\"/data/clim.csv\"\r\n"
                  "\"Similarity index: \",\"Taxa-based\"\r\n"
                  "\"No. of analogues: \",\"2-8\"\r\n"
                  "\"Threshold: \",0.35\r\n"
                  "\"Inversed weighting: \",\"Distance\"\r\n"
                  "\"Enhancing minor taxa: \",\"Log\"\r\n"
                  "\"Horizontal resolution: \",2\r\n"
                  "\"X-smoothing (%): \",10\r\n"
                  "\"Y-smoothing (%): \",5\r\n"
                  "\"Confidence coefficient1 (%): \",\"68.2\"\r\n"
                  "\"Confidence coefficient2 (%): \",\"95.4\"\r\n"
                  "\"Vertical resolution: \",3\r\n"
                  "\"Smoothed levels\",3\r\n"
                  "\"Parameter\",\"Tjan\"\r\n"
                  "\"\",-1,-0.6667,-0.3333\r\n"
                  "10,0,3.25,0\r\n"
                  "13.3333,0,0,-1.5\r\n"
                  "16.6667,0,0,0\r\n"
                  "20,0,0,0\r\n");
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3}));
}

// Lines 8 and 9 of both files (1-based) carry the weighting and the enhancement.
TEST_F(MatrixFilesTest, SettingsTexts) {
    const struct {
        bool inverse, squared, enhance, squareRoot;
        const char *weighting, *enhancement;
    } cases[] = {
        {false, true, false, true, "N/A", "N/A"},
        {true, true, true, true, "Squared distance", "Square root"},
        {true, false, true, false, "Distance", "Log"},
    };
    // The histogram matrix is empty after the reset; one level is enough for the head to be
    // written in full.
    Hist.VertSteps = 1;
    for (const auto& c : cases) {
        settings.inverseWeighting = c.inverse;
        settings.squaredDistance = c.squared;
        settings.enhance = c.enhance;
        settings.squareRoot = c.squareRoot;
        const std::string expected = std::string("\"Inversed weighting: \",\"") + c.weighting +
                                     "\"\r\n\"Enhancing minor taxa: \",\"" + c.enhancement + "\"\r\n";
        for (const std::string& file : {QuendrixLightBytes(Stamp, settings, 1).toStdString(),
                                        MorvithMatrixBytes(Stamp, settings, 1).toStdString()}) {
            SCOPED_TRACE(c.weighting);
            EXPECT_NE(file.find(expected), std::string::npos);
        }
    }
}

// The similarity line names the distance the search used and, on EOF values, the EOFs it summed
// over; the climate line names the station file and the run of a table from the interpolation
// tool, so that tables of one station file made at other settings carry other heads.
struct HeadCase {
    const char* name;
    // Unset means a taxa-based search; set, the axis numbers are printed in the order given.
    std::optional<std::vector<int>> eofs;
    // Unset means a plain climate file. Set, the line names the station file and then either
    // "Interpolation" with the exponent and radius, or "Minimum distance" with N/A in place of the
    // exponent.
    std::optional<InterpolationRunInputs> run;
    const char *similarity, *climate;
};

// Every run uses the same station file, so the cases differ only in method, exponent and radius.
InterpolationRunInputs RunOf(bool nearest, int exponent, double radius) {
    InterpolationRunInputs run;
    run.NearestStation = nearest;
    run.Exponent = exponent;
    run.Radius = radius;
    run.StationFile = "/data/stations.csv";
    return run;
}

class MatrixHeadTest : public MatrixFilesTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(MatrixHeadTest, NamesTheSearchAndTheClimateTable) {
    const HeadCase& c = GetParam();
    settings.eofAxes = c.eofs;
    Climate.Run = c.run;
    // The climate file name follows the run's station file, as the expected line names the station
    // file.
    if (c.run) Climate.ClimFileName = c.run->StationFile;
    Hist.VertSteps = 1;
    const std::string lines = std::string("\"Climate data file: \",") + c.climate + "\r\n" +
                              "\"Similarity index: \"," + c.similarity + "\r\n";
    // Both writers must carry the same two lines, so each case checks both files.
    for (const std::string& file : {QuendrixLightBytes(Stamp, settings, 1).toStdString(),
                                    MorvithMatrixBytes(Stamp, settings, 1).toStdString()})
        EXPECT_NE(file.find(lines), std::string::npos) << file.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixHeadTest,
    ::testing::Values(
        HeadCase{"TaxaOnAClimateFile", std::nullopt, std::nullopt, "\"Taxa-based\"", "\"/data/clim.csv\""},
        HeadCase{"EOFs1And2", std::vector<int>{1, 2}, std::nullopt, "\"EOF values\",\"EOF No.:\",1,2",
                 "\"/data/clim.csv\""},
        HeadCase{"EOFs3And1And5", std::vector<int>{3, 1, 5}, std::nullopt,
                 "\"EOF values\",\"EOF No.:\",3,1,5", "\"/data/clim.csv\""},
        HeadCase{"ExponentMinus2", std::nullopt, RunOf(false, -2, 3), "\"Taxa-based\"",
                 "\"/data/stations.csv\",\"Interpolation\",\"Weighting factor: \",-2,\"Radius: \",3"},
        HeadCase{"ExponentMinus1", std::vector<int>{1, 2}, RunOf(false, -1, 3),
                 "\"EOF values\",\"EOF No.:\",1,2",
                 "\"/data/stations.csv\",\"Interpolation\",\"Weighting factor: \",-1,\"Radius: \",3"},
        HeadCase{"NearestStation", std::nullopt, RunOf(true, -2, 2.5), "\"Taxa-based\"",
                 "\"/data/stations.csv\",\"Minimum distance\",\"Weighting factor: \",\"N/A\",\"Radius: \","
                 "2.5"}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST_F(MatrixFilesTest, MorvithPositionsRunFromTheFirstToTheLastSample) {
    // With even spacing, the depth labels are ignored and the positions are the sample numbers
    // 1..3. Over four levels this gives steps of (3-1)/4 = 0.5.
    Fossil.FossilEvenSpacing = true;
    Hist.VertSteps = 4;
    Hist.HistMatrix.Allocate(2, 3, 5);
    const std::string file = MorvithMatrixBytes(Stamp, settings, 1).toStdString();
    // Samples 1..3 over four levels: 1, 1.5, 2, 2.5, 3.
    EXPECT_NE(file.find("\r\n1,0,0,0\r\n1.5,0,0,0\r\n2,0,0,0\r\n2.5,0,0,0\r\n3,0,0,0\r\n"),
              std::string::npos);
    EXPECT_TRUE(file.ends_with("\r\n3,0,0,0\r\n"));
}

// A matrix smaller than the levels and steps it claims, or no level at all, is written without
// reading beyond it or dividing by zero.
TEST_F(MatrixFilesTest, MatrixSmallerThanItsCountsIsWrittenAsZeros) {
    // Zero levels must not divide the depth span, and an empty matrix must not be read. The file
    // still gets one row at the first depth, 10, with zeros.
    Hist.VertSteps = 0;
    Hist.HistMatrix = Table3F();
    const std::string file = MorvithMatrixBytes(Stamp, settings, 1).toStdString();
    EXPECT_TRUE(file.ends_with("\"\",-1,-0.6667,-0.3333\r\n10,0,0,0\r\n"));
    // An empty calibration likewise gives rows of zeros under the same column heads.
    Grid.CalibMatrix = Table3F();
    EXPECT_TRUE(QuendrixLightBytes(Stamp, settings, 1).toStdString().ends_with("-0.3333,0,0,0\r\n"));
}

} // namespace
