/*
 * Reads the main window's drawing settings and prepares and frames the EOF plot pictures. Callers
 * read Settings and NameMode first, call SetUp to scale and clear a picture, then DrawFrame to
 * draw the axes on it. All positions are in plot units, multiples of the half-range r, so the
 * frame scales with the zoom. In 3-D the axis ends and ticks go through ViewRotation under
 * View.ViewAngles; in 2-D the first EOF is horizontal and the second vertical.
 */
#include "display/plot_frame.h"

#include "app/frmMain.h"
#include "platform/core/numtext.h"
#include "platform/picture.h"

namespace plotframe {

Settings ReadSettings(const frmMain& m) {
    // Brace order must follow the Settings fields: threeD from Option4[1], ticks from Check4,
    // stereo from Check1.
    return {m.Option4[1].Value(), m.Check4->Value() == 1, m.Check1->Value() == 1};
}

// Option index 0 gives ShowAll and 1 gives Sequential; any other value, including -1, gives Hide.
NameMode Mode(int selected) {
    switch (selected) {
    case 0:
        return NameMode::ShowAll;
    case 1:
        return NameMode::Sequential;
    default:
        return NameMode::Hide;
    }
}

void SetUp(PictureBox& p, double r, const Rgb& dot) {
    p.DrawWidth = 1;
    // The background colour is white from the start; setting it again would also drop the frozen
    // background, which the score plot's partner keeps until it is drawn anew.
    if (p.BackColor() != QColor(Qt::white)) p.setBackColor(Qt::white);
    // Left -1.2r, top 1.2r, width 2.4r and height -2.4r make y grow upward and leave a 0.2r margin
    // around the axes; for example, r = 4 spans -4.8 to 4.8.
    p.Scale(-1.2 * r, 1.2 * r, 2.4 * r, -2.4 * r);
    p.Cls();
    p.FillStyle = PictureBox::FillSolid;
    p.FillColor = Colour(dot);
    p.FontSize = View.LabelFontSize;
}

void PrintAt(PictureBox& p, double x, double y, const QString& text) {
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(text);
}

namespace {

QString eofLabel(i16 eof) {
    return QStringLiteral("EOF-") + numtext::NumberText(int(eof));
}

// The tick positions run over the whole numbers nearest to -r and r.
template <class Tick> void forEachTick(double r, i16 step, Tick tick) {
    // If r does not fit an i16, the ends fall back to ±32767. Without the step check, a step of 0
    // would never end the loop. For example, r = 4 and step 2 give ticks at -4, -2, 0, 2 and 4.
    const int from = numtext::ToInt16(-r).value_or(-32767), to = numtext::ToInt16(r).value_or(32767);
    if (step < 1) return;
    for (int t = from; t <= to; t += step)
        tick(double(t));
}

} // namespace

void DrawFrame(PictureBox& p, double r, i16 step, bool threeD, bool ticks, i16 a1, i16 a2, i16 a3) {
    const QString top = numtext::PictureNumberText(r), bottom = numtext::PictureNumberText(-r);
    if (threeD) {
        const ViewRotation rot(View.ViewAngles);
        auto end = [&](double x, double y, double z) {
            return std::pair<float, float>{float(rot.ScreenX(x, y, z)), float(rot.ScreenY(x, y, z))};
        };
        // Each axis end is the screen point at distance r along that EOF. The opposite end is its
        // negated screen point, not a separately rotated one.
        const auto [e1x, e1y] = end(r, 0, 0);
        const auto [e2x, e2y] = end(0, r, 0);
        const auto [e3x, e3y] = end(0, 0, r);
        p.Line(-e1x, -e1y, e1x, e1y);
        p.Line(-e2x, -e2y, e2x, e2y);
        p.Line(-e3x, -e3y, e3x, e3y);
        PrintAt(p, e1x - 0.14 * r, e1y - 0.05 * r, eofLabel(a1));
        PrintAt(p, e2x - 0.32 * r, e2y + 0.05 * r, eofLabel(a2));
        PrintAt(p, e3x - 0.14 * r, e3y - 0.05 * r, eofLabel(a3));
        if (!ticks) return;
        const double len = 0.033 * r;
        forEachTick(r, step, [&](double t) {
            // Ticks on the first and third axes point along the rotated second axis, 0.033r long.
            p.Line(rot.ScreenX(t, 0, 0), rot.ScreenY(t, 0, 0), rot.ScreenX(t, len, 0),
                   rot.ScreenY(t, len, 0));
            // The ticks of the second axis stay horizontal on the screen.
            const double x2 = rot.ScreenX(0, t, 0), y2 = rot.ScreenY(0, t, 0);
            p.Line(x2, y2, x2 + len, y2);
            p.Line(rot.ScreenX(0, 0, t), rot.ScreenY(0, 0, t), rot.ScreenX(0, len, t),
                   rot.ScreenY(0, len, t));
        });
        PrintAt(p, e1x - 0.06 * r, e1y + 0.17 * r, top);
        PrintAt(p, -e1x - 0.06 * r, -e1y + 0.17 * r, bottom);
        PrintAt(p, e2x + 0.06 * r, e2y + 0.05 * r, top);
        PrintAt(p, -e2x + 0.08 * r, -e2y + 0.05 * r, bottom);
        PrintAt(p, e3x - 0.06 * r, e3y + 0.17 * r, top);
        PrintAt(p, -e3x - 0.06 * r, -e3y + 0.17 * r, bottom);
        return;
    }
    (void)a3; // the third axis is not shown in 2-D
    // Each axis runs from -r to r through the origin.
    p.Line(-r, 0, r, 0);
    p.Line(0, r, 0, -r);
    PrintAt(p, r - 0.14 * r, -0.05 * r, eofLabel(a1));
    PrintAt(p, -0.32 * r, r + 0.05 * r, eofLabel(a2));
    if (!ticks) return;
    const double len = 0.033 * r;
    forEachTick(r, step, [&](double t) {
        // For example, r = 4 gives ticks 0.132 long, upward from the horizontal axis and rightward
        // from the vertical one.
        p.Line(t, 0, t, len);
        p.Line(0, t, len, t);
    });
    PrintAt(p, r - 0.06 * r, 0.17 * r, top);
    PrintAt(p, -r - 0.06 * r, 0.17 * r, bottom);
    PrintAt(p, 0.06 * r, r + 0.05 * r, top);
    PrintAt(p, 0.08 * r, -r + 0.05 * r, bottom);
}

} // namespace plotframe
