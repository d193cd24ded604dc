/*
 * Tests the import of station and target tables into one InterpolationTables record. The station
 * import reads a name column, five fixed columns and the climate parameters, fills 1-based arrays
 * and tables, and sets a StationExtent from the positions. The target import reads site positions
 * and lapse rates and checks the site names against a ReferenceDataSet, asking a callback about
 * names that differ. It runs after a station import, whose columns size the target lapse table.
 * Each refused file must give a set message and leave the record and the extent exactly as they
 * were; Loaded() and ExpectSameRecord check this.
 */
#include "interpolation/core/station_import.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <string>
#include <vector>

namespace {

using namespace station_import;

// Five fixed columns and two climate parameters, four stations.
const char* const kStations = "Station,Lon,Lat,Alt,TLapse,PLapse,Tann,Pann\n"
                              "Brest,-4.5,48.4,100,-0.6,5,11.5,1100\n"
                              "Lyon,4.8,45.7,200,-0.5,4,12.1,830\n"
                              "Rome,12.2,41.9,20,-0.6,3,15.6,-9999\n"
                              "Bern,7.4,46.9,540,-0.55,6,8.9,1020\n";

// Three reference sites as the target file names them.
const char* const kTargets = "Site,Lon,Lat,Alt,TLapse,PLapse\n"
                             "A,1.5,45,300,-0.7,2\n"
                             "B,2.5,46,400,-0.4,3\n"
                             "C,3.5,47,500,-0.3,4\n";

// Builds a ReferenceDataSet with a 1-based name list. For example, {"A","B","C"} gives
// RefSiteNames {"", "A", "B", "C"} and RefSiteCount 3.
ReferenceDataSet Reference(const QStringList& names) {
    ReferenceDataSet ref;
    ref.RefSiteCount = i16(names.size());
    // Slot 0 holds an empty name so that index i is site i. StationNames and TargetNames use the
    // same layout, which is why they also start with "".
    ref.RefSiteNames.assign(1, QString());
    for (const QString& n : names)
        ref.RefSiteNames.push_back(n);
    return ref;
}

// A header and `rows` rows named R1, R2, ... that end in the same `values`.
std::string ManyRows(const char* header, const char* values, int rows) {
    // `values` is appended right after the row name, so it must begin with a comma. For example,
    // ("H", ",1", 2) gives "H\nR1,1\nR2,1\n".
    std::string file = std::string(header) + "\n";
    for (int i = 1; i <= rows; ++i)
        file.append("R").append(std::to_string(i)).append(values).append("\n");
    return file;
}

// The shape is compared first, and && stops there, so the element comparison only sees two tables
// of the same size.
bool SameTable(const Table& a, const Table& b) {
    return a.rows() == b.rows() && a.cols() == b.cols() && a == b;
}

// Every field an import writes, compared.
void ExpectSameRecord(const InterpolationTables& a, const InterpolationTables& b) {
    // Tables go through SameTable and the other fields through EXPECT_EQ, so a failure names each
    // field that differs.
    EXPECT_EQ(a.StationNames, b.StationNames);
    EXPECT_TRUE(SameTable(a.StationValues, b.StationValues));
    EXPECT_TRUE(SameTable(a.StationLapse, b.StationLapse));
    EXPECT_EQ(a.StationLon, b.StationLon);
    EXPECT_EQ(a.StationLat, b.StationLat);
    EXPECT_EQ(a.StationAlt, b.StationAlt);
    EXPECT_EQ(a.ColumnNames, b.ColumnNames);
    EXPECT_EQ(a.ColumnNonNegative, b.ColumnNonNegative);
    EXPECT_EQ(a.ColumnCount, b.ColumnCount);
    EXPECT_EQ(a.StationCount, b.StationCount);
    EXPECT_EQ(a.TargetNames, b.TargetNames);
    EXPECT_EQ(a.TargetCount, b.TargetCount);
    EXPECT_EQ(a.TargetLon, b.TargetLon);
    EXPECT_EQ(a.TargetLat, b.TargetLat);
    EXPECT_EQ(a.TargetAlt, b.TargetAlt);
    EXPECT_TRUE(SameTable(a.TargetLapse, b.TargetLapse));
    EXPECT_EQ(a.StationsLoaded, b.StationsLoaded);
    EXPECT_EQ(a.TargetsLoaded, b.TargetsLoaded);
}

// A record after a good station and target import, to see that a refused file leaves it alone.
InterpolationTables Loaded() {
    // This helper returns a value, so it uses EXPECT rather than ASSERT, which gtest only allows
    // in void functions.
    InterpolationTables t;
    StationExtent e;
    EXPECT_TRUE(ImportStationTable(kStations, t, e).Ok);
    // The target names match the reference exactly, so no question is asked and an empty callback
    // is enough.
    EXPECT_TRUE(ImportTargetTable(kTargets, Reference({"A", "B", "C"}), t, {}).Ok);
    return t;
}

TEST(StationImport, ReadsStationsPositionsAndExtent) {
    InterpolationTables t;
    // The extent starts from values no import would produce, so the checks below show that the
    // import overwrote it.
    StationExtent e{1, 2, 3, 4};
    const StationImportResult r = ImportStationTable(kStations, t, e);
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(r.Message.isEmpty());
    EXPECT_TRUE(t.StationsLoaded);
    EXPECT_EQ(t.StationCount, 4);
    // Seven value columns: Lon, Lat, Alt, the two lapse columns and two parameters. The name
    // column is not counted.
    EXPECT_EQ(t.ColumnCount, 7);
    EXPECT_EQ(t.StationNames, (Names{"", "Brest", "Lyon", "Rome", "Bern"}));
    EXPECT_EQ(t.ColumnNames, (Names{"", "Lon", "Lat", "Alt", "TLapse", "PLapse", "Tann", "Pann"}));
    EXPECT_EQ(t.StationValues.rows(), 5);
    // The table is one row and one column larger than the data, because row 0 and column 0 are
    // unused.
    EXPECT_EQ(t.StationValues.cols(), 8);
    // Row 3 is Rome and column 7 is Pann.
    EXPECT_EQ(t.StationValues(3, 7), Missing); // kept as read
    EXPECT_EQ(t.StationValues(2, 6), 12.1);
    EXPECT_EQ(t.StationValues.row(0).sum(), 0);
    // Positions are stored in single precision, so they are compared with float literals.
    EXPECT_EQ(t.StationLon[1], -4.5f);
    EXPECT_EQ(t.StationLat[2], 45.7f);
    EXPECT_EQ(t.StationAlt[4], 540.0f);
    // Tann takes the temperature rate, Pann the precipitation rate and the non-negative mark.
    EXPECT_EQ(t.StationLapse(4, 4), -0.55);
    EXPECT_EQ(t.StationLapse(4, 5), 6);
    // Column 6 (Tann) takes the temperature rate of column 4, and column 7 (Pann) the
    // precipitation rate of column 5.
    EXPECT_EQ(t.StationLapse(4, 6), -0.55);
    EXPECT_EQ(t.StationLapse(4, 7), 6);
    // Lon is not a parameter, so it gets no rate.
    EXPECT_EQ(t.StationLapse(4, 1), 0);
    EXPECT_EQ(t.ColumnNonNegative,
              (std::vector<bool>{false, false, false, false, false, false, false, true}));
    // -4.5 .. 12.2 by 41.9 .. 48.4.
    EXPECT_EQ(e.West, -5);
    EXPECT_EQ(e.East, 15);
    EXPECT_EQ(e.South, 40);
    EXPECT_EQ(e.North, 50);
}

TEST(StationImport, ExtentOfTheDocumentedExample) {
    // Index 0 of each array is unused, and the count of 2 covers the stations at indices 1 and 2.
    const StationExtent e = ExtentOfStations({0, -7.3f, 12.2f}, {0, 41.5f, 47.9f}, 2);
    EXPECT_EQ(e.West, -10);
    EXPECT_EQ(e.East, 15);
    EXPECT_EQ(e.South, 40);
    EXPECT_EQ(e.North, 50);
}

TEST(StationImport, ExtentBoundsOnMultiplesOfFive) {
    // lowest and highest latitude -> south and north. A bound on a multiple of 10 stays, one on
    // an odd multiple of 5 moves outward by 5.
    struct Case {
        float low, high, south, north;
    };
    // 15 and -15 lie exactly on odd multiples of 5, so they move out to 10 and -10 (or -20). 33
    // and 1 are rounded outward to 35 and 0 and go no further.
    const Case cases[] = {
        {15, 33, 10, 35}, {20, 33, 20, 35}, {1, 15, 0, 20},
        {1, 20, 0, 20},   {-15, 1, -20, 5}, {-30, -15, -30, -10},
    };
    for (const Case& c : cases) {
        // The longitudes are fixed, so only the latitude bounds vary between cases.
        const StationExtent e = ExtentOfStations({0, 1, 2}, {0, c.low, c.high}, 2);
        EXPECT_EQ(e.South, c.south) << c.low;
        EXPECT_EQ(e.North, c.north) << c.high;
    }
}

TEST(StationImport, LapseRateByParameterName) {
    struct Case {
        const char* name;
        int column;
    };
    // A marker (P) or (p) wins over a T anywhere else: "T(P)", "P(T)" and "(t)(p)" all give column
    // 5. Lowercase leading letters, "GDD5", an unclosed "(T" and the empty name give 0.
    const Case cases[] = {
        {"Tann", 4}, {"MTCO", 4},   {"(T)mean", 4}, {"(t)x", 4}, {"Mean(T)", 4}, {"Mean(t)", 4},
        {"Pann", 5}, {"MPwet", 5},  {"(P)sum", 5},  {"(p)x", 5}, {"Sum(p)", 5},  {"Sum(P)", 5},
        {"T(P)", 5}, {"tann", 0},   {"pann", 0},    {"GDD5", 0}, {"", 0},        {"(T", 0},
        {"M", 0},    {"(t)(p)", 5}, {"P(T)", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LapseColumnForName(QString::fromUtf8(c.name)), c.column) << c.name;
}

TEST(StationImport, SingleParameterColumnIsAccepted) {
    InterpolationTables t;
    StationExtent e;
    // Pjan is the only parameter, so ColumnCount is 5 fixed columns plus 1. It starts with P, so
    // the column is marked non-negative.
    const char* file = "Id,Lon,Lat,Alt,TL,PL,Pjan\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\n";
    ASSERT_TRUE(ImportStationTable(file, t, e).Ok);
    EXPECT_EQ(t.ColumnCount, 6);
    EXPECT_TRUE(t.ColumnNonNegative[6]);
}

// Station files that are refused: the message the window shows (empty: none) and the record
// and extent untouched.
TEST(StationImport, RefusedFilesSayWhyAndChangeNothing) {
    // Two cases share this message. The second also has a blank Lat in row 3, so the column count
    // is checked before any cell.
    const QString fiveColumns =
        NoClimateDataText + "\n\nThe file st.csv holds 5 value columns; a station file needs at least 6.";
    struct Case {
        const char* what;
        std::string file;
        QString message;
    };
    // When a file has several faults, the one reported is the first in row order: a word in row 2
    // wins over an extra value in row 3. Four value columns get StationColumnsText and five get
    // NoClimateDataText. A non-number in the fixed columns of row 1 and an empty file get the
    // general StationFormatText.
    const Case cases[] = {
        {"five value columns", "Id,Lon,Lat,Alt,TL,PL\nS1,1,41,0,0,0\nS2,2,42,0,0,0\n", fiveColumns},
        {"five value columns and a blank cell",
         "Id,Lon,Lat,Alt,TL,PL\nS1,1,41,0,0,0\nS2,2,42,0,0,0\nS3,3,,0,0,0\n", fiveColumns},
        {"blank cell in row 3",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,\n",
         BlankCellText + "  [] in row 3 (S3), column 6 (Tann)."},
        {"word in row 3", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,n/a\n",
         QStringLiteral("Text cell detected.  [n/a] in row 3 (S3), column 6 (Tann).")},
        {"one value too many in row 3",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,7,99\nS4,4,44,0,0,0,8\n",
         QStringLiteral("Row 3 (S3) holds 7 values; the header names 6 columns.")},
        {"one value too many in the last row",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,7,99\n",
         QStringLiteral("Row 3 (S3) holds 7 values; the header names 6 columns.")},
        {"two values too many in the last row, without a line end",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,7,99,98",
         QStringLiteral("Row 3 (S3) holds 8 values; the header names 6 columns.")},
        {"two values too many in row 2",
         "Id,Lon,Lat,Alt,TL,PL,Tann\r\nS1,1,41,0,0,0,5\r\nS2,2,42,0,0,0,6,98,99\r\nS3,3,43,0,0,0,7\r\n",
         QStringLiteral("Row 2 (S2) holds 8 values; the header names 6 columns.")},
        {"four value columns", "Id,Lon,Lat,Alt,TL\nS1,1,41,0,0\nS2,2,42,0,0\n",
         StationColumnsText + "\n\nThe file st.csv holds 4 value columns; a station file needs at least 6."},
        {"no number in row 1", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,x,0,0,5\nS2,2,42,0,0,0,6\n",
         StationFormatText},
        {"ends inside a row", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43\n",
         QStringLiteral("Row 3 (S3) holds 2 values; the header names 6 columns.")},
        // A row with a value too many or too few shifts the cells after it; the row that holds the
        // fault is named, not the cell the reader then stops at.
        {"one value too many in row 1",
         "Station,Lon,Lat,Alt,TLapse,PLapse,Tjan,Tjul,Pann\nST001,4.78,46.73,705,-0.6,5,-5.6,14.4,736.9,1\n"
         "ST002,1.96,63.61,34,-0.6,5,-7.7,16.8,911.2\nST003,2.5,50,10,-0.6,5,1,17,700\n",
         QStringLiteral("Row 1 (ST001) holds 9 values; the header names 8 columns.")},
        {"one value missing in row 2",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0\nS3,3,43,0,0,0,7\n",
         QStringLiteral("Row 2 (S2) holds 5 values; the header names 6 columns.")},
        {"one value missing in row 1",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,7\n",
         QStringLiteral("Row 1 (S1) holds 5 values; the header names 6 columns.")},
        {"blank cell in row 1", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,,0,0,5\nS2,2,42,0,0,0,6\n",
         BlankCellText + "  [] in row 1 (S1), column 3 (Alt)."},
        {"one column name too many",
         "Id,Lon,Lat,Alt,TL,PL,Tann,Pann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,6\nS3,3,43,0,0,0,7\n",
         QStringLiteral("Row 1 (S1) holds 6 values; the header names 7 columns.")},
        {"word in row 2 before a value too many in row 3",
         "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,41,0,0,0,5\nS2,2,42,0,0,0,n/a\nS3,3,43,0,0,0,7,99\n",
         QStringLiteral("Text cell detected.  [n/a] in row 2 (S2), column 6 (Tann).")},
        {"empty file", "", StationFormatText},
        {"all on latitude 20", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,1,20,0,0,0,5\nS2,7,20,0,0,0,6\n",
         QStringLiteral("All stations lie on latitude 20.  (The map needs stations spread in latitude and "
                        "in longitude.)")},
        {"all on longitude 10", "Id,Lon,Lat,Alt,TL,PL,Tann\nS1,10,41,0,0,0,5\nS2,10,47,0,0,0,6\n",
         QStringLiteral("All stations lie on longitude 10.  (The map needs stations spread in latitude and "
                        "in longitude.)")},
        {"10000 stations", ManyRows("Id,Lon,Lat,Alt,TL,PL,Tann", ",1,41,0,0,0,5", 10000),
         StationRowsText + "\n\nThe file st.csv holds more than 9999 rows; at most 9999 can be read."},
    };
    // Each case starts from a full record, so a partial overwrite by the refused import would show
    // up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InterpolationTables before = Loaded();
        InterpolationTables t = before;
        StationExtent e{1, 2, 3, 4};
        // The file name "st.csv" is passed only so that it appears in the messages.
        const StationImportResult r = ImportStationTable(QByteArrayView(c.file), t, e, "st.csv");
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.message);
        ExpectSameRecord(t, before);
        // The extent's West and North must keep their starting values.
        EXPECT_EQ(e.West, 1);
        EXPECT_EQ(e.North, 4);
    }
}

