// The diagram window on small fixtures: the layout and scroll range, the styles' pixels, the
// current-sample hub and its mirrors, the EOF pane with its files, and the CONISS toggle.
#include "analogue/core/analogue_search.h"
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/core/coniss.h"
#include "diagram/core/eof_curve_file.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <random>

namespace {

class DiagramWindow : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Colours.ColourDiagram = {0, 128, 0};
        Colours.ColourHighlight = {255, 0, 0};
        Colours.ColourAxis = {0, 0, 255};
        Colours.ColourRecon = {0, 0, 128};
        // Command14 of the main form opens the diagram window.
        main = &FormOf<frmMain>();
    }
    // n evenly spaced samples of `taxa` taxa, every proportion 0.4, labels "L1".."Ln".
    void samples(int n, int taxa = 1) {
        Fossil.FossilSampleCount = i16(n);
        Fossil.FossilTaxonCount = i16(taxa);
        Fossil.FossilEvenSpacing = true;
        Fossil.FossilDepths = {QString()};
        Fossil.FossilTaxonNames = {QStringLiteral("Depth")};
        for (int k = 1; k <= n; ++k)
            Fossil.FossilDepths.push_back(QStringLiteral("L%1").arg(k));
        for (int i = 1; i <= taxa; ++i)
            Fossil.FossilTaxonNames.push_back(QStringLiteral("Taxon%1").arg(i));
        // Every cell is 0.4, row 0 and column 0 included, so every taxon reaches 40 % at every
        // sample.
        Fossil.FossilProportions = Table::Constant(n + 1, taxa + 1, 0.4);
        Fossil.FossilSampleEmpty.assign(std::size_t(n) + 1, false);
        Envelope.FossilOutsideEnvelope.assign(std::size_t(n) + 1, false);
        // The depth axis covers samples at 10 to 10 n, with n / 4 added above and below. For n =
        // 10 the top is 8 and the height is 4 + 90 = 94, so the axis ends at 102.
        Fossil.DepthScaleTop = float(10 - n / 4);
        Fossil.DepthScaleHeight = float(2 * (n / 4) + 10 * (n - 1));
        Ref.RefTaxonCount = i16(taxa);
        Pca.EOFTaxonCount = i16(taxa);
        Eof.FossilScores = Table::Zero(n + 1, taxa + 1);
        // The marks set below are those of the axes, tightness and scores in use.
        Envelope.Inputs = EnvelopeInputsInUse(View.AxisCount, Envelope.EnvelopeTolerance);
        View.CurrentSample = 1;
    }
    void empty(int k) {
        Fossil.FossilSampleEmpty[std::size_t(k)] = true;
        // An empty sample's row is zeroed too, so no bar stands there.
        Fossil.FossilProportions.row(k).setZero();
    }
    frmDiagram& open() {
        main->Command14_Click();
        return FormOf<frmDiagram>();
    }
    // The colour at a user-scale point, with the alpha byte dropped.
    static QRgb at(const PictureBox& p, double x, double y) { return p.Point(x, y).rgb() & 0xffffff; }
    static QRgb at(const QImage& image, const PictureBox& p, double x, double y) {
        const QPointF c = p.toPixel(x, y);
        // The point is mapped with the picture's scale and rounded to the nearest pixel of a copy
        // the same size as the picture.
        return image.pixel(int(std::floor(c.x() + 0.5)), int(std::floor(c.y() + 0.5))) & 0xffffff;
    }
    static QRgb rgb(const Rgb& c) { return qRgb(c.R, c.G, c.B) & 0xffffff; }
    // Counts the pixels of `colour` in the square of side 2 half + 1 around the point, skipping
    // any pixel outside the image.
    static int countNear(const PictureBox& p, double x, double y, int half, const Rgb& colour) {
        const QPointF c = p.toPixel(x, y);
        int n = 0;
        for (int py = int(c.y()) - half; py <= int(c.y()) + half; ++py)
            for (int px = int(c.x()) - half; px <= int(c.x()) + half; ++px)
                if (p.Image().valid(px, py) && (p.Image().pixel(px, py) & 0xffffff) == rgb(colour)) ++n;
        return n;
    }
    static constexpr QRgb White = 0xffffff, Black = 0;
    frmMain* main = nullptr;
};

// ---- frame and layout -----------------------------------------------------------------------------

