/*
 * Checks that the reconstruction-curve and analogue-detail writers turn the shared global records
 * into exact CSV bytes. Each test rebuilds those records with SetFixture, so no test depends on
 * the state another one leaves behind. The curve tests cover the four variants, the choice of
 * parameter, the progress callback and names written unchanged. The detail tests cover site names
 * from the climate file, coordinates from an interpolated table, and analogue counts larger than
 * the slot table.
 */
#include "analogue/core/recon_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Four samples: a full one, one whose second parameter is missing, an empty one (with values it
// must not show) and one without analogues; two climate parameters.
void SetFixture() {
    // Everything is cleared first so that a value set by an earlier loop pass or test cannot reach
    // the goldens.
    ResetAllRecords();
    Fossil.FossilSampleCount = 4;
    // The records are 1-based and index 0 holds a blank, so sample k's depth is FossilDepths[k].
    // Samples 1 to 4 are therefore at "0", "5", "10" and "15".
    Fossil.FossilDepths = {"", "0", "5", "10", "15"};
    // Sample 3 ("10") is empty. The values that set(3, ...) writes below must not appear, and
    // every golden prints that row with blank "" fields.
    Fossil.FossilSampleEmpty = {false, false, false, true, false};
    Climate.ClimateParamCount = 2;
    Climate.ClimateParamNames = {"Site", "Tjan", "Pann"};
    Climate.ClimSiteIds = {"", "A", "B", "C", "D"};
    // The rows are samples 0 to 4 and the columns are parameters 0 to 2. Unset cells keep Missing,
    // and the goldens show them as "". The 999999 and -999999 error bounds never appear in any
    // golden.
    Recon.ReconValues = Table::Constant(5, 3, Missing);
    Recon.ReconErrorLow = Table::Constant(5, 3, 999999);
    Recon.ReconErrorHigh = Table::Constant(5, 3, -999999);
    // Writes one cell's lower bound, value and upper bound together. Sample 2's Pann and all of
    // sample 4 are left unset, which gives the blank Pann in row "5" and the blank row "15".
    auto set = [](int i, int p, double low, double v, double high) {
        Recon.ReconErrorLow(i, p) = low;
        Recon.ReconValues(i, p) = v;
        Recon.ReconErrorHigh(i, p) = high;
    };
    set(1, 1, -5, -3.5, -1.25);
    set(1, 2, 550, 600, 700);
    set(2, 1, -4, -2, -0.5);
    set(3, 1, 1, 2, 3);
    set(3, 2, 1, 2, 3);
    // Sample 4 has zero analogues, and the detail golden writes "No analogue" for it. Sample 3 has
    // 5, but because it is empty its count column stays "".
    Recon.AnalogueCount = {0, 3, 2, 5, 0};
    Recon.AnalogueSite = TableI16::Zero(5, 6);
    Recon.AnalogueDistance = TableF::Constant(5, 6, 9999);
    // Each row of sites holds indices into ClimSiteIds. Sample 1 is {2, 1, 4}, which gives "B",
    // "A", "D". Sample 2 uses only two of its slots ("C", "B") because its count is 2, so its 0
    // site and 9999 distance are never written.
    const int sites[3][3] = {{2, 1, 4}, {3, 2, 0}, {1, 2, 3}};
    const float dist[3][3] = {{0.125f, 0.25f, 0.5f}, {0.0625f, 0.375f, 9999}, {1, 1, 1}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            // The +1 on both indices moves the values into the 1-based rows and slot columns.
            Recon.AnalogueSite(i + 1, k + 1) = i16(sites[i][k]);
            Recon.AnalogueDistance(i + 1, k + 1) = dist[i][k];
        }
    // The goldens still carry three analogue columns while this field is zero.
    Recon.AnalogueColumnCount = 0; // the last sample had none
}

// Every line ends in CRLF, the last one included, so each golden ends with "\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines)
        out.append(l).append("\r\n");
    return out;
}

// The depth is quoted, numbers are unquoted and a missing value is written as "". The error
// variants add the bounds around the value plus the analogue count. The "All" variants write every
// parameter and prefix each error header with the parameter's name.
TEST(CurveFiles, GoldenFilesOfTheFourVariants) {
    struct Case {
        CurveVariant variant;
        std::string golden;
    };
    const Case cases[] = {
        {CurveVariant::ValueOnly,
         Lines({R"x("Depth","Tjan")x", R"x("0",-3.5)x", R"x("5",-2)x", R"x("10","")x", R"x("15","")x"})},
        {CurveVariant::ValueAndError,
         Lines({R"x("Depth","Error (from)","Tjan","Error (to)","No. of Analogues")x",
                R"x("0",-5,-3.5,-1.25,3)x", R"x("5",-4,-2,-0.5,2)x", R"x("10","","","","")x",
                R"x("15","","","","")x"})},
        {CurveVariant::AllValueOnly, Lines({R"x("Depth","Tjan","Pann")x", R"x("0",-3.5,600)x",
                                            R"x("5",-2,"")x", R"x("10","","")x", R"x("15","","")x"})},
        {CurveVariant::AllValueAndError,
         Lines(
             {R"x("Depth","Tjan-Error (from)","Tjan","Tjan-Error (to)","Pann-Error (from)","Pann","Pann-Error (to)","No. of Analogues")x",
              R"x("0",-5,-3.5,-1.25,550,600,700,3)x", R"x("5",-4,-2,-0.5,"","","","")x",
              R"x("10","","","","","","","")x", R"x("15","","","","","","","")x"})},
    };
    for (const Case& c : cases) {
        SetFixture();
        View.CurrentParam = 1;
        // The second argument picks the parameter; CurrentParameterAndProgress passes 2 and gets
        // Pann. The variant is streamed so a failure names its case.
        EXPECT_EQ(ReconstructionCurveBytes(c.variant, 1).toStdString(), c.golden) << int(c.variant);
    }
}