TEST(StationImport, UnreadableFileIsNamed) {
    InterpolationTables t;
    StationExtent e;
    // The path does not exist, so the import fails before any parsing and the record stays empty.
    const StationImportResult r = ImportStationFile(QStringLiteral("/nonexistent/stations.csv"), t, e);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "The file /nonexistent/stations.csv could not be read.");
    EXPECT_FALSE(t.StationsLoaded);
    EXPECT_EQ(t.StationCount, 0);
}

// The limits themselves are accepted. Each is a multiple of 10, so the extent stays on them and
// does not move past the globe.
TEST(StationImport, PositionsOnTheEdgesOfTheGlobeAreAccepted) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(
        ImportStationTable("Id,Lon,Lat,Alt,TL,PL,T\nS1,-180,-90,0,0,0,1\nS2,180,90,0,0,0,2\n", t, e).Ok);
    EXPECT_EQ(e.West, -180);
    EXPECT_EQ(e.East, 180);
    EXPECT_EQ(e.South, -90);
    EXPECT_EQ(e.North, 90);
}

// A position off the globe, in a station file or a target file: refused with a message naming
// the row, the record left as it was.
struct OffGlobeCase {
    const char* name;
    // Selects the target file built around `row`; otherwise the station file is used.
    bool targets;
    const char* row; // the second data row, after a good first one
    const char* message;
};

