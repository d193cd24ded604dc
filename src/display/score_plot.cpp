// The reference-site scores: a dot per site, a ring in the axis colour for the sites on the
// envelope, names by the site display mode. The finished plot is frozen as the picture's
// background so that the trajectory and the current-sample mark can be cleared on their own.
#include "app/frmMain.h"
#include "display/core/envelope.h"
#include "display/core/view_geometry.h"
#include "display/plot_frame.h"
#include "display/plots.h"

#include <vector>

using namespace plotframe;

namespace {

void drawSiteDots(PictureBox& p, const std::vector<float>& xs) {
    const double radius = DotRadius(View.ScoreRange);
    const QColor site = Colour(Colours.ColourSite), ring = Colour(Colours.ColourAxis);
    const EnvelopeMarksInForce marks;
    for (int i = 1; i <= Ref.RefSiteCount; ++i)
        p.Circle(xs[i], View.SiteScreenY[i], radius, marks.SiteOnEnvelope(i) ? ring : site);
}

void drawSiteNames(PictureBox& p, const std::vector<float>& xs, NameMode mode, void (*highlight)()) {
    if (mode == NameMode::Hide) return;
    const double offset = NameOffset(View.ScoreRange);
    for (int i = 1; i <= Ref.RefSiteCount; ++i) {
        if (mode == NameMode::Sequential && i != View.CurrentSite) continue;
        p.CurrentX = xs[i] + offset;
        p.CurrentY = View.SiteScreenY[i] + offset;
        if (mode == NameMode::ShowAll)
            p.Print(Name(Ref.RefSiteNames, i));
        else
            highlight();
    }
}

void highlightSite(PictureBox& p, float x) {
    const int c = View.CurrentSite;
    p.Print(Name(Ref.RefSiteNames, c));
    const QColor highlight = Colour(Colours.ColourHighlight);
    p.FillColor = highlight;
    p.Circle(x, View.SiteScreenY[c], HighlightRadius(View.ScoreRange), highlight);
    p.FillColor = Colour(Colours.ColourSite);
}

bool currentSiteDrawn(const std::vector<float>& xs) {
    return View.CurrentSite >= 1 && std::size_t(View.CurrentSite) < xs.size() &&
           std::size_t(View.CurrentSite) < View.SiteScreenY.size();
}

} // namespace

void DrawScorePlot(i16 a1, i16 a2, i16 a3) {
    frmMain& m = FormOf<frmMain>();
    const Settings s = ReadSettings(m);
    const int n = Ref.RefSiteCount;
    const double r = View.ScoreRange;
    {
        PictureBox& p = *m.Picture2[0];
        PictureBatch batch(p);
        // Remove the previous plot, frozen at its own scale.
        p.Blank(Qt::white);
        View.SiteScreenX.assign(std::size_t(n) + 1, 0);
        View.SiteScreenY.assign(std::size_t(n) + 1, 0);
        View.SiteScreenZ.assign(std::size_t(n) + 1, 0);
        View.ScoreTickStep = TickStep(r);
        SetUp(p, r, Colours.ColourSite);
        SetUp(*m.Picture2[1], r, Colours.ColourSite);
        DrawFrame(p, r, View.ScoreTickStep, s.threeD, s.ticks, a1, a2, a3);

        const Table& scores = Eof.RefScores;
        const ViewRotation rot(View.ViewAngles);
        for (int i = 1; i <= n; ++i) {
            const double x = Value(scores, i, a1), y = Value(scores, i, a2), z = Value(scores, i, a3);
            if (s.threeD) {
                View.SiteScreenX[i] = float(rot.ScreenX(x, y, z));
                View.SiteScreenY[i] = float(rot.ScreenY(x, y, z));
                View.SiteScreenZ[i] = float(rot.Depth(x, y, z));
            } else {
                View.SiteScreenX[i] = float(x);
                View.SiteScreenY[i] = float(y);
                View.SiteScreenZ[i] = float(z);
            }
        }
        drawSiteDots(p, View.SiteScreenX);
        drawSiteNames(p, View.SiteScreenX, Mode(m.Option3.Selected()), HighlightCurrentSite);
        p.Freeze();
        p.Cls();
    }
    if (s.stereo) DrawScorePlotStereo(a1, a2, a3);
}

void DrawScorePlotStereo(i16 a1, i16 a2, i16 a3) {
    frmMain& m = FormOf<frmMain>();
    const Settings s = ReadSettings(m);
    const int n = Ref.RefSiteCount;
    // Relies on the last DrawScorePlot for the scale, the tick step and the site positions.
    if (View.SiteScreenX.size() < std::size_t(n) + 1) return;
    PictureBox& p = *m.Picture2[1];
    PictureBatch batch(p);
    p.Blank(Qt::white);
    View.SiteStereoX.assign(std::size_t(n) + 1, 0);
    DrawFrame(p, View.ScoreRange, View.ScoreTickStep, s.threeD, s.ticks, a1, a2, a3);
    for (int i = 1; i <= n; ++i)
        View.SiteStereoX[i] = float(StereoShiftX(View.SiteScreenX[i], View.SiteScreenZ[i]));
    // The partner's trajectory may have left its fill hollow or in the highlight colour: the dots
    // are solid in the site colour whatever was drawn before.
    p.FillStyle = PictureBox::FillSolid;
    p.FillColor = Colour(Colours.ColourSite);
    drawSiteDots(p, View.SiteStereoX);
    drawSiteNames(p, View.SiteStereoX, Mode(m.Option3.Selected()), HighlightCurrentSiteStereo);
    p.Freeze();
    p.Cls();
}

void HighlightCurrentSite() {
    if (!currentSiteDrawn(View.SiteScreenX)) return;
    highlightSite(*FormOf<frmMain>().Picture2[0], View.SiteScreenX[View.CurrentSite]);
}

void HighlightCurrentSiteStereo() {
    if (!currentSiteDrawn(View.SiteStereoX)) return;
    highlightSite(*FormOf<frmMain>().Picture2[1], View.SiteStereoX[View.CurrentSite]);
}
