#include "calibration/core/calib_files.h"

#include "data/core/text_writer.h"

#include <vector>

TableF CommonOutMatrixFrom(const Table3F& calibMatrix) {
    TableF m = TableF::Zero(CommonOutSteps + 1, CommonOutSteps + 1);
    for (int i = 0; i <= CommonOutSteps; ++i)
        for (int j = 0; j <= CommonOutSteps; ++j) {
            float v = 0;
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
    for (int k = 0; k < n; ++k)
        g[std::size_t(k)] = float(h.min + double(k) * (h.max - h.min) / n);
    // The last node is the range's end itself, free of the steps' rounding.
    g[std::size_t(n)] = float(h.max);

    CsvWriter w;
    w.reserve(qsizetype(n + 1) * (n + 2) * 12 + 1024);
    const auto row = [&w](const char* caption) -> CsvWriter& { return w.text(QString::fromLatin1(caption)); };
    row("Quendrix common output format").endLine();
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
    for (float v : g)
        w.number(v);
    w.endLine();
    for (int j = 0; j <= n; ++j) {
        if (progress) progress(j);
        w.number(g[std::size_t(j)]);
        for (int i = 0; i <= n; ++i)
            w.number(i < matrix.rows() && j < matrix.cols() ? matrix(i, j) : 0.0f);
        w.endLine();
    }
    return w.bytes();
}
