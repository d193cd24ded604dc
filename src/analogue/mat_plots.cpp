#include "analogue/mat_plots.h"

#include "analogue/core/recon_plots.h"
#include "analogue/core/results_in_force.h"
#include "analogue/frmMAT.h"
#include "diagram/frmDiagram.h"
#include "display/core/colour_scale.h"
#include "display/core/envelope.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

QColor rgb(const Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

// Gives a picture a white background; changing the colour wipes the picture, so only on a change.
void whiteBackground(PictureBox& p) {
    if (p.BackColor() != QColor(Qt::white)) p.setBackColor(Qt::white);
}

void setTextColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, c);
    w->setPalette(pal);
}

struct Range {
    double t1, t2;
};

Range climateRange(const frmMAT& f) {
    return {numtext::LeadingNumber(f.Text1->Text()), numtext::LeadingNumber(f.Text2->Text())};
}

bool emptySample(int k) {
    return k >= 0 && k < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(k)];
}

double tableAt(const Table& t, int i, int p) {
    if (i < 0 || p < 0 || i >= t.rows() || p >= t.cols()) return Missing;
    return t(i, p);
}

// The current-sample lines are wanted while the tick is set or while the user drags the sample.
bool currentSampleWanted(const frmMAT& f) {
    return f.Check3->Value() == 1 || MousePointer() == PointerSizeNS;
}

QColor curveColour() {
    return Colours.GreyMode ? QColor(0, 0, 0) : QColor(0, 0, 255);
}

// Where the window's climate axis lies in grid nodes: its left end and its width. On the
// calibration's own range this is exactly nodes 25 .. 225.
struct GridSpan {
    double left = 25, width = 200;
};

GridSpan gridSpan() {
    const Range r = climateRange(FormOf<frmMAT>());
    const ReturnedCalibration& c = Returned;
    if ((r.t1 == c.RangeMin && r.t2 == c.RangeMax) || !std::isfinite(c.StepWidth) || c.StepWidth == 0 ||
        !std::isfinite(r.t1) || !std::isfinite(r.t2) || r.t1 == r.t2)
        return {};
    return {25 + (r.t1 - c.RangeMin) / c.StepWidth, (r.t2 - r.t1) / c.StepWidth};
}

// The histogram grid coordinates of Picture3: one step per unit across, one level per unit
// down, with a 2.5 % margin unless the first and the last sample are both empty.
void histogramScale(PictureBox& p3) {
    ScaleToHistogramGrid(p3, Hist.VertSteps);
}

// Picture3 back in the coordinates of the reconstruction diagram.
void reconstructionScale(frmMAT& f) {
    const Range r = climateRange(f);
    f.Picture3->Scale(float(r.t1), Fossil.DepthScaleTop, float(r.t2 - r.t1), Fossil.DepthScaleHeight);
}

// Grid index k (column or row) on Picture4, on both axes, in whatever coordinates it has.
double gridPlace(const PictureBox& p4, int k) {
    const GridSpan span = gridSpan();
    return p4.ScaleLeft() + (k - span.left) / span.width * p4.ScaleWidth();
}

void drawOnCalibration(PictureBox& p4, const GridPieces& g, const QColor& c) {
    PictureBatch batch(p4);
    for (const auto& l : g.lines)
        p4.Line(gridPlace(p4, l.x1), gridPlace(p4, l.y1), gridPlace(p4, l.x2), gridPlace(p4, l.y2), c);
    for (auto [x, y] : g.points)
        p4.PSet(gridPlace(p4, x), gridPlace(p4, y), c);
}

// Pieces indexed by level with the step as their row.
void drawOnHistogram(PictureBox& p3, const GridPieces& g, const QColor& c) {
    const double across = Grid.HorizSteps / 200.0;
    PictureBatch batch(p3);
    for (const auto& l : g.lines)
        p3.Line(l.y1 * across, l.x1, l.y2 * across, l.x2, c);
    for (auto [level, step] : g.points)
        p3.PSet(step * across, level, c);
}

