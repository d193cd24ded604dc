// The chart window's drawings: the map and colour bar, the section profile and cursor, the mode and
// average curves, and the interval read-out on the window's own surface.

#include "chart/calib_link.h"
#include "chart/chart_windows.h"
#include "chart/core/chart_core.h"
#include "chart/core/curve_pieces.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <cmath>
#include <vector>

namespace {

// Background of every picture and the colour of map cells that get no shade.
const QColor White(255, 255, 255);

// The ramp colour of a value, each channel rounded half to even; also left in CellRGB.
QColor RampColourOf(double value) {
    // Each call overwrites the shared Colours.CellRGB, so it holds the channels of the last cell
    // or bar column painted.
    for (i16 k = 0; k < 3; ++k)
        Colours.CellRGB[k] = i16(numtext::RoundHalfEven(ColourRampLevel(k, value)));
    return QColor(Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]);
}

// The profile and the section line: blue, black in the grey scheme.
QColor SectionColour() {
    return Colours.GreyMode ? QColor(0, 0, 0) : QColor(0, 0, 255);
}

} // namespace

// Map column i and row j (50..450) on the picture.
static float MapX(float scaleWidth, int i) {
    // Columns 50..450 span the picture's full width: column 50 gives 0, 250 gives half the width
    // and 450 the whole width.
    return float(i - 50) * scaleWidth / 400.0f;
}
// Rows run upwards: row 50 lands at the bottom (scaleHeight), row 250 at half the height and row
// 450 at 0, the top.
static float MapY(float scaleHeight, int j) {
    return (1.0f - float(j - 50) / 400.0f) * scaleHeight;
}

// Paints each of the 401 by 401 grid nodes as one point, then freezes the picture so that the
// overlays' later Cls keeps the map. While MapPainted is still false, which is the first paint
// from Form_Load, the calibration window's bar also reports progress on a 0..250 scale: column 250
// gives 125.
void frmOutPut2::DrawChartMap() {
    const bool grey = Colours.GreyMode;
    const QColor light = grey ? QColor(200, 200, 200) : QColor(200, 255, 200);
    const QColor dark = grey ? QColor(100, 100, 100) : QColor(50, 127, 50);
    PictureBatch batch(*Picture1);
    Picture1->DrawWidth = 1;
    Picture1->FilledBox(0, 0, MapScaleHeight, MapScaleHeight, White);
    SetMousePointer(PointerHourglass);
    ProgressBar1->setVisible(true);
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(450);
    ProgressBar* calibBar = calib_link::Progress();

    const bool probability = Option1[0].Value();
    const double factor = numtext::LeadingNumber(calib_link::DisplayFactorCaption());
    const double enhancement = Slider2->Value();
    const TableF& prob = CalibrationChart.ChartProbability;
    const TableF& cls = CalibrationChart.ChartConfidenceClass;
    // Row heights are the same for every column, so they are worked out once; the vector is 451
    // long so that row j indexes it directly.
    std::vector<float> ys(451);
    for (int j = 50; j <= 450; ++j)
        ys[std::size_t(j)] = MapY(MapScaleHeight, j);
    for (int i = 50; i <= 450; ++i) {
        // The bars follow every tenth column: each step repaints them at once.
        if ((i - 50) % 10 == 0) {
            ProgressBar1->setValue(i);
            if (!MapPainted && calibBar) {
                calibBar->setMax(250);
                calibBar->setValue((i - 50) * 250.0 / 400.0);
            }
        }
        const float x = MapX(MapScaleWidth, i);
        for (int j = 50; j <= 450; ++j) {
            QColor colour = White;
            const float c = std::fabs(cls(i, j));
            if (probability) {
                // Only cells whose class magnitude is at least 1 are coloured. Example:
                // probability 0.01, factor 1 and enhancement 100 give the ramp value 0.01 × 1 × 1
                // × 20 = 0.2.
                if (!(c < 1.0f))
                    colour = RampColourOf(double(prob(i, j)) * factor * (enhancement / 100) * 20);
            } else {
                // Shade 0 leaves the cell white, 1 paints it dark and any other shade light; the
                // greys replace the greens in the grey scheme.
                const int shade = ConfidenceShade(c);
                colour = shade == 0 ? White : shade == 1 ? dark : light;
            }
            Picture1->PSet(x, ys[std::size_t(j)], colour);
        }
    }
    // The colour bar belongs to the probability figures, so it is shown and redrawn only in that
    // mode.
    if (probability) {
        Picture3->setVisible(true);
        DrawChartColourBar();
    } else {
        Picture3->setVisible(false);
    }
    Picture1->Freeze();
    // The bars are reset and hidden only once the whole map is done; MapPainted then lets slider
    // changes repaint the map.
    ProgressBar1->setValue(50);
    ProgressBar1->setVisible(false);
    if (calibBar) {
        calibBar->setValue(0);
        calibBar->setVisible(false);
    }
    SetMousePointer(PointerDefault);
    MapPainted = true;
}