// This fixture adds nothing; each test gets its case from GetParam().
class OffTheGlobe : public ::testing::TestWithParam<OffGlobeCase> {};

TEST_P(OffTheGlobe, IsRefusedNamingTheRow) {
    const OffGlobeCase& c = GetParam();
    const InterpolationTables before = Loaded();
    InterpolationTables t = before;
    StationImportResult r;
    if (c.targets) {
        // The case row takes the place of B, between A and C, so the messages name row 2.
        const std::string file = std::string("Site,Lon,Lat,Alt,TLapse,PLapse\nA,1.5,45,300,-0.7,2\n") +
                                 c.row + "\nC,3.5,47,500,-0.3,4\n";
        r = ImportTargetTable(QByteArrayView(file), Reference({"A", "B", "C"}), t, {});
    } else {
        // Brest is row 1 and the case row is row 2, which is the last row.
        const std::string file = std::string("Station,Lon,Lat,Alt,TLapse,PLapse,Tann,Pann\n") +
                                 "Brest,-4.5,48.4,100,-0.6,5,11.5,1100\n" + c.row + "\n";
        StationExtent e{1, 2, 3, 4};
        r = ImportStationTable(QByteArrayView(file), t, e);
        // A refused station file must not touch the extent either.
        EXPECT_EQ(e.West, 1);
    }
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, QString::fromUtf8(c.message));
    ExpectSameRecord(t, before);
}

