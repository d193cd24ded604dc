#include "interpolation/interpolation_map.h"

#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "data/core/records.h"
#include "interpolation/frmQuilmera.h"
#include "interpolation/frmQuilmeraMag.h"
#include "outline/core/world_outline.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

template <typename V> bool Has(const V& v, int i) {
    return i >= 0 && std::size_t(i) < v.size();
}

// Sites of a table that can be drawn: count, but never past the position tables.
int Drawable(int count, std::size_t lonSize, std::size_t latSize) {
    return std::max(0, std::min<int>(count, int(std::min(lonSize, latSize)) - 1));
}

// The user rectangle of a picture, with its pixel size, for culling and clipping the outline.
struct PictureView {
    double xMin, xMax, yMin, yMax, pixelX, pixelY;
};

PictureView ViewOf(const PictureBox& p) {
    const double x1 = p.ScaleLeft(), x2 = p.ScaleLeft() + p.ScaleWidth();
    const double y1 = p.ScaleTop(), y2 = p.ScaleTop() + p.ScaleHeight();
    const int w = std::max(1, p.width()), h = std::max(1, p.height());
    return {std::min(x1, x2),
            std::max(x1, x2),
            std::min(y1, y2),
            std::max(y1, y2),
            std::fabs(p.ScaleWidth()) / w,
            std::fabs(p.ScaleHeight()) / h};
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool Clip(double& x1, double& y1, double& x2, double& y2, double xMin, double xMax, double yMin,
          double yMax) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xMin, xMax - x1, y1 - yMin, yMax - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

void Disc(PictureBox& p, double x, double y, double radius, const QColor& fill, const QColor& border) {
    p.FillStyle = PictureBox::FillSolid;
    p.FillColor = fill;
    p.Circle(x, y, radius, border);
}

} // namespace

double SearchRadius() {
    return numtext::LeadingNumber(FormOf<frmQuilmera>().Text3->Text());
}

void DrawOutlineChunk(PictureBox& picture, int chunk) {
    if (chunk < 1 || chunk > WorldOutlineChunkCount) return;
    const PictureView v = ViewOf(picture);
    // Two pixels around the picture hold every pixel a row could touch; rows beyond them are
    // skipped. A row reaching more than a picture's size past an edge is cut there, so that its
    // pixel positions stay small whatever the scale.
    const double cullX = 2 * v.pixelX, cullY = 2 * v.pixelY;
    const double farX = (v.xMax - v.xMin) + cullX, farY = (v.yMax - v.yMin) + cullY;
    const OutlineChunk c = WorldOutlineChunks()[std::size_t(chunk - 1)];
    const auto rows = WorldOutlineSegments();
    std::vector<QLineF> lines;
    lines.reserve(std::size_t(c.Count()));
    for (int n = c.first; n <= c.last; ++n) {
        const OutlineSegment& r = rows[std::size_t(n - 1)];
        double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        if (std::max(x1, x2) < v.xMin - cullX || std::min(x1, x2) > v.xMax + cullX ||
            std::max(y1, y2) < v.yMin - cullY || std::min(y1, y2) > v.yMax + cullY)
            continue;
        const bool far = std::min(x1, x2) < v.xMin - farX || std::max(x1, x2) > v.xMax + farX ||
                         std::min(y1, y2) < v.yMin - farY || std::max(y1, y2) > v.yMax + farY;
        if (far && !Clip(x1, y1, x2, y2, v.xMin - farX, v.xMax + farX, v.yMin - farY, v.yMax + farY))
            continue;
        lines.emplace_back(x1, y1, x2, y2);
    }
    picture.Lines(lines, map_colours::Outline);
}

bool ScaleMapFromBoxes() {
    frmQuilmera& q = FormOf<frmQuilmera>();
    const double west = numtext::LeadingNumber(q.Text2[0]->Text());
    const double east = numtext::LeadingNumber(q.Text2[1]->Text());
    const double south = numtext::LeadingNumber(q.Text1[0]->Text());
    const double north = numtext::LeadingNumber(q.Text1[1]->Text());
    // An extent without width or height cannot serve as a scale: the map keeps the one it has.
    const bool taken = east - west != 0 && south - north != 0;
    if (taken) q.Picture1->Scale(west, north, east - west, south - north);
    // The boxes read the extent the map is drawn on, a refused one replaced by the one kept.
    PictureBox& map = *q.Picture1;
    q.Text2[0]->setText(numtext::NumberText(map.ScaleLeft()));
    q.Text2[1]->setText(numtext::NumberText(map.ScaleLeft() + map.ScaleWidth()));
    q.Text1[1]->setText(numtext::NumberText(map.ScaleTop()));
    q.Text1[0]->setText(numtext::NumberText(map.ScaleTop() + map.ScaleHeight()));
    return taken;
}