// Fills the bar from left to right with the ramp over 0..1, leaving white each column whose
// percentage does not exceed the section column's scaled level. Example: a level of 30 leaves the
// left 30% white. The level depends on the section column, so a section change redraws the bar.
void frmOutPut2::DrawChartColourBar() {
    PictureBatch batch(*Picture3);
    Picture3->DrawWidth = 1;
    const float s = float(Picture3->ScaleWidth()), t = float(Picture3->ScaleHeight());
    Picture3->FilledBox(0, 0, s, t, White);
    const double enhancement = Slider2->Value();
    const float level =
        float(double(CalibrationChart.ChartRegionLevels(SectionColumn(), 1)) * 1.25 * enhancement * 20);
    for (float x = 0; x <= s; x += 1) {
        const float v = x / s;
        const QColor colour = level < v * 100.0f ? RampColourOf(v) : White;
        Picture3->Line(x, 0, x, t, colour);
    }
}

// Draws the section column's probability profile. Each row j gets ProfileDots points spaced a
// hundredth of the picture's width apart, so the dot count reads as a percentage of the width. Row
// heights come from the map's scale height, placing the profile's rows as the map's. Unlike the
// map, the scale uses 1.25 in place of the display factor.
void frmOutPut2::DrawPicture2() {
    BusyPointer busy;
    const QColor colour = SectionColour();
    PictureBatch batch(*Picture2);
    Picture2->DrawWidth = 1;
    const float w2 = float(Picture2->ScaleWidth());
    Picture2->FilledBox(0, 0, w2, Picture2->ScaleHeight(), White);
    const int c = SectionColumn();
    const double enhancement = Slider2->Value();
    for (int j = 50; j <= 450; ++j) {
        const int dots =
            ProfileDots(double(CalibrationChart.ChartProbability(c, j)) * 1.25 * enhancement * 20);
        const float y = MapY(MapScaleHeight, j);
        for (int p = 0; p < dots; ++p)
            Picture2->PSet(float(p) * w2 / 100.0f, y, colour);
    }
}

// There is no cursor at slider 0 or 100, the map's edges. At 50 the line falls at half the width,
// where MapX puts SectionColumn's column 250.
void frmOutPut2::DrawSectionCursor() {
    const int s1 = Slider1->Value();
    if (s1 == 0 || s1 == 100) return;
    Picture1->DrawWidth = 1;
    const float x = MapScaleWidth * float(s1) / 100.0f;
    Picture1->Line(x, 0, x, MapScaleHeight, SectionColour());
}

namespace {

// Draws curve pieces over the map: lines and single points in one colour.
void DrawCurve(PictureBox& picture, const std::vector<CurvePiece>& pieces, float w, float h,
               const QColor& colour) {
    // All line pieces go in one Lines call; single-point pieces are set afterwards, so they sit on
    // top of the lines.
    picture.DrawWidth = 1;
    std::vector<QLineF> lines;
    for (const CurvePiece& p : pieces)
        if (!p.IsPoint()) lines.emplace_back(MapX(w, p.x1), MapY(h, p.row1), MapX(w, p.x2), MapY(h, p.row2));
    if (!lines.empty()) picture.Lines(lines, colour);
    for (const CurvePiece& p : pieces)
        if (p.IsPoint()) picture.PSet(MapX(w, p.x1), MapY(h, p.row1), colour);
}

} // namespace

void frmOutPut2::ShowAve() {
    const auto& rows = CalibrationChart.ChartAverageRow;
    // The average row is looked up for each column from 50 to 449, and the join turns these rows
    // into pieces drawn in blue, or black in the grey scheme.
    const auto pieces = AverageCurveJoin([&](int x) { return int(rows[std::size_t(x)]); }, 50, 449);
    DrawCurve(*Picture1, pieces, MapScaleWidth, MapScaleHeight,
              Colours.GreyMode ? QColor(0, 0, 0) : QColor(0, 0, 255));
}

void frmOutPut2::ShowMode() {
    const auto& rows = CalibrationChart.ChartModeRow;
    const TableF& prob = CalibrationChart.ChartProbability;
    // The weight callback gives the absolute probability of column x at row r, or 0 when r is
    // outside the table's columns, so the join never reads out of range. The curve is red, or
    // black in the grey scheme.
    const auto pieces = ModeCurveJoin<float>(
        [&](int x) { return int(rows[std::size_t(x)]); }, 50, 449,
        [&](int x, int r) { return r >= 0 && r < prob.cols() ? std::fabs(prob(x, r)) : 0.0f; });
    DrawCurve(*Picture1, pieces, MapScaleWidth, MapScaleHeight,
              Colours.GreyMode ? QColor(0, 0, 0) : QColor(255, 0, 0));
}