// The message literal and this note join into one literal at compile time.
#define OFF_GLOBE_NOTE "  (Longitudes lie from -180 to 180, latitudes from -90 to 90.)"
// Each instance is named by its `name` field. StationLatitudeMissing shows that -9999 in Lat is
// refused as out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffTheGlobe,
    ::testing::Values(
        OffGlobeCase{"StationLongitude200", false, "Lyon,200,45.7,200,-0.5,4,12.1,830",
                     "Coordinate out of range.  [200] in row 2 (Lyon), column 1 (Lon)." OFF_GLOBE_NOTE},
        OffGlobeCase{"StationLongitudeMinus250", false, "Lyon,-250,45.7,200,-0.5,4,12.1,830",
                     "Coordinate out of range.  [-250] in row 2 (Lyon), column 1 (Lon)." OFF_GLOBE_NOTE},
        OffGlobeCase{"StationLatitude95", false, "Lyon,4.8,95,200,-0.5,4,12.1,830",
                     "Coordinate out of range.  [95] in row 2 (Lyon), column 2 (Lat)." OFF_GLOBE_NOTE},
        OffGlobeCase{"StationLatitudeMissing", false, "Lyon,4.8,-9999,200,-0.5,4,12.1,830",
                     "Coordinate out of range.  [-9999] in row 2 (Lyon), column 2 (Lat)." OFF_GLOBE_NOTE},
        OffGlobeCase{"TargetLongitude200", true, "B,200,46,400,-0.4,3",
                     "Coordinate out of range.  [200] in row 2 (B), column 1 (Lon)." OFF_GLOBE_NOTE},
        OffGlobeCase{"TargetLongitudeMinus250", true, "B,-250,46,400,-0.4,3",
                     "Coordinate out of range.  [-250] in row 2 (B), column 1 (Lon)." OFF_GLOBE_NOTE},
        OffGlobeCase{"TargetLatitude95", true, "B,2.5,95,400,-0.4,3",
                     "Coordinate out of range.  [95] in row 2 (B), column 2 (Lat)." OFF_GLOBE_NOTE}),
    [](const auto& info) { return std::string(info.param.name); });