float histCell(int step, int level) {
    return Hist.HistMatrix.Contains(1, step, level) ? std::fabs(Hist.HistMatrix(1, step, level)) : 0.0f;
}

float calibCell(int layer, int column, int row) {
    return Grid.CalibMatrix.Contains(layer, column, row) ? Grid.CalibMatrix(layer, column, row) : 0.0f;
}

// The last level the histogram tables really hold: VertSteps, unless the tables are smaller.
int lastHistLevel(const std::vector<i16>& levels) {
    return std::min<int>(Hist.VertSteps, int(levels.size()) - 1);
}

void colouredDot(PictureBox& p3, float& value, int x, int y) {
    value = ColouredDotValue(value);
    const Rgb c = RampColour(double(float(value * 1.25f * Colours.ZEnhance)));
    DrawGridCell(p3, x, y, rgb(c));
}

void weightedDot(PictureBox& p3, float value, int x, int y) {
    LoadDotColours();
    const int dot = ConfidenceDot(value);
    if (dot < 0) return;
    DrawGridCell(p3, x, y, QColor(Colours.DotR[dot], Colours.DotG[dot], Colours.DotB[dot]));
}

// The curves over the calibration and histogram pictures, drawn over their frozen matrices and
// left in the reconstruction's coordinates.
void matrixCurves(frmMAT& f, const Range& r) {
    PictureBox &p3 = *f.Picture3, &p4 = *f.Picture4;
    const float left = float(r.t1), width = float(r.t2 - r.t1);
    p3.Scale(left, Fossil.DepthScaleTop, width, Fossil.DepthScaleHeight);
    p3.Cls();
    p4.Scale(left, float(r.t2), width, float(r.t1 - r.t2));
    // Its colour is left alone: changing it would wipe the frozen calibration image, which has
    // to outlive every redraw of the curve (the matrix drawing paints the picture white itself).
    p4.Cls();
    DrawMATCurve();
    DrawMATProbability();
}

// The current sample's lines across the histogram picture (at depth `currentY`) and up the
// figure of the slot, the calibration picture or the scatter.
void matrixSampleLines(frmMAT& f, double currentY) {
    PictureBox &p1 = *f.Picture1, &p2 = *f.Picture2, &p3 = *f.Picture3, &p4 = *f.Picture4;
    const QColor axis = rgb(Colours.ColourAxis);
    const double top3 = p3.ScaleTop(), height3 = p3.ScaleHeight();
    p3.setScaleTop(p1.ScaleTop());
    p3.setScaleHeight(p1.ScaleHeight());
    p3.Line(p3.ScaleLeft(), currentY, p3.ScaleLeft() + p3.ScaleWidth(), currentY, axis);
    p3.setScaleTop(top3);
    p3.setScaleHeight(height3);
    PictureBox& target = SlotShows() == SlotFigure::Calibration ? p4 : p2;
    const double v = tableAt(Recon.ReconValues, View.CurrentSample, View.CurrentParam);
    if (v != Missing) target.Line(v, target.ScaleTop(), v, target.ScaleTop() + target.ScaleHeight(), axis);
}

} // namespace

bool ReconstructionInForce() {
    const frmMAT* f = IfLoaded<frmMAT>();
    return f && ReconstructionInForceFor(f->AnalogueInputsShown());
}

bool ErrorModelInForce() {
    const frmMAT* f = IfLoaded<frmMAT>();
    return f && ErrorModelInForceFor(f->AnalogueInputsShown());
}

bool CalibrationInForce() {
    const frmMAT* f = IfLoaded<frmMAT>();
    return f && CalibrationInForceFor(f->ParameterShown(), f->AnalogueInputsShown());
}

bool HistogramInForce() {
    const frmMAT* f = IfLoaded<frmMAT>();
    if (!f) return false;
    return HistogramInForceFor({f->ParameterShown(), f->Slider6->Value(), f->AnalogueInputsShown()});
}

SlotFigure SlotShows() {
    if (CalibrationInForce()) return SlotFigure::Calibration;
    return ErrorModelInForce() ? SlotFigure::Scatter : SlotFigure::None;
}

