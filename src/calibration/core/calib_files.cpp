/*
 * Moves calibration data in and out of text. CommonOutMatrixFrom collapses layers 7 and 6 of the
 * calibration matrix into a square table, and CommonOutputBytes writes that table as CSV after a
 * head describing its source and settings. On the reading side, ReadValuePairs splits text into
 * lines and PairItems cuts each line into items. InstallValuePairs then copies the resulting pairs
 * into the grid, and PairReadMessage turns a read error and its line into message text.
 */
#include "calibration/core/calib_files.h"

#include "data/core/text_writer.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <utility>

#include <vector>

TableF CommonOutMatrixFrom(const Table3F& calibMatrix) {
    TableF m = TableF::Zero(CommonOutSteps + 1, CommonOutSteps + 1);
    for (int i = 0; i <= CommonOutSteps; ++i)
        for (int j = 0; j <= CommonOutSteps; ++j) {
            float v = 0;
            // Node (i+25, j+25) feeds cell (i, j). A layer that lacks the node adds nothing, so
            // the cell is zero where neither layer holds it.
            if (calibMatrix.Contains(7, i + 25, j + 25)) v += calibMatrix(7, i + 25, j + 25);
            if (calibMatrix.Contains(6, i + 25, j + 25)) v += calibMatrix(6, i + 25, j + 25);
            m(i, j) = v;
        }
    return m;
}

QByteArray CommonOutputBytes(const CommonOutputHead& h, const TableF& matrix,
                             const CommonOutProgress& progress) {
    const int n = CommonOutSteps;
    std::vector<float> g(std::size_t(n) + 1);
    // Nodes are computed in double as min + k·(max−min)/n; with min 0, max 1 and n 4 they are 0,
    // 0.25, 0.5 and 0.75, before the last node is set below.
    for (int k = 0; k < n; ++k)
        g[std::size_t(k)] = float(h.min + double(k) * (h.max - h.min) / n);
    // The last node is the range's end itself, free of the steps' rounding.
    g[std::size_t(n)] = float(h.max);

    CsvWriter w;
    // The reserve allows about 12 bytes for each written number plus room for the head.
    w.reserve(qsizetype(n + 1) * (n + 2) * 12 + 1024);
    const auto row = [&w](const char* caption) -> CsvWriter& { return w.text(QString::fromLatin1(caption)); };
    row("Quendrix common output format").endLine();
    // The head counts 15 lines in either branch: six fixed rows, three that depend on
    // generatedModel and six settings.
    row("Head note length (lines): ").text(QStringLiteral("15")).endLine();
    row("Version: ").text(QStringLiteral("2.5.0")).endLine();
    row("Original file1: ").text(h.file1).endLine();
    row("X: ").text(h.x1).endLine();
    row("Y: ").text(h.y1).endLine();
    if (h.generatedModel) {
        row("Original file2: ").text(QStringLiteral("N/A")).endLine();
        row("Alternative: ").text(QStringLiteral("Model")).endLine();
        row("Std. Dev. (% of range): ").number(h.modelSpread).endLine();
    } else {
        row("Original file2: ").text(h.file2).endLine();
        row("X: ").text(h.x2).endLine();
        row("Y: ").text(h.y2).endLine();
    }
    row("Resolution (steps): ").number(n).endLine();
    row("Smoothing level (% of range): ").number(h.smoothing).endLine();
    row("Vertical threshold (samples):").number(h.verticalThreshold).endLine();
    row("Horizontal threshold (samples):").number(h.horizontalThreshold).endLine();
    row("Confidence coefficient1 (%):").number(h.coefficient1).endLine();
    row("Confidence coefficient2 (%):").number(h.coefficient2).endLine();
    w.endLine();
    // After a blank line, the first data line lists the node values alone; each later line starts
    // with its own node value.
    for (float v : g)
        w.number(v);
    w.endLine();
    // Written line j holds matrix column j across all i, so the file's rows follow the matrix's
    // second index. Cells beyond the matrix's size are written as 0.
    for (int j = 0; j <= n; ++j) {
        // progress receives each line index from 0 to n before that line is written.
        if (progress) progress(j);
        w.number(g[std::size_t(j)]);
        for (int i = 0; i <= n; ++i)
            w.number(i < matrix.rows() && j < matrix.cols() ? matrix(i, j) : 0.0f);
        w.endLine();
    }
    return w.bytes();
}

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Items end at a comma or a line end; double quotes around an item are not part of it. A comma
// directly before a line end or the end closes an empty item.
class PairItems {
  public:
    explicit PairItems(QByteArrayView content) : at_(content.data()), end_(content.data() + content.size()) {}