TEST_F(DiagramWindow, OpensInTheDesignStateWithTheScrollBarHiddenAtZeroWhenAllFits) {
    samples(10, 3);
    frmDiagram& d = open();
    QCoreApplication::processEvents();
    EXPECT_NEAR(d.ClientWidthTwips(), 11475, 15);
    EXPECT_NEAR(d.ClientHeightTwips(), 7545, 15);
    EXPECT_TRUE(d.mnuCurve->Checked());
    EXPECT_EQ(d.Slider3->Value(), 5);
    // Slider 5 means scale 0.5; three columns of 40 % fit within the visible 1000 units, so the
    // bar stays hidden with its range at 0.
    EXPECT_FLOAT_EQ(Diagram.DiagramScaleX, 0.5f);
    EXPECT_FALSE(d.HScroll1->isVisibleTo(&d));
    EXPECT_EQ(d.HScroll1->Value(), 0);
    EXPECT_EQ(d.HScroll1->Min(), 0);
    EXPECT_EQ(d.HScroll1->Max(), 0);
    EXPECT_TRUE(Flags.PollenDiagramShown);
    EXPECT_TRUE(Flags.EOFDiagramShown);
    // The main form's button stays disabled while the window is open; unloading enables it again.
    EXPECT_FALSE(Enabled(main->Command14));
    // n = 10: the axis runs from 8 to 102.
    EXPECT_EQ(d.Picture1->ScaleTop(), 8);
    EXPECT_EQ(d.Picture1->ScaleTop() + d.Picture1->ScaleHeight(), 102);
    EXPECT_EQ(d.Picture2->ScaleTop(), 8);
    Unload<frmDiagram>();
    EXPECT_FALSE(Flags.PollenDiagramShown);
    EXPECT_FALSE(Flags.EOFDiagramShown);
    EXPECT_TRUE(Enabled(main->Command14));
}

TEST_F(DiagramWindow, ResizingKeepsTheDesignDistancesAndStopsAtTheMinimumSize) {
    samples(10, 3);
    frmDiagram& d = open();
    d.resize(900, 700);
    QCoreApplication::processEvents();
    const double W = d.ClientWidthTwips(), H = d.ClientHeightTwips();
    // The diagram keeps fixed distances from the client edges: 4020 twips in width and 2130 in
    // height. The tolerance of 15 covers twips rounding.
    EXPECT_NEAR(WidthTwips(d.Picture1), W - 4020, 15);
    EXPECT_NEAR(HeightTwips(d.Picture1), H - 2130, 15);
    EXPECT_NEAR(TopTwips(d.HScroll1), H - 585, 15);
    EXPECT_NEAR(LeftTwips(d.Picture2), W - 3435, 15);
    EXPECT_NEAR(HeightTwips(d.Picture2), HeightTwips(d.Picture1), 15);
    // The scale width stays 500 user units whatever the pixel width.
    EXPECT_EQ(d.Picture1->ScaleWidth(), 500);
    EXPECT_EQ(d.Picture2->ScaleTop(), d.Picture1->ScaleTop());
    d.resize(50, 50);
    QCoreApplication::processEvents();
    // A resize to 50 x 50 pixels is held at 6000 x 4000 twips.
    EXPECT_GE(d.width() * TwipsPerPixel, 6000);
    EXPECT_GE(d.height() * TwipsPerPixel, 4000);
    EXPECT_GE(WidthTwips(d.Picture1), 500);
}

TEST_F(DiagramWindow, ScaleZeroBecomesOneAndWideColumnsScrollToTheirEnd) {
    samples(5, 499);
    Fossil.FossilProportions.setConstant(1.0);
    frmDiagram& d = open();
    // A slider value of 0 is put back to 1, which gives scale 0.1 and a gap of 100.
    d.Slider3->setValue(0);
    EXPECT_EQ(d.Slider3->Value(), 1);
    EXPECT_EQ(Diagram.ColumnGap, 100);
    // The page step is the visible width, 500 / 0.1.
    EXPECT_EQ(d.HScroll1->pageStep(), 5000);
    EXPECT_TRUE(d.HScroll1->isVisibleTo(&d));
    EXPECT_GT(d.HScroll1->Max(), 32767);
    // The scroll range goes past 32767 and the bar still reaches its end.
    d.HScroll1->setValue(d.HScroll1->Max());
    EXPECT_EQ(d.HScroll1->Value(), d.HScroll1->Max());
}

TEST_F(DiagramWindow, SamplesByDepthLieInProportionToTheirDepths) {
    samples(3);
    Fossil.FossilEvenSpacing = false;
    Fossil.FossilDepths = {"", "100", "150", "300"};
    frmDiagram& d = open();
    // (The last sample lies on the picture's bottom edge, just below its last pixel row.)
    for (auto [k, y] : {std::pair{1, 10.0}, {2, 15.0}}) {
        d.Slider1->setValue(k);
        EXPECT_EQ(at(*d.Picture1, 250, y), rgb(Colours.ColourAxis)) << "sample " << k;
    }
}