QString ScatterCaption(int p) {
    return ErrorModelPairCount(p) == 0 ? QString() : CorrelationCaption(ScatterCorrelation(p));
}

void ScaleToCalibrationGrid(PictureBox& p4) {
    const GridSpan span = gridSpan();
    p4.Scale(float(span.left), float(span.left + span.width), float(span.width), float(-span.width));
}

void ScaleToHistogramGrid(PictureBox& p3, int vertSteps) {
    const int n = Fossil.FossilSampleCount;
    const bool bothEmpty = emptySample(1) && emptySample(n);
    const float top = bothEmpty ? 0.0f : float(-0.025 * vertSteps);
    const float height = bothEmpty ? float(vertSteps) : float(1.05 * vertSteps);
    const GridSpan span = gridSpan();
    p3.Scale(float(span.left - 25), top, float(span.width * Grid.HorizSteps / 200), height);
}

void DrawGridCell(PictureBox& picture, int column, int row, const QColor& colour) {
    picture.Cell(column - 0.5, row - 0.5, column + 0.5, row + 0.5, colour);
}

// --- reconstruction diagram ----------------------------------------------------------------

void DrawReconstruction() {
    frmMAT& f = FormOf<frmMAT>();
    PictureBox &p1 = *f.Picture1, &p2 = *f.Picture2;
    // A search that is not in force (the EOFs in use changed in the open axis panel) is not drawn:
    // its picture is cleared with the lines over the others, and its record stays, so that the
    // inputs it was computed from shown again bring the curve back.
    if (Flags.ReconstructionDone && !ReconstructionInForce()) {
        p1.Blank(Qt::white);
        p1.Cls();
        f.Picture3->Cls();
        f.EnableCurveMenus(false);
        if (Flags.ErrorModelDone) DrawScatterDiagram();
        return;
    }
    const Range r = climateRange(f);
    if (r.t1 == r.t2) {
        // Nothing can be placed on an empty range; wipe the frozen curve as well, so that no
        // curve of an earlier range stays on show.
        p1.Blank(Qt::white);
        p1.Cls();
        return;
    }
    p1.Blank(Qt::white);

    const float left = float(r.t1), width = float(r.t2 - r.t1);
    p1.Scale(left, p1.ScaleTop(), width, p1.ScaleHeight());
    whiteBackground(p1);
    p1.Cls();
    p2.Scale(left, float(r.t2), width, float(r.t1 - r.t2));
    whiteBackground(p2);
    p2.Cls();
    matrixCurves(f, r);

    const bool wanted = currentSampleWanted(f);
    float currentY = 0;
    if (wanted) currentY = SamplePosition(FormOf<frmDiagram>().Slider1->Value());

    View.CurrentParam = i16(f.ParameterShown());
    const int p = View.CurrentParam;
    const int n = Fossil.FossilSampleCount;

    const std::vector<float> y = SamplePositions();
    std::vector<bool> valid(std::size_t(std::max(n, 0)) + 1, false);
    for (int k = 1; k <= n; ++k)
        valid[std::size_t(k)] = !emptySample(k) && tableAt(Recon.ReconValues, k, p) != Missing;
    auto rv = [&](int k) { return tableAt(Recon.ReconValues, k, p); };
    const double x0 = p1.ScaleLeft(), x1 = p1.ScaleLeft() + p1.ScaleWidth();

    const int w = f.Slider6->Value();
    std::vector<float> meanY;
    ComputeRunningMean(w, p, &meanY);
    {
        // Each part goes to the picture in one call per colour; the order of the parts is the
        // drawing order, so later parts lie on top.
        PictureBatch batch(p1);
        const QColor highlight = rgb(Colours.ColourHighlight), recon = rgb(Colours.ColourRecon);
        // Whether the envelope is in force is asked once for the whole curve, not once a sample.
        const EnvelopeMarksInForce envelope;
        std::vector<QLineF> lines;
        lines.reserve(std::size_t(std::max(n, 0)));
        auto flush = [&](const QColor& c) {
            p1.Lines(lines, c);
            lines.clear();
        };
        for (int k = 1; k <= n; ++k)
            if (!emptySample(k) && envelope.SampleOutside(k))
                lines.emplace_back(x0, y[std::size_t(k)], x1, y[std::size_t(k)]);
        flush(highlight);
        if (f.Check5->Value() == 1) {
            for (int k = 1; k <= n; ++k)
                if (valid[std::size_t(k)])
                    lines.emplace_back(tableAt(Recon.ReconErrorLow, k, p), y[std::size_t(k)],
                                       tableAt(Recon.ReconErrorHigh, k, p), y[std::size_t(k)]);
            flush(QColor(200, 200, 200));
        }
        const CurvePieces raw = RawCurvePieces(valid);
        for (auto [a, b] : raw.lines)
            lines.emplace_back(rv(a), y[std::size_t(a)], rv(b), y[std::size_t(b)]);
        flush(recon);
        for (int k : raw.points)
            p1.PSet(rv(k), y[std::size_t(k)], recon);

        if (w > 1) {
            p1.DrawWidth = 2;
            const int points = std::max(0, n - w + 1);
            std::vector<bool> meanValid(std::size_t(points) + 1, false);
            const auto& sv = Smoothed.SmoothedValue;
            for (int k = 1; k <= points; ++k)
                meanValid[std::size_t(k)] = sv[std::size_t(k)] != float(Missing);
            const CurvePieces mean = RunningMeanPieces(meanValid);
            for (auto [a, b] : mean.lines)
                lines.emplace_back(sv[std::size_t(a)], meanY[std::size_t(a)], sv[std::size_t(b)],
                                   meanY[std::size_t(b)]);
            flush(highlight);
            for (int k : mean.points)
                p1.PSet(sv[std::size_t(k)], meanY[std::size_t(k)], highlight);
        }
    }
    p1.DrawWidth = 1;
    p1.Freeze();

    if (wanted) {
        p1.Line(x0, currentY, x1, currentY, rgb(Colours.ColourAxis));
        matrixSampleLines(f, currentY);
    }

    if (Flags.ErrorModelDone) DrawScatterDiagram();

    Flags.ReconstructionDone = true;
    f.EnableCurveMenus(true);
}

