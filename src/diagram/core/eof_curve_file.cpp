/*
 * Builds the bytes of the EOF curve file from the fossil depths, the empty-sample flags and the
 * fossil EOF scores through CsvWriter. Both public functions share CurveBytes and differ only in
 * the range of EOF columns.
 */
#include "diagram/core/eof_curve_file.h"

#include "data/core/records.h"
#include "data/core/text_writer.h"
#include "platform/core/numtext.h"

#include <algorithm>

namespace {

QByteArray CurveBytes(int first, int last) {
    const int n = std::max<int>(0, Fossil.FossilSampleCount);
    const Table& scores = Eof.FossilScores;
    CsvWriter w;
    // Estimates 14 bytes per cell over the header and n sample lines; it only avoids regrowth of
    // the buffer.
    w.reserve(qsizetype(n + 1) * (last - first + 2) * 14);
    w.text(QStringLiteral("Depth"));
    for (int k = first; k <= last; ++k)
        w.text(QStringLiteral("EOF-") + numtext::NumberText(k));
    w.endLine();
    for (int i = 1; i <= n; ++i) {
        w.text(i < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(i)] : QString());
        const bool empty =
            i < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(i)];
        if (!empty)
            for (int k = first; k <= last; ++k)
                w.number(i < scores.rows() && k < scores.cols() ? scores(i, k) : 0.0);
        w.endLine();
    }
    return w.bytes();
}

} // namespace

QByteArray EofCurveFileBytes(int eof) {
    return CurveBytes(eof, eof);
}

QByteArray AllEofCurveFileBytes() {
    return CurveBytes(1, Fossil.FossilTaxonCount);
}
