#pragma once
// Reading the interpolation tool's two inputs: the station file (a labelled table of longitude,
// latitude, altitude, temperature and precipitation lapse rates, then one climate parameter per
// column) and the target file (the reference sites with the same first five columns).
//
// Both imports read the whole file into the reader's own buffers and check it before they touch
// InterpolationTables; a refused import leaves the record exactly as it was. The window shows the
// message an import returns (all titled "Error", OK with an exclamation icon) and asks the name
// question through the callback it passes.

#include "data/core/labelled_table.h"
#include "data/core/records.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace station_import {

inline const QString NoClimateDataText = QStringLiteral("File does not contain climate data.");
inline const QString BlankCellText = QStringLiteral("Blanc cell detected.");
inline const QString SiteCountText = QStringLiteral("Number of surface pollen sites inconsistent.");
inline const QString StationColumnsText =
    QStringLiteral("Too few columns.  (A station file needs longitude, latitude, altitude, temperature "
                   "lapse rate and precipitation lapse rate, then one column per climate parameter.)");
inline const QString StationFormatText = QStringLiteral(
    "Format error.  (A station file begins with a row of column names, then holds one row per station: "
    "its name, longitude, latitude, altitude, temperature lapse rate, precipitation lapse rate and one "
    "value per climate parameter.)");
inline const QString TargetFormatText = QStringLiteral(
    "Format error.  (A target file begins with a row of column names, then holds one row per pollen "
    "site: its name, longitude, latitude, altitude, temperature lapse rate and precipitation lapse "
    "rate.)");
inline const QString StationRowsText =
    QStringLiteral("Too many stations.  (A station file holds at most 9999 stations.)");
inline const QString TargetRowsText =
    QStringLiteral("Too many sites.  (A target file holds at most 9999 sites.)");

// The Yes/No question (no icon, title "Error") asked for a target whose name differs from the
// reference site at its position.
QString NameQuestion(const QString& targetName, const QString& refSiteName);

// A coordinate beyond -180..180 (longitude, column 1) or -90..90 (latitude, column 2), naming
// the value, its row (number and label) and its column (number and name).
QString CoordinateText(double value, int row, const QString& label, int column, const QString& columnName);

// All stations on one parallel or one meridian that is a multiple of 10 degrees: the map's
// extent would have no height or no width.
QString FlatExtentText(bool latitude, double position);

// A file that cannot be opened or read.
QString UnreadableText(const QString& path);

// Data rows the reader accepts.
constexpr int RowLimit = DataRowLimit;

} // namespace station_import

// The outcome of an import. `Message` says why a file was refused; it is empty for a success and
// for a target file whose name the user refused.
struct StationImportResult {
    bool Ok = false;
    QString Message;
};

// Which lapse rate column 6.. uses, by the parameter's name: 0 none, 4 temperature, 5
// precipitation (which also marks the column as never below 0). Exact, case-sensitive tests;
// a later test that holds overrides an earlier one, so "T(P)" is a precipitation column.
int LapseColumnForName(const QString& name);

// The map extent computed from the stations, each bound pushed outward to a multiple of 5
// degrees (a bound on a multiple of 10 stays put).
struct StationExtent {
    float West = 0, East = 0, South = 0, North = 0;
};

// The extent of stations 1..count of `lon`/`lat`.
StationExtent ExtentOfStations(const std::vector<float>& lon, const std::vector<float>& lat, int count);

// Station import: replaces the station fields of `tables` (names, values, positions, lapse
// rates, column names, precipitation marks, counts), empties both estimate tables and sets
// StationsLoaded; `extent` receives the map extent. On failure neither is changed. A message
// whose cause is a count names the file as `path`.
StationImportResult ImportStationTable(QByteArrayView content, InterpolationTables& tables,
                                       StationExtent& extent, const QString& path = {});
StationImportResult ImportStationFile(const QString& path, InterpolationTables& tables,
                                      StationExtent& extent);

// Target import: the rows must match the reference sites in number; a name that differs from
// the reference site at its position is put to `acceptName` (the question text), and a No
// refuses the whole file. On success replaces the target fields of `tables`, with lapse rates
// by the station file's column names, and sets TargetsLoaded; on failure changes nothing.
using AcceptNameQuestion = std::function<bool(const QString& question)>;
StationImportResult ImportTargetTable(QByteArrayView content, const ReferenceDataSet& reference,
                                      InterpolationTables& tables, const AcceptNameQuestion& acceptName,
                                      const QString& path = {});
StationImportResult ImportTargetFile(const QString& path, const ReferenceDataSet& reference,
                                     InterpolationTables& tables, const AcceptNameQuestion& acceptName);
