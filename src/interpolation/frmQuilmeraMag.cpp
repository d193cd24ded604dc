/*
 * Shows a magnified square of the interpolation map around a clicked point. DrawMagnifier scales
 * the picture in degrees and draws the outline, the stations and the targets, with missing climate
 * marked. A click in the magnifier recentres it, and hovering names the site under the pointer and
 * highlights the targets there. The sites come from the shared Interp, Climate and Flags records,
 * and the square's size from the search radius box on the main window.
 */
#include "interpolation/frmQuilmeraMag.h"

#include "data/core/records.h"
#include "interpolation/frmQuilmera.h"
#include "interpolation/interpolation_map.h"
#include "outline/core/world_outline.h"
#include "platform/controls.h"

#include <algorithm>

frmQuilmeraMag::frmQuilmeraMag() : Form(QStringLiteral("Magnifier"), 2790, 2775) {
    setWindowFlag(Qt::Tool);
    setFixedSize(sizeHint());
    Picture2 = new PictureBox(Client(), 0, 0, 2775, 2775);
    Picture2->MouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Picture2->MouseMove = [this](int b, int s, double x, double y) { Picture2_MouseMove(b, s, x, y); };
}

// Example with x 10, y 50, f 1.2 and radius 3: left 6.4, top 53.6, width 7.2 and height -7.2. The
// square spans longitudes 6.4 to 13.6 and latitudes 46.4 to 53.6, and the negative height keeps
// north at the top.
void DrawMagnifier(float x, float y, float f) {
    const double r = SearchRadius();
    // The test is written so that a radius that is not a number is also refused.
    if (!(r > 0)) return;
    frmQuilmeraMag& m = FormOf<frmQuilmeraMag>();
    PictureBox& p = *m.Picture2;
    const float left = float(double(x) - double(f) * r);
    const float top = float(double(y) + double(f) * r);
    const float width = float(2 * double(f) * r);
    const float height = float(-2 * double(f) * r);
    p.Scale(left, top, width, height);
    p.setBackColor(Qt::white);
    p.FilledBox(left, top, double(left) + width, double(top) + height, Qt::white);
    {
        PictureBatch batch(p);
        for (int k = 1; k <= WorldOutlineChunkCount; ++k)
            DrawOutlineChunk(p, k);
        // Marks are a twentieth of the radius, for example 0.15 degrees at radius 3, so they scale
        // with the square.
        const double mark = r / 20;
        p.FillStyle = PictureBox::FillSolid;
        if (Interp.StationsLoaded) {
            p.FillColor = map_colours::Station;
            // Sites are numbered from 1, so a position table of size n holds n - 1 drawable sites.
            const int n = std::min<int>(
                Interp.StationCount, int(std::min(Interp.StationLon.size(), Interp.StationLat.size())) - 1);
            for (int s = 1; s <= n; ++s)
                p.Circle(Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)], mark,
                         map_colours::Station);
        }
        if (Interp.TargetsLoaded) {
            const int n = std::min<int>(Interp.TargetCount,
                                        int(std::min(Interp.TargetLon.size(), Interp.TargetLat.size())) - 1);
            // Missing climate is marked only once a climate table exists.
            const bool climate = Flags.ClimateLoaded && Climate.RefClimate.cols() >= 2;
            for (int t = 1; t <= n; ++t) {
                // A target counts as missing when its row exists and its first climate column
                // holds Missing.
                const bool missing =
                    climate && t < Climate.RefClimate.rows() && Climate.RefClimate(t, 1) == Missing;
                p.FillColor = missing ? map_colours::MissingFill : map_colours::TargetFill;
                p.Circle(float(Interp.TargetLon[std::size_t(t)]), float(Interp.TargetLat[std::size_t(t)]),
                         mark, missing ? map_colours::MissingBorder : map_colours::TargetBorder);
            }
        }
        p.FillStyle = PictureBox::FillTransparent;
    }
    // Freezing makes this drawing the background, which later Cls calls keep.
    p.Freeze();
    if (!Interp.TargetsLoaded) {
        frmQuilmera& q = FormOf<frmQuilmera>();
        if (q.Command2->isEnabled() && q.Command2->isVisible()) q.Command2->setFocus();
    }
    m.Show();
}

// The main map is redrawn first, so the old frame disappears before the new square is framed and
// drawn.
void frmQuilmeraMag::Picture2_MouseDown(int button, int, double x, double y) {
    if (button != 1) return;
    const float X = float(x), Y = float(y);
    RedrawInterpolationMap();
    const double r = SearchRadius();
    if (!(r > 0)) return;
    FrameMagnifiedSquare(X, Y, r);
    Show();
    DrawMagnifier(X, Y, 1.2f);
}

void frmQuilmeraMag::Picture2_MouseMove(int, int, double x, double y) {
    const float X = float(x), Y = float(y);
    // The tolerance equals the radius of the magnifier's marks.
    const double d = float(SearchRadius() / 20);
    QString name;
    const int stations = std::min<int>(Interp.StationCount,
                                       int(std::min(Interp.StationLon.size(), Interp.StationLat.size())) - 1);
    // The last station matched wins the name, and a matched target below overrides it.
    for (int s = 1; s <= stations; ++s)
        if (UnderPointer(Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)], X, Y, d) &&
            s < int(Interp.StationNames.size()))
            name = Interp.StationNames[std::size_t(s)];
    std::vector<int> hovered;
    if (Interp.TargetsLoaded) {
        const int targets = std::min<int>(
            Interp.TargetCount, int(std::min(Interp.TargetLon.size(), Interp.TargetLat.size())) - 1);
        for (int t = 1; t <= targets; ++t)
            if (UnderPointer(float(Interp.TargetLon[std::size_t(t)]), float(Interp.TargetLat[std::size_t(t)]),
                             X, Y, d)) {
                hovered.push_back(t);
                if (t < int(Interp.TargetNames.size())) name = Interp.TargetNames[std::size_t(t)];
            }
    }
    // With nothing under the pointer, the previous tooltip is left as it is.
    if (!name.isNull()) Picture2->setToolTip(name);
    frmQuilmera& q = FormOf<frmQuilmera>();
    // Clearing both pictures removes the earlier highlight before the analogue marks and the
    // hovered targets are drawn again.
    q.Picture1->Cls();
    Picture2->Cls();
    if (!::Enabled(q.Command1)) ShowAnaloguesOnMap();
    for (const int t : hovered)
        HighlightTarget(t);
}

// Both Unload and Terminate call this, so the flag makes the map redraw happen only once.
void frmQuilmeraMag::closed() {
    if (closedDone_) return;
    closedDone_ = true;
    // Only a loaded map is drawn again: closing the magnifier never brings the map window back.
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!q) return;
    RedrawInterpolationMap();
    if (!::Enabled(q->Command1)) ShowAnaloguesOnMap();
}

void frmQuilmeraMag::Form_Unload(int&) {
    closed();
}

void frmQuilmeraMag::Form_Terminate() {
    closed();
}
