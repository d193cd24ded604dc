// The taxon loadings: a dot per taxon on two or three EOFs, with names by the taxa display mode,
// drawn anew in full at every call (never frozen).
#include "app/frmMain.h"
#include "display/core/view_geometry.h"
#include "display/plot_frame.h"
#include "display/plots.h"
#include "platform/core/numtext.h"

#include <vector>

using namespace plotframe;

namespace {

// Names and the current taxon's highlight at the given x positions (main picture or partner).
void drawTaxonNames(PictureBox& p, const std::vector<float>& xs, NameMode mode) {
    if (mode == NameMode::Hide) return;
    const double r = View.LoadingRange;
    const int n = Pca.EOFTaxonCount;
    for (int k = 1; k <= n; ++k) {
        if (mode == NameMode::Sequential && k != View.CurrentTaxon) continue;
        const double x = xs[k], y = View.TaxonScreenY[k];
        PrintAt(p, x + NameOffset(r), y + NameOffset(r), Name(Ref.RefTaxonNames, k));
        if (mode == NameMode::Sequential) {
            p.FillColor = Colour(Colours.ColourHighlight);
            p.Circle(x, y, HighlightRadius(r), Colour(Colours.ColourHighlight));
            p.FillColor = Colour(Colours.ColourAxis);
        }
    }
}

void drawTaxonDots(PictureBox& p, const std::vector<float>& xs) {
    const double radius = DotRadius(View.LoadingRange);
    const QColor dot = Colour(Colours.ColourAxis);
    for (int k = 1; k <= Pca.EOFTaxonCount; ++k)
        p.Circle(xs[k], View.TaxonScreenY[k], radius, dot);
}

void writeAxisCount(frmMain& m) {
    PictureBox& p = *m.Picture3;
    p.Cls();
    QString suffix;
    if (View.MoreAxes) {
        p.ForeColor = Colour(Colours.ColourHighlight);
        suffix = View.AxisCount - View.FixedAxisCount == 1 ? QStringLiteral(" (including invisible one)")
                                                           : QStringLiteral(" (including invisible ones)");
    } else {
        p.ForeColor = Qt::black;
        suffix = QStringLiteral(" (all visible)");
    }
    p.CurrentX = 0;
    p.CurrentY = 0;
    p.Print(QStringLiteral("No. of Axes: ") + numtext::NumberText(int(View.AxisCount)) + suffix);
}

} // namespace

void DrawLoadingPlot(i16 a1, i16 a2, i16 a3) {
    frmMain& m = FormOf<frmMain>();
    const Settings s = ReadSettings(m);
    const int n = Pca.EOFTaxonCount;
    View.TaxonScreenX.assign(std::size_t(n) + 1, 0);
    View.TaxonScreenY.assign(std::size_t(n) + 1, 0);
    View.TaxonScreenZ.assign(std::size_t(n) + 1, 0);

    // The loadings of every EOF are standardised to a standard deviation of 1 over the taxa under
    // both matrices, so that a taxon often lies beyond 1 whatever the matrix: the range follows the
    // zoom, as the score plots do.
    const double r = View.ScoreRange;
    View.LoadingRange = r;
    View.LoadingTickStep = TickStep(r);
    {
        PictureBox& p = *m.Picture1[0];
        PictureBatch batch(p);
        SetUp(p, r, Colours.ColourAxis);
        SetUp(*m.Picture1[1], r, Colours.ColourAxis);
        DrawFrame(p, r, View.LoadingTickStep, s.threeD, s.ticks, a1, a2, a3);

        const Table& l = Eof.EOFLoadings;
        const ViewRotation rot(View.ViewAngles);
        for (int k = 1; k <= n; ++k) {
            const double x = Value(l, k, a1), y = Value(l, k, a2), z = Value(l, k, a3);
            if (s.threeD) {
                View.TaxonScreenX[k] = float(rot.ScreenX(x, y, z));
                View.TaxonScreenY[k] = float(rot.ScreenY(x, y, z));
                View.TaxonScreenZ[k] = float(rot.Depth(x, y, z));
            } else {
                View.TaxonScreenX[k] = float(x);
                View.TaxonScreenY[k] = float(y);
                View.TaxonScreenZ[k] = float(z);
            }
        }
        drawTaxonDots(p, View.TaxonScreenX);
        drawTaxonNames(p, View.TaxonScreenX, Mode(m.Option2.Selected()));
    }
    if (s.stereo) DrawLoadingPlotStereo(a1, a2, a3);
    writeAxisCount(m);
}

void DrawLoadingPlotStereo(i16 a1, i16 a2, i16 a3) {
    frmMain& m = FormOf<frmMain>();
    const Settings s = ReadSettings(m);
    const int n = Pca.EOFTaxonCount;
    // Relies on the last DrawLoadingPlot for the set-up and the taxon positions.
    if (View.TaxonScreenX.size() < std::size_t(n) + 1) return;
    PictureBox& p = *m.Picture1[1];
    PictureBatch batch(p);
    DrawFrame(p, View.LoadingRange, View.LoadingTickStep, s.threeD, s.ticks, a1, a2, a3);
    std::vector<float> partnerX(std::size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k)
        partnerX[k] = float(StereoShiftX(View.TaxonScreenX[k], View.TaxonScreenZ[k]));
    drawTaxonDots(p, partnerX);
    drawTaxonNames(p, partnerX, Mode(m.Option2.Selected()));
}
