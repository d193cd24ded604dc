#include "interpolation/core/station_import.h"

#include "platform/core/numtext.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace station_import {

QString NameQuestion(const QString& targetName, const QString& refSiteName) {
    return QStringLiteral("Name inconsistent.  [") + targetName + QStringLiteral("] = [") + refSiteName +
           QStringLiteral("]?");
}

QString CoordinateText(double value, int row, const QString& label, int column, const QString& columnName) {
    return QStringLiteral("Coordinate out of range.  [%1] in row %2 (%3), column %4 (%5).  (Longitudes lie "
                          "from -180 to 180, latitudes from -90 to 90.)")
        .arg(numtext::NumberText(value), QString::number(row), label, QString::number(column), columnName);
}

QString FlatExtentText(bool latitude, double position) {
    return QStringLiteral("All stations lie on %1 %2.  (The map needs stations spread in latitude and in "
                          "longitude.)")
        .arg(latitude ? QStringLiteral("latitude") : QStringLiteral("longitude"),
             numtext::NumberText(position));
}

QString UnreadableText(const QString& path) {
    return QStringLiteral("The file %1 could not be read.").arg(path);
}

} // namespace station_import

namespace {

StationImportResult Failed(const QString& message = {}) {
    return {false, message};
}

// The whole file's bytes, or nothing when it cannot be read.
bool ReadAll(const QString& path, QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    content = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Lapse rates of one site for columns 0..columns: 4 and 5 the site's own, 6.. by name.
void FillLapseRow(Table& lapse, int row, double temperature, double precipitation, const Names& columnNames,
                  int columns) {
    lapse.row(row).setZero();
    if (columns >= 4) lapse(row, 4) = temperature;
    if (columns >= 5) lapse(row, 5) = precipitation;
    for (int c = 6; c <= columns; ++c) {
        const int source = LapseColumnForName(columnNames[std::size_t(c)]);
        if (source == 4) lapse(row, c) = temperature;
        if (source == 5) lapse(row, c) = precipitation;
    }
}

QString BlankCellMessage(int row, const QString& label, int column, const QString& name) {
    return station_import::BlankCellText +
           QStringLiteral("  [] in row %1 (%2), column %3 (%4).")
               .arg(QString::number(row), label, QString::number(column), name);
}

// The first row, line by line, whose values do not match the header's column names in number or
// that holds a blank value cell, as a message naming it (row 0: every row matches).
struct RowFault {
    int row = 0;
    QString message;
};

RowFault FirstRowFault(QByteArrayView content) {
    const std::vector<Names> lines = LabelledTableLines(content);
    if (lines.size() < 2) return {};
    const int columns = int(lines[0].size()) - 1;
    for (int r = 1; r < int(lines.size()); ++r) {
        const Names& line = lines[std::size_t(r)];
        const int values = int(line.size()) - 1;
        if (values != columns) return {r, RowLengthMessage(r, line[0], values, columns)};
        for (int c = 1; c <= columns; ++c)
            if (line[std::size_t(c)].trimmed().isEmpty())
                return {r, BlankCellMessage(r, line[0], c, lines[0][std::size_t(c)])};
    }
    return {};
}

// Why the reader refused the file, in the words of the file kind (`format`, `tooManyRows`).
QString ReadFailureText(TableReadError error, const LabelledTable& t, const QString& format,
                        const QString& tooManyRows, const QString& path, QByteArrayView content) {
    if (error == TableReadError::None) return {};
    if (error == TableReadError::TooManyRows)
        return RowLimitMessage(tooManyRows, path, station_import::RowLimit);
    // A row with a value too many or too few shifts every cell after it, and the reader, which
    // goes by items, meets the fault only where the shift leads it: at the next row's label read
    // as a value, at a header rule misled by row 1, or at the end of the file inside a row; a
    // blank cell of row 1 it meets while settling the header rule. The row that holds the fault
    // is named, unless the reader stopped at a cell of an earlier row.
    const RowFault fault = FirstRowFault(content);
    const int readerRow = error == TableReadError::TextCell    ? t.textRow
                          : error == TableReadError::BlankCell ? t.blankRow
                                                               : 0;
    if (fault.row > 0 && (readerRow == 0 || fault.row <= readerRow)) return fault.message;
    const auto at = [](const Names& names, int i) {
        return i >= 0 && i < int(names.size()) ? names[std::size_t(i)] : QString();
    };
    switch (error) {
    case TableReadError::BlankCell:
        return BlankCellMessage(t.blankRow, at(t.labels, t.blankRow), t.blankColumn,
                                at(t.names, t.blankColumn));
    case TableReadError::TextCell:
        return TextCellMessage(t);
    case TableReadError::EndInsideRow:
        // Values beyond the header's columns on the last line read as a row the file then ends in.
        return t.longRow > 0 ? TextCellMessage(t) : format;
    default:
        return format;
    }
}

// The first longitude (column 1) beyond -180..180 or latitude (column 2) beyond -90..90, row by
// row, as a message; empty when every position is one on the globe.
QString CoordinateOutOfRange(const LabelledTable& t) {
    for (int i = 1; i <= t.rows; ++i)
        for (int c = 1; c <= std::min(2, t.columns); ++c) {
            const double limit = c == 1 ? 180 : 90;
            const double v = t.values(i, c);
            if (!(v >= -limit && v <= limit))
                return station_import::CoordinateText(v, i, t.labels[std::size_t(i)], c,
                                                      t.names[std::size_t(c)]);
        }
    return {};
}

// Value (row, column) of the table, 0 for a column the file does not have.
double ValueOr0(const LabelledTable& t, int row, int column) {
    return column <= t.columns ? t.values(row, column) : 0.0;
}

} // namespace

int LapseColumnForName(const QString& name) {
    int source = 0;
    if (name.startsWith(u"T") || name.startsWith(u"(T)")) source = 4;
    if (name.startsWith(u"MT") || name.startsWith(u"(t)")) source = 4;
    if (name.endsWith(u"(T)") || name.endsWith(u"(t)")) source = 4;
    if (name.startsWith(u"P") || name.startsWith(u"(P)")) source = 5;
    if (name.startsWith(u"MP") || name.startsWith(u"(p)")) source = 5;
    if (name.endsWith(u"(P)") || name.endsWith(u"(p)")) source = 5;
    return source;
}

StationExtent ExtentOfStations(const std::vector<float>& lon, const std::vector<float>& lat, int count) {
    float west = 180, east = -180, south = 90, north = -90;
    for (int i = 1; i <= count; ++i) {
        const float x = lon[std::size_t(i)];
        const float y = lat[std::size_t(i)];
        if (x > east) east = x;
        if (y > north) north = y;
        if (x < west) west = x;
        if (y < south) south = y;
    }
    const auto outward = [](float bound, double shift) {
        return static_cast<float>(5 * numtext::RoundHalfEven(double(bound) / 5 + shift));
    };
    StationExtent e;
    e.South = outward(south, -0.5);
    e.West = outward(west, -0.5);
    e.North = outward(north, 0.5);
    e.East = outward(east, 0.5);
    return e;
}

StationImportResult ImportStationTable(QByteArrayView content, InterpolationTables& tables,
                                       StationExtent& extent, const QString& path) {
    LabelledTable t;
    const TableReadError error = ReadLabelledTable(content, station_import::RowLimit, t);
    const auto columnCount = [&t, &path](const QString& sentence) {
        return Failed(CountRefusalMessage(
            sentence, path,
            CountOf(t.columns, QStringLiteral("value column"), QStringLiteral("value columns")),
            QStringLiteral("a station file needs at least 6")));
    };
    // The reader knows the column count before any row; a file of the five fixed columns alone
    // is named as such even when a row further down is faulty.
    if (t.columns == 5) return columnCount(station_import::NoClimateDataText);
    if (error != TableReadError::None)
        return Failed(ReadFailureText(error, t, station_import::StationFormatText,
                                      station_import::StationRowsText, path, content));
    // Without all five fixed columns there are no positions or lapse rates to go by.
    if (t.columns < 5) return columnCount(station_import::StationColumnsText);
    if (t.rows < 1) return Failed(station_import::StationFormatText);
    // A position off the globe would be drawn past the poles and weighed as real.
    if (const QString m = CoordinateOutOfRange(t); !m.isEmpty()) return Failed(m);

    const int n = t.columns;
    const int r = t.rows;
    InterpolationTables s = tables;
    s.ColumnCount = i16(n);
    s.StationCount = i16(r);
    s.StationNames = t.labels;
    s.StationNames[0].clear();
    s.ColumnNames.assign(std::size_t(n) + 1, QString());
    for (int c = 1; c <= n; ++c)
        s.ColumnNames[std::size_t(c)] = t.names[std::size_t(c)];
    s.ColumnNonNegative.assign(std::size_t(n) + 1, false);
    for (int c = 6; c <= n; ++c)
        s.ColumnNonNegative[std::size_t(c)] = LapseColumnForName(s.ColumnNames[std::size_t(c)]) == 5;
    s.StationValues = Table::Zero(r + 1, n + 1);
    s.StationValues.block(1, 1, r, n) = t.values.block(1, 1, r, n);
    s.StationLon.assign(std::size_t(r) + 1, 0.0f);
    s.StationLat.assign(std::size_t(r) + 1, 0.0f);
    s.StationAlt.assign(std::size_t(r) + 1, 0.0f);
    s.StationLapse = Table::Zero(r + 1, n + 1);
    for (int i = 1; i <= r; ++i) {
        s.StationLon[std::size_t(i)] = static_cast<float>(t.values(i, 1));
        s.StationLat[std::size_t(i)] = static_cast<float>(t.values(i, 2));
        s.StationAlt[std::size_t(i)] = static_cast<float>(t.values(i, 3));
        FillLapseRow(s.StationLapse, i, t.values(i, 4), t.values(i, 5), s.ColumnNames, n);
    }

    // The map keeps degrees of longitude and latitude the same length: an extent without width
    // or height (all stations on one meridian or parallel on a multiple of 10 degrees) cannot
    // be fitted, so such a file is refused before anything changes.
    const StationExtent e = ExtentOfStations(s.StationLon, s.StationLat, r);
    if (e.North == e.South) return Failed(station_import::FlatExtentText(true, e.North));
    if (e.East == e.West) return Failed(station_import::FlatExtentText(false, e.East));

    // Estimates belong to the stations they were computed from: none survive a new station file.
    s.TargetEstimates = Table();
    s.StationEstimates = Table();
    s.StationsLoaded = true;
    tables = std::move(s);
    extent = e;
    return {true, {}};
}

StationImportResult ImportStationFile(const QString& path, InterpolationTables& tables,
                                      StationExtent& extent) {
    QByteArray content;
    if (!ReadAll(path, content)) return Failed(station_import::UnreadableText(path));
    StationImportResult result = ImportStationTable(content, tables, extent, path);
    if (result.Ok) tables.StationFileName = path;
    return result;
}

StationImportResult ImportTargetTable(QByteArrayView content, const ReferenceDataSet& reference,
                                      InterpolationTables& tables, const AcceptNameQuestion& acceptName,
                                      const QString& path) {
    LabelledTable t;
    const TableReadError error = ReadLabelledTable(content, station_import::RowLimit, t);
    if (error != TableReadError::None)
        return Failed(ReadFailureText(error, t, station_import::TargetFormatText,
                                      station_import::TargetRowsText, path, content));
    const int r = t.rows;
    if (reference.RefSiteCount != r)
        return Failed(CountRefusalMessage(
            station_import::SiteCountText, path, CountOf(r, QStringLiteral("row"), QStringLiteral("rows")),
            CountOf(reference.RefSiteCount, QStringLiteral("reference site is loaded"),
                    QStringLiteral("reference sites are loaded"))));
    if (const QString m = CoordinateOutOfRange(t); !m.isEmpty()) return Failed(m);

    const int columns = tables.ColumnCount;
    const Names& columnNames = tables.ColumnNames;
    if (int(columnNames.size()) <= columns) return Failed(); // no station file read yet

    Names names(std::size_t(r) + 1);
    std::vector<double> lon(std::size_t(r) + 1, 0.0), lat(std::size_t(r) + 1, 0.0),
        alt(std::size_t(r) + 1, 0.0);
    Table lapse = Table::Zero(r + 1, columns + 1);
    for (int i = 1; i <= r; ++i) {
        names[std::size_t(i)] = t.labels[std::size_t(i)];
        const QString& refName =
            i < int(reference.RefSiteNames.size()) ? reference.RefSiteNames[std::size_t(i)] : QString();
        if (names[std::size_t(i)] != refName &&
            !(acceptName && acceptName(station_import::NameQuestion(names[std::size_t(i)], refName))))
            return Failed();
        // Positions in single precision, as the stations'; missing trailing columns count as 0.
        lon[std::size_t(i)] = static_cast<float>(ValueOr0(t, i, 1));
        lat[std::size_t(i)] = static_cast<float>(ValueOr0(t, i, 2));
        alt[std::size_t(i)] = static_cast<float>(ValueOr0(t, i, 3));
        FillLapseRow(lapse, i, ValueOr0(t, i, 4), ValueOr0(t, i, 5), columnNames, columns);
    }

    tables.TargetNames = std::move(names);
    tables.TargetCount = i16(r);
    tables.TargetLon = std::move(lon);
    tables.TargetLat = std::move(lat);
    tables.TargetAlt = std::move(alt);
    tables.TargetLapse = std::move(lapse);
    tables.TargetsLoaded = true;
    return {true, {}};
}

StationImportResult ImportTargetFile(const QString& path, const ReferenceDataSet& reference,
                                     InterpolationTables& tables, const AcceptNameQuestion& acceptName) {
    QByteArray content;
    if (!ReadAll(path, content)) return Failed(station_import::UnreadableText(path));
    return ImportTargetTable(content, reference, tables, acceptName, path);
}