#undef OFF_GLOBE_NOTE

TEST(TargetImport, ReadsTargetsWithLapseRatesByStationColumnNames) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(ImportStationTable(kStations, t, e).Ok);
    // Counts the questions asked; exactly matching names must ask none.
    int asked = 0;
    const StationImportResult r =
        ImportTargetTable(kTargets, Reference({"A", "B", "C"}), t, [&](const QString&) {
            ++asked;
            return true;
        });
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(t.TargetsLoaded);
    EXPECT_EQ(t.TargetCount, 3);
    EXPECT_EQ(t.TargetNames, (Names{"", "A", "B", "C"}));
    EXPECT_EQ(t.TargetLon[2], 2.5);
    EXPECT_EQ(t.TargetLat[3], 47);
    EXPECT_EQ(t.TargetAlt[1], 300);
    ASSERT_EQ(t.TargetLapse.rows(), 4);
    // TargetLapse is 4 by 8: one row per site plus row 0, and one column per station column plus
    // column 0.
    ASSERT_EQ(t.TargetLapse.cols(), 8); // sized to the station file's columns
    // Site B's rates go to Tann and Pann by the station column names, the same way the station
    // rows got theirs.
    EXPECT_EQ(t.TargetLapse(2, 4), -0.4);
    EXPECT_EQ(t.TargetLapse(2, 5), 3);
    EXPECT_EQ(t.TargetLapse(2, 6), -0.4); // Tann
    EXPECT_EQ(t.TargetLapse(2, 7), 3);    // Pann
    // Alt is not a parameter, so it gets no rate.
    EXPECT_EQ(t.TargetLapse(2, 3), 0);
    // The stations are left as they were.
    EXPECT_EQ(t.StationCount, 4);
    // The target import leaves the station record's marks as they were.
    EXPECT_EQ(t.ColumnNonNegative[7], true);
}

