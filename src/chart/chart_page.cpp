// The printed chart page: the class map, section line, profile, frames, title, labels, caption
// lines, interval marks and read-out. The page repeats the window's layout, each item where its
// control stands, scaled by the print zoom and shifted by the page offsets.

#include "chart/calib_link.h"
#include "chart/chart_windows.h"
#include "chart/core/chart_core.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "platform/printer.h"

void frmOutPut2::PrintChart(PrinterSurface& printer, i16 pageOffsetX, i16 pageOffsetY) {
    SetMousePointer(PointerHourglass);
    const PrintOptionsRecord& options = ::PrintOptions;
    const float zoom = options.PrintZoom;
    const double ox = pageOffsetX, oy = pageOffsetY;
    auto mx = [&](double x) { return float(x * zoom + ox); };
    auto my = [&](double y) { return float(y * zoom + oy); };

    const bool grey = Colours.GreyMode;
    const QColor background(255, 255, 255);
    const QColor dark = grey ? QColor(100, 100, 100) : QColor(50, 127, 50);
    const QColor light = grey ? QColor(200, 200, 200) : QColor(200, 255, 200);
    const QColor mode = grey ? QColor(0, 0, 0) : QColor(255, 0, 0);
    const QColor sectionLine = grey ? QColor(0, 0, 0) : QColor(255, 0, 0);
    const QColor profile = grey ? QColor(0, 0, 0) : QColor(0, 0, 255);
    const QColor frame(127, 127, 127), black(0, 0, 0);

    // The print command has checked the options, so every width fits.
    const int dotWidth = PrintDrawWidth(options.PrintDotSize * zoom).value_or(1);
    const int lineWidth = PrintDrawWidth(options.PrintDotSize * zoom / 2).value_or(1);
    const int frameWidth = PrintDrawWidth(options.PrintFrameThickness * zoom).value_or(1);
    const float frameMargin = 3 * options.PrintFrameThickness * zoom;
    const float charWidth = 10.8f * options.PrintFontSize;

    const int s1 = Slider1->Value();
    const int c = SectionColumn();
    const double l1 = LeftTwips(Picture1), t1 = TopTwips(Picture1), w1 = MapScaleWidth, h1 = MapScaleHeight;
    const double l2 = LeftTwips(Picture2), t2 = TopTwips(Picture2), w2 = Picture2Width,
                 h2 = HeightTwips(Picture2);
    const TableF& cls = CalibrationChart.ChartConfidenceClass;
    const TableF& prob = CalibrationChart.ChartProbability;

    // The map, cell by cell, always in the confidence classes. Each cell prints as its whole share
    // of the map, its edges half-way to the neighbouring nodes, so that the cells tile edge to edge
    // at any resolution; round dots of the draw width left paper between them.
    printer.DrawWidth = dotWidth;
    const bool showMode = Check1->Value() == 1;
    const QColor shades[4] = {background, dark, light, mode};
    auto nodeX = [&](double i) { return mx((i - 50) * w1 / 400 + l1); };
    auto nodeY = [&](double j) { return my((1 - (j - 50) / 400.0) * h1 + t1); };
    for (int i = 50; i <= 450; ++i)
        for (int j = 50; j <= 450; ++j)
            printer.Cell(nodeX(i - 0.5), nodeY(j + 0.5), nodeX(i + 0.5), nodeY(j - 0.5),
                         shades[PrintedClassShade(cls(i, j), showMode)]);

    // The section line and the profile; neither at the map's edges.
    const bool section = s1 != 0 && s1 != 100;
    printer.DrawWidth = lineWidth;
    if (section) {
        const double xs = l1 + w1 * s1 / 100;
        printer.Line(mx(xs), my(t1), mx(xs), my(t1 + h1), sectionLine);
    }
    printer.DrawWidth = dotWidth;
    if (section) {
        const double factor = numtext::LeadingNumber(calib_link::DisplayFactorCaption());
        const double enhancement = Slider2->Value();
        for (int j = 50; j <= 450; ++j) {
            const int dots = ProfileDots(double(prob(c, j)) * factor * enhancement * 20);
            const float y = my((1 - (j - 50) / 400.0) * h2 + t2);
            for (int p = 0; p < dots; ++p)
                printer.PSet(mx(p * w2 / 100 + l2), y, profile);
        }
    }

    // The frames, a margin outside the mapped edges.
    printer.DrawWidth = frameWidth;
    printer.FillStyle = PrinterSurface::FillTransparent;
    printer.Box(mx(l1) - frameMargin, my(t1) - frameMargin, mx(l1 + w1) + frameMargin,
                my(t1 + h1) + frameMargin, frame);
    printer.Box(mx(l2) - frameMargin, my(t2) - frameMargin, mx(l2 + w2) + frameMargin,
                my(t2 + h2) + frameMargin, frame);

    // Font, title and the window's axis and section labels (their widths estimated, not measured).
    printer.setFontSize(options.PrintFontSize);
    printer.setFontName(QStringLiteral("Arial"));
    printer.CurrentX = mx(l1);
    printer.CurrentY = oy;
    printer.Print(options.PrintTitle);
    auto centred = [&](const ::Label* label) {
        const QString text = label->Caption();
        printer.CurrentX = float((LeftTwips(label) + WidthTwips(label) / 2) * zoom + ox -
                                 charWidth * float(text.size()) / 2);
        printer.CurrentY = my(TopTwips(label));
        printer.Print(text);
    };
    auto rightAligned = [&](const ::Label* label) {
        const QString text = label->Caption();
        printer.CurrentX =
            float((LeftTwips(label) + WidthTwips(label)) * zoom + ox - charWidth * float(text.size()));
        printer.CurrentY = my(TopTwips(label));
        printer.Print(text);
    };
    centred(Label5);
    centred(Label1[1]);
    centred(Label2[1]);
    rightAligned(Label1[0]);
    rightAligned(Label2[0]);

    // Caption lines under the map.
    printer.CurrentX = mx(l1);
    printer.CurrentY = my(t1 + 1.2 * HeightTwips(Picture1));
    printer.Print(QStringLiteral("X: ") + calib_link::AxisName(0, false) + QStringLiteral(" (") +
                  calib_link::PairFilePath(0) + QStringLiteral(")"));
    printer.CurrentX = mx(l1);
    printer.Print(QStringLiteral("Y: ") + calib_link::AxisName(1, true) + QStringLiteral(" (") +
                  calib_link::PairFilePath(1) + QStringLiteral(")"));
    printer.Print(QString());
    const QString lines[] = {QStringLiteral("Smoothing level:  ") + calib_link::SmoothingCaption() +
                                 QStringLiteral(" %"),
                             QStringLiteral("Confidence coefficient 1:  ") +
                                 calib_link::CoefficientCaption(0) + QStringLiteral(" %"),
                             QStringLiteral("Confidence coefficient 2:  ") +
                                 calib_link::CoefficientCaption(1) + QStringLiteral(" %"),
                             QStringLiteral("Z-axis enhancement: ") + Label4->Caption()};
    for (const QString& line : lines) {
        printer.CurrentX = mx(l1);
        printer.Print(line);
    }

    // Interval marks beside the section picture, coefficient 1 first.
    printer.DrawWidth = lineWidth;
    IntervalBarOffsets = {400, 205, 85};
    const double e = l2 + w2;
    auto rowY = [&](int v) { return my(t2 + (1 - v / 400.0) * h2); };
    const double v1 = numtext::LeadingNumber(Label1[1]->Caption());
    const double v2 = numtext::LeadingNumber(Label2[1]->Caption());
    std::array<IntervalList, 2> lists;
    for (int k = 0; k < 2; ++k) {
        lists[std::size_t(k)] = FindIntervals(cls, c, k == 0 ? 2.0f : 1.0f);
        const IntervalList& list = lists[std::size_t(k)];
        const double x = e + IntervalBarOffsets[std::size_t(k)];
        const std::size_t n = list.runs.size();
        for (std::size_t i = 0; i < n; ++i) {
            const ChartInterval& run = list.runs[i];
            if (!(i == 0 && list.openStart))
                printer.Line(mx(x - 50), rowY(run.lo), mx(x), rowY(run.lo), black);
            printer.Line(mx(x), rowY(run.lo), mx(x), rowY(run.hi), black);
            if (!(i + 1 == n && list.openEnd))
                printer.Line(mx(x - 50), rowY(run.hi), mx(x), rowY(run.hi), black);
        }
    }

    // The mode: every class-3 row of the column (there is at most one) gets its line.
    int m = 0;
    for (int r = 50; r <= 450; ++r) {
        if (cls(c, r) != 3.0f) continue;
        m = r - 50;
        printer.Line(mx(e + 35), rowY(m), mx(e + 500), rowY(m), black);
        ModeValueText = FormatAxisNumber(AxisValue(v1, v2, m));
    }

    // The read-out at the place of the window's read-out frame.
    const double sl = Shape1.Left, st = Shape1.Top;
    printer.CurrentX = mx(sl + 420);
    printer.CurrentY = my(st + 120);
    printer.Print(calib_link::CoefficientCaption(0) + QStringLiteral(" %"));
    for (int k = 0; k < 2; ++k) {
        if (k == 1) {
            printer.CurrentX = mx(sl + 420);
            printer.Print(calib_link::CoefficientCaption(1) + QStringLiteral(" %"));
        }
        for (const QString& text : IntervalTexts(lists[std::size_t(k)], v1, v2)) {
            printer.CurrentX = mx(sl + 500);
            printer.Print(text);
        }
        printer.Print(QString());
    }
    printer.CurrentX = mx(sl + 420);
    printer.Print(QStringLiteral("Mode"));
    printer.CurrentX = mx(sl + 500);
    printer.Print(m > 0 && m < 400 ? ModeValueText : QStringLiteral("Out of range"));

    SetMousePointer(PointerDefault);
    printer.EndDoc();
}
