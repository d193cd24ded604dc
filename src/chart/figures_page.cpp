// The printed page of the calibration window's figures: the scatters with the fitting line, the
// colour figures cell by cell, the confidence regions, grey frames, title, axis-end labels,
// statistics and captions, all at the window's arrangement scaled by the print zoom.

#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "chart/core/chart_core.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "platform/printer.h"

#include <algorithm>
#include <cmath>

namespace {

struct Area {
    double l, t, w, h;
};

Area AreaOf(const QWidget* w) {
    return {LeftTwips(w), TopTwips(w), WidthTwips(w), HeightTwips(w)};
}

// The page as the figures page lays it out: a window position scaled by the zoom, then offset.
struct FiguresPage {
    PrinterSurface& printer;
    frmCalib& calib;
    float zoom, ox, oy;
    float px(double x) const { return float(x * zoom + ox); }
    float py(double y) const { return float(y * zoom + oy); }
};

// The calibration range of the range boxes; none when its ends are equal or not numbers, so that
// no position divides by a zero width.
struct Range {
    double min = 0, max = 0;
    bool usable = false;
};

Range RangeOf(const frmCalib& calib) {
    Range r;
    r.min = numtext::LeadingNumber(calib.Text1->Text());
    r.max = numtext::LeadingNumber(calib.Text2->Text());
    r.usable = std::isfinite(r.min) && std::isfinite(r.max) && r.max != r.min;
    return r;
}

// The pairs of one scatter figure as dots, then white strips around both scatter areas that trim
// whatever part of a dot reaches past the frame gap.
void PrintScatter(const FiguresPage& page, int file) {
    PrinterSurface& p = page.printer;
    const QColor dot = Colours.GreyMode ? QColor(0, 0, 0) : QColor(0, 0, 255);
    p.DrawWidth = 1;
    p.FillColor = dot;
    p.FillStyle = PrinterSurface::FillSolid;
    const Range range = RangeOf(page.calib);
    const Area a = AreaOf(page.calib.Picture1[std::size_t(file)]);
    if (range.usable) {
        // The rows the figure itself shows: the pair file's own rows, without missing values.
        const int rows = std::clamp(CalibFields.PairFiles[std::size_t(file)].Rows, 0, CalibPairRows);
        const double width = std::fabs(range.max - range.min);
        for (int r = 1; r <= rows; ++r) {
            const double x = Grid.CalibPairs(file, r, 1), y = Grid.CalibPairs(file, r, 2);
            if (x == Missing || y == Missing) continue;
            if (!(std::fabs(x - range.min) < width && std::fabs(x - range.max) < width &&
                  std::fabs(y - range.min) < width && std::fabs(y - range.max) < width))
                continue;
            const float xm = float((x - range.min) * a.w / (range.max - range.min));
            const float ym = float((y - range.min) * a.h / (range.max - range.min));
            p.Circle(page.px(a.l + xm), page.py(a.t + a.h - ym), 30 * page.zoom, dot);
        }
    }
    const QColor white(255, 255, 255);
    p.FillColor = white;
    const float gap = 2 * ::PrintOptions.PrintFrameThickness * page.zoom;
    for (int k = 0; k < 2; ++k) {
        const Area b = AreaOf(page.calib.Picture1[std::size_t(k)]);
        const float left = page.px(b.l), right = page.px(b.l + b.w);
        const float top = page.py(b.t), bottom = page.py(b.t + b.h);
        p.FilledBox(left - 50, top - 50, right + 50, top - gap, white);
        p.FilledBox(left - 50, bottom + gap, right + 50, bottom + 50, white);
        p.FilledBox(left - 50, top - 50, left - gap, bottom + 50, white);
        p.FilledBox(right + 50, top - 50, right + gap, bottom + 50, white);
    }
}

// Page position of grid node (x, y) in a figure's area; a half node is the edge between two cells.
QPointF CellPosition(const FiguresPage& page, const Area& a, double x, double y) {
    return QPointF(page.px(a.l + (x - 25) * a.w / 200), page.py(a.t + (1 - (y - 25) / 200.0) * a.h));
}

// One grid cell of a figure as its whole share of the grid: its edges lie half-way to the
// neighbouring nodes and are computed for both neighbours from the same node numbers, so the cells
// of a figure tile edge to edge at any resolution. A round dot of the draw width left paper
// between the cells, a white mesh over every solid area, or hid part of its neighbours.
void PrintCell(const FiguresPage& page, const Area& a, int x, int y, const QColor& colour) {
    const QPointF low = CellPosition(page, a, x - 0.5, y - 0.5),
                  high = CellPosition(page, a, x + 0.5, y + 0.5);
    page.printer.Cell(low.x(), high.y(), high.x(), low.y(), colour);
}

// One cell of a colour figure (index 0..4: Fig.3..Fig.7) in the colour of its enhanced value.
void PrintRainbow(const FiguresPage& page, const Area& a, float value, int x, int y) {
    for (i16 k = 0; k < 3; ++k)
        Colours.CellRGB[k] =
            i16(numtext::RoundHalfEven(ColourRampLevel(k, double(Colours.ZEnhance) * double(value))));
    PrintCell(page, a, x, y, QColor(Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]));
}

