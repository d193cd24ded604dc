#include "diagram/diagram_plots.h"

#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "diagram/core/coniss.h"
#include "diagram/core/diagram_layout.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "display/core/view_geometry.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <QLineF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

QColor ToColour(const Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

bool SampleIsEmpty(int k) {
    return k >= 0 && k < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(k)];
}

double Proportion(int k, int i) {
    const Table& p = Fossil.FossilProportions;
    return k < p.rows() && i < p.cols() ? p(k, i) : 0.0;
}

// Lines in whole pixels of one picture, given back to it in user units at the pixel centres:
// thousands of samples fall on a few hundred pixel rows, and what one row of them covers can be
// drawn as one span with exactly the same pixels.
class PixelLines {
  public:
    explicit PixelLines(const PictureBox& picture) : picture_(picture) {}
    int px(double x) const { return whole(picture_.toPixel(x, 0).x()); }
    int py(double y) const { return whole(picture_.toPixel(0, y).y()); }
    void add(int x1, int y1, int x2, int y2) {
        const QPointF a = picture_.toUser(x1, y1), b = picture_.toUser(x2, y2);
        lines_.emplace_back(a, b);
    }
    void draw(PictureBox& picture, const QColor& colour) {
        if (!lines_.empty()) picture.Lines(lines_, colour);
        lines_.clear();
    }

  private:
    // The whole pixel the picture itself would take for a fractional one.
    static int whole(double v) {
        return std::isfinite(v) ? int(std::floor(std::clamp(v, -1.0e7, 1.0e7) + 0.5)) : 0;
    }
    const PictureBox& picture_;
    std::vector<QLineF> lines_;
};

// A polyline through points of one colour: the segments between points in one pixel row cover
// that row from the leftmost to the rightmost point, so such a run is one span; segments that
// cross rows are kept as they are.
class CurveRuns {
  public:
    explicit CurveRuns(PixelLines& out) : out_(out) {}
    // Starts a new piece of the curve (after a gap) at pixel (x, y).
    void start(int x, int y) {
        finishRow();
        rowY_ = y;
        lo_ = hi_ = lastX_ = x;
        open_ = true;
    }
    void to(int x, int y) {
        if (!open_) return start(x, y);
        if (y == rowY_) {
            lo_ = std::min(lo_, x);
            hi_ = std::max(hi_, x);
        } else {
            finishRow();
            out_.add(lastX_, rowY_, x, y);
            rowY_ = y;
            lo_ = hi_ = x;
        }
        lastX_ = x;
    }
    void finish() {
        finishRow();
        open_ = false;
    }

  private:
    void finishRow() {
        if (open_ && hi_ > lo_) out_.add(lo_, rowY_, hi_, rowY_);
    }
    PixelLines& out_;
    int rowY_ = 0, lo_ = 0, hi_ = 0, lastX_ = 0;
    bool open_ = false;
};

// Bars from a common left pixel, drawn in sample order in two colours: where bars of one pixel
// row overlap, the last drawn colours each pixel, so a run of bars in one row reduces to a few
// disjoint spans.
class BarRuns {
  public:
    BarRuns(PixelLines& plain, PixelLines& marked) : plain_(plain), marked_(marked) {}
    void add(int left, int right, int y, bool highlight) {
        if (!bars_.empty() && bars_.back().y != y) flush();
        bars_.push_back({left, right, y, highlight});
    }
    void flush() {
        int covered = 0;
        bool any = false;
        for (auto it = bars_.rbegin(); it != bars_.rend(); ++it) {
            const int from = any ? covered + 1 : it->left;
            if (!any || it->right > covered) {
                if (it->right >= from) (it->highlight ? marked_ : plain_).add(from, it->y, it->right, it->y);
                covered = any ? std::max(covered, it->right) : it->right;
                any = true;
            }
        }
        bars_.clear();
    }

  private:
    struct Bar {
        int left, right, y;
        bool highlight;
    };
    PixelLines &plain_, &marked_;
    std::vector<Bar> bars_;
};

// A scale mark at x: a short black tick down from the top edge and a longer one up from the
// bottom edge of a picture whose vertical scale runs from top over height.
void EdgeTicks(PictureBox& p, double x, double top, double height) {
    p.Line(x, top, x, top + height * 8 / 1000, Qt::black);
    p.Line(x, top + height, x, top + height * 988 / 1000, Qt::black);
}

frmDiagram* DiagramWindow() {
    return IfLoaded<frmDiagram>();
}