void DrawWorldOutline() {
    PictureBox& map = *FormOf<frmQuilmera>().Picture1;
    ProgressBar& bar = *FormOf<frmMAT>().ProgressBar1;
    map.setBackColor(Qt::white);
    bar.setVisible(true);
    BusyPointer busy;
    bar.setMin(10);
    bar.setMax(130);
    bar.setValue(10);
    {
        PictureBatch batch(map);
        for (int k = 1; k <= WorldOutlineChunkCount; ++k) {
            DrawOutlineChunk(map, k);
            bar.setValue(10 + 10 * k);
        }
    }
    map.Freeze();
    bar.setVisible(false);
    bar.setMin(0);
    bar.setValue(0);
}

void RedrawInterpolationMap() {
    frmQuilmera& q = FormOf<frmQuilmera>();
    PictureBox& map = *q.Picture1;
    ScaleMapFromBoxes();
    map.FilledBox(map.ScaleLeft(), map.ScaleTop(), map.ScaleLeft() + map.ScaleWidth(),
                  map.ScaleTop() + map.ScaleHeight(), Qt::white);
    map.Freeze();
    DrawWorldOutline();
    if (q.MapShowsStations()) {
        PictureBatch batch(map);
        const int n = Drawable(Interp.StationCount, Interp.StationLon.size(), Interp.StationLat.size());
        for (int s = 1; s <= n; ++s)
            Disc(map, Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)], 0.25,
                 map_colours::Station, map_colours::Station);
    }
    map.Freeze();
    if (!Enabled(q.Command2)) {
        DrawTargetSites();
        ShowAnaloguesOnMap();
    }
}

void DrawTargetSites() {
    frmQuilmera& q = FormOf<frmQuilmera>();
    PictureBox& map = *q.Picture1;
    map.Cls();
    // Range boxes that give no width or height are refused: the targets go on the extent the
    // map keeps.
    ScaleMapFromBoxes();
    if (q.MapShowsTargets()) {
        PictureBatch batch(map);
        const int n = Drawable(Interp.TargetCount, Interp.TargetLon.size(), Interp.TargetLat.size());
        for (int t = 1; t <= n; ++t)
            Disc(map, Interp.TargetLon[std::size_t(t)], Interp.TargetLat[std::size_t(t)], 0.25,
                 map_colours::TargetFill, map_colours::TargetBorder);
    }
    MarkMissingTargets();
    map.Freeze();
}

void MarkMissingTargets() {
    frmQuilmera& q = FormOf<frmQuilmera>();
    PictureBox& map = *q.Picture1;
    // Before any climate table, or with no targets on the map, there is nothing to mark.
    if (Climate.RefClimate.cols() < 2 || !q.MapShowsTargets()) return;
    {
        PictureBatch batch(map);
        const int n = std::min(Drawable(Interp.TargetCount, Interp.TargetLon.size(), Interp.TargetLat.size()),
                               int(Climate.RefClimate.rows()) - 1);
        for (int t = 1; t <= n; ++t)
            if (Climate.RefClimate(t, 1) == Missing)
                Disc(map, Interp.TargetLon[std::size_t(t)], Interp.TargetLat[std::size_t(t)], 0.25,
                     map_colours::MissingFill, map_colours::MissingBorder);
    }
    map.Freeze();
}

void ShowAnaloguesOnMap() {
    // The marks are those of the reconstruction in force: a search on other settings, EOFs or
    // climate table than the reconstruction window shows names other sites.
    if (!ReconstructionInForce() || !Flags.InterpolationMapActive) return;
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!q) return;
    // The analogues are marked at their targets' positions, which this load may not have.
    if (!q->MapShowsTargets()) return;
    PictureBox& map = *q->Picture1;
    frmQuilmeraMag* mag = IfLoaded<frmQuilmeraMag>();
    map.Cls();
    if (mag) mag->Picture2->Cls();
    const int i = View.CurrentSample;
    if (Has(Fossil.FossilSampleEmpty, i) && Fossil.FossilSampleEmpty[std::size_t(i)]) return;
    if (!Has(Recon.AnalogueCount, i) || i >= Recon.AnalogueSite.rows()) return;
    const int n = std::min<int>(Recon.AnalogueCount[std::size_t(i)], int(Recon.AnalogueSite.cols()) - 1);
    const double r = SearchRadius();
    PictureBatch batch(map);
    for (int k = 1; k <= n; ++k) {
        const int s = Recon.AnalogueSite(i, k);
        if (s < 1 || !Has(Interp.TargetLon, s) || !Has(Interp.TargetLat, s)) continue;
        const double lon = float(Interp.TargetLon[std::size_t(s)]),
                     lat = float(Interp.TargetLat[std::size_t(s)]);
        Disc(map, lon, lat, 0.3, map_colours::Red, map_colours::Red);
        if (mag) Disc(*mag->Picture2, lon, lat, r / 16, map_colours::Red, map_colours::Red);
    }
    if (mag) mag->Picture2->update();
}