// --- error-model scatter -------------------------------------------------------------------

void DrawScatterDiagram() {
    frmMAT& f = FormOf<frmMAT>();
    PictureBox& p2 = *f.Picture2;
    p2.Cls();
    p2.Blank(p2.BackColor());
    // An error model that is not in force leaves the slot empty, without a caption (ShowSlot); its
    // record stays, as the search's does.
    if (Flags.ErrorModelDone && !ErrorModelInForce()) {
        f.EnableScatterMenus(false);
        f.ShowSlot();
        return;
    }
    const QColor recon = rgb(Colours.ColourRecon);
    p2.FillStyle = PictureBox::FillSolid;
    p2.FillColor = recon;
    const int p = View.CurrentParam;
    // Without a single pair there is no correlation to show, and the caption of an earlier
    // model must not stay, whether or not there is a range to draw on.
    if (ErrorModelPairCount(p) == 0 && SlotShows() != SlotFigure::Calibration)
        f.Label7->setCaption(QString());
    const Range r = climateRange(f);
    if (r.t1 == r.t2) return;

    p2.Scale(float(r.t1), float(r.t2), float(r.t2 - r.t1), float(r.t1 - r.t2));
    whiteBackground(p2);
    p2.Cls();
    {
        PictureBatch batch(p2);
        const double radius = std::fabs(r.t2 - r.t1) / 67.0;
        for (int i = 1; i <= Ref.RefSiteCount; ++i) {
            const double est = tableAt(Recon.RefClimateEstimate, i, p),
                         obs = tableAt(Climate.RefClimate, i, p);
            if (est != Missing && obs != Missing) p2.Circle(est, obs, radius, recon);
        }
    }
    p2.Freeze();

    const int c = View.CurrentSample;
    if (currentSampleWanted(f) && !emptySample(c)) {
        const double v = tableAt(Recon.ReconValues, c, p);
        if (v != Missing)
            p2.Line(v, p2.ScaleTop(), v, p2.ScaleTop() + p2.ScaleHeight(), rgb(Colours.ColourAxis));
    }

    Flags.ErrorModelDone = true;
    f.EnableScatterMenus(true);
    f.Command3->setEnabled(false);
    // The slot shows the scatter, or the calibration over it while one is in force: the figure
    // on top brings its own caption, menu and switches.
    f.ShowSlot();
}

