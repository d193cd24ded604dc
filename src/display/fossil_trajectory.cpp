// The fossil samples as a path through the reference cloud: segments between consecutive samples
// in the fossil colour, hollow rings around the samples outside the envelope, labels by the
// fossil display mode. An overlay on the frozen score plot: a caller that moves the current
// sample clears the picture and draws the path again.
#include "app/frmMain.h"
#include "display/core/envelope.h"
#include "display/core/view_geometry.h"
#include "display/plot_frame.h"
#include "display/plots.h"

#include <vector>

using namespace plotframe;

namespace {

// The partner's x positions, kept for the one drawing of the partner and its highlight.
std::vector<float> SampleStereoX;

bool empty(int i) {
    return Flag(Fossil.FossilSampleEmpty, i);
}

void drawPath(PictureBox& p, const std::vector<float>& xs) {
    const int n = Fossil.FossilSampleCount;
    const double ring = HighlightRadius(View.ScoreRange);
    const std::vector<float>& ys = View.SampleScreenY;
    const QColor fossil = Colour(Colours.ColourFossil), highlight = Colour(Colours.ColourHighlight);
    const EnvelopeMarksInForce marks;
    for (int i = 1; i <= n; ++i) {
        // An empty sample breaks the path; sample 1 joins its copy in element 0, a segment of no
        // length.
        if (!empty(i) && !empty(i - 1)) p.Line(xs[i], ys[i], xs[i - 1], ys[i - 1], fossil);
        if (!empty(i) && marks.SampleOutside(i)) {
            p.FillStyle = PictureBox::FillTransparent;
            p.Circle(xs[i], ys[i], ring, highlight);
        }
    }
}

void drawLabels(PictureBox& p, const std::vector<float>& xs, NameMode mode, void (*highlight)()) {
    if (mode == NameMode::Hide) return;
    const double offset = NameOffset(View.ScoreRange);
    for (int i = 1; i <= Fossil.FossilSampleCount; ++i) {
        if (empty(i) || (mode == NameMode::Sequential && i != View.CurrentSample)) continue;
        p.CurrentX = xs[i] + offset;
        p.CurrentY = View.SampleScreenY[i] + offset;
        if (mode == NameMode::ShowAll)
            p.Print(Name(Fossil.FossilDepths, i));
        else
            highlight();
    }
}

void highlightSample(PictureBox& p, const std::vector<float>& xs) {
    const int c = View.CurrentSample;
    if (c < 1 || std::size_t(c) >= xs.size() || std::size_t(c) >= View.SampleScreenY.size()) return;
    p.Print(Name(Fossil.FossilDepths, c));
    const QColor highlight = Colour(Colours.ColourHighlight);
    p.FillStyle = PictureBox::FillSolid;
    p.FillColor = highlight;
    p.Circle(xs[c], View.SampleScreenY[c], HighlightRadius(View.ScoreRange), highlight);
    p.FillColor = Colour(Colours.ColourSite);
}

} // namespace

void DrawFossilTrajectory(i16 a1, i16 a2, i16 a3) {
    frmMain& m = FormOf<frmMain>();
    const Settings s = ReadSettings(m);
    const int n = Fossil.FossilSampleCount;
    View.SampleScreenX.assign(std::size_t(n) + 1, 0);
    View.SampleScreenY.assign(std::size_t(n) + 1, 0);
    View.SampleScreenZ.assign(std::size_t(n) + 1, 0);
    {
        PictureBox& p = *m.Picture2[0];
        PictureBatch batch(p);
        p.FillColor = Colour(Colours.ColourHighlight);
        p.FontSize = View.LabelFontSize;

        // The positions are computed in 3-D too before the first trajectory of the run has been
        // drawn, so the very first view already shows the real path.
        const Table& scores = Eof.FossilScores;
        const ViewRotation rot(View.ViewAngles);
        for (int i = 1; i <= n; ++i) {
            const double x = Value(scores, i, a1), y = Value(scores, i, a2), z = Value(scores, i, a3);
            if (s.threeD) {
                View.SampleScreenX[i] = float(rot.ScreenX(x, y, z));
                View.SampleScreenY[i] = float(rot.ScreenY(x, y, z));
                View.SampleScreenZ[i] = float(rot.Depth(x, y, z));
            } else {
                View.SampleScreenX[i] = float(x);
                View.SampleScreenY[i] = float(y);
                View.SampleScreenZ[i] = float(z);
            }
        }
        if (n >= 1) {
            View.SampleScreenX[0] = View.SampleScreenX[1];
            View.SampleScreenY[0] = View.SampleScreenY[1];
            View.SampleScreenZ[0] = View.SampleScreenZ[1];
        }
        drawPath(p, View.SampleScreenX);
        drawLabels(p, View.SampleScreenX, Mode(m.Option5.Selected()), HighlightCurrentSample);
    }
    Flags.FossilProjected = true;
    if (s.stereo) DrawFossilTrajectoryStereo(a1, a2, a3);
}

void DrawFossilTrajectoryStereo(i16, i16, i16) {
    frmMain& m = FormOf<frmMain>();
    const int n = Fossil.FossilSampleCount;
    // Relies on the positions of the last DrawFossilTrajectory.
    if (View.SampleScreenX.size() < std::size_t(n) + 1) return;
    PictureBox& p = *m.Picture2[1];
    PictureBatch batch(p);
    SampleStereoX.assign(std::size_t(n) + 1, 0);
    p.FontSize = View.LabelFontSize;
    for (int i = 1; i <= n; ++i)
        SampleStereoX[i] = float(StereoShiftX(View.SampleScreenX[i], View.SampleScreenZ[i]));
    if (n >= 1) SampleStereoX[0] = SampleStereoX[1];
    drawPath(p, SampleStereoX);
    drawLabels(p, SampleStereoX, Mode(m.Option5.Selected()), HighlightCurrentSampleStereo);
}

void HighlightCurrentSample() {
    highlightSample(*FormOf<frmMain>().Picture2[0], View.SampleScreenX);
}

void HighlightCurrentSampleStereo() {
    highlightSample(*FormOf<frmMain>().Picture2[1], SampleStereoX);
}