// Fig.8: the classes as stored, so the average row's negated marks stay paper white.
void PrintConfidenceRegions(const FiguresPage& page) {
    LoadDotColours();
    const QColor inner(Colours.DotR[0], Colours.DotG[0], Colours.DotB[0]);
    const QColor outer(Colours.DotR[1], Colours.DotG[1], Colours.DotB[1]);
    const Area a = AreaOf(page.calib.Picture2[5]);
    for (int x = 25; x <= 225; ++x)
        for (int y = 25; y <= 225; ++y) {
            const float c = Grid.CalibMatrix(7, x, y);
            if (c >= 2)
                PrintCell(page, a, x, y, inner);
            else if (c == 1)
                PrintCell(page, a, x, y, outer);
        }
}

bool MatrixPrintable() {
    const Table3F& m = Grid.CalibMatrix;
    return !m.Empty() && m.Contains(7, 225, 225);
}

void PrintTexts(const FiguresPage& page) {
    PrinterSurface& p = page.printer;
    frmCalib& c = page.calib;
    const PrintOptionsRecord& options = ::PrintOptions;
    p.setFontSize(options.PrintFontSize);
    p.setFontName(QStringLiteral("Arial")); // the calibration window's design font
    const float charWidth = options.PrintFontSize * 10.8f;
    const Area fig1 = AreaOf(c.Picture1[0]), fig2 = AreaOf(c.Picture1[1]);

    p.CurrentX = page.px(fig1.l);
    p.CurrentY = page.oy;
    p.Print(options.PrintTitle);

    auto centred = [&](const ::Label* label) {
        const QString text = label->Caption();
        p.CurrentX = float((LeftTwips(label) + WidthTwips(label) / 2) * page.zoom + page.ox -
                           charWidth * float(text.size()) / 2);
        p.CurrentY = page.py(TopTwips(label));
        p.Print(text);
    };
    auto rightAligned = [&](const ::Label* label, double shift) {
        const QString text = label->Caption();
        p.CurrentX = float((LeftTwips(label) - shift + WidthTwips(label)) * page.zoom + page.ox -
                           charWidth * float(text.size()));
        p.CurrentY = page.py(TopTwips(label));
        p.Print(text);
    };
    centred(c.Label1[0]);
    centred(c.Label2[0]);
    // Fig.1 has no y-axis labels of its own: Fig.2's, moved left by the distance between the two.
    const double between = fig2.l - fig1.l;
    rightAligned(c.Label1[2], between);
    rightAligned(c.Label2[2], between);
    for (std::size_t i : {1, 3, 5, 7, 9, 11}) {
        centred(c.Label1[i]);
        centred(c.Label2[i]);
        rightAligned(c.Label1[i + 1], 0);
        rightAligned(c.Label2[i + 1], 0);
    }

    // Statistics in the free place of the grid.
    const Area fig6 = AreaOf(c.Picture2[3]), fig8 = AreaOf(c.Picture2[5]), fig5 = AreaOf(c.Picture2[2]);
    const float xs = page.px(fig6.l + 100), xf = page.px(fig6.l + 160);
    p.CurrentY = page.py(fig8.t + 100);
    auto line = [&](float x, const QString& text) {
        p.CurrentX = x;
        p.Print(text);
    };
    line(xs, QStringLiteral("N1 = ") + c.Label12[0]->Caption());
    line(xs, QStringLiteral("N2 = ") + c.Label12[1]->Caption());
    line(xs, QStringLiteral("R1 = ") + c.Label13[0]->Caption());
    line(xs, QStringLiteral("R2 = ") + c.Label13[1]->Caption());
    if (c.Check1->Value() == 1) {
        line(xs, QStringLiteral("Fitting line:"));
        line(xf, c.Label17->Caption());
        line(xf, QStringLiteral("Std. Dev. = ") + c.Label19->Caption());
    }

    // Captions of the pair files and the settings, under the grid.
    const float xa = page.px(fig1.l), xb = page.px(fig1.l + 60);
    p.CurrentY = page.py(fig8.t + fig5.h * 1.2);
    for (int k = 0; k < 2; ++k) {
        line(xa, k == 0 ? QStringLiteral("Figure 1") : QStringLiteral("Figure 2"));
        line(xb, QStringLiteral("File: ") + c.Label21[std::size_t(k)]->Caption());
        line(xb, QStringLiteral("X: ") + c.Label14[std::size_t(k)]->Caption());
        line(xb, QStringLiteral("Y: ") + c.Label15[std::size_t(k)]->Caption());
    }
    p.Print(QString());
    line(xa, QStringLiteral("Smoothing level:  ") + c.Label7->Caption() + QStringLiteral(" %"));
    if (c.PictDrawn(8) == 1) {
        line(xa,
             QStringLiteral("Confidence coefficient 1:  ") + c.Label4[0]->Caption() + QStringLiteral(" %"));
        line(xa,
             QStringLiteral("Confidence coefficient 2:  ") + c.Label4[1]->Caption() + QStringLiteral(" %"));
    }
    line(xa, QStringLiteral("Z-axis enhancement:  ") + numtext::NumberText(float(Colours.ZEnhance * 100)) +
                 QStringLiteral(" %"));
}

} // namespace