TEST_F(DiagramWindow, EqualFirstAndLastDepthsPlaceTheSamplesByNumber) {
    samples(3);
    Fossil.FossilEvenSpacing = false;
    Fossil.FossilDepths = {"", "50", "20", "50"};
    frmDiagram& d = open();
    // When the first and last depths are equal, sample k lies at 10 k, so sample 2 is at 20.
    d.Slider1->setValue(2);
    EXPECT_EQ(at(*d.Picture1, 250, 20), rgb(Colours.ColourAxis));
}

TEST_F(DiagramWindow, ASingleSampleIsDrawnOnAnAxisOfTwentyUnits) {
    samples(1);
    frmDiagram& d = open();
    // One sample is drawn on a 0 to 20 axis, with the sample at 10.
    EXPECT_EQ(d.Picture1->ScaleTop(), 0);
    EXPECT_EQ(d.Picture1->ScaleHeight(), 20);
    EXPECT_EQ(at(*d.Picture1, 250, 10), rgb(Colours.ColourAxis));
}

// ---- the styles -----------------------------------------------------------------------------------

TEST_F(DiagramWindow, CurveStyleBreaksAtEmptySamplesAndMarksTheGapsEndsAndOutsiders) {
    samples(10);
    empty(4);
    empty(7);
    Envelope.FossilOutsideEnvelope[8] = true;
    frmDiagram& d = open();
    // Unticking Check1 removes the sample line, so it covers none of the tested pixels.
    d.mnuArea->Trigger();
    d.Check1->setValue(0);
    const PictureBox& p = *d.Picture1;
    // 0.4 is 40 %; with the left edge at 5 and scale 0.5, the curve is at 22.5. Mid is the middle
    // of a bar from the zero line to the curve.
    const double curve = (40 + 5) * 0.5, mid = (5 + 20) * 0.5; // curve x and a point on the bars
    const QRgb green = rgb(Colours.ColourDiagram), red = rgb(Colours.ColourHighlight);
    // Segments to and from an empty sample are missing; the others are drawn.
    EXPECT_EQ(at(p, curve, 15), green);
    EXPECT_EQ(at(p, curve, 35), White);
    EXPECT_EQ(at(p, curve, 45), White);
    EXPECT_EQ(at(p, curve, 55), green);
    EXPECT_EQ(at(p, curve, 65), White);
    EXPECT_EQ(at(p, curve, 75), White);
    EXPECT_EQ(at(p, curve, 85), green);
    // Bars before each gap, at both ends and at the outsider; none after a gap.
    for (int k : {1, 3, 6, 10})
        EXPECT_EQ(at(p, mid, 10 * k), green) << "bar " << k;
    // Sample 8 lies outside the envelope, so its bar takes the highlight colour.
    EXPECT_EQ(at(p, mid, 80), red);
    for (int k : {2, 5, 9})
        EXPECT_EQ(at(p, mid, 10 * k), White) << "no bar " << k;
    // The zero line runs from the first sample to the last.
    EXPECT_EQ(at(p, 2.5, 55), Black);
}

TEST_F(DiagramWindow, BarAndCurveMarksOutsidersInTheHighlightColourAndKeepsTheCurvePlain) {
    samples(6);
    Envelope.FossilOutsideEnvelope[3] = true;
    frmDiagram& d = open();
    d.Check1->setValue(0);
    const PictureBox& p = *d.Picture1;
    // In this default style every sample gets a bar, and the outsider's bar is red.
    EXPECT_EQ(at(p, 12, 30), rgb(Colours.ColourHighlight));
    EXPECT_EQ(at(p, 12, 20), rgb(Colours.ColourDiagram));
    // The curve segment from the outsider, sample 3, to sample 4 keeps the diagram colour.
    EXPECT_EQ(at(p, 22.5, 35), rgb(Colours.ColourDiagram));
}