TEST(CurveFiles, CurrentParameterAndProgress) {
    SetFixture();
    int calls = 0, last = 0;
    // The callback runs once per sample, empty sample 3 included, and it is handed the running
    // count. That gives 4 calls, the last one with 4.
    const QByteArray bytes = ReconstructionCurveBytes(CurveVariant::ValueOnly, 2, [&](int done) {
        ++calls;
        last = done;
    });
    EXPECT_EQ(bytes.toStdString(),
              Lines({R"x("Depth","Pann")x", R"x("0",600)x", R"x("5","")x", R"x("10","")x", R"x("15","")x"}));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(last, 4);
}

// The comma and the quotes in the name are not escaped. T,"jan" comes out as "T,"jan"" between the
// outer quotes.
TEST(CurveFiles, NamesAreWrittenUnchangedBetweenQuotes) {
    SetFixture();
    Climate.ClimateParamCount = 1;
    Climate.ClimateParamNames = {"Site", "T,\"jan\""};
    const QByteArray bytes = ReconstructionCurveBytes(CurveVariant::AllValueOnly, 1);
    EXPECT_TRUE(bytes.startsWith("\"Depth\",\"T,\"jan\"\"\r\n"));
}

// Each sample gets a site-name row and a distance row. Empty sample 3 writes both rows with only
// its depth. Sample 4, with no analogues, writes "No analogue" in both rows.
TEST(AnalogueDetail, GoldenFileFromAClimateFile) {
    SetFixture();
    EXPECT_EQ(
        AnalogueDetailBytes().toStdString(),
        Lines({R"x("Depth","Parameter","Analogue-1","Analogue-2","Analogue-3")x",
               R"x("0","Analogue site name","B","A","D")x",
               R"x("0","Squared chord distance",0.125,0.25,0.5)x", R"x("5","Analogue site name","C","B")x",
               R"x("5","Squared chord distance",0.0625,0.375)x", R"x("10")x", R"x("10")x",
               R"x("15","Analogue site name","No analogue")x",
               R"x("15","Squared chord distance","No analogue")x"}));
}

// Names and coordinates come from the Interp target tables through the same site indices. For
// example, sample 1's index 2 gives "t2", 20.25, -2 and 200. Longitude, Latitude and Altitude rows
// are added between the name row and the distance row.
TEST(AnalogueDetail, GoldenFileFromAnInterpolatedClimateTable) {
    SetFixture();
    Fossil.FossilSampleCount = 2; // the first two samples are enough here
    Flags.ClimateInterpolated = true;
    Interp.TargetNames = {"", "t1", "t2", "t3", "t4"};
    Interp.TargetLon = {0, 10.5, 20.25, 30, 40};
    Interp.TargetLat = {0, -1, -2, -3, -4};
    Interp.TargetAlt = {0, 100, 200, 300, 400};
    EXPECT_EQ(
        AnalogueDetailBytes().toStdString(),
        Lines({R"x("Depth","Parameter","Analogue-1","Analogue-2","Analogue-3")x",
               R"x("0","Analogue site name","t2","t1","t4")x", R"x("0","Longitude",20.25,10.5,40)x",
               R"x("0","Latitude",-2,-1,-4)x", R"x("0","Altitude",200,100,400)x",
               R"x("0","Squared chord distance",0.125,0.25,0.5)x", R"x("5","Analogue site name","t3","t2")x",
               R"x("5","Longitude",30,20.25)x", R"x("5","Latitude",-3,-2)x", R"x("5","Altitude",300,200)x",
               R"x("5","Squared chord distance",0.0625,0.375)x"}));
}

// A count of 30 is larger than the five slot columns 1 to 5 of the six-column tables, and the
// header stops at Analogue-5.
TEST(AnalogueDetail, CountsBeyondTheSlotTablesAreNotRead) {
    SetFixture();
    Recon.AnalogueCount[1] = 30; // more than the five slots searched
    const QByteArray bytes = AnalogueDetailBytes();
    EXPECT_TRUE(bytes.startsWith(
        R"x("Depth","Parameter","Analogue-1","Analogue-2","Analogue-3","Analogue-4","Analogue-5")x"));
}

} // namespace