void PrintAllFigures(PrinterSurface& printer, float pageOffsetX, float pageOffsetY) {
    SetMousePointer(PointerHourglass);
    frmCalib& calib = FormOf<frmCalib>();
    const PrintOptionsRecord& options = ::PrintOptions;
    const FiguresPage page{printer, calib, options.PrintZoom, pageOffsetX, pageOffsetY};
    const float z = options.PrintZoom;

    if (calib.PictDrawn(1) == 1) PrintScatter(page, 0);
    if (calib.PictDrawn(2) == 1) PrintScatter(page, 1);

    // The fitting line of pair file 1 across Fig.2's area, placed like its dots; unclipped.
    printer.DrawWidth = PrintDrawWidth(options.PrintDotSize * z / 2).value_or(1);
    const Range range = RangeOf(calib);
    if (calib.Check1->Value() == 1 && range.usable) {
        const double a = Grid.FitSlope[1], b = Grid.FitIntercept[1];
        const double y1 = a * range.min + b, y2 = a * range.max + b;
        const Area f = AreaOf(calib.Picture1[1]);
        const double span = range.max - range.min;
        printer.Line(page.px(f.l), page.py(f.t + f.h - (y1 - range.min) * f.h / span), page.px(f.l + f.w),
                     page.py(f.t + f.h - (y2 - range.min) * f.h / span),
                     Colours.GreyMode ? QColor(0, 0, 0) : QColor(255, 0, 0));
    }
    printer.FillStyle = PrinterSurface::FillTransparent;

    // The region and cell widths stay the surface's state; the cells themselves fill their share
    // of the grid whatever the width.
    printer.DrawWidth = PrintDrawWidth(options.PrintDotSize * z).value_or(1);
    const bool matrix = MatrixPrintable();
    if (matrix && calib.PictDrawn(8) == 1) PrintConfidenceRegions(page);

    printer.DrawWidth = PrintDrawWidth(options.PrintDotSize * z * 3 / 5).value_or(1);
    if (matrix) {
        static constexpr int layers[5] = {1, 2, 4, 5, 6};
        const double width = Grid.CalibRangeWidth;
        const int smoothing = std::max(1, calib.Slider3->Value());
        const double factors[5] = {width / 20, width / 20, (2.5 / smoothing) * 0.75 * (width / 20),
                                   1.25 * (200 / 10), 1.25 * (200 / 10)};
        std::array<bool, 5> drawn{};
        std::array<Area, 5> areas{};
        for (int f = 0; f < 5; ++f) {
            drawn[std::size_t(f)] = calib.PictDrawn(f + 3) == 1;
            areas[std::size_t(f)] = AreaOf(calib.Picture2[std::size_t(f)]);
        }
        for (int i = 25; i <= 225; ++i)
            for (int j = 25; j <= 225; ++j)
                for (int f = 0; f < 5; ++f) {
                    if (!drawn[std::size_t(f)]) continue;
                    const float v = float(double(Grid.CalibMatrix(layers[f], i, j)) * factors[f]);
                    if (float(double(v) * Colours.ZEnhance) > Colours.ColourThreshold)
                        PrintRainbow(page, areas[std::size_t(f)], v, i, j);
                }
    }

    // Grey frames around all eight areas, drawn or not.
    printer.DrawWidth = PrintDrawWidth(options.PrintFrameThickness * z).value_or(1);
    const float gap = options.PrintFrameThickness * z * 3;
    std::vector<const QWidget*> figures = {calib.Picture1[0], calib.Picture1[1]};
    for (PictureBox* p : calib.Picture2)
        figures.push_back(p);
    for (const QWidget* w : figures) {
        const Area a = AreaOf(w);
        printer.Box(page.px(a.l) - gap, page.py(a.t) - gap, page.px(a.l + a.w) + gap,
                    page.py(a.t + a.h) + gap, QColor(127, 127, 127));
    }

    PrintTexts(page);
    printer.EndDoc();
    SetMousePointer(PointerDefault);
}