TEST(TargetImport, PositionsInSinglePrecision) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(ImportStationTable(kStations, t, e).Ok);
    ASSERT_TRUE(
        ImportTargetTable("Site,Lon,Lat,Alt\nA,1.1,45.3,300\nB,2.5,46,400\n", Reference({"A", "B"}), t, {})
            .Ok);
    // The position is read in single precision and then widened, so it equals double(1.1f), which
    // is not the double nearest 1.1.
    EXPECT_EQ(t.TargetLon[1], double(1.1f));
    EXPECT_EQ(t.TargetLat[1], double(45.3f));
}

TEST(TargetImport, MissingLapseColumnsCountAsZero) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(ImportStationTable(kStations, t, e).Ok);
    // This file has no lapse columns at all.
    ASSERT_TRUE(
        ImportTargetTable("Site,Lon,Lat,Alt\nA,1.5,45,300\nB,2.5,46,400\n", Reference({"A", "B"}), t, {}).Ok);
    EXPECT_EQ(t.TargetAlt[2], 400);
    EXPECT_EQ(t.TargetLapse.cols(), 8);
    // Even so, the table has every station column, and every cell is zero.
    EXPECT_TRUE((t.TargetLapse.array() == 0).all());
}

TEST(TargetImport, NamesDifferingInCaseAreAskedAndAccepted) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(ImportStationTable(kStations, t, e).Ok);
    QStringList questions;
    const StationImportResult r =
        ImportTargetTable(kTargets, Reference({"a", "B", "c"}), t, [&](const QString& q) {
            questions << q;
            return true;
        });
    ASSERT_TRUE(r.Ok);
    // One question per differing name, in row order, with the file's name first. B matches exactly
    // and raises no question.
    EXPECT_EQ(questions, (QStringList{"Name inconsistent.  [A] = [a]?", "Name inconsistent.  [C] = [c]?"}));
    EXPECT_EQ(t.TargetNames, (Names{"", "A", "B", "C"})); // the file's names are kept
}