void FrameMagnifiedSquare(float x, float y, double radius) {
    frmQuilmera& q = FormOf<frmQuilmera>();
    PictureBox& map = *q.Picture1;
    // The frame joins the map's background; the analogue marks above it belong to the
    // reconstruction of the moment and are drawn again over it, never frozen in.
    map.Cls();
    map.FillColor = Qt::white;
    map.FillStyle = PictureBox::FillTransparent;
    map.Box(x - 1.2 * radius, y - 1.2 * radius, x + 1.2 * radius, y + 1.2 * radius, map_colours::Outline);
    map.Freeze();
    if (!Enabled(q.Command2)) ShowAnaloguesOnMap();
}

bool UnderPointer(float lon, float lat, float x, float y, double tolerance) {
    return float(double(x) - tolerance) < lon && lon < float(double(x) + tolerance) &&
           float(double(y) - tolerance) < lat && lat < float(double(y) + tolerance);
}

void HighlightTarget(int t) {
    if (!Has(Interp.TargetLon, t) || !Has(Interp.TargetLat, t)) return;
    const double lon = float(Interp.TargetLon[std::size_t(t)]), lat = float(Interp.TargetLat[std::size_t(t)]);
    const double r = SearchRadius();
    PictureBox& map = *FormOf<frmQuilmera>().Picture1;
    frmQuilmeraMag* mag = IfLoaded<frmQuilmeraMag>();
    const auto radiusMarks = [&](PictureBox& p) {
        // A radius not above 0 has no circle to show.
        if (!(r > 0)) return;
        p.Line(lon, lat, lon + r, lat, map_colours::Red);
        p.Circle(lon, lat, r, map_colours::Red);
    };
    Disc(map, lon, lat, 0.25, map_colours::Red, map_colours::Red);
    map.FillStyle = PictureBox::FillTransparent;
    radiusMarks(map);
    if (mag) {
        PictureBox& m = *mag->Picture2;
        Disc(m, lon, lat, r / 20, map_colours::Red, map_colours::Red);
        m.FillStyle = PictureBox::FillTransparent;
        radiusMarks(m);
    }
}

// ---- the map's mouse and copy handlers -----------------------------------------------------------

void frmQuilmera::Picture1_MouseDown(int button, int, double x, double y) {
    if (button == 2) {
        Dialogs().PopupMenu(*mnuRBTag->Menu());
        return;
    }
    if (button != 1 || !Interp.StationsLoaded) return;
    const float X = float(x), Y = float(y);
    RedrawInterpolationMap();
    const double r = SearchRadius();
    if (!(r > 0)) return; // no square to magnify
    FrameMagnifiedSquare(X, Y, r);
    FormOf<frmQuilmeraMag>().Show();
    DrawMagnifier(X, Y, 1.2f);
}

void frmQuilmera::Picture1_MouseMove(int, int, double x, double y) {
    const float X = float(x), Y = float(y);
    constexpr double tolerance = 0.2;
    QString name;
    // Only the sites the map marks are named.
    const int stations =
        MapShowsStations() ? Drawable(Interp.StationCount, Interp.StationLon.size(), Interp.StationLat.size())
                           : 0;
    for (int s = 1; s <= stations; ++s)
        if (UnderPointer(Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)], X, Y,
                         tolerance) &&
            Has(Interp.StationNames, s))
            name = Interp.StationNames[std::size_t(s)];
    const int targets = Drawable(Interp.TargetCount, Interp.TargetLon.size(), Interp.TargetLat.size());
    std::vector<int> hovered;
    if (Interp.TargetsLoaded)
        for (int t = 1; t <= targets; ++t)
            if (UnderPointer(float(Interp.TargetLon[std::size_t(t)]), float(Interp.TargetLat[std::size_t(t)]),
                             X, Y, tolerance)) {
                hovered.push_back(t);
                if (Has(Interp.TargetNames, t)) name = Interp.TargetNames[std::size_t(t)];
            }
    if (!name.isNull()) Picture1->setToolTip(name);
    Picture1->Cls();
    if (frmQuilmeraMag* mag = IfLoaded<frmQuilmeraMag>()) mag->Picture2->Cls();
    if (!::Enabled(Command1)) ShowAnaloguesOnMap();
    for (const int t : hovered)
        HighlightTarget(t);
}

void frmQuilmera::mnuCopyMap_Click() {
    Picture1->CopyToClipboard();
}