bool CursorWanted(const frmDiagram& f) {
    return f.Check1->Value() == 1 || MousePointer() == PointerSizeNS;
}

void RestorePointer() {
    if (MousePointer() != PointerSizeNS) SetMousePointer(PointerDefault);
}

} // namespace

void LayoutDiagramColumns() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    const DiagramScroll s = LayoutColumns(std::max(1, f->Slider3->Value()), f->Picture1->ScaleWidth());
    // Everything fits: the range stays 0..0, so the value cannot slip below its minimum.
    f->HScroll1->setMax(std::max(0, s.max));
    f->HScroll1->setMin(0);
    f->HScroll1->setPageStep(std::max(1, s.largeChange));
    f->HScroll1->setSingleStep(10);
    f->HScroll1->setVisible(s.visible);
}

void DrawPollenDiagram() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    PictureBox& p = *f->Picture1;
    p.setBackColor(Qt::white);
    p.Blank(Qt::white);
    p.Cls();

    frmMain& main = FormOf<frmMain>();
    const int N = Fossil.FossilTaxonCount, n = Fossil.FossilSampleCount;
    main.ProgressBar1->setValue(0);
    main.ProgressBar1->setMax(std::max(1, N));
    if (!Flags.PollenDiagramShown && main.Command8->isEnabled()) {
        SetMousePointer(PointerHourglass);
    } else {
        main.ProgressBar1->setVisible(false);
        RestorePointer();
    }

    const frmDiagram::Style style = f->DiagramStyle();
    const bool bars = style == frmDiagram::StyleBar || style == frmDiagram::StyleBarCurve;
    const bool extraBars = style == frmDiagram::StyleArea;
    const bool curve = style != frmDiagram::StyleBar && style != frmDiagram::StyleDot;
    const bool dots = style == frmDiagram::StyleDot || style == frmDiagram::StyleDotCurve;
    const QColor plain = ToColour(Colours.ColourDiagram), marked = ToColour(Colours.ColourHighlight);
    // Whether the envelope is in force is asked once for the whole diagram, not once a bar.
    const EnvelopeMarksInForce envelope;
    auto SampleOutside = [&envelope](int k) { return envelope.SampleOutside(k); };

    const float scale = Diagram.DiagramScaleX;
    const double s = f->ScrollPosition();
    const double width = p.ScaleWidth(), top = p.ScaleTop(), height = p.ScaleHeight();
    const std::vector<float> y = SamplePositions();
    const std::vector<float>& column = Diagram.TaxonColumnX;
    PixelLines lines(p), highlight(p), black(p);
    std::vector<int> rowOf(std::size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k)
        rowOf[std::size_t(k)] = lines.py(y[std::size_t(k)]);

    {
        PictureBatch batch(p);
        for (int i = 1; i <= N && i + 1 < int(column.size()); ++i) {
            main.ProgressBar1->setValue(i);
            const float right = float((column[std::size_t(i) + 1] - s) * scale);
            const float left = float((column[std::size_t(i)] - s) * scale);
            if (!(right >= 0 && left < float(width))) continue;
            const double x0 = column[std::size_t(i)] - s;
            const int left0 = lines.px(x0 * scale);
            auto end = [&](int k) { return lines.px((100 * Proportion(k, i) + x0) * scale); };
            auto bar = [&](int k, bool outside) {
                p.Line(x0 * scale, y[std::size_t(k)], (100 * Proportion(k, i) + x0) * scale,
                       y[std::size_t(k)], outside ? marked : plain);
            };

            if (bars) {
                BarRuns runs(lines, highlight);
                for (int k = 1; k <= n; ++k)
                    runs.add(left0, end(k), rowOf[std::size_t(k)], SampleOutside(k));
                runs.flush();
                lines.draw(p, plain);
                highlight.draw(p, marked);
            }
            if (extraBars && n >= 1) {
                for (int k = 2; k <= n; ++k)
                    if (SampleIsEmpty(k)) bar(k - 1, SampleOutside(k - 1));
                if (SampleIsEmpty(1) && n >= 2) bar(2, SampleOutside(2));
                bar(1, SampleOutside(1));
                if (n > 1) bar(n, SampleOutside(n));
                for (int k = 1; k <= n; ++k)
                    if (SampleOutside(k)) bar(k, true);
            }
            if (curve) {
                CurveRuns runs(lines);
                for (int k = 2; k <= n; ++k) {
                    if (SampleIsEmpty(k - 1) || SampleIsEmpty(k)) {
                        runs.finish();
                        continue;
                    }
                    runs.to(end(k - 1), rowOf[std::size_t(k - 1)]);
                    runs.to(end(k), rowOf[std::size_t(k)]);
                }
                runs.finish();
                lines.draw(p, plain);
            }
            if (n >= 1) p.Line(x0 * scale, 10, x0 * scale, 10.0 * n, Qt::black);
            if (dots) {
                p.FillStyle = PictureBox::FillSolid;
                p.FillColor = Qt::white;
                int lastX = INT_MIN, lastY = INT_MIN;
                for (int k = 1; k <= n; ++k) {
                    if (!(Proportion(k, i) > 0.005)) continue;
                    const int ex = end(k), ey = rowOf[std::size_t(k)];
                    if (ex == lastX && ey == lastY) continue; // the same dot again
                    lastX = ex;
                    lastY = ey;
                    p.Circle((100 * Proportion(k, i) + x0) * scale, y[std::size_t(k)], 1.5, plain);
                }
                p.FillStyle = PictureBox::FillTransparent;
            }
            const float panelWidth = column[std::size_t(i) + 1] - column[std::size_t(i)];
            for (int m : ColumnTicks(panelWidth)) {
                const double x = (m + x0) * scale;
                if (x < 0 || x > width) continue; // off the picture
                EdgeTicks(p, x, top, height);
            }
        }
    }
    p.Freeze();
    DrawDiagramCursor();
    Flags.PollenDiagramShown = true;
    main.ProgressBar1->setVisible(false);
    main.ProgressBar1->setValue(0);
    RestorePointer();
    DrawEOFDiagram();
}