// --- current-sample box --------------------------------------------------------------------

void ColourMATSampleCursor() {
    frmMAT* f = IfLoaded<frmMAT>();
    if (!f) return;
    if (SampleOutsideEnvelope(View.CurrentSample)) {
        setTextColour(f->Check3, QColor(200, 0, 0));
        setTextColour(f->Combo3, rgb(Colours.ColourHighlight));
    } else {
        setTextColour(f->Check3, Qt::black);
        setTextColour(f->Combo3, Qt::black);
    }
}

void DrawMATSampleCursor() {
    frmMAT& f = FormOf<frmMAT>();
    const int c = View.CurrentSample;
    ColourMATSampleCursor();
    const int s = FormOf<frmDiagram>().Slider1->Value();
    const float position = SamplePosition(s);
    PictureBox& p1 = *f.Picture1;
    if (p1.ScaleHeight() != 0) {
        const double y = (double(position) - p1.ScaleTop()) * (HeightTwips(&p1) - 60) / p1.ScaleHeight() - 90;
        SetTopTwips(f.Frame5, TopTwips(&p1) + y - 300);
    }
    const QString label =
        c >= 0 && c < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(c)] : QString();
    f.Check3->setCaption(label);
    f.Combo3->setText(label);
    if (!emptySample(c) && ReconstructionInForce() && c >= 0 && c < int(Recon.AnalogueCount.size()))
        f.Label4->setCaption(QStringLiteral("No. of analogues: ") +
                             QString::number(Recon.AnalogueCount[std::size_t(c)]));
    else
        f.Label4->setCaption(QString());
    if (Flags.ClimateInterpolated) ShowAnaloguesOnMap();
}

// --- matrix pictures -----------------------------------------------------------------------

void PlotColouredDot(float& value, i16& x, i16& y) {
    colouredDot(*FormOf<frmMAT>().Picture3, value, x, y);
}

void PlotWeightedDot(float& value, i16& x, i16& y) {
    weightedDot(*FormOf<frmMAT>().Picture3, value, x, y);
}