// Thousands of samples share a few hundred pixel rows; the drawing merges what one row covers.
// The picture must be the very one that drawing every bar and segment on its own gives.
TEST_F(DiagramWindow, AThickCoreDrawsExactlyThePixelsOfEveryBarAndSegment) {
    const int n = 1500;
    samples(n, 3);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> unit(0, 1);
    // A fifth of the samples lie outside the envelope and about a twentieth are empty, so rows mix
    // bars, gaps and colours.
    for (int k = 1; k <= n; ++k) {
        for (int i = 1; i <= 3; ++i)
            Fossil.FossilProportions(k, i) = unit(gen) * 0.3;
        Envelope.FossilOutsideEnvelope[std::size_t(k)] = unit(gen) < 0.2;
        if (unit(gen) < 0.05) empty(k);
    }
    frmDiagram& d = open();
    const PictureBox& p = *d.Picture1;

    // A fresh picture of the same twips size and scale, on which each element is drawn one at a
    // time.
    PictureBox plain(nullptr, 0, 0, int(WidthTwips(&p)), int(HeightTwips(&p)));
    plain.Scale(0, p.ScaleTop(), 500, p.ScaleHeight());
    plain.Blank(Qt::white);
    const QColor green(0, 128, 0), red(255, 0, 0);
    const float scale = Diagram.DiagramScaleX;
    auto x = [&](int k, int i) {
        // The pixel x of taxon i at sample k: its percentage plus the column's left edge, times
        // the scale.
        return (100 * Fossil.FossilProportions(k, i) + Diagram.TaxonColumnX[std::size_t(i)]) * scale;
    };
    for (int i = 1; i <= 3; ++i) {
        const double x0 = Diagram.TaxonColumnX[std::size_t(i)] * scale;
        for (int k = 1; k <= n; ++k)
            plain.Line(x0, 10.0 * k, x(k, i), 10.0 * k,
                       Envelope.FossilOutsideEnvelope[std::size_t(k)] ? red : green);
        // A segment joins two samples only when neither of them is empty.
        for (int k = 2; k <= n; ++k)
            if (!Fossil.FossilSampleEmpty[std::size_t(k - 1)] && !Fossil.FossilSampleEmpty[std::size_t(k)])
                plain.Line(x(k - 1, i), 10.0 * (k - 1), x(k, i), 10.0 * k, green);
        plain.Line(x0, 10, x0, 10.0 * n, Qt::black);
        const double w = Diagram.TaxonColumnX[std::size_t(i) + 1] - Diagram.TaxonColumnX[std::size_t(i)];
        // The scale ticks follow the ColumnTicks rule. Each tick is drawn inward from the top edge
        // over 0.8 % of the height and from the bottom edge over 1.2 %.
        for (int m = 0; m == 0 || m + 5 < w; m += 10) {
            const double t = (m + Diagram.TaxonColumnX[std::size_t(i)]) * scale;
            plain.Line(t, p.ScaleTop(), t, p.ScaleTop() + p.ScaleHeight() * 8 / 1000, Qt::black);
            plain.Line(t, p.ScaleTop() + p.ScaleHeight(), t, p.ScaleTop() + p.ScaleHeight() * 988 / 1000,
                       Qt::black);
        }
    }
    // The diagram's background, which the test compares with the plain picture; the sample line is
    // not part of it.
    const QImage a = p.Background().convertToFormat(QImage::Format_RGB32);
    const QImage b = plain.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff)) ++differ;
    // Every pixel must match, so merging bars that share a row may change nothing.
    EXPECT_EQ(differ, 0);
}

TEST_F(DiagramWindow, DotsStandOnlyAboveHalfAPercent) {
    samples(4);
    // The values fill rows 0 to 4. Sample 1 is exactly 0.5 % and gets no dot; sample 3 at 0.51 %
    // gets one.
    Fossil.FossilProportions.col(1) << 0, 0.005, 0.3, 0.0051, 0.3;
    frmDiagram& d = open();
    d.mnuDot->Trigger();
    d.Check1->setValue(0);
    const PictureBox& p = *d.Picture1;
    EXPECT_EQ(countNear(p, (0.5 + 5) * 0.5, 10, 3, Colours.ColourDiagram), 0);
    EXPECT_GT(countNear(p, (0.51 + 5) * 0.5, 30, 3, Colours.ColourDiagram), 0);
    EXPECT_GT(countNear(p, (30 + 5) * 0.5, 20, 3, Colours.ColourDiagram), 0);
    // No curve between the dots.
    EXPECT_EQ(countNear(p, (15 + 5) * 0.5, 15, 2, Colours.ColourDiagram), 0);
}

