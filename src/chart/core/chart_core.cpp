/*
 * Pure helpers behind the chart read-outs and printed pages. Axis values become short read-out
 * text. FindIntervals scans a section column for runs at or above a threshold, and IntervalTexts
 * labels those runs. The print options are checked in a fixed order, so the first fault found is
 * the one reported; PrintOptionsValid is only that report being empty.
 */
#include "chart/core/chart_core.h"

#include "platform/core/numtext.h"

#include <cmath>
#include <limits>

QString FormatAxisNumber(float x) {
    if (!std::isfinite(x)) return numtext::NumberText(x);
    const float a = std::fabs(x);
    double t;
    // Rounding adds 0.5 and floors, so halves go up: 1234.5 gives 1235 and -1234.5 gives -1234.
    if (a < 10)
        t = std::floor(double(x * 100.0f) + 0.5) / 100;
    else if (a < 1000)
        t = std::floor(double(x * 10.0f) + 0.5) / 10;
    else
        t = std::floor(double(x) + 0.5);
    // The comparison is also true for -0, so only +0 reaches the text.
    if (t == 0) t = 0; // no "-0"
    return numtext::NumberText(t);
}

float AxisValue(double v1, double v2, int index) {
    // Linear over 400 steps: v1 = 0, v2 = 100, index 200 gives 50.
    return float(v1 + (v2 - v1) * index / 400.0);
}

IntervalList FindIntervals(const TableF& classes, int column, float threshold) {
    IntervalList out;
    // Rows 49 and 451 are read for the open ends, so the table needs more than 451 columns; a bad
    // column gives an empty list.
    if (column < 0 || column >= classes.rows() || classes.cols() <= 451) return out;
    auto inside = [&](int r) { return std::fabs(classes(column, r)) >= threshold; };
    int lo = 0;
    for (int r = 50; r <= 450; ++r) {
        if (!inside(r)) continue;
        // A run opens at row 50 or after an outside row, with lo kept relative to row 50: rows
        // 48..60 inside give {0, 10} with openStart set.
        if (r == 50 || !inside(r - 1)) {
            lo = r - 50;
            if (r == 50 && inside(49)) out.openStart = true;
        }
        // A run is pushed only when it closes, at row 450 or before an outside row.
        if (r == 450 || !inside(r + 1)) {
            if (r == 450 && inside(451)) out.openEnd = true;
            out.runs.push_back({lo, r - 50});
        }
    }
    return out;
}

std::vector<QString> IntervalTexts(const IntervalList& list, double v1, double v2) {
    std::vector<QString> texts;
    const std::size_t n = list.runs.size();
    for (std::size_t i = 0; i < n; ++i) {
        QString lo = FormatAxisNumber(AxisValue(v1, v2, list.runs[i].lo));
        QString hi = FormatAxisNumber(AxisValue(v1, v2, list.runs[i].hi));
        // Only the first run can start at index 0, so only it can carry the open start.
        if (i == 0 && list.openStart) lo = QStringLiteral("?");
        if (i + 1 == n && list.openEnd) hi = QStringLiteral("?");
        texts.push_back(lo + QStringLiteral(" - ") + hi);
    }
    return texts;
}

int ProfileDots(double q) {
    // The negated test also sends NaN to 0; q = 2.3 gives 3 dots (p = 0, 1, 2).
    if (!(q > 0)) return 0;
    if (q >= 101) return 101;
    return int(std::ceil(q));
}

int ConfidenceShade(float cls) {
    const float c = std::fabs(cls);
    if (c < 0.5f) return 0;
    if (c < 1.5f) return 1;
    return 2;
}

int PrintedClassShade(float k, bool showMode) {
    // The negated test also gives NaN the background.
    if (!(k >= 0.5f)) return 0;
    if (k < 1.5f) return 1;
    if (k < 3.0f) return 2;
    return showMode ? 3 : 2;
}

std::optional<int> PrintDrawWidth(float product) {
    const auto w = numtext::ToInt16(double(product));
    if (!w) return std::nullopt;
    return int(*w);
}

QString PrintOptionsFault(const PrintOptionsRecord& o) {
    auto takes = [](const char* box, const QString& values) {
        return QStringLiteral("\"%1\" takes %2.").arg(QLatin1String(box), values);
    };
    if (!std::isfinite(o.PrintDotSize) || o.PrintDotSize < 0)
        return takes("Dot Size", QStringLiteral("a number of 0 or more"));
    if (!std::isfinite(o.PrintFrameThickness) || o.PrintFrameThickness < 0)
        return takes("Picture Frame Thickness", QStringLiteral("a number of 0 or more"));
    if (!std::isfinite(o.PrintZoom) || !(o.PrintZoom > 0))
        return takes("Zoom (%)", QStringLiteral("a number above 0"));
    if (!std::isfinite(o.PrintFontSize) || !(o.PrintFontSize > 0) || o.PrintFontSize > 32767)
        return takes("Font Size", QStringLiteral("a number above 0 up to 32767"));
    // The farthest page position (a window of about 20000 twips with its frame gap) must fit the
    // printer's integers, and the widest dot and frame its 16-bit draw width.
    const double limit = double(std::numeric_limits<int>::max()) / 16;
    auto zoomUpTo = [&](double far) {
        return takes("Zoom (%)", QStringLiteral("a number above 0 up to %1")
                                     .arg(numtext::NumberText(float(std::floor(limit / far * 100)))));
    };
    // The limit is INT_MAX / 16, about 134217728. A zoom of 6711 or more fails here, and the box
    // is reported as taking values up to 671088 %.
    if (!(20000.0 * double(o.PrintZoom) < limit)) return zoomUpTo(20000);
    const QString zoom = numtext::NumberText(float(o.PrintZoom * 100));
    // At zoom 2 this reports widths up to 16383.5.
    const QString widest = numtext::NumberText(float(32767 / double(o.PrintZoom)));
    if (!PrintDrawWidth(o.PrintDotSize * o.PrintZoom))
        return takes("Dot Size", QStringLiteral("a number from 0 to %1 at a zoom of %2 %").arg(widest, zoom));
    if (!PrintDrawWidth(o.PrintFrameThickness * o.PrintZoom))
        return takes("Picture Frame Thickness",
                     QStringLiteral("a number from 0 to %1 at a zoom of %2 %").arg(widest, zoom));
    // The printed frames stand three thicknesses outside each area, so the farthest position grows
    // by that gap.
    const double far = 20000.0 + 3.0 * double(o.PrintFrameThickness);
    if (!(far * double(o.PrintZoom) < limit)) return zoomUpTo(far);
    return QString();
}

bool PrintOptionsValid(const PrintOptionsRecord& o) {
    return PrintOptionsFault(o).isEmpty();
}