void DrawMATMatrices() {
    frmMAT& f = FormOf<frmMAT>();
    PictureBox &p3 = *f.Picture3, &p4 = *f.Picture4;
    const int h = Grid.HorizSteps;
    // The histogram matrix was built for the levels of its time; a later size of the picture
    // must not send the reads beyond its bounds, so the level count is kept while it exists.
    if (!Flags.HistDone) Hist.VertSteps = VertStepsFor(WidthTwips(&p3), HeightTwips(&p3), h);
    histogramScale(p3);
    ScaleToCalibrationGrid(p4);
    const bool calibration = CalibrationInForce(), histogram = HistogramInForce();
    // The histogram lies on white, as "Morvith 2.5" builds it: a panel emptied in the window's
    // colour while it was not in force must not show through it when it is drawn again.
    if (histogram) {
        p3.setBackColor(Qt::white);
        p3.Blank(Qt::white);
    }
    p3.Cls();
    p4.Cls();
    p4.FilledBox(p4.ScaleLeft(), p4.ScaleTop(), p4.ScaleLeft() + p4.ScaleWidth(),
                 p4.ScaleTop() + p4.ScaleHeight(), Qt::white);
    LoadDotColours();
    f.ProgressBar1->setMax(h + 25);
    f.ProgressBar1->setVisible(true);

    if (histogram || calibration) {
        const bool probability = f.Option4[0].Value();
        const int lastLevel = std::min<int>(Hist.VertSteps, Hist.HistMatrix.Size(2) - 1);
        PictureBatch b3(p3), b4(p4);
        for (int x = 25; x <= h + 25; ++x) {
            f.ProgressBar1->setValue(x);
            for (int y = 25; y <= h + 25; ++y) {
                if (probability) {
                    const Rgb c = ProbabilityCellColour(calibCell(6, x, y));
                    if (Colours.GreyMode || std::fabs(calibCell(7, x, y)) > 0.0f)
                        DrawGridCell(p4, x, y, rgb(c));
                } else {
                    const int dot = ConfidenceDot(calibCell(8, x, y));
                    if (dot >= 0)
                        DrawGridCell(p4, x, y,
                                     QColor(Colours.DotR[dot], Colours.DotG[dot], Colours.DotB[dot]));
                }
            }
            if (!histogram) continue;
            for (int level = 0; level <= lastLevel; ++level) {
                if (!Hist.HistMatrix.Contains(1, x - 25, level)) continue;
                float w = Hist.HistMatrix(1, x - 25, level);
                if (probability) {
                    if (std::fabs(w) >= 1.0f) colouredDot(p3, w, x - 25, level);
                } else {
                    weightedDot(p3, w, x - 25, level);
                }
            }
        }
    }
    p4.Freeze();
    p4.Cls();
    p3.Freeze();
    p3.Cls();
    f.ProgressBar1->setVisible(false);
    f.ProgressBar1->setValue(0);
    SetMousePointer(PointerDefault);
    // The mode and average curves and the current-sample lines lie over the matrices: whatever
    // repaints the matrices (a colour or enhancement change, a window activation) puts them back.
    // The pictures keep the matrices' grid coordinates afterwards, as without a reconstruction.
    const Range r = climateRange(f);
    if (!Flags.ReconstructionDone || r.t1 == r.t2) return;
    matrixCurves(f, r);
    if (currentSampleWanted(f)) matrixSampleLines(f, SamplePosition(FormOf<frmDiagram>().Slider1->Value()));
    histogramScale(p3);
    p4.Scale(25, 225, 200, -200);
}

// --- average and mode curves ---------------------------------------------------------------

void DrawMATCurve() {
    frmMAT& f = FormOf<frmMAT>();
    PictureBox &p3 = *f.Picture3, &p4 = *f.Picture4;
    p4.DrawWidth = 1;
    const QColor colour = curveColour();
    if (f.Check4[1]->Value() == 1) {
        if (SlotShows() == SlotFigure::Calibration)
            drawOnCalibration(p4, AverageCurvePieces(Grid.CalibAverageRow, 25, 225), colour);
        if (HistogramInForce()) {
            histogramScale(p3);
            drawOnHistogram(p3, AverageCurvePieces(Hist.HistLevelTo, 0, lastHistLevel(Hist.HistLevelTo) - 1),
                            colour);
        }
    }
    reconstructionScale(f);
}

void DrawMATProbability() {
    frmMAT& f = FormOf<frmMAT>();
    PictureBox &p3 = *f.Picture3, &p4 = *f.Picture4;
    p4.DrawWidth = 1;
    const QColor colour = curveColour();
    const bool mode = f.Check4[0]->Value() == 1;
    if (mode && SlotShows() == SlotFigure::Calibration) {
        const auto cell = [](int column, int row) { return std::fabs(calibCell(8, column, row)); };
        drawOnCalibration(p4, ModeCurvePieces(Grid.CalibModeRow, 25, 225, cell), colour);
    }
    if (mode && HistogramInForce()) {
        histogramScale(p3);
        const auto cell = [](int level, int step) { return histCell(step, level); };
        drawOnHistogram(
            p3, ModeCurvePieces(Hist.HistLevelFrom, 0, lastHistLevel(Hist.HistLevelFrom) - 1, cell), colour);
    }
    reconstructionScale(f);
}