    // Returns false only when no item is left. After a comma only blanks are skipped, so a comma
    // before the line's end still yields an empty item.
    bool next(QByteArray& item) {
        if (afterComma_) {
            while (at_ != end_ && isBlank(*at_))
                ++at_;
        } else {
            while (at_ != end_ && (isBlank(*at_) || isLineEnd(*at_)))
                ++at_;
            if (at_ == end_) return false;
        }
        afterComma_ = false;
        // A quoted item runs to the next quote with no escape handling and keeps its inner blanks.
        // Anything after the closing quote, up to the comma or line end, is dropped.
        if (at_ != end_ && *at_ == '"') {
            const char* begin = ++at_;
            while (at_ != end_ && *at_ != '"')
                ++at_;
            item = QByteArray(begin, at_ - begin);
            if (at_ != end_) ++at_;
            while (at_ != end_ && *at_ != ',' && !isLineEnd(*at_))
                ++at_;
        } else {
            const char* begin = at_;
            while (at_ != end_ && *at_ != ',' && !isLineEnd(*at_))
                ++at_;
            const char* last = at_;
            // An unquoted item loses its trailing blanks; its leading blanks were already skipped
            // above.
            while (last != begin && isBlank(last[-1]))
                --last;
            item = QByteArray(begin, last - begin);
        }
        if (at_ != end_ && *at_ == ',') {
            ++at_;
            afterComma_ = true;
        }
        return true;
    }

  private:
    const char* at_;
    const char* end_;
    bool afterComma_ = false;
};

} // namespace

QString PairReadMessage(PairReadError error, int line) {
    switch (error) {
    case PairReadError::None:
        return {};
    case PairReadError::NoAxisNames:
        return QStringLiteral("The file does not begin with two axis names.");
    case PairReadError::EmptyItem:
        return QStringLiteral("Line %1 holds an empty value.").arg(line);
    case PairReadError::NotTwoItems:
        return QStringLiteral("Line %1 does not hold two values: each line holds one pair.").arg(line);
    case PairReadError::TooManyPairs:
        return QStringLiteral("The file holds more than 10000 pairs.");
    }
    return {};
}

PairReadError ReadValuePairs(QByteArrayView content, ValuePairs& out, int* errorLine) {
    ValuePairs r;
    bool named = false;
    int lineNumber = 0;
    const auto fail = [&lineNumber, errorLine](PairReadError e) {
        if (errorLine) *errorLine = lineNumber;
        return e;
    };
    const char* at = content.data();
    const char* const end = at + content.size();
    while (at != end) {
        // One line, whatever its end: CR LF, LF or CR.
        const char* stop = at;
        while (stop != end && !isLineEnd(*stop))
            ++stop;
        const QByteArrayView line(at, stop - at);
        ++lineNumber;
        at = stop;
        // Taking CR and then LF consumes CR LF as one line end, while LF followed by CR counts as
        // two lines.
        if (at != end && *at == '\r') ++at;
        if (at != end && *at == '\n') ++at;
        bool blank = true;
        for (char c : line)
            if (!isBlank(c)) blank = false;
        // Blank lines are skipped but still counted, so error line numbers match the file's own
        // lines.
        if (blank) continue;
        // The file is laid out as the program writes it: the two names, then one pair a line.
        PairItems items(line);
        std::vector<QByteArray> values;
        QByteArray item;
        // Up to three items are read, enough to tell a line with more than two values from a pair.
        while (values.size() <= 2 && items.next(item))
            values.push_back(item);
        if (values.size() != 2) return fail(named ? PairReadError::NotTwoItems : PairReadError::NoAxisNames);
        // The first non-blank line supplies the axis names, which may be empty; only later lines
        // are checked for empty values.
        if (!named) {
            r.xName = QString::fromUtf8(values[0]);
            r.yName = QString::fromUtf8(values[1]);
            named = true;
            continue;
        }
        if (values[0].isEmpty() || values[1].isEmpty()) return fail(PairReadError::EmptyItem);
        // The limit is checked before the append, so exactly MaxValuePairs pairs are accepted and
        // the next one fails.
        if (int(r.pairs.size()) >= MaxValuePairs) return fail(PairReadError::TooManyPairs);
        const float vx = float(numtext::LeadingNumber(QString::fromUtf8(values[0])));
        const float vy = float(numtext::LeadingNumber(QString::fromUtf8(values[1])));
        r.pairs.push_back({vx, vy});
        // validCount counts only pairs in which neither value equals -9999, though such pairs are
        // still stored.
        if (vx != -9999.0f && vy != -9999.0f) ++r.validCount;
    }
    // Text without a non-blank line fails here; out is assigned only when the whole text has been
    // read without error.
    if (!named) return fail(PairReadError::NoAxisNames);
    out = std::move(r);
    return PairReadError::None;
}

void InstallValuePairs(const ValuePairs& in) {
    const int n = std::min(int(in.pairs.size()), MaxValuePairs);
    for (int r = 0; r < n; ++r) {
        // Copying stops at the first row CalibPairs does not hold, and rows past the input's pairs
        // keep their earlier values.
        if (!Grid.CalibPairs.Contains(1, r + 1, 2)) break;
        Grid.CalibPairs(1, r + 1, 1) = in.pairs[std::size_t(r)][0];
        Grid.CalibPairs(1, r + 1, 2) = in.pairs[std::size_t(r)][1];
    }
}