// Target files that are refused: the record stays exactly as before, not partly replaced.
TEST(TargetImport, RefusedFilesChangeNothing) {
    struct Case {
        const char* what;
        std::string file;
        QStringList refNames;
        // This is what the callback returns to every name question.
        bool answer;
        QString message;
    };
    // The row count must equal RefSiteCount; both too few and too many are refused. When the user
    // refuses a name, no message is given.
    const Case cases[] = {
        {"one row fewer than the reference sites",
         kTargets,
         {"A", "B", "C", "D"},
         true,
         SiteCountText + "\n\nThe file t.csv holds 3 rows; 4 reference sites are loaded."},
        {"one row more",
         kTargets,
         {"A", "B"},
         true,
         SiteCountText + "\n\nThe file t.csv holds 3 rows; 2 reference sites are loaded."},
        {"name refused at row 2", kTargets, {"A", "X", "C"}, false, {}},
        {"blank cell in row 3",
         "Site,Lon,Lat,Alt\nA,1.5,45,300\nB,2.5,46,400\nC,,47,500\n",
         {"A", "B", "C"},
         true,
         BlankCellText + "  [] in row 3 (C), column 1 (Lon)."},
        {"one value missing in row 2",
         "Site,Lon,Lat,Alt\nA,1.5,45,300\nB,2.5,46\nC,3.5,47,500\n",
         {"A", "B", "C"},
         true,
         QStringLiteral("Row 2 (B) holds 2 values; the header names 3 columns.")},
        {"word in row 2",
         "Site,Lon,Lat,Alt\nA,1.5,45,300\nB,2.5,46,high\nC,3.5,47,500\n",
         {"A", "B", "C"},
         true,
         QStringLiteral("Text cell detected.  [high] in row 2 (B), column 3 (Alt).")},
        {"no number in row 1",
         "Site,Lon,Lat,Alt\nA,1.5,y,300\nB,2.5,46,400\n",
         {"A", "B"},
         true,
         TargetFormatText},
        {"10000 rows",
         ManyRows("Site,Lon,Lat,Alt", ",1.5,45,300", 10000),
         {"A", "B", "C"},
         true,
         TargetRowsText + "\n\nThe file t.csv holds more than 9999 rows; at most 9999 can be read."},
    };
    // Each case copies a fully loaded record so that it can be compared field by field afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InterpolationTables before = Loaded();
        InterpolationTables t = before;
        const StationImportResult r = ImportTargetTable(
            QByteArrayView(c.file), Reference(c.refNames), t, [&](const QString&) { return c.answer; },
            "t.csv");
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.message);
        ExpectSameRecord(t, before);
    }
}

TEST(TargetImport, FirstImportRefusedLeavesNoTargets) {
    InterpolationTables t;
    StationExtent e;
    ASSERT_TRUE(ImportStationTable(kStations, t, e).Ok);
    // Three target rows against two reference sites. Only the station import has run before this.
    const StationImportResult r = ImportTargetTable(kTargets, Reference({"A", "B"}), t, {});
    EXPECT_TRUE(r.Message.startsWith(SiteCountText));
    EXPECT_FALSE(t.TargetsLoaded);
    EXPECT_EQ(t.TargetCount, 0);
    // The name list stays fully empty, without even the placeholder at index 0 that a successful
    // import adds.
    EXPECT_TRUE(t.TargetNames.empty());
}

} // namespace