void DrawDiagramCursor() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    PictureBox& p = *f->Picture1;
    p.Cls();
    if (CursorWanted(*f)) {
        const double y = SamplePosition(f->Slider1->Value());
        p.Line(0, y, p.ScaleWidth(), y, ToColour(Colours.ColourAxis));
        p.update();
    }
}

void DrawRotatedTaxonNames() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    PictureBox& strip = *f->Picture4;
    strip.Cls();
    strip.ForeColor = Qt::black;
    const int y = int(numtext::RoundHalfEven(HeightTwips(&strip) * 0.0667 - 8));
    const int N = Fossil.FossilTaxonCount;
    const std::vector<int> italic = TaxonNameItalics(Fossil.FossilTaxonNames, N);
    const std::vector<float>& column = Diagram.TaxonColumnX;
    const double s = f->ScrollPosition();
    const PictureBox& diagram = *f->Picture1;
    const float width = float(diagram.ScaleWidth());
    // A name starts at the pixel of its column's zero line, wherever the window's size puts that
    // line: the diagram's user width stays 500 while the picture grows or shrinks in pixels. The
    // strip lies over the diagram, and its pixels count from its own left edge.
    const int offset = diagram.x() - strip.x();
    PixelLines pixels(diagram);
    for (int i = 1; i <= N && i < int(column.size()) && i < int(Fossil.FossilTaxonNames.size()); ++i) {
        const float left = float((column[std::size_t(i)] - s) * Diagram.DiagramScaleX);
        if (!(left >= 0 && left < width)) continue;
        const int x = pixels.px(double(left)) + offset;
        strip.PrintRotated(Fossil.FossilTaxonNames[std::size_t(i)], x, y, italic[std::size_t(i)] == 1);
    }
}

// ---- the EOF pane -------------------------------------------------------------------------------