TEST_F(DiagramWindow, TheCopiedDiagramHasNoSampleLineAndTheNameStripIsCopiedOnWhite) {
    samples(4, 2);
    Fossil.FossilTaxonNames = {"", "Poaceae", "Pinus"};
    frmDiagram& d = open();
    d.mnuCopyDiagram_Click();
    const QImage copy = QGuiApplication::clipboard()->image();
    EXPECT_EQ(at(*d.Picture1, 250, 10), rgb(Colours.ColourAxis));
    // The copy leaves out the sample line that the screen shows at y 10.
    EXPECT_EQ(at(copy, *d.Picture1, 250, 10), White);
    d.mnuCopyTaxaName_Click();
    const QImage names = QGuiApplication::clipboard()->image();
    EXPECT_EQ(names.pixel(names.width() - 1, names.height() - 1) & 0xffffff, White);
    // The strip's last pixel is white on the clipboard but not on screen, so the copy is made on
    // white.
    EXPECT_NE(d.Picture4->Image().pixel(names.width() - 1, names.height() - 1) & 0xffffff, White);
    // Names are written over the left edge of their columns, upward from near the bottom.
    int dark = 0;
    // The first name is written within the first 14 pixel columns of the strip.
    for (int y = 0; y < names.height(); ++y)
        for (int x = 0; x < 14; ++x)
            if (qGray(names.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 10);
}

// Each name stands over its own column: its dark pixels lie in the band from the column's zero
// line to a name's height (12 pixels) to the right of it, and nothing is written elsewhere.
struct NameCase {
    const char* name;
    int width, height; // window size in pixels; 0 keeps the design size
    int scroll;        // scroll position in percent units
};

class NamesOverColumns : public DiagramWindow, public ::testing::WithParamInterface<NameCase> {
  protected:
    // Dark pixels of the strip per visible column, and those outside every column's band.
    static void expectNamesOverColumns(const frmDiagram& d, const QImage& strip, int visibleColumns) {
        const PictureBox& diagram = *d.Picture1;
        // The strip's x offset from the diagram, so a column's zero line can be found in strip
        // pixels.
        const int offset = diagram.mapTo(&d, QPoint(0, 0)).x() - d.Picture4->mapTo(&d, QPoint(0, 0)).x();
        std::vector<bool> inBand(std::size_t(strip.width()), false);
        int written = 0;
        for (int i = 1; i <= Fossil.FossilTaxonCount; ++i) {
            const double left =
                (Diagram.TaxonColumnX[std::size_t(i)] - d.ScrollPosition()) * Diagram.DiagramScaleX;
            // Only columns whose left edge falls within the visible scale are expected to carry a
            // name.
            if (left < 0 || left >= diagram.ScaleWidth()) continue;
            const int zero = int(std::floor(diagram.toPixel(left, 0).x() + 0.5)) + offset;
            int dark = 0;
            // The band runs from one pixel left of the zero line to 14 right of it, 16 pixels in
            // all.
            for (int x = std::max(0, zero - 1); x <= zero + 14 && x < strip.width(); ++x) {
                inBand[std::size_t(x)] = true;
                for (int y = 0; y < strip.height(); ++y)
                    if (qGray(strip.pixel(x, y)) < 128) ++dark;
            }
            // A name at the strip's right end is cut by it.
            if (zero + 13 < strip.width()) {
                EXPECT_GT(dark, 20) << "no name over column " << i;
            }
            ++written;
        }
        // The number of names found must equal the visible count that the test works out.
        EXPECT_EQ(written, visibleColumns);
        int stray = 0;
        for (int x = 0; x < strip.width(); ++x)
            for (int y = 0; !inBand[std::size_t(x)] && y < strip.height(); ++y)
                if (qGray(strip.pixel(x, y)) < 128) ++stray;
        EXPECT_EQ(stray, 0);
    }
};

TEST_P(NamesOverColumns, EveryNameStandsOverItsOwnColumnOnScreenAndOnTheClipboard) {
    const NameCase c = GetParam();
    // 30 columns 60 percent units apart (40 wide, gap 20): 2.5, 32.5, 62.5, ... user units at
    // scale 0.5, wider than the 1000 units the picture shows, so the scroll bar is shown.
    samples(4, 30);
    frmDiagram& d = open();
    if (c.width > 0) d.resize(c.width, c.height);
    QCoreApplication::processEvents();
    // A scroll of 300 removes the first five columns, since column 6 then starts at 5. A scroll of
    // 330 puts column 6 at -25, out of view, and column 7 at 35.
    d.HScroll1->setValue(c.scroll);
    ASSERT_EQ(d.ScrollPosition(), c.scroll);
    // Left edges 5 + 60 (i - 1) - scroll within 0 .. 1000 percent units.
    int visible = 0;
    for (int i = 1; i <= 30; ++i) {
        const int left = 5 + 60 * (i - 1) - c.scroll;
        if (left >= 0 && left < 1000) ++visible;
    }
    expectNamesOverColumns(d, d.Picture4->Image(), visible);
    d.mnuCopyTaxaName_Click();
    // The clipboard strip must hold the same placement as the screen.
    expectNamesOverColumns(d, QGuiApplication::clipboard()->image(), visible);
}

INSTANTIATE_TEST_SUITE_P(SizesAndScrolls, NamesOverColumns,
                         ::testing::Values(NameCase{"DesignSize", 0, 0, 0},
                                           NameCase{"Wide1400x1000", 1400, 1000, 0},
                                           NameCase{"Narrow500x400", 500, 400, 0},
                                           NameCase{"WideScrolledPastFiveColumns", 1400, 1000, 300},
                                           NameCase{"DesignScrolledMidColumn", 0, 0, 330}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every caption of the window shows its whole text, and no control lies over a drawing, wherever
// the sample strip travels and at every window size.
TEST_F(DiagramWindow, NoControlCoversTheDrawingsAndTheChooserCaptionIsWhole) {
    samples(40, 3);
    frmDiagram& d = open();
    const QWidget* eofFrame = d.Label2->parentWidget();
    EXPECT_GE(d.Label2->x(), 0);
    // The chooser's caption must fit in its label, left of Combo1 and inside the EOF frame.
    EXPECT_LE(d.Label2->x() + d.Label2->width(), d.Combo1->x());
    EXPECT_LE(d.Label2->sizeHint().width(), d.Label2->width());
    EXPECT_LE(d.Label2->y() + d.Label2->height(), eofFrame->height());
    for (const QSize size : {QSize(765, 522), QSize(1400, 1000), QSize(400, 267)}) {
        d.resize(size);
        QCoreApplication::processEvents();
        for (const int sample : {1, 20, 40}) {
            d.Slider1->setValue(sample);
            for (const PictureBox* picture : {d.Picture1, d.Picture2}) {
                int covered = 0;
                // Every second pixel of each picture is probed, and each probe must hit the
                // picture itself.
                for (int y = 0; y < picture->height(); y += 2)
                    for (int x = 0; x < picture->width(); x += 2)
                        if (d.Client()->childAt(picture->mapTo(d.Client(), QPoint(x, y))) != picture)
                            ++covered;
                EXPECT_EQ(covered, 0) << "window " << size.width() << "x" << size.height() << ", sample "
                                      << sample << ", " << (picture == d.Picture1 ? "diagram" : "EOF pane");
            }
        }
    }
}

// ---- the current sample ---------------------------------------------------------------------------

TEST_F(DiagramWindow, WritingTheSliderWithItsValueRedrawsNothing) {
    samples(5);
    frmDiagram& d = open();
    d.Slider1->setValue(3);
    main->Combo1->setText("typed");
    // Writing the slider's current value again redraws nothing, so the main combo keeps the typed
    // text.
    d.Slider1->setValue(3);
    EXPECT_EQ(main->Combo1->Text(), "typed");
    d.Slider1->setValue(4);
    EXPECT_EQ(main->Combo1->Text(), "L4");
    EXPECT_EQ(View.CurrentSample, 4);
}

TEST_F(DiagramWindow, TheArrowsWrapAroundAndVisitEmptySamplesWithTheirLabels) {
    samples(5);
    empty(5);
    frmDiagram& d = open();
    d.Slider1->setValue(4);
    // The down arrow goes from 4 to the empty sample 5, and all three label displays show its
    // label.
    d.UpDown1_DownClick();
    EXPECT_EQ(View.CurrentSample, 5);
    EXPECT_EQ(main->Combo1->Text(), "L5");
    EXPECT_EQ(d.Combo2->Text(), "L5");
    EXPECT_EQ(d.Check1->Caption(), "L5");
    // The list leaves out empty sample 5.
    EXPECT_EQ(d.Combo2->ListCount(), 4); // the list holds only non-empty samples
    // The down arrow from the last sample wraps to 1, and the up arrow from 1 wraps to 5.
    d.UpDown1_DownClick();
    EXPECT_EQ(d.Slider1->Value(), 1);
    d.UpDown1_UpClick();
    EXPECT_EQ(d.Slider1->Value(), 5);
}

TEST_F(DiagramWindow, ALabelHeldTwiceSelectsTheLaterSample) {
    samples(5);
    Fossil.FossilDepths[2] = "Same";
    Fossil.FossilDepths[4] = "Same";
    frmDiagram& d = open();
    d.Combo2->setText("Same");
    // With "Same" at samples 2 and 4, the later one, 4, is chosen.
    d.Combo2_Click();
    EXPECT_EQ(d.Slider1->Value(), 4);
    d.Combo2->setText("Nowhere");
    // A label held nowhere leaves the sample as it was.
    d.Combo2_Click();
    EXPECT_EQ(d.Slider1->Value(), 4);
}

TEST_F(DiagramWindow, UntickingHidesTheSamplesEverywhereAndASampleChangeShowsThemAgain) {
    samples(5);
    frmDiagram& d = open();
    d.Check1->setValue(0);
    // Unticking switches the main form's option and frmMAT's tick as well.
    EXPECT_TRUE(main->Option5[2].Value());
    EXPECT_EQ(FormOf<frmMAT>().Check3->Value(), 0);
    EXPECT_EQ(at(*d.Picture1, 250, 10), White);
    // Any change of sample ticks the box again in every window and redraws the line.
    d.Slider1->setValue(2);
    EXPECT_TRUE(main->Option5[1].Value());
    EXPECT_EQ(d.Check1->Value(), 1);
    EXPECT_EQ(FormOf<frmMAT>().Check3->Value(), 1);
    EXPECT_EQ(at(*d.Picture1, 250, 20), rgb(Colours.ColourAxis));
}

TEST_F(DiagramWindow, DraggingTheLineFollowsThePointerButNotPastTheEnds) {
    samples(30);
    frmDiagram& d = open();
    d.Slider1->setValue(10);
    // Sample 10 lies at y 100, so y 101 is within its band and gives the up-down pointer.
    d.Picture1_MouseMove(0, 0, 100, 101); // within the band around sample 10
    EXPECT_EQ(MousePointer(), PointerSizeNS);
    d.Picture1_MouseDown(1, 0, 100, 101);
    EXPECT_TRUE(d.CursorDragging);
    // y 124 divided by 10 rounds to sample 12.
    d.Picture1_MouseMove(1, 0, 100, 124);
    EXPECT_EQ(d.Slider1->Value(), 12);
    // y 3 rounds to sample 0 and y 500 to one past sample 30, so both are ignored and the current
    // sample stays.
    d.Picture1_MouseMove(1, 0, 100, 3); // above the first sample: rounds to 0
    EXPECT_EQ(d.Slider1->Value(), 12);
    d.Picture2_MouseMove(1, 0, 0, 500); // below the last
    EXPECT_EQ(d.Slider1->Value(), 12);
    // Releasing the button ends the drag and restores the default pointer.
    d.Picture2_MouseUp(1, 0, 0, 0);
    EXPECT_FALSE(d.CursorDragging);
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(DiagramWindow, TheTaxonTipNamesTheColumnUnderThePointer) {
    samples(3, 3);
    frmDiagram& d = open();
    // Columns at 5, 65, 125, 185 (0.5 units each): 2.5 .. 32.5 .. 62.5 .. 92.5 on the picture.
    d.Picture1_MouseMove(0, 0, 40, 200);
    EXPECT_EQ(d.Picture1->toolTip(), "Taxon2");
    // Left of every column, the earlier tip stays.
    d.Picture1_MouseMove(0, 0, 1, 200); // left of the first column: kept
    EXPECT_EQ(d.Picture1->toolTip(), "Taxon2");
    // x 400 is past the last column's edge at 62.5, so the tip names Taxon3.
    d.Picture1_MouseMove(0, 0, 400, 200);
    EXPECT_EQ(d.Picture1->toolTip(), "Taxon3");
}

// ---- the EOF pane ---------------------------------------------------------------------------------

struct ZoomCase {
    const char* name;
    int zoom;
    const char *left, *right;
    int step;
};

class PaneZoom : public DiagramWindow, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(PaneZoom, RangeLabelsAndTickStepFollowTheZoom) {
    samples(4);
    frmDiagram& d = open();
    const ZoomCase c = GetParam();
    d.Slider2->setValue(c.zoom);
    // The main form's Slider4 follows the zoom, capped at 8.
    EXPECT_EQ(main->Slider4->Value(), std::min(c.zoom, 8));
    // The range labels read ±1, ±2 and ±32 for zooms 0, 1 and 5.
    EXPECT_EQ(d.Label3[0]->Caption(), c.left);
    EXPECT_EQ(d.Label3[2]->Caption(), c.right);
    EXPECT_EQ(View.ScoreTickStep, c.step);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PaneZoom,
                         ::testing::Values(ZoomCase{"RangeOne", 0, "-1", "1", 2},
                                           ZoomCase{"RangeTwo", 1, "-2", "2", 1},
                                           ZoomCase{"RangeThirtyTwo", 5, "-32", "32", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramWindow, TheScoreCurveBreaksAtEmptySamplesWhichAreNeverCounted) {
    samples(5);
    for (int k = 1; k <= 5; ++k)
        Eof.FossilScores(k, 1) = 2;
    // Marks of an envelope on these scores.
    Envelope.Inputs = EnvelopeInputsInUse(View.AxisCount, Envelope.EnvelopeTolerance);
    empty(3);
    Envelope.FossilOutsideEnvelope[3] = true;
    Envelope.FossilOutsideEnvelope[4] = true;
    frmDiagram& d = open();
    d.Check1->setValue(0);
    const PictureBox& p = *d.Picture2;
    EXPECT_EQ(at(p, 2, 15), rgb(Colours.ColourRecon));
    // y 25 and 35 are the segments touching empty sample 3; neither is drawn.
    EXPECT_EQ(at(p, 2, 25), White);
    EXPECT_EQ(at(p, 2, 35), White);
    EXPECT_EQ(at(p, 2, 45), rgb(Colours.ColourRecon));
    // The outsider, sample 4, is marked to the left of the curve; empty sample 3 gets no mark
    // although it is flagged.
    EXPECT_EQ(at(p, 1, 40), rgb(Colours.ColourHighlight));
    EXPECT_EQ(at(p, 1, 30), White);
    // Only sample 4 is counted: the empty sample is left out of the count.
    EXPECT_EQ(d.Label4->Caption(), "Out count:  1");
}

TEST_F(DiagramWindow, CurveFilesAreWrittenWholeOrNotAtAll) {
    samples(3, 2);
    Eof.FossilScores(2, 2) = 1.25;
    frmDiagram& d = open();
    // List index 1 chooses EOF 2.
    d.Combo1->setListIndex(1);
    EXPECT_EQ(Diagram.DiagramEOF, 2);
    const QString path = dir.filePath("eof.csv");
    dialogs.ExpectSave(path);
    d.SaveEOF();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds exactly the bytes EofCurveFileBytes gives for EOF 2.
    EXPECT_EQ(f.readAll(), EofCurveFileBytes(2));

    // Cancelling the dialog writes nothing and restores the pointer.
    dialogs.ExpectSave(std::nullopt);
    d.SaveAllEOF();
    EXPECT_FALSE(QFile::exists(dir.filePath("all.csv")));
    EXPECT_EQ(MousePointer(), PointerDefault);

    const QString unwritable = dir.filePath("no/such/folder/all.csv");
    dialogs.ExpectSave(unwritable);
    // A path that cannot be written brings a message naming it, leaves no file and hides the
    // progress bar.
    dialogs.ExpectMessage(unwritable);
    d.SaveAllEOF();
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_FALSE(main->ProgressBar1->isVisible());
}

// ---- CONISS -----------------------------------------------------------------------------------------

TEST_F(DiagramWindow, ConissReplacesTheCurveAndClustersAgainAfterANewImport) {
    samples(6, 2);
    // The values fill rows 0 to 6, so the six samples form three close pairs.
    Fossil.FossilProportions.col(1) << 0, 0.1, 0.12, 0.5, 0.55, 0.9, 0.95;
    frmDiagram& d = open();
    d.nmuConiss->Trigger();
    EXPECT_TRUE(d.nmuConiss->Checked());
    EXPECT_FALSE(d.Combo1->isVisibleTo(&d));
    EXPECT_FALSE(d.mnuSaveEOF->Enabled());
    EXPECT_FALSE(d.mnuSaveAllEOF->Enabled());
    // The dendrogram is computed on toggling: 6 samples give 7 slots.
    EXPECT_EQ(Coniss.ConissMergeLevel.size(), 7u);
    // The pane's width is 1.1 times the top level.
    EXPECT_DOUBLE_EQ(d.Picture2->ScaleWidth(), 1.1 * ConissTopLevel());
    // The stem of the root runs from the top level to the right edge.
    const double root = (Coniss.ConissMergeUpper[5] + Coniss.ConissMergeLower[5]) / 2;
    EXPECT_EQ(at(*d.Picture2, 1.05 * ConissTopLevel(), root), Black);

    // A new fossil set of another size, drawn while the dendrogram is on.
    samples(9, 2);
    // Redrawing with the dendrogram on clusters the new 9 samples again, giving 10 slots.
    DrawPollenDiagram();
    EXPECT_EQ(Coniss.ConissMergeLevel.size(), 10u);

    d.nmuConiss->Trigger();
    EXPECT_FALSE(d.nmuConiss->Checked());
    EXPECT_TRUE(d.Combo1->isVisibleTo(&d));
    EXPECT_TRUE(d.mnuSaveEOF->Enabled());
}

TEST_F(DiagramWindow, IdenticalSamplesGiveAUnitWidePane) {
    samples(4);
    frmDiagram& d = open();
    d.nmuConiss->Trigger();
    // Every sample is 0.4, so every merge is at 0 and the top level is 0.
    EXPECT_EQ(ConissTopLevel(), 0);
    // With a top level of 0, the pane spans 1.1, as if the top level were 1.
    EXPECT_DOUBLE_EQ(d.Picture2->ScaleWidth(), 1.1);
}

} // namespace
