/*
 * Builds one station column's estimate/observation pairs as CSV bytes: a header line of the two
 * column titles, then one line per pair.
 */
#include "interpolation/core/pair_file.h"

#include "data/core/text_writer.h"
#include "interpolation/core/interpolation.h"

QByteArray ValuePairFileBytes(const InterpolationTables& tables, int col) {
    // A column outside ColumnNames gives an empty name, so the titles become " (Estimated)" and "
    // (Observed)".
    const QString name = col >= 0 && std::size_t(col) < tables.ColumnNames.size()
                             ? tables.ColumnNames[std::size_t(col)]
                             : QString();
    CsvWriter w;
    w.text(name + QStringLiteral(" (Estimated)")).text(name + QStringLiteral(" (Observed)")).endLine();
    for (const AccuracyPair& p : AccuracyPairs(tables, col))
        w.number(p.Estimate).number(p.Observed).endLine();
    return w.bytes();
}