void DrawEOFDiagram() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    if (f->ConissShown()) {
        DrawConissDendrogram();
        DrawDepthCursor();
        return;
    }
    PictureBox& p = *f->Picture2;
    const PictureBox& scores = *FormOf<frmMain>().Picture2[0];
    const double r = View.ScoreRange;
    if (scores.ScaleWidth() != 0)
        p.Scale(scores.ScaleLeft(), 0, scores.ScaleWidth(), 1);
    else
        p.Scale(-1.2 * r, 0, 2.4 * r, 1);
    f->ApplySampleAxis(p);
    p.setBackColor(Qt::white);
    p.Blank(Qt::white);
    p.Cls();

    int out = 0;
    const EnvelopeMarksInForce envelope;
    f->Label3[0]->setCaption(numtext::NumberText(-r));
    f->Label3[2]->setCaption(numtext::NumberText(r));
    View.ScoreTickStep = TickStep(r);
    const int n = Fossil.FossilSampleCount;
    const double top = p.ScaleTop(), height = p.ScaleHeight();
    {
        PictureBatch batch(p);
        if (n >= 1) p.Line(0, 10, 0, 10.0 * n, Qt::black);
        const int step = std::max<int>(1, View.ScoreTickStep);
        const int from = int(numtext::RoundHalfEven(-r)), to = int(numtext::RoundHalfEven(r));
        for (int k = from; k <= to; k += step) {
            EdgeTicks(p, k, top, height);
        }

        const int eof = int(numtext::RoundHalfEven(numtext::LeadingNumber(f->Combo1->Text())));
        Diagram.DiagramEOF = i16(eof);
        const Table& score = Eof.FossilScores;
        if (eof >= 1 && eof < score.cols()) {
            const std::vector<float> y = SamplePositions();
            const int last = std::min<int>(n, int(score.rows()) - 1);
            PixelLines lines(p);
            CurveRuns runs(lines);
            for (int i = 2; i <= last; ++i) {
                if (SampleIsEmpty(i - 1) || SampleIsEmpty(i)) {
                    runs.finish();
                    continue;
                }
                runs.to(lines.px(score(i - 1, eof)), lines.py(y[std::size_t(i - 1)]));
                runs.to(lines.px(score(i, eof)), lines.py(y[std::size_t(i)]));
            }
            runs.finish();
            lines.draw(p, ToColour(Colours.ColourRecon));
            std::vector<QLineF> marks;
            for (int i = 1; i <= last; ++i)
                if (!SampleIsEmpty(i) && envelope.SampleOutside(i)) {
                    marks.emplace_back(0, y[std::size_t(i)], score(i, eof), y[std::size_t(i)]);
                    ++out;
                }
            if (!marks.empty()) p.Lines(marks, ToColour(Colours.ColourHighlight));
        }
    }
    p.Freeze();
    DrawDepthCursor();
    f->Label4->setCaption(QStringLiteral("Out count:  ") + numtext::NumberText(out));
    Flags.EOFDiagramShown = true;
}

void DrawDepthCursor() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    PictureBox& p = *f->Picture2;
    p.Cls();
    if (CursorWanted(*f)) {
        const double y = SamplePosition(f->Slider1->Value());
        p.Line(p.ScaleLeft(), y, p.ScaleLeft() + p.ScaleWidth(), y, ToColour(Colours.ColourAxis));
        p.update();
    }
}

void DrawConissDendrogram() {
    frmDiagram* f = DiagramWindow();
    if (!f) return;
    const int n = Fossil.FossilSampleCount;
    // A clustering of another data set (a fossil import since) is not drawn: cluster again.
    if (int(Coniss.ConissMergeLevel.size()) != n + 1) ComputeConiss();
    PictureBox& p = *f->Picture2;
    const double L = ConissTopLevel();
    // Fewer than two samples, or neighbours all alike: no level to spread, a unit-wide pane.
    const double width = n >= 2 && L > 0 ? 1.1 * L : 1.1;
    p.setBackColor(Qt::white);
    p.Scale(0, 0, width, 1);
    f->ApplySampleAxis(p);
    p.Blank(Qt::white);
    p.Cls();
    const double top = p.ScaleTop(), height = f->Picture1->ScaleHeight();
    {
        PictureBatch batch(p);
        if (n >= 2) {
            const auto& U = Coniss.ConissMergeUpper;
            const auto& W = Coniss.ConissMergeLower;
            const auto& V = Coniss.ConissMergeLevel;
            p.Line(0, (W[std::size_t(n) - 1] + U[std::size_t(n) - 1]) / 2.0, width,
                   (W[std::size_t(n) - 1] + U[std::size_t(n) - 1]) / 2.0, Qt::black);
            for (int s = n - 1; s >= 1; --s) {
                const double u = U[std::size_t(s)], w = W[std::size_t(s)], v = V[std::size_t(s)];
                p.FilledBox(0, u, v, w, Qt::white);
                p.Lines({QLineF(0, u, v, u), QLineF(v, u, v, w), QLineF(0, w, v, w)}, Qt::black);
            }
        }
        const double pixels = std::max(1.0, double(p.width()));
        for (double k : ConissLevelTicks(L, width / pixels)) {
            EdgeTicks(p, k, top, height);
        }
    }
    p.Freeze();
    DrawDiagramCursor();
}