// Draws on the window's surface, to the right of the profile: one bar per coefficient, the mode
// and average lines, then the text read-out inside the frame Shape1. Bars and read-out come from
// the same two interval lists, class threshold 2 for coefficient 1 and threshold 1 for coefficient
// 2.
void frmOutPut2::ShowIntervals() {
    PictureBox& s = *Surface;
    PictureBatch batch(s);
    s.FontSize = 10;
    s.DrawWidth = 1;
    const int c = SectionColumn();
    // Coefficient 1's bar stands 400 twips right of the profile and coefficient 2's bar 205 twips
    // right of it.
    IntervalBarOffsets = {400, 205, 85};
    const std::array<IntervalList, 2> lists = {FindIntervals(CalibrationChart.ChartConfidenceClass, c, 2.0f),
                                               FindIntervals(CalibrationChart.ChartConfidenceClass, c, 1.0f)};
    const double right = LeftTwips(Picture2) + Picture2Width;
    const double top = TopTwips(Picture2), height = Picture2->ScaleHeight();
    // The heights of the profile's rows, on the window.
    auto y = [&](int index) { return float(top + (1.0 - index / 400.0) * height); };
    const double v1 = numtext::LeadingNumber(Label1[1]->Caption());
    const double v2 = numtext::LeadingNumber(Label2[1]->Caption());
    const QColor black(0, 0, 0);

    for (int k = 0; k < 2; ++k) {
        const IntervalList& list = lists[std::size_t(k)];
        const double x = right + IntervalBarOffsets[std::size_t(k)];
        const std::size_t n = list.runs.size();
        for (std::size_t i = 0; i < n; ++i) {
            const ChartInterval& run = list.runs[i];
            // Each run gets a 50-twip tick at its low end, skipped when the first run is open at
            // the start; the first run's tick also reaches 15 twips past the bar. The vertical
            // stops 15 twips short of the high end, whose tick is skipped when the last run is
            // open at the end.
            if (!(i == 0 && list.openStart)) s.Line(x - 50, y(run.lo), i == 0 ? x + 15 : x, y(run.lo), black);
            s.Line(x, y(run.lo), x, y(run.hi) - 15, black);
            if (!(i + 1 == n && list.openEnd))
                s.Line(x - 50, y(run.hi), i + 1 == n ? x + 15 : x, y(run.hi), black);
        }
    }
    s.DrawWidth = 1;
    // Mode and average rows are shifted to indices 0..400, and their lines are drawn only when
    // they fall inside the profile.
    const int m = CalibrationChart.ChartModeRow[std::size_t(c)] - 50;
    if (m >= 0 && m <= 400) s.Line(right + 35, y(m), right + 500, y(m), QColor(255, 0, 0));
    ModeValueText = FormatAxisNumber(AxisValue(v1, v2, m));
    const int a = CalibrationChart.ChartAverageRow[std::size_t(c)] - 50;
    if (a >= 0 && a <= 400) s.Line(right + 35, y(a), right + 500, y(a), QColor(0, 0, 255));
    // The average is parsed back from its formatted text, so the read-out shows the axis format's
    // rounding.
    const float average = float(numtext::LeadingNumber(FormatAxisNumber(AxisValue(v1, v2, a))));

    const double l = Shape1.Left, t = Shape1.Top;
    const double n0 = double(lists[0].runs.size()), n1 = double(lists[1].runs.size());
    auto item = [&](double x, double yPos, const QString& text, bool bold) {
        s.CurrentX = x;
        s.CurrentY = yPos;
        s.FontBold = bold;
        s.Print(text);
        s.FontBold = false;
    };
    s.ForeColor = black;
    // Rows are 240 twips apart, starting 360 below the frame's top, and each coefficient's
    // intervals are indented 60 twips under its bold heading. With two runs for coefficient 1,
    // coefficient 2's heading sits at t + 360 + 240 × 2.5 = t + 960.
    item(l + 120, t + 120, calib_link::CoefficientCaption(0) + QStringLiteral(" %"), true);
    const auto texts0 = IntervalTexts(lists[0], v1, v2), texts1 = IntervalTexts(lists[1], v1, v2);
    for (std::size_t i = 0; i < texts0.size(); ++i)
        item(l + 180, t + 360 + 240.0 * double(i), texts0[i], false);
    item(l + 120, t + 360 + 240 * (n0 + 0.5), calib_link::CoefficientCaption(1) + QStringLiteral(" %"), true);
    for (std::size_t i = 0; i < texts1.size(); ++i)
        item(l + 180, t + 360 + 240 * (n0 + 1.5 + double(i)), texts1[i], false);
    item(l + 120, t + 360 + 240 * (n0 + n1 + 2), QStringLiteral("Average"), true);
    // The average and mode read-outs need a row strictly inside 0..400; otherwise they show Out of
    // range.
    if (a > 0 && a < 400)
        item(l + 120, t + 360 + 240 * (n0 + n1 + 3), numtext::PictureNumberText(average), false);
    else
        item(l + 180, t + 360 + 240 * (n0 + n1 + 3), QStringLiteral("Out of range"), false);
    item(l + 120, t + 360 + 240 * (n0 + n1 + 4.5), QStringLiteral("Mode"), true);
    item(l + 180, t + 360 + 240 * (n0 + n1 + 5.5),
         m > 0 && m < 400 ? ModeValueText : QStringLiteral("Out of range"), false);
}

// Clearing the surface keeps its frozen read-out frame, and update repaints it at once.
void frmOutPut2::WipeInterval() {
    Surface->Cls();
    Surface->update();
}
